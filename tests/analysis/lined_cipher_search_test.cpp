#include "analysis/key/lined_cipher_search.hpp"
#include "support/lined_columns.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using coincidence::keyed::column_alignment;
using coincidence::keyed::column_pairs;
using coincidence::keyed::lining_measure;
constexpr int L = coincidence::keyed::L;

// The search's quick measure is column_alignment's, step for step: from the
// same shifts it lines the columns up to the same shifts, and its measure
// with the pairs counted is the one column_alignment counts, whatever the
// period (one column pairs with itself, two with each other on both sides)
// and after the alphabet changes under it.
class QuickLining : public ::testing::TestWithParam<int> {};

TEST_P(QuickLining, SameShiftsAndMeasureAsColumnAlignment) {
    const int period = GetParam();
    const lined_columns::columns columns(period);
    const std::vector<std::array<int, L>>& counts = columns.counts;
    const column_pairs& pairs = columns.pairs;
    lining_measure quick(counts, pairs);
    for (const char* word : {"HARBOUR", "ZEPHYR", ""}) {
        const auto cipher = coincidence::keyword_alphabet(word);
        std::vector<std::uint8_t> from(static_cast<std::size_t>(period));
        for (std::size_t j = 0; j < from.size(); ++j) {
            from[j] = static_cast<std::uint8_t>((7 * j + 3) % L);
        }
        quick.set_alphabet(cipher);
        EXPECT_EQ(quick.score(from), column_alignment(counts, cipher, from, &pairs).score()) << word;
        column_alignment lined(counts, cipher, from);
        lined.line_up_all(2);
        quick.line_up(from, 2);
        EXPECT_EQ(from, lined.shifts()) << word;
        EXPECT_EQ(quick.score(from), column_alignment(counts, cipher, from, &pairs).score()) << word;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, QuickLining, ::testing::Values(1, 2, 3, 7));

}  // namespace
