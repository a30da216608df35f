/*
 * Checks the lines that chart_lines makes from a list of averages, a language value and a flag
 * that allows block characters. Most of the tests share one list and cut each line down to its
 * bar, so that they can compare lengths and mark positions without fixing the exact drawing. The
 * last one feeds in averages that are not numbers.
 */
#include "chart.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The bar of a chart line: what follows "D AVERAGE ".
std::string bar_of(const std::string& line) {
    // Skips the padding before the period, then the average: in " 1 0.0440 ###" the two spaces
    // found are at 2 and 9, so the bar starts at 10. Without a second space, npos + 1 wraps to 0
    // and the whole line comes back.
    const auto first = line.find(' ', line.find_first_not_of(' '));
    const auto second = line.find(' ', line.find_first_not_of(' ', first));
    return line.substr(second + 1);
}

std::size_t cells(const std::string& bar, const std::string& mark) {
    std::size_t count = 0;
    // Steps by the mark's length in bytes, since a block character takes three in UTF-8. An empty
    // mark would never advance.
    for (std::size_t at = bar.find(mark); at != std::string::npos; at = bar.find(mark, at + mark.size())) {
        ++count;
    }
    return count;
}

const std::vector<double> five_periods = {0.044, 0.044, 0.043, 0.044, 0.072, 0.043, 0.044, 0.044, 0.043,
                                          0.073};

TEST(Chart, OneBarPerPeriodAndALegend) {
    const auto lines = coincidence::chart_lines(five_periods, 0.0667, false);
    ASSERT_EQ(11u, lines.size());
    EXPECT_EQ(" 1 0.0440 ", lines[0].substr(0, 10));
    EXPECT_EQ("10 0.0730 ", lines[9].substr(0, 10));
    EXPECT_NE(std::string::npos, lines[10].find("0.0385"));
    EXPECT_NE(std::string::npos, lines[10].find("0.0667"));
}

// The differences fill the width: the key length's bar is much longer than
// the others, which still show.
TEST(Chart, ScaledSoThatDifferencesShow) {
    const auto lines = coincidence::chart_lines(five_periods, 0.0667, false);
    const std::size_t low = cells(bar_of(lines[0]), "#");
    const std::size_t high = cells(bar_of(lines[4]), "#");
    // Keeps the next check meaningful, because a low of 0 would satisfy it. The averages differ
    // only by 0.072 / 0.044, about 1.6 times, so bars drawn from zero would fail the factor of 4.
    EXPECT_GE(low, 3u);
    EXPECT_GE(high, 4 * low);
}

// The marks stand in the same column on every line, random letters left of
// the language.
TEST(Chart, MarksLineUp) {
    const auto lines = coincidence::chart_lines(five_periods, 0.0667, false);
    const auto language = bar_of(lines[0]).find('|');
    const auto random = bar_of(lines[0]).find(':');
    // Two missing marks would compare equal as npos in the loop below.
    ASSERT_NE(std::string::npos, language);
    ASSERT_NE(std::string::npos, random);
    EXPECT_LT(random, language);
    for (std::size_t d = 0; d < 10; ++d) {
        EXPECT_EQ(language, bar_of(lines[d]).find('|')) << d + 1;
        EXPECT_EQ(random, bar_of(lines[d]).find(':')) << d + 1;
    }
}

TEST(Chart, BlockCharactersOnlyWhenAllowed) {
    const auto plain = coincidence::chart_lines(five_periods, 0.0667, false);
    const auto blocks = coincidence::chart_lines(five_periods, 0.0667, true);
    for (std::size_t d = 0; d < 10; ++d) {
        for (const char c : plain[d]) {
            // Where char is signed, a byte of 0x80 or more would be negative and pass without the
            // cast.
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << d + 1;
        }
        EXPECT_EQ(std::string::npos, blocks[d].find('#'));
    }
    EXPECT_GT(cells(bar_of(blocks[4]), "\u2588"), cells(bar_of(blocks[0]), "\u2588"));
}

TEST(Chart, NoBarForNotANumber) {
    const auto lines = coincidence::chart_lines({std::nan(""), std::nan("")}, 0.0667, true);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("1    nan ", lines[0].substr(0, 9));
    EXPECT_EQ(0u, cells(lines[0], "\u2588"));
}

}  // namespace
