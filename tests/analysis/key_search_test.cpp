#include "analysis/key/period_search.hpp"
#include "analysis/key/periodic_key.hpp"
#include "support/english_passages.hpp"
#include "support/key_helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using coincidence::cipher;
using coincidence::key_question;
using coincidence::search_key;
using key_helpers::capitals;
using key_helpers::random_letters;
using key_helpers::encipher_by_position;

const std::string& plain() {
    static const std::string letters = capitals(passages::english);
    return letters;
}

struct key_case {
    cipher how;
    std::string key;
    std::size_t per_column;  // letters a column
    std::size_t from;        // where in the passage
};

std::ostream& operator<<(std::ostream& out, const key_case& c) {
    return out << static_cast<int>(c.how) << " " << c.key << " at " << c.per_column << " a column";
}

class ShortTexts : public ::testing::TestWithParam<key_case> {};

// A text of 8 to 12 letters a column, far too short for the column counts:
// the whole key from the quadgrams, the period by its probability.
TEST_P(ShortTexts, WholeKeyAndPeriod) {
    const key_case c = GetParam();
    const std::string text = encipher_by_position(plain().substr(c.from, c.key.size() * c.per_column), c.key, c.how);
    key_question q;
    q.periods = 30;
    q.how = c.how;
    const auto answer = search_key(text, coincidence::english_model(), q);
    EXPECT_EQ(answer.period, static_cast<int>(c.key.size()));
    EXPECT_EQ(answer.key, c.key);
    EXPECT_GE(answer.probability, coincidence::least_probability);
    ASSERT_EQ(answer.evidence.size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(
    Ciphers, ShortTexts,
    ::testing::Values(key_case{cipher::vigenere, "LANTERN", 10, 0},
                      key_case{cipher::vigenere, "QZJXKVBWPMFYHG", 8, 500},
                      key_case{cipher::beaufort, "WEATHER", 10, 900},
                      key_case{cipher::variant, "CIPHERKEYSTRING", 10, 1300},
                      key_case{cipher::vigenere, "ABC", 12, 2000},
                      key_case{cipher::beaufort, "MOONLIGHTBAYX", 9, 1600}));

// A key that is nearly periodic at a smaller period (ABCABD) is its own
// length; and no multiple of the key length wins over the key length.
TEST(KeySearch, SmallestPeriodThatExplainsTheText) {
    for (const std::string key : {"ABCABD", "HORN", "TIDEWAY"}) {
        const std::string text = encipher_by_position(plain().substr(100, key.size() * 25), key, cipher::vigenere);
        key_question q;
        q.periods = 30;
        const auto answer = search_key(text, coincidence::english_model(), q);
        EXPECT_EQ(answer.period, static_cast<int>(key.size())) << key;
        EXPECT_EQ(answer.key, key);
    }
}

// Random letters: no period stands out, whatever their length.
TEST(KeySearch, RandomLettersClaimNoPeriod) {
    for (const std::size_t n : {40u, 150u, 600u}) {
        key_question q;
        q.periods = 20;
        const auto answer = search_key(random_letters(n, n), coincidence::english_model(), q);
        EXPECT_EQ(answer.period, 0) << n;
        EXPECT_LT(answer.probability, coincidence::least_probability) << n;
        EXPECT_NE(answer.best, 0) << n;
    }
}

// Other characters take a key position: the key letters fall where the
// positions say, not where the letters alone would.
TEST(KeySearch, OtherCharactersTakeKeyPositions) {
    std::string text;
    for (std::size_t i = 0; i < 140; ++i) {
        text += plain()[i];
        if (i % 5 == 4) {
            text += ',';
        }
    }
    const std::string cipher = encipher_by_position(text, "SEXTANT", cipher::vigenere);
    key_question q;
    q.periods = 20;
    const auto answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_EQ(answer.period, 7);
    EXPECT_EQ(answer.key, "SEXTANT");
}

// A plaintext that repeats a passage word for word makes the ciphertext
// repeat at that distance; the key length still wins over the periods
// that divide the distance.
TEST(KeySearch, RepeatedPassageDoesNotWin) {
    const std::string passage = plain().substr(0, 60);
    const std::string text = passage + plain().substr(60, 40) + passage + plain().substr(100, 40) + passage;
    const std::string cipher = encipher_by_position(text, "RIVER", cipher::vigenere);
    key_question q;
    q.periods = 30;
    const auto answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_EQ(answer.period, 5);
    EXPECT_EQ(answer.key, "RIVER");
}

struct crib_case {
    std::string key;
    std::size_t per_column;
    std::size_t crib_at;
    std::size_t crib_letters;
};

class Cribs : public ::testing::TestWithParam<crib_case> {};

// With a crib, a text of a few letters a column gives its key, and the
// report says where the crib stands.
TEST_P(Cribs, KeyFromFewLettersAColumn) {
    const crib_case c = GetParam();
    const std::string letters = plain().substr(700, c.key.size() * c.per_column);
    const std::string crib = letters.substr(c.crib_at, c.crib_letters);
    key_question q;
    q.periods = 20;
    q.crib = crib;
    const auto answer = search_key(encipher_by_position(letters, c.key, cipher::vigenere), coincidence::english_model(), q);
    EXPECT_EQ(answer.period, static_cast<int>(c.key.size()));
    EXPECT_EQ(answer.key, c.key);
    ASSERT_TRUE(answer.crib_letter);
    EXPECT_EQ(letters.substr(*answer.crib_letter, crib.size()), crib);
}

INSTANTIATE_TEST_SUITE_P(Cribs, Cribs,
                         ::testing::Values(crib_case{"NORTHWIND", 5, 10, 9}, crib_case{"GALE", 5, 3, 8},
                                           crib_case{"QUARTERMASTERS", 5, 40, 10},
                                           crib_case{"STORMWIND", 4, 2, 8}));

// A crib that fits nowhere (longer than the text, or contradicting itself
// under every key) is said to fit nowhere; the key is sought without it.
TEST(KeySearch, CribThatFitsNowhere) {
    const std::string cipher = encipher_by_position(plain().substr(0, 120), "HARBOUR", cipher::vigenere);
    key_question q;
    q.periods = 12;
    const std::string longer(200, 'E');
    q.crib = longer;
    auto answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_FALSE(answer.crib_letter);
    EXPECT_EQ(answer.key, "HARBOUR");
    // AA...A then B: at every period up to 12 the first and the thirteenth
    // crib letters share a column and ask two shifts of it.
    const std::string clash = std::string(12, 'A') + "B" + std::string(12, 'A') + "B";
    q.crib = clash;
    q.periods = 6;
    answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_FALSE(answer.crib_letter);
}

// The key of a given period, no verdict: a multiple of the key length gives
// the key repeated.
TEST(KeySearch, GivenPeriod) {
    const std::string cipher = encipher_by_position(plain().substr(0, 300), "LUNAR", cipher::vigenere);
    key_question q;
    q.periods = 30;
    q.period = 10;
    const auto answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_EQ(answer.period, 10);
    EXPECT_EQ(answer.key, "LUNARLUNAR");
    EXPECT_EQ(answer.probability, 1.0);
}

// Texts too short for anything: no claim, and no period longer than the
// text's letters is weighed.
TEST(KeySearch, TooFewLetters) {
    key_question q;
    q.periods = 10;
    for (const std::string text : {"", "Q", "QX", "..,,", "ABCDEFG"}) {
        const auto answer = search_key(text, coincidence::english_model(), q);
        EXPECT_EQ(answer.period, 0) << text;
        const std::size_t letters = capitals(text).size();
        for (std::size_t d = letters + 1; d <= 10; ++d) {
            EXPECT_TRUE(std::isinf(answer.evidence[d - 1])) << text << " " << d;
        }
    }
    q.period = 8;
    const auto given = search_key("ABCDE", coincidence::english_model(), q);
    EXPECT_EQ(given.period, 0);
    EXPECT_TRUE(given.key.empty());
}

// The key of a long text comes from its first searched_letters letters.
TEST(KeySearch, LongTextFromItsBeginning) {
    std::string letters;
    while (letters.size() < coincidence::searched_letters + 5000) {
        letters += plain();
    }
    const std::string cipher = encipher_by_position(letters, "KEEPER", cipher::beaufort);
    key_question q;
    q.periods = 12;
    q.how = cipher::beaufort;
    const auto answer = search_key(cipher, coincidence::english_model(), q);
    EXPECT_EQ(answer.period, 6);
    EXPECT_EQ(answer.key, "KEEPER");
    EXPECT_GT(answer.probability, 0.999);
}

}  // namespace

namespace {

// The column counts of the whole text weigh in where the text kept for the
// search is only its beginning: a head too short to tell the period alone.
TEST(KeySearch, WholeTextCountsDecideWhatTheHeadCannot) {
    const std::string key = "QUARTERDECKS";
    const std::string cipher = encipher_by_position(plain(), key, cipher::vigenere);
    coincidence::period_counts counts(20);
    for (std::size_t d = 1; d <= 20; ++d) {
        counts[d - 1].assign(d, std::array<std::uint64_t, 26>{});
        for (std::size_t i = 0; i < cipher.size(); ++i) {
            ++counts[d - 1][i % d][static_cast<std::size_t>(cipher[i] - 'A')];
        }
    }
    const std::string head = cipher.substr(0, 36);
    key_question q;
    q.periods = 20;
    EXPECT_EQ(search_key(head, coincidence::english_model(), q).period, 0);
    const auto answer = search_key(head, coincidence::english_model(), q, &counts);
    EXPECT_EQ(answer.period, 12);
    EXPECT_GT(answer.probability, 0.999);
}

}  // namespace

namespace {

// A text that is mostly one passage said again and again: a key as long as
// the passage (a multiple of the key length) would decipher it to anything
// at the cost of one key, and read it right every time it is said again.
struct echo_case {
    std::size_t passage;
    int times;
    std::size_t after;
    std::string key;
};

class PassageSaidAgain : public ::testing::TestWithParam<echo_case> {};

TEST_P(PassageSaidAgain, KeyLengthStillWins) {
    const echo_case c = GetParam();
    std::string text;
    for (int t = 0; t < c.times; ++t) {
        text += plain().substr(300, c.passage);
    }
    text += plain().substr(300 + c.passage, c.after);
    key_question q;
    q.periods = 30;
    const auto answer = search_key(encipher_by_position(text, c.key, cipher::vigenere), coincidence::english_model(), q);
    EXPECT_EQ(answer.period, static_cast<int>(c.key.size()));
    EXPECT_EQ(answer.key, c.key);
}

INSTANTIATE_TEST_SUITE_P(Echoes, PassageSaidAgain,
                         ::testing::Values(echo_case{20, 6, 10, "RIVER"}, echo_case{24, 5, 10, "ABCD"},
                                           echo_case{30, 6, 0, "RIVER"}));

}  // namespace

namespace {

using coincidence::english_model;

// The column counts of a text of capitals for periods 1..periods.
coincidence::period_counts counts_of(const std::string& text, int periods) {
    coincidence::period_counts counts(static_cast<std::size_t>(periods));
    for (std::size_t d = 1; d <= counts.size(); ++d) {
        counts[d - 1].assign(d, coincidence::letter_counts{});
        for (std::size_t i = 0; i < text.size(); ++i) {
            ++counts[d - 1][i % d][static_cast<std::size_t>(text[i] - 'A')];
        }
    }
    return counts;
}

// A ciphertext written out many times over, its length no multiple of the
// key's: a key as long as a divisor of the copy's length lines the copies up
// in its columns, so that the whole text's counts read as the language there,
// but every copy after the first says nothing the first did not.
struct copies_case {
    std::size_t letters;
    std::string key;
    int times;
};

std::ostream& operator<<(std::ostream& out, const copies_case& c) {
    return out << c.key << ": " << c.letters << " letters " << c.times << " times";
}

class CiphertextWrittenOut : public ::testing::TestWithParam<copies_case> {};

TEST_P(CiphertextWrittenOut, KeyLengthNotTheCopysLength) {
    const copies_case c = GetParam();
    const std::string once = encipher_by_position(plain().substr(0, c.letters), c.key, cipher::vigenere);
    std::string text;
    for (int t = 0; t < c.times; ++t) {
        text += once;
    }
    const coincidence::period_counts counts = counts_of(text, 100);
    key_question q;
    q.periods = 100;
    const auto answer = search_key(text, english_model(), q, &counts);
    EXPECT_EQ(answer.period, static_cast<int>(c.key.size()));
    EXPECT_EQ(answer.key, c.key);
    EXPECT_EQ(coincidence::passage_repeats(text, text.size()), c.times);
}

INSTANTIATE_TEST_SUITE_P(Copies, CiphertextWrittenOut,
                         ::testing::Values(copies_case{2000, "SECRET", 50}, copies_case{1513, "LUNAR", 30}));

// A text of passages said once is no passage repeated.
TEST(KeySearch, TextOfItsOwnIsNoRepeat) {
    const std::string cipher = encipher_by_position(plain(), "SECRET", cipher::vigenere);
    EXPECT_EQ(coincidence::passage_repeats(cipher, cipher.size()), 0);
    EXPECT_EQ(coincidence::passage_repeats(cipher + cipher, 2 * cipher.size()), 0);
}

}  // namespace

namespace {

using coincidence::english_model;

// The key refined on the whole text keeps the crib where the verdict's key
// put it: a text that is the crib itself, over and over.
TEST(KeySearch, CribHeldByTheKeyOfTheWholeText) {
    std::string text;
    for (int t = 0; t < 30; ++t) {
        text += "LUNAR";
    }
    key_question q;
    q.crib = "LUNAR";
    const auto answer = search_key(text, english_model(), q);
    ASSERT_TRUE(answer.crib_letter);
    ASSERT_NE(answer.best, 0);
    std::string deciphered;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t at = *answer.crib_letter + i;
        deciphered += static_cast<char>(
            'A' + coincidence::decipher_letter(cipher::vigenere, text[at] - 'A', answer.values[at % answer.values.size()]));
    }
    EXPECT_EQ(deciphered, "LUNAR");
}

}  // namespace

