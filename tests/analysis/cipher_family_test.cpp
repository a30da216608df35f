// The ciphers beyond Vigenère's three: their letter arithmetic against
// published examples and plain reference code, and the key found by itself
// for each, named among all of them with --cipher auto.
#include "analysis/analysis.hpp"
#include "analysis/cipher.hpp"
#include "analysis/key/cipher_key.hpp"
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/preview.hpp"
#include "support/english_passages.hpp"
#include "support/key_helpers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using coincidence::cipher;
using coincidence::cipher_key;
using key_helpers::capitals;

const std::string& plain() {
    static const std::string letters = capitals(passages::english);
    return letters;
}

// Enciphers capitals with the key as the user writes it, written apart from
// the tool: Porta from the ACA's tableau, autokey with the plaintext as its key.
std::string encipher(const std::string& letters, cipher how, const std::string& key) {
    std::string out;
    std::string stream = key;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int p = letters[i] - 'A';
        int c = 0;
        switch (how) {
        case cipher::gronsfeld:
            c = (p + key[i % key.size()] - '0') % 26;
            break;
        case cipher::porta: {
            const int pair = (key[i % key.size()] - 'A') / 2;
            c = p < 13 ? 13 + (p + pair) % 13 : (p - 13 + 13 - pair) % 13;
            break;
        }
        case cipher::autokey:
            c = (p + stream[i] - 'A') % 26;
            stream += letters[i];
            break;
        default:
            c = (p + key[i % key.size()] - 'A') % 26;
            break;
        }
        out += static_cast<char>('A' + c);
    }
    return out;
}

// What the analysis finds in `text` with `opts`.
coincidence::findings analysed(const std::string& text, const coincidence::analysis_options& opts) {
    coincidence::analysis a(opts);
    a.feed(text.data(), text.size());
    return a.finish();
}

std::string decipher(const std::string& letters, const cipher_key& key) {
    return coincidence::decipher_text(letters, key, coincidence::text_mode::letters);
}

TEST(Porta, PublishedExampleEnciphersAndEachAlphabetIsItsOwnInverse) {
    const std::string text = "DEFENDTHEEASTWALLOFTHECASTLE";
    const cipher_key key = coincidence::key_from_chars(cipher::porta, "FORTIFICATION").value();
    EXPECT_EQ("SYNNJSCVRNRLAHUTUKUCVRYRLANY", encipher(text, cipher::porta, "FORTIFICATION"));
    EXPECT_EQ(text, decipher("SYNNJSCVRNRLAHUTUKUCVRYRLANY", key));
    for (int pair = 0; pair < 13; ++pair) {
        for (int letter = 0; letter < 26; ++letter) {
            const int c = coincidence::encipher_letter(cipher::porta, letter, pair);
            EXPECT_NE(letter < 13, c < 13) << pair << " " << letter;
            EXPECT_EQ(letter, coincidence::encipher_letter(cipher::porta, c, pair)) << pair << " " << letter;
        }
    }
}

TEST(CipherTable, NamesAndKeyCharactersReadBack) {
    for (const coincidence::cipher_family& f : coincidence::cipher_families()) {
        EXPECT_EQ(f.id, coincidence::cipher_named(f.name).value()) << f.name;
        if (f.kind == coincidence::key_kind::keyed) {
            continue;
        }
        for (int v = 0; v < f.keys; ++v) {
            EXPECT_EQ(v, coincidence::key_value(f.id, coincidence::key_char(f.id, v)).value()) << f.name << v;
        }
    }
    EXPECT_FALSE(coincidence::key_value(cipher::gronsfeld, 'A'));
    EXPECT_FALSE(coincidence::key_value(cipher::vigenere, '3'));
    EXPECT_FALSE(coincidence::cipher_named("auto"));
}

TEST(Autokey, KeyRunsOnThePlaintextPastAnyNonLetter) {
    const std::string text = "Attack, at dawn!";
    const std::string letters = capitals(text);
    const std::string enciphered = encipher(letters, cipher::autokey, "QUEEN");
    // Case and punctuation kept; the key runs on the letters alone.
    std::string shaped;
    std::size_t i = 0;
    for (const char c : text) {
        shaped += key_helpers::ascii_letter(c) ? static_cast<char>(c >= 'a' ? enciphered[i++] - 'A' + 'a'
                                                                             : enciphered[i++])
                                               : c;
    }
    EXPECT_EQ(text, decipher(shaped, coincidence::key_from_chars(cipher::autokey, "QUEEN").value()));
}

struct found_case {
    const char* name;
    cipher how;
    std::string key;        // as the user writes it
    std::size_t letters;    // of the passage
    bool any;               // sought with --cipher auto
    std::string shown;      // the key the tool shows
};

