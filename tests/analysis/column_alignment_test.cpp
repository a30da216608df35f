#include "analysis/key/column_alignment.hpp"
#include "support/lined_columns.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using coincidence::keyed::column_alignment;
using coincidence::keyed::column_pairs;
constexpr int L = coincidence::keyed::L;

// The lining up with the neighbouring pairs counted keeps its measure as it
// moves each column: lined up over and over, the measure it holds is the one
// counted from scratch at the shifts it reached, whatever the period (one
// column pairs with itself, two with each other on both sides).
class PairedAlignment : public ::testing::TestWithParam<int> {};

TEST_P(PairedAlignment, MeasureKeptAsFromScratch) {
    const int period = GetParam();
    const lined_columns::columns columns(period);
    const std::vector<std::array<int, L>>& counts = columns.counts;
    const column_pairs& pairs = columns.pairs;
    const auto cipher = coincidence::keyword_alphabet("HARBOUR");
    std::vector<std::uint8_t> from(static_cast<std::size_t>(period));
    for (std::size_t j = 0; j < from.size(); ++j) {
        from[j] = static_cast<std::uint8_t>((7 * j + 3) % L);
    }
    column_alignment lined(counts, cipher, from, &pairs);
    const std::int64_t before = lined.score();
    lined.line_up_all();
    EXPECT_GE(lined.score(), before);
    EXPECT_EQ(lined.score(), column_alignment(counts, cipher, lined.shifts(), &pairs).score());
    // The pairs add to the letters' measure.
    EXPECT_GT(lined.score(), column_alignment(counts, cipher, lined.shifts()).score());
}

INSTANTIATE_TEST_SUITE_P(Periods, PairedAlignment, ::testing::Values(1, 2, 3, 7));

}  // namespace
