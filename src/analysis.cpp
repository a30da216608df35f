#include "analysis.hpp"

#include <limits>

namespace coincidence {

float column_value(int d, const letter_counts& a2z, std::uint64_t n) {
    if (n == 0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    double sum = 0.0;
    for (int k = 0; k < alphabet; ++k) {
        // A count of 0 or 1 adds a zero, which leaves the sum as it is: the
        // many columns of a short text cost next to nothing.
        if (a2z[k] <= 1) {
            continue;
        }
        // Both factors are exact in double, so the product is the exact
        // count*(count-1) rounded once: what a 64-bit integer product
        // converted to double gives, without its overflow past 2^32.
        const double count = static_cast<double>(a2z[k]);
        sum += count * (count - 1.0);
    }
    const double dd = static_cast<double>(d);
    const double nn = static_cast<double>(n);
    return static_cast<float>(dd * (dd * sum) / nn / nn);
}

table::table(int periods)
    : periods_(periods), values_(static_cast<std::size_t>(periods) * static_cast<std::size_t>(periods + 1) / 2) {}

table coincidence_table(const totals& text) { return coincidence_table(text, text.periods()); }

table coincidence_table(const totals& text, int periods) {
    table ic(periods);
    for (int d = 1; d <= periods; ++d) {
        for (int head = 0; head < d; ++head) {
            ic.set(d, head, column_value(d, text.column(d, head), text.size()));
        }
    }
    return ic;
}

}  // namespace coincidence