namespace {

using coincidence::english_model;

// A crib is what the text is thought to say, not proof that it says
// anything: random letters claim no period with one, whatever its length.
struct random_crib_case {
    std::size_t letters;
    std::string crib;
};

std::ostream& operator<<(std::ostream& out, const random_crib_case& c) {
    return out << c.letters << " letters, crib " << c.crib;
}

class RandomLettersWithACrib : public ::testing::TestWithParam<random_crib_case> {};

TEST_P(RandomLettersWithACrib, NoPeriodClaimed) {
    const random_crib_case c = GetParam();
    key_question q;
    q.crib = c.crib;
    for (const int periods : {10, 20}) {
        q.periods = periods;
        const auto answer = search_key(random_letters(c.letters, 7 * c.letters + 1), english_model(), q);
        EXPECT_EQ(answer.period, 0) << periods;
        EXPECT_LT(answer.probability, coincidence::least_probability) << periods;
    }
}

INSTANTIATE_TEST_SUITE_P(Cribs, RandomLettersWithACrib,
                         ::testing::Values(random_crib_case{300, "THEREFORE"}, random_crib_case{120, "THE"},
                                           random_crib_case{900, "NEVERTHELESS"}, random_crib_case{2000, "OF"}));

// Short random letters that a crib of words nearly fills: a period whose key
// the crib's place sets reads the letters around it, and the crib's first
// letters read well after whatever stands before them; that is the crib's
// doing, not the text's, and no period is claimed (each was, at 0.91 to 0.94;
// the last two, at 0.91 and 0.95, by one period of the thirty that held the
// crib by chance).
class ShortRandomLettersWithACrib : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ShortRandomLettersWithACrib, NoPeriodClaimed) {
    key_question q;
    q.crib = GetParam().second;
    q.periods = 30;
    const auto answer = search_key(GetParam().first, english_model(), q);
    EXPECT_EQ(answer.period, 0);
}

