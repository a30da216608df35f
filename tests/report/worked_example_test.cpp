// Worked examples: a text and every line of its report.
#include "core/table.hpp"
#include "report/report.hpp"
#include "support/counting.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace counting;

struct example {
    const char* name;
    std::string text;
    text_mode mode;
    std::vector<std::string> lines;
};

// `head` followed by the blocks of periods from..10 whose values and
// averages are all `value`.
std::vector<std::string> with_uniform_blocks(std::vector<std::string> head, const std::string& value,
                                             int from) {
    for (int d = from; d <= 10; ++d) {
        head.push_back("d=" + std::to_string(d) + ":avr=" + value + " ");
        std::string values;
        for (int i = 0; i < d; ++i) values += value + " ";
        head.push_back(values);
    }
    return head;
}

std::vector<std::string> lines_abab() {
    return with_uniform_blocks({"d=1:avr=0.25 ", "0.25 ", "d=2:avr=0.5 ", "0.5 0.5 "}, "0", 3);
}

std::vector<std::string> lines_abc_times_four() {
    return {"d=1:avr=0.25 ",  "0.25 ",
            "d=2:avr=0.166667 ", "0.166667 0.166667 ",
            "d=3:avr=0.75 ",  "0.75 0.75 0.75 ",
            "d=4:avr=0 ",     "0 0 0 0 ",
            "d=5:avr=0 ",     "0 0 0 0 0 ",
            "d=6:avr=0.5 ",   "0.5 0.5 0.5 0.5 0.5 0.5 ",
            "d=7:avr=0 ",     "0 0 0 0 0 0 0 ",
            "d=8:avr=0 ",     "0 0 0 0 0 0 0 0 ",
            "d=9:avr=0.375 ", "1.125 1.125 1.125 0 0 0 0 0 0 ",
            "d=10:avr=0 ",    "0 0 0 0 0 0 0 0 0 0 "};
}

std::vector<std::string> lines_nan() { return with_uniform_blocks({}, "nan", 1); }

std::vector<std::string> lines_three_letters() {
    // n = 3: periods 3..10 have at most one character per column.
    return with_uniform_blocks({"d=1:avr=0.666667 ", "0.666667 ", "d=2:avr=0.444444 ", "0.888889 0 "}, "0", 3);
}

void PrintTo(const example& e, std::ostream* os) { *os << e.name; }

class WorkedExample : public ::testing::TestWithParam<example> {};

TEST_P(WorkedExample, ReportLines) {
    const example& e = GetParam();
    for (const counter::path how : both_paths) {
        const std::vector<std::string> got =
            coincidence::report_lines(coincidence::coincidence_table(count_text(e.text, 10, e.mode, how)));
        ASSERT_EQ(got.size(), 20u);
        for (std::size_t i = 0; i < e.lines.size(); ++i) {
            EXPECT_EQ(e.lines[i], got[i]) << path_name(how) << ", line " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WorkedExample,
    ::testing::Values(
        example{"ABAB", "ABAB", text_mode::as_read, lines_abab()},
        example{"ABAB_spread_by_whitespace", " A\tB\r\nA \v\fB\n", text_mode::as_read, lines_abab()},
        example{"ABC_four_times", "ABCABCABCABC", text_mode::as_read, lines_abc_times_four()},
        example{"one_letter_five_times", "AAAAA", text_mode::as_read, {"d=1:avr=0.8 ", "0.8 ", "d=2:avr=0.64 ", "0.96 0.32 "}},
        example{"AAA", "AAA", text_mode::as_read, lines_three_letters()},
        example{"empty", "", text_mode::as_read, lines_nan()},
        example{"only_whitespace", " \t\r\n\v\f  \n", text_mode::as_read, lines_nan()},
        // Characters outside A..Z count in n but have no counter: 3 A of 5.
        example{"NUL_and_high_bytes", std::string("A\0A\xFF" "A", 5), text_mode::as_read, {"d=1:avr=0.24 ", "0.24 "}},
        // Lower-case letters are not capitals: one A and B each, n = 4.
        example{"lower_case_not_folded", "AaBb", text_mode::as_read, {"d=1:avr=0 ", "0 "}},
        // 0x85 and 0xA0 are whitespace in some locales, characters here: n = 4.
        example{"NEL_and_NBSP_are_characters", "A\x85\xA0" "A", text_mode::as_read, {"d=1:avr=0.125 ", "0.125 "}},
        // The average is a float sum: summed in double, period 5 would show
        // 0.561224 instead.
        example{"average_summed_in_float", "BBABBBBABBBBAA", text_mode::as_read,
                {"d=1:avr=0.520408 ", "0.520408 ", "d=2:avr=0.44898 ", "0.44898 0.44898 ", "d=3:avr=0.397959 ",
                 "0.55102 0.367347 0.27551 ", "d=4:avr=0.326531 ", "0.489796 0.489796 0.163265 0.163265 ",
                 "d=5:avr=0.561225 ", "0.765306 0.765306 0.765306 0.255102 0.255102 "}},
        // 2 A of n = 1000: 2/10^6 shows in scientific notation.
        example{"tiny_value", "AA" + std::string(998, '.'), text_mode::as_read, {"d=1:avr=2e-06 ", "2e-06 "}},
        // Letters: a..z are A..Z, every other byte is dropped: ABAB.
        example{"letters_fold_and_drop", "a1-b\x85\xA0 A\xC1\xE1" "b!", text_mode::letters, lines_abab()},
        example{"letters_none", "123 \x85\xA0\xC1\xE1[`{@", text_mode::letters, lines_nan()}),
    [](const ::testing::TestParamInfo<example>& p) { return std::string(p.param.name); });


}  // namespace
