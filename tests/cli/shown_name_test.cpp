#include "cli/shown_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using coincidence::abridged;
using coincidence::printable;

struct shown_case {
    const char* label;
    std::string name;
    std::string shown;
};

void PrintTo(const shown_case& c, std::ostream* os) { *os << c.label; }

std::string label(const ::testing::TestParamInfo<shown_case>& info) { return info.param.label; }

using S = std::string;

class Printable : public ::testing::TestWithParam<shown_case> {};

TEST_P(Printable, ControlsStandAsQuestionMarks) {
    EXPECT_EQ(GetParam().shown, printable(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    ::testing::Values(
        shown_case{"PlainNameAsItIs", "dir/ciphertext-1.txt", "dir/ciphertext-1.txt"},
        shown_case{"Nul", S("a\0b", 3), "a?b"},
        shown_case{"Del", "a\x7f" "b", "a?b"},
        shown_case{"EscapeAndBell", "\x1b[2J\x07", "?[2J?"},
        shown_case{"EveryC0Control", S("\x00\x01\x09\x0a\x0d\x1f", 6), "??????"},
        shown_case{"SpaceAndTildeStay", " ~", " ~"},
        shown_case{"C1ControlsInUtf8", "a\xc2\x80" "b\xc2\x9b" "2J\xc2\x9f", "a?b?2J?"},
        shown_case{"OtherTwoByteCharactersStay", "\xc2\xa0\xc3\x80\xc2\x7f", "\xc2\xa0\xc3\x80\xc2?"},
        shown_case{"LeadByteAtTheEndStays", "ab\xc2", "ab\xc2"},
        shown_case{"ChineseInUtf8Stays", "\xe5\xaf\x86\xe6\x96\x87.txt", "\xe5\xaf\x86\xe6\x96\x87.txt"},
        shown_case{"ChineseInGbkStays", "\xc3\xdc\xce\xc4.txt", "\xc3\xdc\xce\xc4.txt"}),
    label);

class Abridged : public ::testing::TestWithParam<shown_case> {};

TEST_P(Abridged, FirstSixBytesThenDots) {
    EXPECT_EQ(GetParam().shown, abridged(GetParam().name, 6));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Abridged,
    ::testing::Values(
        shown_case{"ShortNameAsItIs", "abcdef", "abcdef"},
        shown_case{"OneByteTooMany", "abcdefg", "abcdef..."},
        shown_case{"LongName", S(5000, 'x'), "xxxxxx..."},
        shown_case{"CutBeforeASplitCharacter", "abcde\xe5\xaf\x86", "abcde..."},
        shown_case{"CutBeforeASplitFourByteCharacter", "abc\xf0\x9f\x98\x80xyz", "abc..."},
        shown_case{"WholeCharacterAtTheCutStays", "abc\xe5\xaf\x86xyz", "abc\xe5\xaf\x86..."},
        shown_case{"NotUtf8CutWhereAsked", "ab\x80\x80\x80\x80\x80\x80", "ab\x80\x80\x80\x80..."}),
    label);

}  // namespace