void PrintTo(const found_case& c, std::ostream* os) { *os << c.name; }

class FoundByItself : public ::testing::TestWithParam<found_case> {};

TEST_P(FoundByItself, KeyCipherAndPlaintext) {
    const found_case& c = GetParam();
    const std::string text = encipher(plain().substr(300, c.letters), c.how, c.key);
    coincidence::analysis_options opts;
    opts.mode = coincidence::text_mode::letters;
    opts.periods = 20;
    opts.key = coincidence::key_request{};
    if (c.any) {
        opts.key->how.reset();
    } else {
        opts.key->how = c.how;
    }
    opts.key->plaintext = true;
    const coincidence::findings found = analysed(text, opts);
    ASSERT_TRUE(found.key);
    EXPECT_EQ(c.how, found.key->how);
    EXPECT_EQ(c.shown, found.key->key);
    EXPECT_GE(found.key->probability, 0.9);
    EXPECT_EQ(plain().substr(300, c.letters), found.key->plaintext);
}

INSTANTIATE_TEST_SUITE_P(
    Ciphers, FoundByItself,
    ::testing::Values(found_case{"porta_key_read_as_a_word", cipher::porta, "SECRET", 80, false, "SECRET"},
                      found_case{"porta_among_all", cipher::porta, "LIGHTHOUSE", 160, true, "LIGHTHOUSE"},
                      found_case{"gronsfeld", cipher::gronsfeld, "31415", 60, false, "31415"},
                      found_case{"gronsfeld_among_all", cipher::gronsfeld, "2718281", 140, true, "2718281"},
                      found_case{"autokey", cipher::autokey, "QUEEN", 150, false, "QUEEN"},
                      found_case{"autokey_among_all", cipher::autokey, "HARBOURS", 200, true, "HARBOURS"}),
    [](const ::testing::TestParamInfo<found_case>& param) { return std::string(param.param.name); });

// A Quagmire whose alphabets the user gives is searched as the ciphers of
// fixed column alphabets are: its indicator found on columns of a few
// letters, where a search of the alphabets too would need forty.
struct given_alphabets_case {
    const char* name;
    cipher how;
    std::string text;  // the ciphertext; empty: the passage enciphered under the key below
    std::string plain_keyword, cipher_keyword, indicator;
    std::string plaintext;  // how the plaintext begins; empty: the passage
};

void PrintTo(const given_alphabets_case& c, std::ostream* os) { *os << c.name; }

class GivenAlphabets : public ::testing::TestWithParam<given_alphabets_case> {};

