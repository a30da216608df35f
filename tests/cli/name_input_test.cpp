/*
 * Checks how read_name takes a name from a source that hands out one byte per call. Each row
 * scripts the input, the length limit and perhaps a failure, then states the status, the name and
 * how many bytes were taken. That last count matters because the bytes after the delimiter must
 * still be there for whoever reads the source next. A separate test uses a source that never ends.
 */
#include "cli/name_input.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace {

using coincidence::name_status;
using coincidence::read_name;
using coincidence::typed_name;

// Bytes handed out one at a time, the end of the input after them, or a
// failure once `fails_after` bytes have been taken.
struct script {
    std::string bytes;
    std::size_t fails_after = std::string::npos;
    int error = 0;
    std::size_t taken = 0;

    int next(int& err) {
        // Tested before the end of the input, so a failure set at exactly bytes.size() wins over
        // the end. The default npos is never reached, which means no failure.
        if (taken == fails_after) {
            err = error;
            return coincidence::input_failed;
        }
        if (taken == bytes.size()) {
            return coincidence::end_of_input;
        }
        // The cast keeps high bytes positive: 0xFF comes out as 255, not as -1 where char is
        // signed.
        return static_cast<unsigned char>(bytes[taken++]);
    }
};

struct name_case {
    const char* label;
    std::string input;
    // The longest name accepted, not counting whitespace before it: with 4, "abcd" is given and
    // "abcde" is too long.
    std::size_t limit;
    name_status status;
    // Also set when reading does not succeed: the bytes before a failure, or limit + 1 bytes of a
    // name that is too long.
    std::string name;
    std::size_t taken;  // bytes taken from the source: none past the delimiter
    std::size_t fails_after;
    int error;
};

void PrintTo(const name_case& c, std::ostream* os) { *os << c.label; }

std::string label(const ::testing::TestParamInfo<name_case>& param) { return param.param.label; }

class ReadName : public ::testing::TestWithParam<name_case> {};

TEST_P(ReadName, TakesTheTokenAndNothingAfterIt) {
    const name_case& c = GetParam();
    script source{c.input, c.fails_after, c.error};
    // Captured by reference, so that source.taken can be read after the call.
    const typed_name got = read_name([&](int& err) { return source.next(err); }, c.limit);
    EXPECT_EQ(c.status, got.status);
    EXPECT_EQ(c.name, got.name);
    EXPECT_EQ(c.taken, source.taken);
    // Rows with another status leave the error unchecked.
    if (c.status == name_status::unreadable) {
        EXPECT_EQ(c.error, got.error);
    }
}

const std::size_t none = std::string::npos;
using S = std::string;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadName,
    ::testing::Values(
        name_case{"EndsAtLineBreak", "abc\nrest", 100, name_status::given, "abc", 4, none, 0},
        name_case{"SkipsTheSixWhitespaceBytes", " \t\n\v\f\rabc def", 100, name_status::given, "abc", 10,
                  none, 0},
        name_case{"EndsAtCarriageReturn", "a.txt\r\nABAB", 100, name_status::given, "a.txt", 6, none, 0},
        name_case{"EndsWithTheInput", "abc", 100, name_status::given, "abc", 3, none, 0},
        name_case{"KeepsNulDelAndHighBytes", S("a\0b\x7f\xff\x1a\x85\n", 8), 100, name_status::given,
                  S("a\0b\x7f\xff\x1a\x85", 7), 8, none, 0},
        name_case{"EmptyInputIsNoName", "", 100, name_status::none, "", 0, none, 0},
        name_case{"WhitespaceOnlyIsNoName", " \n\t\r\n", 100, name_status::none, "", 5, none, 0},
        name_case{"ExactlyAtTheLimit", "abcd\nxyz", 4, name_status::given, "abcd", 5, none, 0},
        name_case{"AtTheLimitAtTheEnd", "abcd", 4, name_status::given, "abcd", 4, none, 0},
        name_case{"OnePastTheLimitStopsThere", "abcde\nxyz", 4, name_status::too_long, "abcde", 5, none, 0},
        name_case{"FarPastTheLimitStopsAtLimitPlusOne", S(50, 'x'), 4, name_status::too_long, "xxxxx", 5,
                  none, 0},
        name_case{"LeadingWhitespaceDoesNotCount", "   abcd\n", 4, name_status::given, "abcd", 8, none, 0},
        name_case{"FailureBeforeAnything", "abc", 100, name_status::unreadable, "", 0, 0, EISDIR},
        name_case{"FailureAfterWhitespace", "  abc", 100, name_status::unreadable, "", 2, 2, EIO},
        name_case{"FailureWithinTheName", "abc", 100, name_status::unreadable, "ab", 2, 2, EIO}),
    label);

TEST(ReadName, EndlessInputCostsTheLimitPlusOneBytes) {
    std::size_t taken = 0;
    const typed_name got = read_name(
        [&](int&) {
            ++taken;
            // NUL is an ordinary name byte, neither whitespace nor the end, so only the limit can
            // stop this read. The byte that exceeds it is kept too: 4095 + 1 = 4096.
            return 0;  // as from /dev/zero
        },
        4095);
    EXPECT_EQ(name_status::too_long, got.status);
    EXPECT_EQ(std::string(4096, '\0'), got.name);
    EXPECT_EQ(4096u, taken);
}

}  // namespace