INSTANTIATE_TEST_SUITE_P(Cribs, ShortRandomLettersWithACrib,
                         ::testing::Values(std::make_pair("YYDGCBQSTVJD", "WORKCANB"),
                                           std::make_pair("WBIXLHJJVGUJRHOCLVPB", "MAYNOTUS"),
                                           std::make_pair("PIOJVFJFOCDOKVNRLVESXIWSTOFJ", "WISHTOAV"),
                                           std::make_pair("RNCRIRTCODDB", "SUBSEQUE"),
                                           std::make_pair("WILKBQJVEXTPUBZOUYNTCAAY", "SECTIONS")));

// English under a key longer than the periods scanned, with a crib from its
// own plaintext: the crib fits somewhere at every period (its letters in
// columns apart), which tells none of them; no period stands out.
struct long_key_case {
    std::string key;
    std::size_t per_column;
    std::size_t crib_at;
    std::size_t crib_letters;
};

std::ostream& operator<<(std::ostream& out, const long_key_case& c) {
    return out << c.key << " at " << c.per_column << " a column, crib of " << c.crib_letters;
}

class KeyLongerThanScanned : public ::testing::TestWithParam<long_key_case> {};

TEST_P(KeyLongerThanScanned, CribClaimsNoWrongPeriod) {
    const long_key_case c = GetParam();
    const std::string letters = plain().substr(1100, c.key.size() * c.per_column);
    key_question q;
    q.periods = 10;
    const std::string crib = letters.substr(c.crib_at, c.crib_letters);
    q.crib = crib;
    const auto answer = search_key(encipher_by_position(letters, c.key, cipher::vigenere), english_model(), q);
    EXPECT_EQ(answer.period, 0) << answer.key << " " << answer.probability;
}

