/*
 * Runs abridged with a limit of 6 bytes on a table of names, one test per row, comparing the
 * result with the row's expected text.
 */
#include "cli/shown_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using coincidence::abridged;

struct shown_case {
    const char* label;
    std::string name;
    std::string shown;
};

void PrintTo(const shown_case& c, std::ostream* os) { *os << c.label; }

// GoogleTest takes this as the test's name, so labels must be unique and made of letters, digits
// or underscores.
std::string label(const ::testing::TestParamInfo<shown_case>& info) { return info.param.label; }

using S = std::string;

class Abridged : public ::testing::TestWithParam<shown_case> {};

TEST_P(Abridged, FirstSixBytesThenDots) {
    EXPECT_EQ(GetParam().shown, abridged(GetParam().name, 6));
}

// The dots come on top of the 6 bytes. In "abc" plus a four-byte character, byte 6 falls inside
// the character, so only 3 bytes stay; stray 0x80 bytes form no character and are cut at 6.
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
