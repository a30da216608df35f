#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/lined_cipher_search.hpp"
#include "analysis/key/listed_keywords.hpp"
#include "support/lined_columns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// A word list's words tried as the cipher alphabet's keyword: under a
// Quagmire IV of 240 letters whose cipher keyword is one of them, its
// alphabet lines the columns up best of all, the other words' after it and
// no alphabet twice (HARBOUR and HARBOR write the same one).
TEST(WordAlignments, TheCipherKeywordsAlphabetFirst) {
    const lined_columns::columns english(1);
    coincidence::keyed_key key;
    key.plain = coincidence::keyword_alphabet("WINTER");
    key.cipher = coincidence::keyword_alphabet("CASTLE");
    key.indicator = {'B' - 'A', 'E' - 'A', 'A' - 'A', 'C' - 'A', 'O' - 'A', 'N' - 'A'};
    const std::vector<std::uint8_t> text = coincidence::encipher_keyed(english.letters, key);
    const int period = static_cast<int>(key.indicator.size());
    std::vector<std::array<int, L>> counts(key.indicator.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        counts[i % key.indicator.size()][text[i]] += 1;
    }
    const char* const words[] = {"HARBOUR", "GARDEN", "CASTLE", "HARBOR", "MONKEY", "ZEPHYR"};
    coincidence::random_source random(1);
    const auto found = coincidence::keyed::word_alignments(text, counts, {words, 6}, 4, random);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].cipher(), coincidence::keyword_alphabet("CASTLE"));
    for (std::size_t a = 0; a < found.size(); ++a) {
        for (std::size_t b = a + 1; b < found.size(); ++b) {
            EXPECT_NE(found[a].cipher(), found[b].cipher());
        }
    }
    // The columns lined up: each letter read at its place less its column's
    // shift, the columns agree with each other (the shifts the indicator's,
    // up to one turn).
    for (int j = 1; j < period; ++j) {
        const auto place = [&](std::uint8_t letter) {
            const auto& cipher = found[0].cipher();
            return static_cast<int>(std::find(cipher.begin(), cipher.end(), letter) - cipher.begin());
        };
        const int want = (place(key.indicator[static_cast<std::size_t>(j)]) - place(key.indicator[0]) + L) % L;
        const int got = (found[0].shifts()[static_cast<std::size_t>(j)] - found[0].shifts()[0] + L) % L;
        EXPECT_EQ(got, want) << "column " << j;
    }
}

}  // namespace
