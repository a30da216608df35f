#include "report/key_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using coincidence::cipher;
using coincidence::key_outcome;

key_outcome outcome(int period, double sigma, bool given, cipher how, std::string key, std::string preview,
                    int scanned, int try_periods) {
    key_outcome o;
    o.period = period;
    o.sigma = sigma;
    o.given = given;
    o.how = how;
    o.key = std::move(key);
    o.preview = std::move(preview);
    o.scanned = scanned;
    o.try_periods = try_periods;
    return o;
}

struct lines_case {
    const char* name;
    key_outcome found;
    std::vector<std::string> want;
};

void PrintTo(const lines_case& c, std::ostream* os) { *os << c.name; }

class KeyLines : public ::testing::TestWithParam<lines_case> {};

TEST_P(KeyLines, Text) { EXPECT_EQ(GetParam().want, coincidence::key_lines(GetParam().found)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLines,
    ::testing::Values(
        lines_case{"found",
                   outcome(5, 31.24, false, cipher::vigenere, "LUNAR", "The keeper", 10, 0),
                   {"key length: 5 (31.2 sigma above random letters)", "key (vigenere): LUNAR",
                    "preview: The keeper"}},
        lines_case{"given_period",
                   outcome(10, 20.05, true, cipher::beaufort, "LUNARLUNAR", "", 10, 0),
                   {"period: 10 (20.1 sigma above random letters)", "key (beaufort): LUNARLUNAR", "preview: "}},
        lines_case{"none", outcome(0, 0.0, false, cipher::variant, "", "", 10, 0),
                   {"key length: no period from 1 to 10 stands out"}},
        lines_case{"none_with_hint", outcome(0, 0.0, false, cipher::vigenere, "", "", 30, 66),
                   {"key length: no period from 1 to 30 stands out",
                    "a key longer than 30 letters could explain the table: try --periods 66"}}),
    [](const ::testing::TestParamInfo<lines_case>& c) { return std::string(c.param.name); });

TEST(FormatSigma, OneDecimal) {
    EXPECT_EQ("31.2", coincidence::format_sigma(31.249));
    EXPECT_EQ("-1.5", coincidence::format_sigma(-1.46));
    EXPECT_EQ("0.0", coincidence::format_sigma(-0.01));
}

}  // namespace
