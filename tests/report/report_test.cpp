/*
 * Checks the plain-text report of the coincidence table: how a single float is written, and how
 * report_lines lays out a table as two lines per period, the average and then the column values
 * with a space after each. The last test ties the two together, rebuilding the lines of a large
 * random table from format_value and period_average.
 */
#include "report/report.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using coincidence::format_value;

class FormatValue : public ::testing::TestWithParam<std::pair<float, std::string>> {};

TEST_P(FormatValue, AsTheStreamWritesAFloat) {
    EXPECT_EQ(GetParam().second, format_value(GetParam().first));
}

// Six significant digits, trailing zeros dropped, exponent form for very large or small values:
// 1234567 gives 1.23457e+06. A NaN's sign is not shown; copysign sets the sign bit explicitly,
// beside the plain negation.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatValue,
    ::testing::Values(std::make_pair(0.0f, std::string("0")), std::make_pair(0.25f, std::string("0.25")),
                      std::make_pair(1.0f / 6.0f, std::string("0.166667")), std::make_pair(1.125f, std::string("1.125")),
                      std::make_pair(1.0f, std::string("1")), std::make_pair(0.0666f, std::string("0.0666")),
                      std::make_pair(0.000123456f, std::string("0.000123456")), std::make_pair(1.7f, std::string("1.7")),
                      std::make_pair(2e-06f, std::string("2e-06")), std::make_pair(1234567.0f, std::string("1.23457e+06")),
                      std::make_pair(std::numeric_limits<float>::quiet_NaN(), std::string("nan")),
                      std::make_pair(-std::numeric_limits<float>::quiet_NaN(), std::string("nan")),
                      std::make_pair(std::copysign(std::numeric_limits<float>::quiet_NaN(), -1.0f), "nan")),
    [](const ::testing::TestParamInfo<std::pair<float, std::string>>& p) {
        // The expected text names the case: "0.166667" as 0_166667, "nan" of
        // each sign apart by its index.
        std::string name = std::to_string(p.index) + "_";
        // GoogleTest takes letters, digits and underscores in names. isalnum is undefined for a
        // negative char other than EOF, hence the cast.
        for (const char c : p.param.second) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace

namespace {

TEST(ReportLines, TwoLinesForEveryPeriodOfTheTable) {
    coincidence::table ic(12);
    for (int d = 1; d <= 12; ++d) {
        for (int head = 0; head < d; ++head) ic.set(d, head, d == 12 ? 0.5f : 0.0f);
    }
    const std::vector<std::string> lines = coincidence::report_lines(ic);
    ASSERT_EQ(24u, lines.size());
    EXPECT_EQ("d=11:avr=0 ", lines[20]);
    EXPECT_EQ("d=12:avr=0.5 ", lines[22]);
    EXPECT_EQ("0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 ", lines[23]);
}

}  // namespace

namespace {

// Lines of many values, some repeated, more distinct ones than the report
// keeps formatted at once, and values that differ only in their sign or
// last bit: every value must still read as format_value gives it.
TEST(ReportLines, EachValueAsFormattedAlone) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> any(0.0f, 0.2f);
    // -0.0 == 0.0 although the signs differ, and NaN equals nothing, itself included, so looking
    // up a formatted value by == would go wrong here. 1/3 and its neighbour both read 0.333333.
    const float odd[] = {0.0f, -0.0f, 1.0f / 3.0f, std::nextafter(1.0f / 3.0f, 1.0f), 1234567.0f, 2e-06f,
                         std::numeric_limits<float>::quiet_NaN()};
    coincidence::table ic(100);
    for (int d = 1; d <= 100; ++d) {
        for (int head = 0; head < d; ++head) {
            const unsigned pick = rng() % 4;
            // About half the picks repeat the value to the left, which must be set already: head
            // has to run upwards.
            const float repeated = head > 0 ? ic.value(d, head - 1) : 0.5f;
            ic.set(d, head, pick == 0 ? any(rng) : pick == 1 ? odd[rng() % 7] : repeated);
        }
    }
    const std::vector<std::string> lines = coincidence::report_lines(ic);
    ASSERT_EQ(200u, lines.size());
    for (int d = 1; d <= 100; ++d) {
        std::string want;
        for (int head = 0; head < d; ++head) want += format_value(ic.value(d, head)) + " ";
        EXPECT_EQ("d=" + std::to_string(d) + ":avr=" + format_value(coincidence::period_average(ic, d)) + " ",
                  lines[static_cast<std::size_t>(2 * d - 2)]);
        EXPECT_EQ(want, lines[static_cast<std::size_t>(2 * d - 1)]) << "d=" << d;
    }
}

}  // namespace