INSTANTIATE_TEST_SUITE_P(Cribs, KeyLongerThanScanned,
                         ::testing::Values(long_key_case{"WINDANDWEATHER", 6, 30, 8},
                                           long_key_case{"QUARTERDECKS", 10, 55, 9},
                                           long_key_case{"HARBOURMASTERSHIP", 5, 12, 8},
                                           long_key_case{"LIGHTHOUSEKEEPERS", 8, 70, 4}));

// Under the key found, a crib must stand somewhere: one that fits at the key
// length but that the key does not decipher is not in this text, and the
// text that does not say it has no key claimed for it.
TEST(KeySearch, CribTheKeyDoesNotHoldCancelsTheClaim) {
    const std::string cipher = encipher_by_position(plain().substr(0, 600), "LANTERN", cipher::vigenere);
    key_question q;
    q.periods = 10;
    q.crib = "ZQXJKV";
    const auto answer = search_key(cipher, english_model(), q);
    EXPECT_FALSE(answer.crib_letter);
    EXPECT_EQ(answer.period, 0);
    EXPECT_EQ(answer.best, 7);
    EXPECT_EQ(answer.key, "LANTERN");
}

// A crib the plaintext says many times stands at none of those places more
// than at the others; a long one said once stands out.
TEST(KeySearch, CribSaidManyTimesStandsAtNoOnePlace) {
    const std::string letters = plain().substr(0, 700);
    const std::string cipher = encipher_by_position(letters, "LANTERN", cipher::vigenere);
    key_question q;
    q.periods = 10;
    q.crib = "THE";
    auto answer = search_key(cipher, english_model(), q);
    ASSERT_EQ(answer.period, 7);
    ASSERT_TRUE(answer.crib_letter);
    EXPECT_GT(answer.crib_places, 1u);
    const std::string once = letters.substr(400, 14);
    q.crib = once;
    answer = search_key(cipher, english_model(), q);
    ASSERT_EQ(answer.period, 7);
    ASSERT_TRUE(answer.crib_letter);
    EXPECT_EQ(answer.crib_places, 1u);
    EXPECT_EQ(letters.substr(*answer.crib_letter, once.size()), once);
}

