#include "analysis/preview.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    EXPECT_EQ(c.want, coincidence::preview(c.head, c.key, c.how, c.mode));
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
        // High bytes are not letters: they stand, and take no position
        // with letters only.
        preview_case{"utf8_stands_and_takes_no_letter_position", "Ri\xC3\xA9jvs", "KEY", cipher::vigenere,
                     letters, "He\xC3\xA9llo"}),
    [](const ::testing::TestParamInfo<preview_case>& c) { return std::string(c.param.name); });

TEST(Preview, AtMostEightyCharacters) {
    std::string head;
    for (int i = 0; i < 30; ++i) head += "AB\n";  // 30 lines of 2 letters
    const std::string shown = coincidence::preview(head, "B", cipher::vigenere, text_mode::letters);
    // "ZA " a line: 26 lines make 78 characters, the 27th line's letters
    // the 79th and 80th.
    std::string want;
    for (int i = 0; i < 26; ++i) want += "ZA ";
    EXPECT_EQ(want + "ZA", shown);
}

TEST(Preview, CutNeverSplitsAUtf8Sequence) {
    std::string head(79, 'A');
    head += "\xC3\xA9\xC3\xA9";  // two two-byte characters
    const std::string shown = coincidence::preview(head, "A", cipher::vigenere, text_mode::as_read);
    EXPECT_EQ(std::string(79, 'A') + "\xC3\xA9", shown);
}

}  // namespace
