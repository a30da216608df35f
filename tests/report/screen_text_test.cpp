/*
 * Runs a table of byte strings through screen_text twice each, once with the flag true for a
 * console that takes UTF-8 and once false, and compares both results. Controls and malformed bytes
 * become "?" either way. Well-formed characters past the C1 range stay whole under true and shrink
 * to one "?" each under false.
 */
#include "report/screen_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using S = std::string;

struct screen_case {
    // Also becomes the test's name suffix, so it must be unique and hold only characters
    // GoogleTest accepts in names.
    const char* label;
    // A std::string, so it can hold NUL; such cases pass an explicit length through S, as a plain
    // literal would end at the first zero byte.
    std::string text;
    std::string in_utf8;   // shown on a console that takes UTF-8
    std::string elsewhere; // shown on any other
};

// GoogleTest finds this by argument-dependent lookup and prints the label as the parameter's
// value.
void PrintTo(const screen_case& c, std::ostream* os) { *os << c.label; }

class ScreenText : public ::testing::TestWithParam<screen_case> {};

TEST_P(ScreenText, NothingActsOnTheTerminal) {
    EXPECT_EQ(GetParam().in_utf8, coincidence::screen_text(GetParam().text, true));
    EXPECT_EQ(GetParam().elsewhere, coincidence::screen_text(GetParam().text, false));
}

// Literals are split after some hex escapes because "\x7fb" would read b as another hex digit.
// Marks count malformed parts, not bytes: "\xe5\xaf" "x" gives "?x", whereas the five bytes of
// OverlongAndSurrogate give five.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenText,
    ::testing::Values(
        screen_case{"PlainNameAsItIs", "dir/ciphertext-1.txt", "dir/ciphertext-1.txt", "dir/ciphertext-1.txt"},
        screen_case{"SpaceAndTildeStay", " ~", " ~", " ~"},
        screen_case{"Nul", S("a\0b", 3), "a?b", "a?b"},
        screen_case{"Del", "a\x7f" "b", "a?b", "a?b"},
        screen_case{"EscapeAndBell", "\x1b[2J\x07", "?[2J?", "?[2J?"},
        screen_case{"EveryC0Control", S("\x00\x01\x09\x0a\x0d\x1f", 6), "??????", "??????"},
        // CSI as U+009B in UTF-8, then as a raw byte: the cursor must not move.
        screen_case{"C1ControlsInUtf8", "a\xc2\x80" "b\xc2\x9b" "2J\xc2\x9f", "a?b?2J?", "a?b?2J?"},
        screen_case{"RawC1Bytes", "\x9b" "2A\x80\x9f", "?2A??", "?2A??"},
        screen_case{"FirstCharacterPastC1Stays", "\xc2\xa0\xc3\x80", "\xc2\xa0\xc3\x80", "??"},
        screen_case{"LeadByteBeforeAsciiIsOnePart", "\xc2\x7f", "??", "??"},
        screen_case{"LeadByteAtTheEnd", "ab\xc2", "ab?", "ab?"},
        screen_case{"TruncatedThreeByteIsOnePart", "\xe5\xaf" "x", "?x", "?x"},
        screen_case{"OverlongAndSurrogate", "\xc0\xaf\xed\xa0\x80", "?????", "?????"},
        screen_case{"ChineseInUtf8", "\xe5\xaf\x86\xe6\x96\x87.txt", "\xe5\xaf\x86\xe6\x96\x87.txt", "??.txt"},
        screen_case{"FourByteCharacter", "\xf0\x9f\x94\x91", "\xf0\x9f\x94\x91", "?"},
        screen_case{"ChineseInGbkIsNotUtf8", "\xc3\xdc\xce\xc4.txt", "????.txt", "????.txt"}),
    [](const ::testing::TestParamInfo<screen_case>& p) { return std::string(p.param.label); });

}  // namespace
