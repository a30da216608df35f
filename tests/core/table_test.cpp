/*
 * Compares column_value with the same formula worked in long double, for counts whose squares do
 * not fit 64 bits.
 */
#include "core/table.hpp"
#include "support/counting.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace counting;
using coincidence::letter_counts;

TEST(ColumnValue, CountsPastTwoToThe32) {
    // 5e9 * (5e9 - 1) overflows 64 bits; the value must not.
    letter_counts a2z{};
    a2z[0] = 5000000000ULL;
    a2z[1] = 3000000000ULL;
    const std::uint64_t n = 8000001000ULL;
    for (int d = 1; d <= 100; d += 9) {
        long double sum = 0;
        for (const std::uint64_t c : a2z) sum += static_cast<long double>(c) * static_cast<long double>(c) - c;
        // Dividing by n twice keeps the arithmetic in long double; n * n in 64-bit integers would
        // wrap, being about 6.4e19 against a limit of 1.8e19.
        const long double want = static_cast<long double>(d) * d * sum / n / n;
        EXPECT_FLOAT_EQ(static_cast<float>(want), coincidence::column_value(d, a2z, n)) << "d=" << d;
    }
}

}  // namespace
