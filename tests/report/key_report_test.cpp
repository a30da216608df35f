/*
 * Checks, as exact text, the lines that tell the user what the key search found. Small builders
 * fill a key_outcome by hand, so no search runs, and key_lines turns it into lines in a fixed
 * order: the key length or period, the key, the crib, the preview, then a hint. A period of 0
 * stands for no key length found; no key or preview follows then, at most a hint. The Kasiski
 * lines and the two number formats are checked apart.
 */
#include "report/key_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using coincidence::cipher;
using coincidence::key_outcome;

// The defaults leave out the crib and the letters hint. Fields not taken here, such as language
// and reads_as, keep key_outcome's own defaults until the caller sets them.
key_outcome outcome(int period, double sigma, bool given, cipher how, std::string key, std::string preview,
                    int scanned, int try_periods, bool few_capitals = false, double probability = 0.0,
                    std::string crib = "", std::uint64_t crib_letter = 0) {
    key_outcome o;
    o.probability = probability;
    o.crib = std::move(crib);
    // 0 means the crib fits nowhere; another value is printed as it is, 112 as "at letter 112".
    o.crib_letter = crib_letter;
    o.period = period;
    // Signed: the line gives the size and says above or below, so -0.44 becomes "0.4 sigma below".
    // The word follows the rounded figure: -0.04 becomes "0.0 sigma above".
    o.sigma = sigma;
    // True turns the first line from "key length:" to "period:" and drops the n-gram probability.
    o.given = given;
    o.how = how;
    o.key = std::move(key);
    o.preview = std::move(preview);
    o.scanned = scanned;
    // 0 gives no hint; 66 gives "try --periods 66", with scanned as the length the key would
    // exceed.
    o.try_periods = try_periods;
    o.few_capitals = few_capitals;
    return o;
}

// A key length found with every built-in language tried, one of them named.
key_outcome read_in(std::string language, cipher how) {
    // 12.14 is printed as 12.1 and 0.9984 as 0.998; the language, passed in lower case, is shown
    // as "(German)".
    key_outcome o = outcome(7, 12.14, false, how, "PRIMERK", "Der", 10, 0, false, 0.9984);
    o.any_language = true;
    o.language = std::move(language);
    return o;
}

// No key length under the cipher asked for, but one under another.
key_outcome read_as_another(cipher other, int period) {
    // Period 0 with 20 scanned gives the "no period from 1 to 20" line; the two fields set below
    // add the line that names the other cipher.
    key_outcome o = outcome(0, 0.0, false, cipher::vigenere, "", "", 20, 0);
    o.reads_as = other;
    o.reads_as_period = period;
    return o;
}

struct lines_case {
    const char* name;
    key_outcome found;
    std::vector<std::string> want;
    // Last and defaulted, so that a case need not give it. When false, an é, two bytes in UTF-8,
    // shows as one '?'.
    bool utf8 = true;
};

void PrintTo(const lines_case& c, std::ostream* os) { *os << c.name; }

class KeyLines : public ::testing::TestWithParam<lines_case> {};

TEST_P(KeyLines, Text) { EXPECT_EQ(GetParam().want, coincidence::key_lines(GetParam().found, GetParam().utf8)); }

