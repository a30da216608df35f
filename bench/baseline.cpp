// The straightforward reading of the design, kept as the reference the
// benchmark measures against: characters extracted one at a time from a file
// stream into a growing buffer, then one walk over the text per column of
// every period. Its report is the tool's, byte for byte.
#include "report/messages.hpp"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

static float ic[11][10];

int main() {
    std::string filename;
    std::cout << coincidence::gbk_messages.prompt;
    std::cin >> filename;
    std::ifstream fin(filename.c_str());
    std::vector<char> cipher;
    char ch;
    while (fin >> ch) {
        cipher.push_back(ch);
    }
    const long long n = static_cast<long long>(cipher.size());
    std::cout << coincidence::gbk_messages.header << std::endl;

    for (int d = 1; d <= 10; ++d) {
        for (int head = 0; head < d; ++head) {
            long long a2z[26] = {};
            for (long long pnt = head; pnt < n; pnt += d) {
                const int k = cipher[static_cast<std::size_t>(pnt)] - 'A';
                if (k >= 0 && k < 26) {
                    ++a2z[k];
                }
            }
            double sum = 0.0;
            for (int k = 0; k < 26; ++k) {
                sum += static_cast<double>(a2z[k] * (a2z[k] - 1));
            }
            ic[d][head] = static_cast<float>(static_cast<double>(d) * (static_cast<double>(d) * sum) /
                                             static_cast<double>(n) / static_cast<double>(n));
        }
    }

    for (int d = 1; d <= 10; ++d) {
        float s = 0.0f;
        for (int head = 0; head < d; ++head) {
            s += ic[d][head];
        }
        const float avr = s / static_cast<float>(d);
        std::cout << "d=" << d << ":avr=" << avr << " " << std::endl;
        for (int head = 0; head < d; ++head) {
            std::cout << ic[d][head] << " ";
        }
        std::cout << std::endl;
    }
    return 0;
}