TEST_P(GivenAlphabets, IndicatorAndPlaintext) {
    const given_alphabets_case& c = GetParam();
    const std::string passage = plain().substr(500, 7 * c.indicator.size());
    std::string text = c.text;
    if (text.empty()) {
        cipher_key key;
        key.how = c.how;
        key.alphabets.plain = coincidence::keyword_alphabet(c.how == cipher::quagmire2 ? "" : c.plain_keyword);
        key.alphabets.cipher = coincidence::keyword_alphabet(c.how == cipher::quagmire1 ? "" : c.cipher_keyword);
        for (const char k : c.indicator) {
            key.alphabets.indicator.push_back(static_cast<std::uint8_t>(k - 'A'));
        }
        std::vector<std::uint8_t> letters;
        for (const char p : passage) {
            letters.push_back(static_cast<std::uint8_t>(p - 'A'));
        }
        for (const std::uint8_t e : coincidence::encipher_keyed(letters, key.alphabets)) {
            text += static_cast<char>('A' + e);
        }
    }
    // (The text as it stands: a keyed cipher's key positions are its letters
    // whatever stands between them.)
    coincidence::analysis_options opts;
    opts.key = coincidence::key_request{};
    opts.key->how = c.how;
    opts.key->plain_keyword = c.plain_keyword;
    opts.key->cipher_keyword = c.cipher_keyword;
    opts.key->plaintext = true;
    const coincidence::findings found = analysed(text, opts);
    ASSERT_TRUE(found.key);
    EXPECT_EQ(c.indicator, found.key->key);
    EXPECT_GE(found.key->probability, 0.9);
    const std::string& expected = c.plaintext.empty() ? passage : c.plaintext;
    EXPECT_EQ(expected, capitals(found.key->plaintext).substr(0, expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Quagmires, GivenAlphabets,
    ::testing::Values(
        // Kryptos, the first passage (63 letters; here with a question mark
        // put in, which takes no key position): Quagmire III, alphabet KRYPTOS
        given_alphabets_case{"kryptos_first_passage", cipher::quagmire3,
                             "EMUFPHZLRFAXYUSDJKZLDKRNSHGNFIVJ?YQTQUXQBQVYUVLLTREVJYQTMKYRDMFD", "", "KRYPTOS",
                             "PALIMPSEST", "BETWEENSUBTLESHADINGANDTHEABSENCEOFLIGHT"},
        given_alphabets_case{"quagmire1", cipher::quagmire1, "", "HARBOUR", "", "LAMPS", ""},
        given_alphabets_case{"quagmire2", cipher::quagmire2, "", "", "WINTER", "GALES", ""},
        given_alphabets_case{"quagmire4", cipher::quagmire4, "", "CASTLE", "VELOCITY", "SHADOWS", ""}),
    [](const ::testing::TestParamInfo<given_alphabets_case>& param) { return std::string(param.param.name); });

// The key length claimed for `text` read as letters under `how` (every
// cipher when none), 0 for none.
int key_length_claimed(const std::string& text, std::optional<cipher> how,
                       int periods = coincidence::default_periods) {
    coincidence::analysis_options opts;
    opts.mode = coincidence::text_mode::letters;
    opts.periods = periods;
    opts.key = coincidence::key_request{};
    opts.key->how = how;
    return analysed(text, opts).key->period;
}

// Random letters read as no cipher at all, whichever is tried.
TEST(FoundByItself, RandomLettersGetNoClaimAmongAll) {
    for (const std::size_t n : {60u, 200u, 500u}) {
        EXPECT_EQ(0, key_length_claimed(key_helpers::random_letters(n, n + 7), std::nullopt)) << n;
    }
}

// 25 random letters that Beaufort alone reads at period 7 with probability
// above 0.9 (one cipher's chance finding in random letters): with every
// cipher tried, each is weighed as one of many, and none is claimed.
TEST(FoundByItself, OneCipherChanceFindingIsNoClaimAmongAll) {
    EXPECT_EQ(0, key_length_claimed("ZBEBQPSIZHWSXKLZULMJOTKRQ", std::nullopt, 30));
}

// 80 letters under a random alphabet whose likeliest reading is in doubt:
// no claim, where each was claimed at 0.99 or more with two of its letters
// wrong.
class SubstitutionInDoubt : public ::testing::TestWithParam<const char*> {};

TEST_P(SubstitutionInDoubt, IsNoClaim) { EXPECT_EQ(0, key_length_claimed(GetParam(), cipher::substitution, 30)); }

INSTANTIATE_TEST_SUITE_P(
    FoundByItself, SubstitutionInDoubt,
    ::testing::Values(
        // two letters traded (MERSION for VERSION), either about as likely
        "pev ztevnjnteh dnjbdf tm jbpj xdfhnte tf tm pek qpjdf xdfhnte clgqnhbdv gk jbd Mfdd Htmjspfd Mtl",
        // two doubts apart, each about as likely either way (ALLOF / ALLOW,
        // OV / OF, and J / B / P): one at a time each reads as the same
        // text, together they do not
        "HDJDRFRDMK. QMJL ESPDQIDCRDMKQ IM KMR FHHMV RBL LWCHSQDMK MP HDJDRFRDMK MT DKCDILKRFH MP CMKQL"));

// 80 letters of licence text under a keyword alphabet, each once claimed at
// 0.99 or more with four or six letters wrong: the search's reading, which the
// model reads likelier, is a few letters moved from the true one, written by
// a keyword alphabet as short and so as likely in advance.
INSTANTIATE_TEST_SUITE_P(
    KeywordAlphabet, SubstitutionInDoubt,
    ::testing::Values(
        // CUSTOMER; D and G traded (ORGINARY DPL for ORDINARY GPL)
        "uoscqno ap eion wapr volnaih 2 im pro iltahcly EJF.]\n\n Jlocgufo\n\n Pro fasohnon mil ginp nimpwclo clo "
        "ton",
        // AUTHORITAT; C, F and G taken round (OGINGRINCEMENT for OFINFRINGEMENT)
        "kr cjrncjiogojq uscfh slkj, gkhcry, cjtknlknaqo cj kqbon\nwknep, nospo ajh nohcpqncusqo ap rnoofy"));

}  // namespace

namespace {

// A transposition keeps the language's letters and loses its order: one
// alphabet of the language, no cipher's key.
TEST(FoundByItself, TranspositionIsOneAlphabetNoKey) {
    const std::string letters = plain().substr(0, 300);
    std::string moved;
    for (std::size_t column = 0; column < 7; ++column) {
        for (std::size_t i = column; i < letters.size(); i += 7) {
            moved += letters[i];
        }
    }
    coincidence::analysis_options opts;
    opts.mode = coincidence::text_mode::letters;
    opts.key = coincidence::key_request{};
    opts.key->how.reset();
    const coincidence::findings found = analysed(moved, opts);
    EXPECT_EQ(0, found.key->period);
    EXPECT_TRUE(found.key->one_alphabet);
}

}  // namespace