// Each want is the whole list, so an extra line or one out of order fails too. In the terminal
// case C2 9B, ESC and a lone 9B each become one '?', while C3 A9 stands. The names become part of
// the test names, so they must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLines,
    ::testing::Values(
        lines_case{"found",
                   outcome(5, 31.24, false, cipher::vigenere, "LUNAR", "The keeper", 10, 0, false, 0.99989),
                   {"key length: 5 (n-gram probability 0.999; column coincidence 31.2 sigma above random letters)",
                    "key (vigenere): LUNAR", "preview: The keeper"}},
        // Autokey's primer has no columns: the model's probability alone.
        lines_case{"autokey_has_no_columns",
                   outcome(5, 31.24, false, cipher::autokey, "QUEEN", "The", 10, 0, false, 1.0),
                   {"key length: 5 (n-gram probability 1.000)", "key (autokey): QUEEN", "preview: The"}},
        lines_case{"language_named_after_the_figures", read_in("german", cipher::vigenere),
                   {"key length: 7 (n-gram probability 0.998; column coincidence 12.1 sigma above random letters) "
                    "(German)",
                    "key (vigenere): PRIMERK", "preview: Der"}},
        lines_case{"another_cipher_reads_it", read_as_another(cipher::beaufort, 14),
                   {"key length: no period from 1 to 20 stands out",
                    "the text reads as beaufort with key length 14: try --cipher beaufort"}},
        lines_case{"crib_found",
                   outcome(5, 3.0, false, cipher::vigenere, "LUNAR", "The", 10, 0, false, 1.0, "KEEPER", 112),
                   {"key length: 5 (n-gram probability 1.000; column coincidence 3.0 sigma above random letters)",
                    "key (vigenere): LUNAR", "crib \"KEEPER\" at letter 112", "preview: The"}},
        lines_case{"crib_nowhere",
                   outcome(5, 3.0, false, cipher::vigenere, "LUNAR", "The", 10, 0, false, 0.9214, "KEEPER", 0),
                   {"key length: 5 (n-gram probability 0.921; column coincidence 3.0 sigma above random letters)",
                    "key (vigenere): LUNAR", "crib \"KEEPER\" fits nowhere", "preview: The"}},
        lines_case{"given_period",
                   outcome(10, 20.05, true, cipher::beaufort, "LUNARLUNAR", "", 10, 0),
                   {"period: 10 (column coincidence 20.1 sigma above random letters)",
                    "key (beaufort): LUNARLUNAR", "preview: "}},
        lines_case{"none", outcome(0, 0.0, false, cipher::variant, "", "", 10, 0),
                   {"key length: no period from 1 to 10 stands out"}},
        lines_case{"none_with_hint", outcome(0, 0.0, false, cipher::vigenere, "", "", 30, 66),
                   {"key length: no period from 1 to 30 stands out",
                    "a key longer than 30 letters could explain the table: try --periods 66"}},
        lines_case{"hint_after_one_period_in_the_singular", outcome(0, 0.0, false, cipher::vigenere, "", "", 1, 40),
                   {"key length: no period from 1 to 1 stands out",
                    "a key longer than 1 letter could explain the table: try --periods 40"}},
        lines_case{"negative_distance_is_below",
                   outcome(3, -0.44, true, cipher::vigenere, "ABC", "x", 10, 0),
                   {"period: 3 (column coincidence 0.4 sigma below random letters)",
                    "key (vigenere): ABC", "preview: x"}},
        lines_case{"distance_rounding_to_zero_is_above",
                   outcome(3, -0.04, true, cipher::vigenere, "ABC", "x", 10, 0),
                   {"period: 3 (column coincidence 0.0 sigma above random letters)",
                    "key (vigenere): ABC", "preview: x"}},
        lines_case{"column_without_letters_has_no_key_letter",
                   outcome(4, 0.0, true, cipher::vigenere, "AB??", "AB", 10, 0),
                   {"period: 4 (column coincidence 0.0 sigma above random letters)",
                    "key (vigenere): AB??", "preview: AB"}},
        // The preview is the text's: whatever in it would act on the
        // terminal shows as '?'.
        lines_case{"preview_made_safe_for_the_terminal",
                   outcome(1, 2.0, true, cipher::vigenere, "A", "\xC2\x9B" "2A\x1B[2K\x9B\xC3\xA9!", 10, 0),
                   {"period: 1 (column coincidence 2.0 sigma above random letters)",
                    "key (vigenere): A", "preview: ?2A?[2K?\xC3\xA9!"}},
        lines_case{"preview_outside_utf8_shows_ascii_only",
                   outcome(1, 2.0, true, cipher::vigenere, "A", "caf\xC3\xA9 \xC2\x9B", 10, 0),
                   {"period: 1 (column coincidence 2.0 sigma above random letters)",
                    "key (vigenere): A", "preview: caf? ?"}, false},
        lines_case{"mostly_not_capitals_hints_letters",
                   outcome(0, 0.0, false, cipher::vigenere, "", "", 10, 0, true),
                   {"key length: no period from 1 to 10 stands out", "most characters are not A-Z: try --letters"}},
        lines_case{"hint_follows_a_key_too", outcome(2, 5.0, false, cipher::vigenere, "AA", "abc", 10, 0, true),
                   {"key length: 2 (n-gram probability 0.000; column coincidence 5.0 sigma above random letters)",
                    "key (vigenere): AA", "preview: abc",
                    "most characters are not A-Z: try --letters"}}),
    [](const ::testing::TestParamInfo<lines_case>& c) { return std::string(c.param.name); });

// Kasiski's lines: the count, the longest repeats with both places
// (counted from 1) and their distance, the periods' shares of distances.
TEST(KasiskiLines, Text) {
    coincidence::kasiski_findings found;
    found.repeats = 2;
    // Text, start and distance, with the start counted from 0: 4 and 30 print as places 5 and 35.
    found.longest = {{"QWERTY", 4, 30}, {"ABC", 0, 6}};
    // Index 0 is period 1, so the last 2 prints as 6:2. The counts are given by hand and printed
    // as they stand.
    found.divides = {2, 2, 2, 0, 0, 2};
    const std::vector<std::string> want{"repeated sequences: 2 of 3 or more letters",
                                        "  QWERTY at 5 and 35, distance 30", "  ABC at 1 and 7, distance 6",
                                        "periods dividing their distances: 1:2 2:2 3:2 4:0 5:0 6:2"};
    EXPECT_EQ(coincidence::kasiski_lines(found), want);
    // The same findings, now marked as cut short: the first line gains the number of characters
    // examined.
    found.cut = true;
    found.examined = 1048576;
    EXPECT_EQ(coincidence::kasiski_lines(found)[0],
              "repeated sequences: 2 of 3 or more letters in the first 1048576 characters");
}

// A probability is rounded down: 0.9996 is not yet a certainty.
TEST(FormatProbability, ThreeDecimalsRoundedDown) {
    // Rounding to nearest would give 1.000 here.
    EXPECT_EQ("0.999", coincidence::format_probability(0.9996));
    EXPECT_EQ("1.000", coincidence::format_probability(1.0));
    EXPECT_EQ("0.000", coincidence::format_probability(0.0004));
    EXPECT_EQ("0.500", coincidence::format_probability(0.5));
}

TEST(FormatSigma, OneDecimal) {
    EXPECT_EQ("31.2", coincidence::format_sigma(31.249));
    // Rounded to nearest, unlike a probability: cutting would give -1.4.
    EXPECT_EQ("-1.5", coincidence::format_sigma(-1.46));
    // A plain %.1f would write -0.0; the sign goes when the figure rounds to zero.
    EXPECT_EQ("0.0", coincidence::format_sigma(-0.01));
}

}  // namespace
