#include "report/chart.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The bar of a chart line: what follows "D AVERAGE ".
std::string bar_of(const std::string& line) {
    const auto first = line.find(' ', line.find_first_not_of(' '));
    const auto second = line.find(' ', line.find_first_not_of(' ', first));
    return line.substr(second + 1);
}

std::size_t cells(const std::string& bar, const std::string& mark) {
    std::size_t count = 0;
    for (std::size_t at = bar.find(mark); at != std::string::npos; at = bar.find(mark, at + mark.size())) {
        ++count;
    }
    return count;
}

std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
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
    EXPECT_GE(low, 3u);
    EXPECT_GE(high, 4 * low);
}

// The marks stand in the same column on every line, random letters left of
// the language.
TEST(Chart, MarksLineUp) {
    const auto lines = coincidence::chart_lines(five_periods, 0.0667, false);
    const auto language = bar_of(lines[0]).find('|');
    const auto random = bar_of(lines[0]).find(':');
    ASSERT_NE(std::string::npos, language);
    ASSERT_NE(std::string::npos, random);
    EXPECT_LT(random, language);
    for (std::size_t d = 0; d < 10; ++d) {
        EXPECT_EQ(language, bar_of(lines[d]).find('|')) << d + 1;
        EXPECT_EQ(random, bar_of(lines[d]).find(':')) << d + 1;
    }
}

// No value is below 0: the scale starts at 0 at the lowest, and an average
// of 0 (a short text's long period) gets no bar.
TEST(Chart, NothingBelowZero) {
    const std::vector<double> with_zero = {0.07, 0.0, 0.05};
    for (const bool blocks : {false, true}) {
        const auto lines = coincidence::chart_lines(with_zero, 0.0655, blocks);
        ASSERT_EQ(4u, lines.size());
        const std::string zero = bar_of(lines[1]);
        EXPECT_EQ(0u, cells(zero, "#") + cells(zero, "\u2588") + cells(zero, "\u258F")) << zero;
        EXPECT_NE(std::string::npos, lines[3].find("bars from 0.0000 to 0.0700")) << lines[3];
    }
}

TEST(Chart, BlockCharactersOnlyWhenAllowed) {
    const auto plain = coincidence::chart_lines(five_periods, 0.0667, false);
    const auto blocks = coincidence::chart_lines(five_periods, 0.0667, true);
    for (std::size_t d = 0; d < 10; ++d) {
        for (const char c : plain[d]) {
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

// The whole chart, cell for cell: where the bars start (a tenth of the range
// below the smallest value), how a part-filled cell shows in each style, and
// the legend.
TEST(Chart, DrawnExactly) {
    const std::vector<double> averages = {0.0400, 0.0390, 0.0660, 0.0420};
    const std::vector<std::string> plain = {
        "1 0.0400 #####:###                                                  |",
        "2 0.0390 #####:#                                                    |",
        "3 0.0660 #####:#####################################################|",
        "4 0.0420 #####:#######                                              |",
        "':' random letters 0.0385, '|' language 0.0655; bars from 0.0357 to 0.0660",
    };
    const std::vector<std::string> blocks = {
        "1 0.0400 \u2588\u2588\u2588\u2588\u2588:\u2588\u2588\u258c"
        "                                                  |",
        "2 0.0390 \u2588\u2588\u2588\u2588\u2588:\u258c"
        "                                                    |",
        "3 0.0660 \u2588\u2588\u2588\u2588\u2588:" + repeat("\u2588", 53) + "|",
        "4 0.0420 \u2588\u2588\u2588\u2588\u2588:" + repeat("\u2588", 6) +
            "\u258c                                              |",
        plain.back(),
    };
    EXPECT_EQ(plain, coincidence::chart_lines(averages, 0.0655, false));
    EXPECT_EQ(blocks, coincidence::chart_lines(averages, 0.0655, true));
}

}  // namespace
