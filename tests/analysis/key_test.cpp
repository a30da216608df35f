#include "support/english_passages.hpp"
#include "analysis/key.hpp"
#include "core/table.hpp"
#include "support/key_helpers.hpp"
#include "analysis/language.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

namespace {

using coincidence::cipher;
using coincidence::column_counts;
using coincidence::english;
using coincidence::period_counts;
using key_helpers::count_columns;
using key_helpers::encipher;
using key_helpers::letters_from;
using key_helpers::random_letters;

const std::string text = passages::english;

// ---------------------------------------------------------------------------
// The verdict and the key on English prose of our own.

struct recovery {
    const char* name;
    cipher how;
    std::string key;
    std::size_t per_column;  // letters per key letter
    int periods;             // periods scanned
    int want_period;
    std::string want_key;
};

void PrintTo(const recovery& r, std::ostream* os) { *os << r.name; }

class KeyRecovered : public ::testing::TestWithParam<recovery> {};

TEST_P(KeyRecovered, PeriodAndKey) {
    const recovery& r = GetParam();
    const std::string plain = letters_from(text, 100, r.per_column * r.key.size());
    const period_counts counts = count_columns(encipher(plain, r.key, r.how), r.periods);
    const coincidence::key_outcome found = coincidence::analyse_key(counts, r.how, english());
    EXPECT_EQ(r.want_period, found.period);
    EXPECT_EQ(r.want_key, found.key);
    EXPECT_GT(found.sigma, 3.0);
    EXPECT_EQ(0, found.try_periods);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyRecovered,
    ::testing::Values(
        recovery{"vigenere_5_letters", cipher::vigenere, "LUNAR", 40, 10, 5, "LUNAR"},
        recovery{"vigenere_13_letters", cipher::vigenere, "HARBOURLIGHTS", 40, 30, 13, "HARBOURLIGHTS"},
        recovery{"vigenere_20_letters", cipher::vigenere, "THEKEEPERSLOGBOOKSAY", 45, 30, 20,
                 "THEKEEPERSLOGBOOKSAY"},
        recovery{"beaufort_7_letters", cipher::beaufort, "COMPASS", 40, 10, 7, "COMPASS"},
        recovery{"beaufort_11_letters", cipher::beaufort, "WINDANDTIDE", 45, 20, 11, "WINDANDTIDE"},
        recovery{"variant_12_letters", cipher::variant, "NORTHWESTERL", 40, 20, 12, "NORTHWESTERL"},
        recovery{"variant_3_letters", cipher::variant, "SEA", 60, 10, 3, "SEA"},
        recovery{"one_letter_key_is_a_shift", cipher::vigenere, "K", 200, 10, 1, "K"},
        recovery{"plain_text_is_period_1_key_A", cipher::vigenere, "A", 200, 10, 1, "A"},
        // A key that repeats itself enciphers as its repeating part.
        recovery{"repeating_key_reads_as_its_part", cipher::vigenere, "BOWBOW", 40, 10, 3, "BOW"},
        // Nearly periodic at 3: only the last letter breaks the repetition.
        recovery{"near_periodic_ABCABD", cipher::vigenere, "ABCABD", 50, 10, 6, "ABCABD"},
        recovery{"near_periodic_beaufort", cipher::beaufort, "ROPEROPF", 45, 30, 8, "ROPEROPF"},
        // One letter in twelve breaks the repetition: it takes more text
        // before 12 stands out clearly more than 4.
        recovery{"near_periodic_one_letter_in_twelve", cipher::vigenere, "ROPEROPEROPF", 100, 30, 12,
                 "ROPEROPEROPF"}),
    [](const ::testing::TestParamInfo<recovery>& c) { return std::string(c.param.name); });

// The cipher does not change the verdict, only the key letters.
TEST(KeyLength, SameForEveryCipherOfTheText) {
    const std::string plain = letters_from(text, 0, 45 * 9);
    const period_counts counts = count_columns(encipher(plain, "LIGHTHOUSE", cipher::beaufort), 12);
    const coincidence::key_length want = coincidence::find_key_length(counts, english());
    EXPECT_EQ(10, want.period);
    for (const cipher how : {cipher::vigenere, cipher::beaufort, cipher::variant}) {
        const coincidence::key_outcome found = coincidence::analyse_key(counts, how, english());
        EXPECT_EQ(10, found.period) << coincidence::cipher_name(how);
    }
    EXPECT_EQ("LIGHTHOUSE", coincidence::analyse_key(counts, cipher::beaufort, english()).key);
}

// A key of length 6 lifts its divisors 2 and 3 part-way towards the
// language, and its multiples 12 and 18 as far as 6 itself: the verdict is 6.
TEST(KeyLength, NeitherDivisorNorMultiple) {
    const std::string plain = letters_from(text, 0, 6 * 45);
    const std::string sealed = encipher(plain, "SECRET", cipher::vigenere);
    const period_counts counts = count_columns(sealed, 20);
    const auto average = [&](int d) {
        double sum = 0.0;
        for (const auto& column : counts[d - 1]) {
            sum += coincidence::column_value(d, column, sealed.size());
        }
        return sum / d;
    };
    // The traps are there: divisors half-way, multiples as high.
    const double random = 1.0 / 26.0;
    for (const int divisor : {2, 3}) {
        EXPECT_GT(average(divisor), random + 0.2 * (average(6) - random)) << divisor;
        EXPECT_LT(average(divisor), random + 0.8 * (average(6) - random)) << divisor;
    }
    for (const int multiple : {12, 18}) {
        EXPECT_GT(average(multiple), 0.9 * average(6)) << multiple;
    }
    EXPECT_EQ(6, coincidence::find_key_length(counts, english()).period);
}

// A given period skips the verdict; a multiple of the key length gives the
// key repeated.
TEST(KeyForPeriod, MultipleGivesTheKeyRepeated) {
    const std::string plain = letters_from(text, 0, 10 * 50);
    const period_counts counts = count_columns(encipher(plain, "LUNAR", cipher::variant), 10);
    const coincidence::key_outcome found = coincidence::analyse_key(counts, cipher::variant, english(), 10);
    EXPECT_TRUE(found.given);
    EXPECT_EQ(10, found.period);
    EXPECT_EQ("LUNARLUNAR", found.key);
}

// ---------------------------------------------------------------------------
// No period stands out.

struct no_verdict {
    const char* name;
    std::string letters;
    int periods;
    int want_try_periods;  // the --periods hint, 0 for none
};

void PrintTo(const no_verdict& c, std::ostream* os) { *os << c.name; }

class NoKeyLength : public ::testing::TestWithParam<no_verdict> {};

TEST_P(NoKeyLength, SaysNoneAndHintsWhenApt) {
    const no_verdict& c = GetParam();
    const coincidence::key_outcome found =
        coincidence::analyse_key(count_columns(c.letters, c.periods), cipher::vigenere, english());
    EXPECT_EQ(0, found.period);
    EXPECT_EQ("", found.key);
    EXPECT_EQ(c.want_try_periods, found.try_periods);
}

std::string long_key_text() {
    // A key of 40 letters, longer than the 30 periods scanned.
    return encipher(letters_from(text, 0, 2000), "THEROADTOTHELIGHTHOUSEWINDSUPTHEHILLSIDE", cipher::vigenere);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoKeyLength,
    ::testing::Values(
        no_verdict{"random_300_letters", random_letters(300, 1), 10, 20},
        no_verdict{"random_1000_letters", random_letters(1000, 2), 30, 66},
        // Enough letters for a key of 100 to show on the whole text's
        // coincidences, and none shows: no longer scan is suggested.
        no_verdict{"random_5000_letters", random_letters(5000, 3), 30, 0},
        no_verdict{"random_200000_letters", random_letters(200000, 6), 10, 0},
        no_verdict{"random_5000_letters_all_100_periods", random_letters(5000, 4), 100, 0},
        no_verdict{"random_too_short_for_more", random_letters(120, 5), 10, 0},
        no_verdict{"key_longer_than_the_periods", long_key_text(), 30, 100},
        no_verdict{"empty_text", "", 10, 0},
        no_verdict{"three_letters", "QXZ", 10, 0}),
    [](const ::testing::TestParamInfo<no_verdict>& c) { return std::string(c.param.name); });

// A column that holds no letter has no key letter to read.
TEST(KeyForPeriod, ColumnWithoutLettersHasNone) {
    const std::string key =
        coincidence::analyse_key(count_columns("AB", 4), cipher::vigenere, english(), 4).key;
    ASSERT_EQ(4u, key.size());
    EXPECT_TRUE(key[0] >= 'A' && key[0] <= 'Z') << key;
    EXPECT_TRUE(key[1] >= 'A' && key[1] <= 'Z') << key;
    EXPECT_EQ("??", key.substr(2));
}

TEST(KeyLength, NoVerdictOnManyRandomTexts) {
    for (std::uint64_t seed = 10; seed < 60; ++seed) {
        const auto counts = count_columns(random_letters(400 + 20 * seed, seed), 30);
        EXPECT_EQ(0, coincidence::find_key_length(counts, english()).period) << "seed " << seed;
    }
}

// Random letters that one guard alone keeps from a claim: the winning period
// of each beats the others by too little (log-odds), or its columns' equal
// pairs lie too near random letters' (share of the language's coincidence),
// while every other test passes.
struct guarded {
    const char* guard;
    std::size_t letters;
    std::uint64_t seed;
};

void PrintTo(const guarded& g, std::ostream* os) { *os << g.letters << " letters, seed " << g.seed; }

class GuardedRandomText : public ::testing::TestWithParam<guarded> {};

TEST_P(GuardedRandomText, ClaimsNoPeriod) {
    const guarded& g = GetParam();
    const auto counts = count_columns(random_letters(g.letters, g.seed), 30);
    EXPECT_EQ(0, coincidence::find_key_length(counts, english()).period);
}

INSTANTIATE_TEST_SUITE_P(Guards, GuardedRandomText,
                         ::testing::Values(guarded{"log_odds", 75, 15}, guarded{"share_of_language", 131, 2471},
                                           guarded{"share_of_language_again", 177, 2517}),
                         [](const ::testing::TestParamInfo<guarded>& g) { return std::string(g.param.guard); });

// ---------------------------------------------------------------------------
// The deviation from random letters.

// Exactly: over every text of a few letters, the deviation has mean 0 and
// variance 1 (the variance of the pairs is exact, not approximate).
TEST(SigmaAboveRandom, ExactMeanAndVarianceOverAllShortTexts) {
    for (const std::vector<int>& lengths : {std::vector<int>{3}, std::vector<int>{2, 2}, std::vector<int>{4}}) {
        int total = 0;
        for (const int m : lengths) total += m;
        double sum = 0.0;
        double sum_sq = 0.0;
        double texts = 0.0;
        std::vector<int> letters(static_cast<std::size_t>(total), 0);
        while (true) {
            column_counts columns(lengths.size(), coincidence::letter_counts{});
            std::size_t at = 0;
            for (std::size_t c = 0; c < lengths.size(); ++c) {
                for (int i = 0; i < lengths[c]; ++i) ++columns[c][letters[at++]];
            }
            const double s = coincidence::sigma_above_random(columns);
            sum += s;
            sum_sq += s * s;
            texts += 1.0;
            std::size_t i = 0;
            while (i < letters.size() && ++letters[i] == 26) letters[i++] = 0;
            if (i == letters.size()) break;
        }
        EXPECT_NEAR(0.0, sum / texts, 1e-9) << lengths.size() << " columns";
        EXPECT_NEAR(1.0, sum_sq / texts, 1e-9) << lengths.size() << " columns";
    }
}

// By simulation, on columns of unequal length as a real text gives them.
TEST(SigmaAboveRandom, MatchesASimulationOfRandomLetters) {
    const int runs = 20000;
    double sum = 0.0;
    double sum_sq = 0.0;
    for (int run = 0; run < runs; ++run) {
        const period_counts counts = count_columns(random_letters(103, 1000 + static_cast<std::uint64_t>(run)), 7);
        const double s = coincidence::sigma_above_random(counts[6]);
        sum += s;
        sum_sq += s * s;
    }
    const double mean = sum / runs;
    const double variance = sum_sq / runs - mean * mean;
    // Standard errors: 1/sqrt(20000) = 0.007 for the mean, about 0.01 for
    // the variance.
    EXPECT_NEAR(0.0, mean, 0.03);
    EXPECT_NEAR(1.0, variance, 0.05);
}

TEST(SigmaAboveRandom, ZeroWithoutPairs) {
    EXPECT_EQ(0.0, coincidence::sigma_above_random(column_counts(3, coincidence::letter_counts{})));
}

// ---------------------------------------------------------------------------
// The language.

TEST(Language, EnglishExpectedCoincidence) {
    EXPECT_NEAR(0.0655, english().coincidence(), 0.002);
}

TEST(Language, NoLettersNoLanguage) {
    EXPECT_FALSE(coincidence::language_from_counts(coincidence::letter_counts{}).has_value());
}

TEST(Language, SampleSharesAndCoincidence) {
    coincidence::letter_counts counts{};
    counts[0] = 3;
    counts[25] = 1;
    const auto sample = coincidence::language_from_counts(counts);
    ASSERT_TRUE(sample.has_value());
    EXPECT_DOUBLE_EQ(0.75, sample->frequency[0]);
    EXPECT_DOUBLE_EQ(0.25, sample->frequency[25]);
    EXPECT_DOUBLE_EQ(0.625, sample->coincidence());
}

// Text in a "language" whose letters are English's moved on by 13: with the
// English table every key letter comes out 13 on, with a sample of that
// language the key itself.
TEST(Language, SampleChangesTheKey) {
    const auto rot13 = [](const std::string& letters) {
        return encipher(letters, "N", cipher::vigenere);
    };
    const std::string plain = rot13(letters_from(text, 0, 7 * 50));
    const std::string sample = rot13(letters_from(text, 7 * 50, 2000));
    const auto language = coincidence::language_from_counts(count_columns(sample, 1)[0][0]);
    ASSERT_TRUE(language.has_value());
    const period_counts counts = count_columns(encipher(plain, "LANTERN", cipher::vigenere), 10);

    const coincidence::key_outcome own = coincidence::analyse_key(counts, cipher::vigenere, *language);
    EXPECT_EQ(7, own.period);
    EXPECT_EQ("LANTERN", own.key);
    const coincidence::key_outcome by_english = coincidence::analyse_key(counts, cipher::vigenere, english());
    EXPECT_EQ("YNAGREA", by_english.key);
}

// ---------------------------------------------------------------------------
// The ciphers.

TEST(Cipher, DefiningEquations) {
    // L = 11, U = 20, H = 7.
    EXPECT_EQ(('H' - 'A' + 'L' - 'A') % 26, coincidence::encipher_letter(cipher::vigenere, 'H' - 'A', 'L' - 'A'));
    EXPECT_EQ(('L' - 'H' + 26) % 26, coincidence::encipher_letter(cipher::beaufort, 'H' - 'A', 'L' - 'A'));
    EXPECT_EQ(('H' - 'L' + 26) % 26, coincidence::encipher_letter(cipher::variant, 'H' - 'A', 'L' - 'A'));
    for (const cipher how : {cipher::vigenere, cipher::beaufort, cipher::variant}) {
        for (int k = 0; k < 26; ++k) {
            for (int p = 0; p < 26; ++p) {
                ASSERT_EQ(p, coincidence::decipher_letter(how, coincidence::encipher_letter(how, p, k), k));
            }
        }
    }
}

TEST(Cipher, Names) {
    for (const cipher how : {cipher::vigenere, cipher::beaufort, cipher::variant}) {
        EXPECT_EQ(how, coincidence::cipher_named(coincidence::cipher_name(how)));
    }
    EXPECT_FALSE(coincidence::cipher_named("Vigenere").has_value());
    EXPECT_FALSE(coincidence::cipher_named("").has_value());
}

}  // namespace
