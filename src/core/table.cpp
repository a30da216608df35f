#include "core/table.hpp"

#include <array>
#include <limits>

namespace coincidence {

namespace {

// The sum of count*(count-1) over the letters of column `head` of period d
// of a short text: twice the pairs of equal letters, counted while walking
// the column, each letter pairing with the equal ones seen before it. A
// whole number far below 2^53, it is the double sum of column_value to the
// bit.
std::uint64_t equal_letter_sum(const std::vector<unsigned char>& chars, int d, int head) {
    static_assert(short_text_max <= 0xFFFF, "a letter's count in a column fits 16 bits");
    std::array<std::uint16_t, alphabet> seen{};
    std::uint64_t pairs = 0;
    for (std::size_t i = static_cast<std::size_t>(head); i < chars.size(); i += static_cast<std::size_t>(d)) {
        const unsigned k = static_cast<unsigned>(chars[i]) - 'A';
        if (k < alphabet) {
            pairs += seen[k]++;
        }
    }
    return 2 * pairs;
}

}  // namespace

float column_value(int d, const letter_counts& a2z, std::uint64_t n) {
    double sum = 0.0;
    for (int k = 0; k < alphabet; ++k) {
        // A count of 0 or 1 adds a zero, which leaves the sum as it is.
        if (a2z[k] <= 1) {
            continue;
        }
        // Both factors are exact in double, so the product is the exact
        // count*(count-1) rounded once: what a 64-bit integer product
        // converted to double gives, without its overflow past 2^32.
        const double count = static_cast<double>(a2z[k]);
        sum += count * (count - 1.0);
    }
    return column_value(d, sum, n);
}

float column_value(int d, double sum, std::uint64_t n) {
    if (n == 0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const double dd = static_cast<double>(d);
    const double nn = static_cast<double>(n);
    return static_cast<float>(dd * (dd * sum) / nn / nn);
}

table::table(int periods)
    : periods_(periods), values_(column_number(periods + 1, 0)) {}

float period_average(const table& ic, int d) {
    float s = 0.0f;
    for (int head = 0; head < d; ++head) {
        s = s + ic.value(d, head);
    }
    return s / static_cast<float>(d);
}

table coincidence_table(const totals& text) { return coincidence_table(text, text.periods()); }

table coincidence_table(const totals& text, int periods) {
    table ic(periods);
    for (int d = 1; d <= periods; ++d) {
        for (int head = 0; head < d; ++head) {
            // A short text has as many columns as a long one, most of them
            // nearly empty: walking each beats counting its 26 letters.
            const float value =
                text.held_as() == totals::form::characters
                    ? column_value(d, static_cast<double>(equal_letter_sum(text.characters(), d, head)), text.size())
                    : column_value(d, text.column(d, head), text.size());
            ic.set(d, head, value);
        }
    }
    return ic;
}

}  // namespace coincidence
