/*
 * Pins down the JSON text written for strings and numbers. Strings come out quoted, with invalid
 * UTF-8 replaced by U+FFFD, so that a name in another encoding still gives well-formed output.
 * Floats must read back bit for bit from a short text, doubles keep the digits a float would lose,
 * and values JSON cannot write become null.
 */
#include "report/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

namespace json = coincidence::json;

struct escape_case {
    const char* name;
    // A std::string, not a C string: other_control_bytes starts with a NUL and gives its length,
    // 4.
    std::string bytes;
    std::string want;
};

// Found by argument-dependent lookup, so it must stay in the type's namespace; a failure then
// shows the case's name.
void PrintTo(const escape_case& c, std::ostream* os) { *os << c.name; }

class JsonString : public ::testing::TestWithParam<escape_case> {};

TEST_P(JsonString, Escapes) { EXPECT_EQ(GetParam().want, json::string(GetParam().bytes)); }

// A sequence cut short but valid so far gives one U+FFFD, as E9 87 before 'A' does. Where the
// second byte cannot follow the lead, the lead is replaced alone and reading goes on at the next
// byte: E0 80 AF gives three, and D6 D8 BA CF keeps the D8 BA in its middle. The literal "\x87"
// "A" is split because the A would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonString,
    ::testing::Values(
        escape_case{"plain", "samples/a.txt", "\"samples/a.txt\""},
        escape_case{"empty", "", "\"\""},
        escape_case{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        escape_case{"short_escapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        escape_case{"other_control_bytes", std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        escape_case{"slash_stays", "a/b", "\"a/b\""},
        escape_case{"utf8_kept", "caf\xC3\xA9 \xE9\x87\x8D \xF0\x9F\x94\x91", "\"caf\xC3\xA9 \xE9\x87\x8D \xF0\x9F\x94\x91\""},
        escape_case{"latin1_byte", "caf\xE9.txt", "\"caf\xEF\xBF\xBD.txt\""},
        escape_case{"gbk_name_partly_utf8", "\xD6\xD8\xBA\xCF", "\"\xEF\xBF\xBD\xD8\xBA\xEF\xBF\xBD\""},
        escape_case{"lone_continuation", "\x80", "\"\xEF\xBF\xBD\""},
        escape_case{"truncated_three_byte_is_one_replacement", "\xE9\x87" "A", "\"\xEF\xBF\xBD" "A\""},
        escape_case{"truncated_at_end", "A\xF0\x9F\x94", "\"A\xEF\xBF\xBD\""},
        escape_case{"lowest_three_and_four_byte_forms", "\xE0\xA0\x80\xF0\x90\x80\x80",
                    "\"\xE0\xA0\x80\xF0\x90\x80\x80\""},
        escape_case{"highest_forms", "\xDF\xBF\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
                    "\"\xDF\xBF\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\""},
        escape_case{"second_byte_past_continuations", "\xF1\xC0\x80\x80",
                    "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        escape_case{"overlong_slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        escape_case{"overlong_three_byte", "\xE0\x80\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        escape_case{"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        escape_case{"past_10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        escape_case{"invalid_then_quote", "\xFF\"", "\"\xEF\xBF\xBD\\\"\""},
        // U+0080..U+009F stand in JSON, but a terminal showing the line
        // would act on them (U+009B is CSI).
        escape_case{"c1_controls_escaped", "a\xC2\x80" "b\xC2\x9B" "2A\xC2\x9F", "\"a\\u0080b\\u009b2A\\u009f\""},
        escape_case{"first_character_past_c1_stands", "\xC2\xA0", "\"\xC2\xA0\""},
        escape_case{"raw_c1_byte_replaced", "\x9B", "\"\xEF\xBF\xBD\""}),
    [](const ::testing::TestParamInfo<escape_case>& p) { return std::string(p.param.name); });

TEST(JsonNumber, ReadsBackAsTheSameFloat) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(0.0f, 2.0f);
    for (int i = 0; i < 100000; ++i) {
        // The second half is scaled down by up to 2^-39, to reach small exponents too.
        const float v = i < 50000 ? value(rng) : std::ldexp(value(rng), -(i % 40));
        const std::string text = json::number(v);
        const float back = std::strtof(text.c_str(), nullptr);
        // Compares the bits, which is stricter than ==: 0 and -0 would differ.
        ASSERT_EQ(0, std::memcmp(&v, &back, sizeof v)) << text;
    }
}

TEST(JsonNumber, Shortest) {
    EXPECT_EQ("0", json::number(0.0f));
    EXPECT_EQ("0.25", json::number(0.25f));
    // Six digits, 0.166667, would read back as another float; eight are needed.
    EXPECT_EQ("0.16666667", json::number(1.0f / 6.0f));
    EXPECT_EQ("2e-06", json::number(2e-06f));
}

TEST(JsonNumber, NotANumberIsNull) {
    EXPECT_EQ("null", json::number(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ("null", json::number(-std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ("null", json::number(std::numeric_limits<float>::infinity()));
}

// The key's probability whole: a 32-bit value would read 0.99999998 as 1,
// which the report, rounding down, writes as 0.999.
TEST(JsonNumber64, KeepsWhatAFloatWouldRound) {
    EXPECT_EQ("0.99999998", json::number64(0.99999998));
    // Floats just below 1 lie 2^-24, about 6e-8, apart, so a value 2e-8 below 1 rounds to 1.
    EXPECT_EQ("1", json::number(0.99999998f));
    EXPECT_EQ("0.1", json::number64(0.1));
    EXPECT_EQ("49.44075812345", json::number64(49.44075812345));
    EXPECT_EQ("null", json::number64(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ("null", json::number64(-std::numeric_limits<double>::infinity()));
}

}  // namespace
