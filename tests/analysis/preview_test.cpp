#include "analysis/preview.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A key as the user writes it (no value for an empty key).
coincidence::cipher_key key_of(coincidence::cipher how, const std::string& shown) {
    coincidence::cipher_key key;
    key.how = how;
    return shown.empty() ? key : coincidence::key_from_chars(how, shown).value();
}


using coincidence::cipher;
using coincidence::text_mode;

constexpr text_mode letters = text_mode::letters;
constexpr text_mode as_read = text_mode::as_read;

struct preview_case {
    const char* name;
    std::string head;
    std::string key;
    cipher how;
    text_mode mode;
    std::string want;
};

void PrintTo(const preview_case& c, std::ostream* os) { *os << c.name; }

class Preview : public ::testing::TestWithParam<preview_case> {};

TEST_P(Preview, Deciphers) {
    const preview_case& c = GetParam();
    EXPECT_EQ(c.want, coincidence::preview(c.head, key_of(c.how, c.key), c.mode));
}

// "Hello, World!" under the key KEY:
//   vigenere  Rijvs, Uyvjn!
//   beaufort  Danzq, Cwnnh!   (C = K - P)
//   variant   Xanbk, Yennt!   (C = P - K)
INSTANTIATE_TEST_SUITE_P(
    Cases, Preview,
    ::testing::Values(
        preview_case{"letters_case_and_punctuation_kept", "Rijvs, Uyvjn!", "KEY", cipher::vigenere, letters,
                     "Hello, World!"},
        preview_case{"beaufort", "Danzq, Cwnnh!", "KEY", cipher::beaufort, letters, "Hello, World!"},
        preview_case{"variant", "Xanbk, Yennt!", "KEY", cipher::variant, letters, "Hello, World!"},
        // As read, every byte but whitespace takes a position: ',' and '!'
        // use up a key letter each.
        preview_case{"as_read_punctuation_takes_a_position", "RIJVS,GSPVH!", "KEY", cipher::vigenere,
                     as_read, "HELLO,WORLD!"},
        preview_case{"whitespace_runs_show_as_one_space", "\n\n  RIJ\r\n\tVS \f\v UYVJN  \n", "KEY",
                     cipher::vigenere, letters, "HEL LO WORLD"},
        preview_case{"empty_key_leaves_the_text", "Abc  def", "", cipher::vigenere, letters, "Abc def"},
        preview_case{"empty_text", "", "KEY", cipher::vigenere, letters, ""},
        // A UTF-8 character that is no letter stands, and takes no position
        // with letters only.
        preview_case{"utf8_stands_and_takes_no_letter_position", "Ri\xE2\x82\xACjvs", "KEY", cipher::vigenere,
                     letters, "He\xE2\x82\xACllo"},
        // With letters only, a letter with a diacritic is its base letter:
        // deciphered as one and shown as its base deciphered, in its case.
        preview_case{"letter_with_diacritic_as_its_base", "Ça déjà été", "KEY", cipher::vigenere, letters,
                     "Sw fufc upg"},
        // ß is two letters, s and s; Æ two, A and E.
        preview_case{"letters_read_as_two", "Straße, Æon", "KEY", cipher::vigenere, letters,
                     "Iptqouu, WGej"},
        // As read, they are bytes that take a position each and stand.
        preview_case{"letter_with_diacritic_stands_as_read", "ÇA", "KEY", cipher::vigenere, as_read, "ÇC"},
        // Not well formed: a byte that begins a sequence the next does not
        // continue stands, takes no position, and is no letter.
        preview_case{"ill_formed_stands", "\xC3" "A\xC3\xC3\xA9", "KEY", cipher::vigenere, letters,
                     "\xC3" "Q\xC3" "a"},
        // As read, each byte of a UTF-8 character takes a position.
        preview_case{"utf8_takes_a_position_per_byte_as_read", "R\xC3\xA9VS", "KEY", cipher::vigenere, as_read,
                     "H\xC3\xA9LO"},
        // Control bytes stand too: the writer that shows the preview on a
        // terminal makes them safe.
        preview_case{"control_bytes_stand", "\xC2\x9B" "2A\x1B[2K\x9B" "2A\x7F", "A", cipher::vigenere, letters,
                     "\xC2\x9B" "2A\x1B[2K\x9B" "2A\x7F"},
        // A column without letters has no key letter ('?'): a letter there
        // stands as it is.
        preview_case{"no_key_letter_leaves_the_letter", "RIJVS", "K?Y", cipher::vigenere, as_read, "HILLS"}),
    [](const ::testing::TestParamInfo<preview_case>& c) { return std::string(c.param.name); });

TEST(Preview, AtMostEightyCharacters) {
    std::string head;
    for (int i = 0; i < 30; ++i) head += "AB\n";  // 30 lines of 2 letters
    const std::string shown = coincidence::preview(head, key_of(cipher::vigenere, "B"), text_mode::letters);
    // "ZA " a line: 26 lines make 78 characters, the 27th line's letters
    // the 79th and 80th.
    std::string want;
    for (int i = 0; i < 26; ++i) want += "ZA ";
    EXPECT_EQ(want + "ZA", shown);
}

TEST(Preview, CutNeverSplitsAUtf8Sequence) {
    std::string head(79, 'A');
    head += "\xC3\xA9\xC3\xA9";  // two two-byte characters
    const std::string shown = coincidence::preview(head, key_of(cipher::vigenere, "A"), text_mode::as_read);
    EXPECT_EQ(std::string(79, 'A') + "\xC3\xA9", shown);
}

// A character is a UTF-8 sequence or a maximal part of one that is not
// well formed (which a terminal is shown as one '?'): 80 of them, whatever
// they are, and never a part cut.
TEST(Preview, EightyCharactersOfAnyKind) {
    struct case_ {
        const char* name;
        std::string unit;  // one character
    };
    for (const case_& c : {case_{"lone_continuation_bytes", "\x80"}, case_{"c1_in_utf8", "\xC2\x9B"},
                           case_{"truncated_sequences", "\xE5\xAF"}, case_{"four_byte", "\xF0\x9F\x94\x91"},
                           case_{"invalid_lead_bytes", "\xFF"}}) {
        SCOPED_TRACE(c.name);
        std::string head;
        for (int i = 0; i < 100; ++i) head += c.unit;
        std::string want;
        for (std::size_t i = 0; i < coincidence::preview_characters; ++i) want += c.unit;
        EXPECT_EQ(want, coincidence::preview(head, key_of(cipher::vigenere, "A"), text_mode::as_read));
    }
}

// The whole text deciphered reads its letters as the preview does: a letter
// with a diacritic as its base letters, every other character as it is.
TEST(DecipherText, ReadsLettersWithDiacriticsAsThePreviewDoes) {
    const coincidence::cipher_key key = key_of(cipher::vigenere, "KEY");
    EXPECT_EQ("Sw fufc upg\n", coincidence::decipher_text("Ça déjà été\n", key, letters));
    EXPECT_EQ("Iptqouu, WGej \xE2\x82\xAC\xC3", coincidence::decipher_text("Straße, Æon \xE2\x82\xAC\xC3", key, letters));
    // As read, each byte takes a position and stands when it is no ASCII letter.
    EXPECT_EQ("ÇC", coincidence::decipher_text("ÇA", key, as_read));
}

}  // namespace
