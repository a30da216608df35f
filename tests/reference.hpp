// The coincidence table computed the plain way, as a check on the analysis:
// drop the whitespace, then walk every column of every period and count its
// letters.
#ifndef COINCIDENCE_TEST_REFERENCE_HPP
#define COINCIDENCE_TEST_REFERENCE_HPP

#include "analysis.hpp"

#include <string>

namespace reference {

inline coincidence::table coincidence_table(const std::string& bytes) {
    std::string cipher;
    for (const char c : bytes) {
        if (!coincidence::is_space(static_cast<unsigned char>(c))) {
            cipher += c;
        }
    }
    const auto n = static_cast<long long>(cipher.size());
    coincidence::table ic{};
    for (int d = 1; d <= coincidence::max_period; ++d) {
        for (int head = 0; head < d; ++head) {
            long long a2z[26] = {};
            for (long long pnt = head; pnt < n; pnt += d) {
                const int k = static_cast<unsigned char>(cipher[static_cast<std::size_t>(pnt)]) - 'A';
                if (k >= 0 && k < 26) {
                    ++a2z[k];
                }
            }
            double sum = 0.0;
            for (const long long count : a2z) {
                sum += static_cast<double>(count * (count - 1));
            }
            ic[d - 1][head] = static_cast<float>(static_cast<double>(d) * (static_cast<double>(d) * sum) /
                                                 static_cast<double>(n) / static_cast<double>(n));
        }
    }
    return ic;
}

}  // namespace reference

#endif