// One period's search, its key values set by hand: a stretch of the passage
// enciphered under a Vigenère key, read as the search takes it (every
// character a key position).
struct hand_search {
    std::string plaintext;
    coincidence::searched_text letters;
    coincidence::column_alphabets abc = coincidence::alphabets_of(cipher::vigenere);
    std::vector<std::uint8_t> key;

    hand_search(const std::string& key_letters, std::size_t length, std::size_t from)
        : plaintext(plain().substr(from, length)) {
        const std::string text = encipher_by_position(plaintext, key_letters, cipher::vigenere);
        for (std::size_t i = 0; i < text.size(); ++i) {
            letters.letter.push_back(static_cast<std::uint8_t>(text[i] - 'A'));
            letters.position.push_back(static_cast<std::uint32_t>(i));
        }
        for (const char c : key_letters) {
            key.push_back(static_cast<std::uint8_t>(c - 'A'));
        }
    }
    std::string plain_of(const coincidence::period_search& search) const {
        std::string out;
        for (const std::uint8_t p : search.plain()) {
            out += static_cast<char>('A' + p);
        }
        return out;
    }
};

class PairMove : public ::testing::TestWithParam<int> {};

// Columns j and j+1 (the last with the first) both wrong, the other right:
// one pair move sets both to the key, its cost that of the key set whole,
// and a second finds nothing to change.
TEST_P(PairMove, SetsTwoNeighbouringColumnsTogether) {
    const int j = GetParam();
    const int k = (j + 1) % 3;
    const hand_search sea("SEA", 3 * 30, 0);
    coincidence::period_search search(sea.letters, sea.abc, coincidence::english_model(), 3);
    search.set_shifts(sea.key);
    ASSERT_EQ(sea.plaintext, sea.plain_of(search));
    const std::int64_t key_cost = search.cost();
    std::vector<std::uint8_t> wrong = sea.key;
    wrong[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((wrong[static_cast<std::size_t>(j)] + 7) % 26);
    wrong[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((wrong[static_cast<std::size_t>(k)] + 11) % 26);
    search.set_shifts(wrong);

    EXPECT_TRUE(search.pair_move(j));
    EXPECT_EQ(sea.key, search.shifts());
    EXPECT_EQ(sea.plaintext, sea.plain_of(search));
    EXPECT_EQ(key_cost, search.cost());
    EXPECT_FALSE(search.pair_move(j));

    // A locked column keeps its value: the pair does not move.
    search.set_shifts(wrong);
    search.lock(k);
    EXPECT_FALSE(search.pair_move(j));
    EXPECT_EQ(wrong, search.shifts());
}

INSTANTIATE_TEST_SUITE_P(Columns, PairMove, ::testing::Values(0, 1, 2));

struct rival_case {
    const char* key;
    std::size_t per_column;  // letters a column
    std::vector<int> wrong;  // columns set off their key value
    bool stands_out;         // the key as set holds most of the chance among its rivals
};

std::ostream& operator<<(std::ostream& out, const rival_case& c) {
    out << c.key << ", " << c.per_column << " a column, wrong:";
    for (const int j : c.wrong) {
        out << " " << j;
    }
    return out;
}

class KeyAmongItsRivals : public ::testing::TestWithParam<rival_case> {};

// The right key stands out among the keys one or two neighbouring columns
// away; a key with one wrong letter or two neighbouring ones does not (the
// right key is among its rivals), and what more of the text says of the
// columns can settle the doubt; a column held (a crib's) is not doubted.
TEST_P(KeyAmongItsRivals, ShareOfTheKeyAsSet) {
    const rival_case c = GetParam();
    const hand_search hand(c.key, std::strlen(c.key) * c.per_column, 100);
    const int d = static_cast<int>(hand.key.size());
    coincidence::period_search search(hand.letters, hand.abc, coincidence::english_model(), d);
    std::vector<std::uint8_t> set = hand.key;
    for (const int j : c.wrong) {
        set[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((set[static_cast<std::size_t>(j)] + 9) % 26);
    }
    search.set_shifts(set);
    const double share = std::exp(-coincidence::rival_doubt(search));
    if (c.stands_out) {
        EXPECT_GE(share, coincidence::least_probability);
    } else {
        EXPECT_LT(share, 0.5);
    }
    EXPECT_EQ(set, search.shifts());  // the search as it was

    // More of the text saying each column's value is the one set: no doubt.
    coincidence::column_weights sure(static_cast<std::size_t>(d));
    for (std::size_t j = 0; j < sure.size(); ++j) {
        sure[j].fill(-1000.0);
        sure[j][set[j]] = 0.0;
    }
    EXPECT_GT(std::exp(-coincidence::rival_doubt(search, sure)), 0.999);
    // Every column held: nothing to doubt.
    for (int j = 0; j < d; ++j) {
        search.lock(j);
    }
    EXPECT_EQ(coincidence::rival_doubt(search), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAmongItsRivals,
                         ::testing::Values(rival_case{"LANTERN", 12, {}, true}, rival_case{"QZJXKVBWPM", 10, {}, true},
                                           rival_case{"LANTERN", 12, {3}, false},
                                           rival_case{"QZJXKVBWPM", 10, {4, 5}, false},
                                           rival_case{"QZJXKVBWPM", 10, {9, 0}, false}));

// What more of the text says of a column moves it where the quadgrams alone
// would not: the key as set, each column held by the text's letters, moves
// only the column the weights point elsewhere.
TEST(ClimbWith, MovesTheColumnTheWeightsPointElsewhere) {
    const hand_search hand("LANTERN", 7 * 10, 100);
    coincidence::period_search search(hand.letters, hand.abc, coincidence::english_model(), 7);
    search.set_shifts(hand.key);
    coincidence::column_weights known(7);
    for (auto& w : known) {
        w.fill(0.0);
    }
    coincidence::climb_with(search, known);
    EXPECT_EQ(hand.key, search.shifts());
    known[2][5] = 1000.0;
    coincidence::climb_with(search, known);
    std::vector<std::uint8_t> expected = hand.key;
    expected[2] = 5;
    EXPECT_EQ(expected, search.shifts());
}

struct short_key_case {
    const char* key;
    std::size_t length;  // letters of the text
    std::size_t from;    // where in the passage
    std::uint8_t start;  // every column's key value before the search
};

std::ostream& operator<<(std::ostream& out, const short_key_case& c) {
    return out << c.key << ", " << c.length << " letters, every column at first " << int{c.start};
}

class EveryKeyOfAShortPeriod : public ::testing::TestWithParam<short_key_case> {};

// A period of at most 3 and few letters: every key is tried in full, so the
// search ends at the key of least cost of them all, wherever it starts and
// with no jolts or pair moves to help it.
TEST_P(EveryKeyOfAShortPeriod, EndsAtTheBestKeyOfAll) {
    const short_key_case c = GetParam();
    const hand_search hand(c.key, c.length, c.from);
    const int d = static_cast<int>(hand.key.size());
    coincidence::period_search search(hand.letters, hand.abc, coincidence::english_model(), d);
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    std::vector<std::uint8_t> shifts(static_cast<std::size_t>(d), 0);
    for (int code = 0; code < (d == 2 ? 26 * 26 : 26 * 26 * 26); ++code) {
        for (int j = 0, rest = code; j < d; ++j, rest /= 26) {
            shifts[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(rest % 26);
        }
        search.set_shifts(shifts);
        least = std::min(least, search.cost());
    }

    search.set_shifts(std::vector<std::uint8_t>(static_cast<std::size_t>(d), c.start));
    coincidence::improve(search, coincidence::search_effort{}, 1);
    EXPECT_EQ(least, search.cost());
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryKeyOfAShortPeriod,
                         ::testing::Values(short_key_case{"KEY", 24, 0, 0}, short_key_case{"SUN", 30, 400, 13},
                                           short_key_case{"BOX", 21, 800, 25}, short_key_case{"FOG", 27, 1200, 4},
                                           short_key_case{"MAP", 18, 1600, 9}, short_key_case{"JAW", 30, 2000, 17},
                                           short_key_case{"RU", 16, 300, 3}, short_key_case{"AT", 20, 900, 21}));

}  // namespace
