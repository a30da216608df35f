#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/keyed_search.hpp"
#include "analysis/key/keyword_moves.hpp"
#include "support/english_passages.hpp"
#include "support/key_helpers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using coincidence::alphabet_order;
using coincidence::keyed_hint;
using coincidence::keyed_key;
using coincidence::keyed_kind;
using coincidence::keyword_alphabet;
using coincidence::keyword_of;

// Maps A to 0 and Z to 25 by plain subtraction, with no filtering: a space or a small letter would
// give a number outside 0..25, so callers pass capitals only.
std::vector<std::uint8_t> numbers(const std::string& capitals) {
    std::vector<std::uint8_t> out;
    for (const char c : capitals) {
        out.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return out;
}

// The inverse of numbers(), for letters in 0..25; failed comparisons then show readable text
// instead of lists of numbers.
std::string capitals(const std::vector<std::uint8_t>& letters) {
    std::string out;
    for (const std::uint8_t c : letters) {
        out += static_cast<char>('A' + c);
    }
    return out;
}

// Copies the fixed-size order into a vector because capitals() takes one.
std::string written(const alphabet_order& order) { return capitals(std::vector<std::uint8_t>(order.begin(), order.end())); }

// Built on the first call and then shared, so the tests can cut pieces out of it by offset. The
// qualified call is needed to reach the helper that takes a passage rather than the capitals()
// above, which takes numbers.
const std::string& plain() {
    static const std::string letters = key_helpers::capitals(passages::english);
    return letters;
}

// Kryptos, the second passage: Quagmire III, alphabet KRYPTOS, indicator
// key ABSCISSA (the question marks left out).
const std::string k2 =
    "VFPJUDEEHZWETZYVGWHKKQETGFQJNCEGGWHKKDQMCPFQZDQMMIAGPFXHQRLG"
    "TIMVMZJANQLVKQEDAGDVFRPJUNGEUNAQZGZLECGYUXUEENJTBJLBQCRTBJDF"
    "HRRYIZETKZEMVDUFKSJHKFWHKUWQLSZFTIHHDDDUVHDWKBFUFPWNTDFIYCUQ"
    "ZEREEVLDKFEZMOQQJLTTUGSYQPFEUNLAVIDXFLGGTEZFKZBSFDQVGOGIPUFX"
    "HHDRKFFHQNTGPUAECNUVPDJMQCLQUMUNEDFQELZZVRRGKFFVOEEXBDMVPNFQ"
    "XEZLGREDNQFMPNZGLFLPMRJQYALMGNUVPDXVKPDQUMEBEDMHDAFMJGZNUPLG"
    "EWJLLAETG";

// Builds the key for a kind, leaving in plain A..Z order whichever alphabet that kind does not
// mix: the cipher one for Quagmire I, the plain one for Quagmire II and a substitution. A keyword
// passed for an unmixed alphabet is ignored.
keyed_key key_of(keyed_kind kind, const std::string& plain_word, const std::string& cipher_word,
                 const std::string& indicator) {
    keyed_key key;
    key.plain = keyword_alphabet(kind == keyed_kind::quagmire1 || kind == keyed_kind::quagmire3 ||
                                         kind == keyed_kind::quagmire4
                                     ? plain_word
                                     : "");
    key.cipher = keyword_alphabet(kind == keyed_kind::quagmire1 ? "" : cipher_word);
    // Quagmire III uses one mixed alphabet on both sides. Its cases leave the cipher keyword
    // empty, so without this copy the cipher alphabet would stay A..Z.
    if (kind == keyed_kind::quagmire3) {
        key.cipher = key.plain;
    }
    key.indicator = numbers(indicator);
    return key;
}

struct alphabet_case {
    const char* keyword;
    const char* alphabet;
    // Can be shorter than the keyword given: ABC leaves the alphabet in its usual order, so the
    // empty keyword already writes it.
    const char* shortest;  // the keyword as keyword_of gives it back
};

class KeywordAlphabets : public ::testing::TestWithParam<alphabet_case> {};

TEST_P(KeywordAlphabets, WrittenOutAndReadBack) {
    const alphabet_case c = GetParam();
    const alphabet_order order = keyword_alphabet(c.keyword);
    EXPECT_EQ(written(order), c.alphabet);
    const auto word = keyword_of(order);
    // Stops the test here if there is no keyword, since the lines below dereference it.
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(*word, c.shortest);
    // The shortened keyword must lose nothing: written out again, it has to give the same order.
    EXPECT_EQ(keyword_alphabet(*word), order);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, KeywordAlphabets,
    ::testing::Values(alphabet_case{"KRYPTOS", "KRYPTOSABCDEFGHIJLMNQUVWXZ", "KRYPTOS"},
                      alphabet_case{"kryptos", "KRYPTOSABCDEFGHIJLMNQUVWXZ", "KRYPTOS"},
                      // Repeated letters count once; others than A..Z are no letters.
                      alphabet_case{"Hello, World!", "HELOWRDABCFGIJKMNPQSTUVXYZ", "HELOWRD"},
                      alphabet_case{"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
                      alphabet_case{"ABC", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
                      alphabet_case{"ZZZ", "ZABCDEFGHIJKLMNOPQRSTUVWXY", "Z"},
                      // The last keyword letter already in order with the rest: not needed.
                      alphabet_case{"LANTERN", "LANTERBCDFGHIJKMOPQSUVWXYZ", "LANTER"},
                      alphabet_case{"ZEBRAS", "ZEBRASCDFGHIJKLMNOPQTUVWXY", "ZEBRAS"},
                      alphabet_case{"QUICKFOX", "QUICKFOXABDEGHJLMNPRSTVWYZ", "QUICKFOX"}));

TEST(KeywordOf, MixedAlphabetsThatNoKeywordMakes) {
    // A long enough keyword could spell any order, this one with the 25 letters Z down to B.
    // Expecting no value therefore also pins down that keyword_of turns down an order whose keyed
    // part takes up nearly the whole alphabet.
    alphabet_order reversed{};
    for (int t = 0; t < 26; ++t) {
        reversed[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(25 - t);
    }
    EXPECT_FALSE(keyword_of(reversed).has_value());
    // A keyword alphabet with two letters of its tail swapped.
    alphabet_order swapped = keyword_alphabet("KRYPTOS");
    // Trades Q and X, so the tail runs N X U V W Q Z. The last step backwards is now from W to Q,
    // and only Q and Z after it could count as an unkeyed rest.
    std::swap(swapped[20], swapped[24]);
    EXPECT_FALSE(keyword_of(swapped).has_value());
    // Not an alphabet at all: a letter twice.
    alphabet_order twice = keyword_alphabet("");
    // Puts C where D stood, so C occurs twice and D is missing.
    twice[3] = 2;
    EXPECT_FALSE(keyword_of(twice).has_value());
}

// The letters a text holds, a bit each.
std::uint32_t letter_set(const std::string& letters) {
    std::uint32_t out = 0;
    for (const char c : letters) {
        out |= 1u << (c - 'A');
    }
    return out;
}

struct agreeing_case {
    const char* alphabet;
    const char* known;  // the plain letters whose cipher letters are known
    int shortest;       // the shortest keyword agreeing, -1 for none
};

class ShortestKeywordAgreeing : public ::testing::TestWithParam<agreeing_case> {};

TEST_P(ShortestKeywordAgreeing, AtTheKnownLettersAlone) {
    const agreeing_case& c = GetParam();
    const alphabet_order order = keyword_alphabet(c.alphabet);
    ASSERT_EQ(c.alphabet, written(order));
    const auto found = coincidence::shortest_keyword_agreeing(order, letter_set(c.known));
    EXPECT_EQ(c.shortest, found ? static_cast<int>(*found) : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, ShortestKeywordAgreeing,
    ::testing::Values(
        // Every letter known: keyword_of's.
        agreeing_case{"KRYPTOSABCDEFGHIJLMNQUVWXZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7},
        agreeing_case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0},
        // Two letters of the tail swapped: no keyword writes them...
        agreeing_case{"KRYPTOSABCDEFGHIJLMNQZVWXU", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", -1},
        // ... unless the text lacks them.
        agreeing_case{"KRYPTOSABCDEFGHIJLMNQZVWXU", "ABCDEFGHIJKLMNOPQRSTUWXY", 7},
        // Nothing known: the straight alphabet agrees.
        agreeing_case{"ZYXWVUTSRQPONMLKJIHGFEDCBA", "", 0},
        // ZEBRAS's tail alone known: four keyword letters before it (E among
        // them, A and B after them) agree; three cannot, C being at the
        // seventh place.
        agreeing_case{"ZEBRASCDFGHIJKLMNOPQTUVWXY", "GHIJKLMNOPQRSTUVWXYZ", 4},
        // A keyword longer than keyword_of reports: none.
        agreeing_case{"ZYXWVUTSRQPONMLKJIHGFEDCBA", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", -1}));

struct cipher_case {
    keyed_kind kind;
    const char* plain_keyword;
    const char* cipher_keyword;
    const char* indicator;
};

// GoogleTest prints a parameter through this when a case fails; otherwise it would show the raw
// bytes of the struct. The kind appears as its enum number.
std::ostream& operator<<(std::ostream& out, const cipher_case& c) {
    return out << static_cast<int>(c.kind) << " " << c.plain_keyword << "/" << c.cipher_keyword << " " << c.indicator;
}

class KeyedCiphers : public ::testing::TestWithParam<cipher_case> {};

// Deciphering undoes enciphering, and the indicator letter stands under the
// plain alphabet's first letter: that letter enciphers to it in its column.
TEST_P(KeyedCiphers, RoundTripAndIndicatorUnderFirstPlainLetter) {
    const cipher_case c = GetParam();
    const keyed_key key = key_of(c.kind, c.plain_keyword, c.cipher_keyword, c.indicator);
    const std::vector<std::uint8_t> text = numbers(plain().substr(0, 200));
    const std::vector<std::uint8_t> cipher = coincidence::encipher_keyed(text, key);
    // Guards against a cipher that changes nothing, which would pass the round trip below just as
    // well.
    EXPECT_NE(cipher, text);
    EXPECT_EQ(coincidence::decipher_keyed(cipher, key), text);
    const std::size_t period = key.indicator.size();
    // One period filled with the plain alphabet's first letter, so each column is tried once. With
    // HARBOUR and LAMP, HHHH has to encipher to LAMP.
    const std::vector<std::uint8_t> first(period, key.plain[0]);
    EXPECT_EQ(coincidence::encipher_keyed(first, key), key.indicator);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyedCiphers,
                         ::testing::Values(cipher_case{keyed_kind::quagmire1, "HARBOUR", "", "LAMP"},
                                           cipher_case{keyed_kind::quagmire2, "", "WINTER", "GALEX"},
                                           cipher_case{keyed_kind::quagmire3, "KRYPTOS", "", "ABSCISSA"},
                                           cipher_case{keyed_kind::quagmire4, "PYRAMID", "FOXGLOVE", "NORTHWIND"}));

// A substitution's cipher alphabet is the cipher letter of each plain
// letter in turn, its one indicator letter the one under plain A.
TEST(KeyedCiphers, SubstitutionReadsItsAlphabetInPlainOrder) {
    keyed_key key;
    key.plain = keyword_alphabet("");
    key.cipher = keyword_alphabet("ZEBRAS");
    // Z, the first letter of the cipher alphabet, stands under plain A and so leaves the alphabet
    // unshifted: A gives Z, B gives E, C gives B.
    key.indicator = {key.cipher[0]};
    EXPECT_EQ(capitals(coincidence::encipher_keyed(numbers("ABCXYZ"), key)), "ZEBWXY");
    EXPECT_EQ(capitals(coincidence::decipher_keyed(numbers("ZEBWXY"), key)), "ABCXYZ");
}

// Kryptos' own tableau: the start of its second passage from its plaintext.
TEST(KeyedCiphers, KryptosSecondPassageFromItsPlaintext) {
    const keyed_key key = key_of(keyed_kind::quagmire3, "KRYPTOS", "", "ABSCISSA");
    const std::string start = "ITWASTOTALLYINVISIBLEHOWSTHATPOSSIBLE";
    EXPECT_EQ(capitals(coincidence::encipher_keyed(numbers(start), key)), k2.substr(0, start.size()));
}

struct solve_case {
    keyed_kind kind;
    const char* plain_keyword;
    const char* cipher_keyword;
    const char* indicator;  // "A" for a substitution
    std::size_t length;     // letters of the text
    // from + length has to stay within the passage: substr silently returns fewer letters when the
    // end is passed, and throws when the start is.
    std::size_t from;       // where in the passage
};

std::ostream& operator<<(std::ostream& out, const solve_case& c) {
    return out << static_cast<int>(c.kind) << " " << c.plain_keyword << "/" << c.cipher_keyword << " " << c.indicator
               << " " << c.length << " letters";
}

class SolveKeyed : public ::testing::TestWithParam<solve_case> {};

// The whole plaintext back from the ciphertext alone, and the keywords of
// the alphabets.
TEST_P(SolveKeyed, PlaintextAndKeywordsFromCiphertextAlone) {
    const solve_case c = GetParam();
    keyed_key key = key_of(c.kind, c.plain_keyword, c.cipher_keyword, c.indicator);
    // The table's "A" names the plain letter, while the key wants the cipher letter under it,
    // which is Z for ZEBRAS. The single letter also makes the period 1.
    if (c.kind == keyed_kind::substitution) {
        key.indicator = {key.cipher[0]};
    }
    const std::vector<std::uint8_t> text = numbers(plain().substr(c.from, c.length));
    const std::vector<std::uint8_t> cipher = coincidence::encipher_keyed(text, key);
    const int period = static_cast<int>(key.indicator.size());
    const auto found = coincidence::solve_keyed(cipher, c.kind, period, coincidence::english_model());
    EXPECT_EQ(capitals(coincidence::decipher_keyed(cipher, found.key)), capitals(text));
    EXPECT_EQ(found.key.indicator.size(), static_cast<std::size_t>(period));
    // Keywords are compared by the alphabets they write, not by spelling, because the solver
    // cannot know about repeated letters: HARBOUR and HARBOU give the same order. An empty keyword
    // in the table means there is nothing to check.
    if (*c.plain_keyword != '\0') {
        EXPECT_EQ(keyword_alphabet(found.plain_keyword), keyword_alphabet(c.plain_keyword));
    }
    if (*c.cipher_keyword != '\0') {
        EXPECT_EQ(keyword_alphabet(found.cipher_keyword), keyword_alphabet(c.cipher_keyword));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SolveKeyed,
    ::testing::Values(solve_case{keyed_kind::substitution, "", "ZEBRAS", "A", 150, 300},
                      solve_case{keyed_kind::substitution, "", "QUICKFOX", "A", 200, 1700},
                      solve_case{keyed_kind::quagmire1, "HARBOUR", "", "LAMPS", 250, 300},
                      solve_case{keyed_kind::quagmire1, "FOXGLOVE", "", "WEATHERING", 400, 2200},
                      solve_case{keyed_kind::quagmire2, "", "WINTER", "GALES", 220, 900},
                      solve_case{keyed_kind::quagmire2, "", "BLACKSMITH", "QUIETNESS", 360, 1400},
                      solve_case{keyed_kind::quagmire3, "PYRAMID", "", "NORTHERN", 320, 600},
                      // keywords of the word list, 30 and 40 letters a column
                      solve_case{keyed_kind::quagmire3, "GARDEN", "", "LANTERNS", 240, 1000},
                      solve_case{keyed_kind::quagmire4, "WINTER", "CASTLE", "BEACON", 240, 1900}));

// Kryptos' second passage from its ciphertext alone: the alphabet's keyword
// and the indicator key as they were set, the plaintext readable.
TEST(SolveKeyed, KryptosSecondPassage) {
    const auto found = coincidence::solve_keyed(numbers(k2), keyed_kind::quagmire3, 8, coincidence::english_model());
    EXPECT_EQ(found.plain_keyword, "KRYPTOS");
    EXPECT_EQ(found.cipher_keyword, "KRYPTOS");
    EXPECT_EQ(capitals(found.key.indicator), "ABSCISSA");
    EXPECT_EQ(written(found.key.plain), "KRYPTOSABCDEFGHIJLMNQUVWXZ");
    const std::string text = capitals(coincidence::decipher_keyed(numbers(k2), found.key));
    EXPECT_EQ(text.substr(0, 37), "ITWASTOTALLYINVISIBLEHOWSTHATPOSSIBLE");
    // A phrase from further on in the passage, so that a solution right only at its start does not
    // pass.
    EXPECT_NE(text.find("THEYUSEDTHEEARTHSMAGNETICFIELD"), std::string::npos);
}

// Too little text to tell anything still gives a whole key of the period,
// one that deciphers what there is.
TEST(SolveKeyed, TooShortToTell) {
    // The empty text fills none of the six columns and QX only two, yet the indicator must still
    // have six letters.
    for (const std::string& text : {std::string(), std::string("QX"), std::string("HELLOWORLD")}) {
        const auto found = coincidence::solve_keyed(numbers(text), keyed_kind::quagmire4, 6, coincidence::english_model());
        EXPECT_EQ(found.key.indicator.size(), 6u);
        EXPECT_EQ(coincidence::decipher_keyed(numbers(text), found.key).size(), text.size());
        // Holds only if both alphabets found contain every letter needed to map back, so it
        // catches a key left half filled.
        EXPECT_EQ(coincidence::encipher_keyed(coincidence::decipher_keyed(numbers(text), found.key), found.key),
                  numbers(text));
    }
}

// What the user knows stands: a substitution's given keyword is its cipher
// alphabet, and Quagmire IV with its plain keyword given needs only the
// cipher alphabet searched.
TEST(SolveKeyed, KnownKeywordsStand) {
    keyed_key sub;
    sub.plain = keyword_alphabet("");
    sub.cipher = keyword_alphabet("MIDNIGHT");
    sub.indicator = {sub.cipher[0]};
    const std::vector<std::uint8_t> short_text = numbers(plain().substr(40, 60));
    const std::vector<std::uint8_t> short_cipher = coincidence::encipher_keyed(short_text, sub);
    keyed_hint hint;
    // Small letters on purpose: the hint has to give the same alphabet as MIDNIGHT did above.
    hint.cipher_keyword = "midnight";
    const auto found = coincidence::solve_keyed(short_cipher, keyed_kind::substitution, 1, coincidence::english_model(), hint);
    EXPECT_EQ(found.key.cipher, sub.cipher);
    EXPECT_EQ(coincidence::decipher_keyed(short_cipher, found.key), short_text);

    const keyed_key q4 = key_of(keyed_kind::quagmire4, "CASTLE", "VELOCITY", "SHADOWS");
    const std::vector<std::uint8_t> text = numbers(plain().substr(1000, 280));
    const std::vector<std::uint8_t> cipher = coincidence::encipher_keyed(text, q4);
    // Clears the cipher keyword of the first half, which would otherwise be passed on as known for
    // the Quagmire IV text.
    hint = {};
    hint.plain_keyword = "CASTLE";
    const auto q4_found = coincidence::solve_keyed(cipher, keyed_kind::quagmire4, 7, coincidence::english_model(), hint);
    EXPECT_EQ(coincidence::decipher_keyed(cipher, q4_found.key), text);
    // Compared by spelling, unlike the cipher keyword below: CASTLE has no repeated letter, and
    // its final E comes after B, the first letter of the rest, so it cannot be shortened.
    EXPECT_EQ(q4_found.plain_keyword, "CASTLE");
    EXPECT_EQ(keyword_alphabet(q4_found.cipher_keyword), keyword_alphabet("VELOCITY"));
}

// A keyword search draws only letters the keyword lacks, each of them in
// time, however rare in the language; drawn as the language writes them,
// the common letters far more often than the rare ones.
TEST(LetterDraw, OnlyLettersTheKeywordLacksAndTheLanguagesMostOften) {
    coincidence::keyed::keyword_letters all_but_q_and_z;
    for (int c = 0; c < 26; ++c) {
        if (c != 'Q' - 'A' && c != 'Z' - 'A') {
            all_but_q_and_z.push_back(static_cast<std::uint8_t>(c));
        }
    }
    const coincidence::keyed::letter_draw language(coincidence::english_model());
    for (const coincidence::keyed::letter_draw* draw : {&coincidence::keyed::even_letters(), &language}) {
        coincidence::random_source random(7);
        std::array<int, 26> drawn{};
        for (int k = 0; k < 400; ++k) {
            ++drawn[draw->not_in(all_but_q_and_z, random)];
        }
        EXPECT_EQ(drawn['Q' - 'A'] + drawn['Z' - 'A'], 400);
        EXPECT_GT(drawn['Q' - 'A'], 0);
        EXPECT_GT(drawn['Z' - 'A'], 0);
    }
    coincidence::random_source random(7);
    std::array<int, 26> drawn{};
    for (int k = 0; k < 2000; ++k) {
        ++drawn[language.not_in({}, random)];
    }
    EXPECT_GT(drawn['E' - 'A'], 150);
    EXPECT_GT(drawn['E' - 'A'], 10 * (drawn['Z' - 'A'] + drawn['Q' - 'A'] + drawn['J' - 'A']));
}

// The columns' counts of a text of capital letters for periods 1..periods.
coincidence::period_counts counts_of(const std::string& text, std::size_t periods) {
    coincidence::period_counts counts(periods);
    for (std::size_t d = 1; d <= counts.size(); ++d) {
        counts[d - 1].assign(d, coincidence::letter_counts{});
        for (std::size_t i = 0; i < text.size(); ++i) {
            ++counts[d - 1][i % d][static_cast<std::size_t>(text[i] - 'A')];
        }
    }
    return counts;
}

// A keyed cipher's period search goes to the key length when half of it
// reads as one alphabet a column too (two alphabets a column, each of so
// few letters that together they still read unevenly), its columns' pairs
// across the key length's columns reading as no alphabet: here each of the
// eight columns holds three letters of its own, so that periods 2 and 4
// read far above the language (twelve and six letters a column) though
// their letters never meet across the eighth columns.
TEST(KeyedSearch, KeyLengthSearchedWhenItsHalfReadsAsOneAlphabet) {
    std::string text;
    for (int i = 0; i < 320; ++i) {
        const int column = i % 8;
        const int row = i / 8;
        text += static_cast<char>('A' + 3 * column + (row * row + row / 3) % 3);
    }
    const coincidence::period_counts counts = counts_of(text, 20);
    coincidence::key_request asked;
    asked.how = coincidence::cipher::quagmire2;
    const coincidence::keyed_answer found =
        coincidence::search_keyed(text, counts, coincidence::english_model(), asked, coincidence::cipher::quagmire2, 20);
    ASSERT_EQ(found.answer.evidence.size(), 20u);
    EXPECT_FALSE(std::isinf(found.answer.evidence[7]));
    EXPECT_TRUE(std::isinf(found.answer.evidence[1]));
    EXPECT_TRUE(std::isinf(found.answer.evidence[3]));
}

// Kryptos' second passage as the command line reads it: the keyed search
// over the periods finds its key length and key (the search's seeds are
// its own, so this is a case of its own beside solve_keyed's).
TEST(KeyedSearch, KryptosSecondPassageOverThePeriods) {
    coincidence::key_request asked;
    asked.how = coincidence::cipher::quagmire3;
    const coincidence::keyed_answer found = coincidence::search_keyed(
        k2, counts_of(k2, 10), coincidence::english_model(), asked, coincidence::cipher::quagmire3, 10);
    EXPECT_EQ(found.answer.period, 8);
    EXPECT_EQ(found.answer.key, "ABSCISSA");
    EXPECT_EQ(found.solution.plain_keyword, "KRYPTOS");
}

// Quagmire I texts whose plain alphabet's rarer letters are in doubt: the
// reading the search finds trades a few of them, and its rivals that trade
// them back read about as well. Weighed among them, the reading is no
// claim. The first, 90 letters under a key of 3, reads 86 letters right (it
// was claimed at 0.9999999 on its likeliness alone); the second, 180 under
// a key of 6, reads LERSION and VICENSE for VERSION and LICENSE, its plain
// alphabet FASTER's with L and V traded (claimed at 0.98 among free
// alphabets' trades alone): the keyword alphabet one trade away is the
// likelier in advance.
class FreePlainAlphabet : public ::testing::TestWithParam<const char*> {};

TEST_P(FreePlainAlphabet, WeighedAmongItsLetterTrades) {
    const std::string text = GetParam();
    coincidence::key_request asked;
    asked.how = coincidence::cipher::quagmire1;
    const coincidence::keyed_answer found = coincidence::search_keyed(
        text, counts_of(text, 10), coincidence::english_model(), asked, coincidence::cipher::quagmire1, 10);
    EXPECT_EQ(found.answer.period, 0);
    EXPECT_LT(found.answer.probability, coincidence::least_probability);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FreePlainAlphabet,
    ::testing::Values("QUIUGGCBIYEILGJPSLXEIYEDUQGCLIYEUGKJLUPPDTWGPPQTNANLEEHEFFATMJWRNGDVMSAWYEFNSFPUGOWGUHJRNG",
                      "VEGEUFHGMYFJAFMYESOOIITJBHNZASWUIAZMIRTETRIHTXNSAIMNQQKGSBDMNHYZTCWLNBESBHJNNGKDMCTRNHKAGEQHYYEF"
                      "XDLHTPRKMNRFIGMTQGOHFETTJGZNGEKGSYSDAKSMGJRDTBXPRKMNRFOOIXTGIDNOEEQOKLAIKTKBXMIGNIVV"));

}  // namespace
