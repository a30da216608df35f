#include "report/chart.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace coincidence {

namespace {

constexpr int width = 60;  // cells of the longest bar
constexpr double random_value = 1.0 / 26.0;

std::string fixed(double value, int digits) {
    if (std::isnan(value)) {
        return "nan";
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
    return std::string(buf, res.ptr);
}

std::string padded_left(const std::string& text, std::size_t size) {
    return text.size() >= size ? text : std::string(size - text.size(), ' ') + text;
}

// The eighths of a cell, from one eighth to a full block.
const char* const eighths[8] = {"\u258F", "\u258E", "\u258D", "\u258C",
                                "\u258B", "\u258A", "\u2589", "\u2588"};

}  // namespace

std::vector<std::string> chart_lines(const std::vector<double>& averages, double language_value,
                                     bool blocks) {
    double low = std::min(random_value, language_value);
    double high = std::max(random_value, language_value);
    for (const double a : averages) {
        if (std::isfinite(a)) {
            low = std::min(low, a);
            high = std::max(high, a);
        }
    }
    // The bars start a tenth of the range below the smallest value, so that
    // it still shows as a bar, but never below 0: no value is negative, and
    // a value of 0 gets no bar.
    const double start = std::max(0.0, low - (high - low) * 0.1);
    const double cell = (high - start) / width;
    const auto cell_of = [&](double value) {
        return std::clamp(static_cast<int>((value - start) / cell), 0, width - 1);
    };
    const int random_mark = cell_of(random_value);
    const int language_mark = cell_of(language_value);

    std::vector<std::string> lines;
    const std::size_t label = std::to_string(averages.size()).size();
    for (std::size_t d = 1; d <= averages.size(); ++d) {
        const double a = averages[d - 1];
        // The bar's length in eighths of a cell.
        int eighth_count = 0;
        if (std::isfinite(a)) {
            eighth_count = std::clamp(static_cast<int>(std::lround((a - start) / cell * 8.0)), 0, 8 * width);
        }
        std::string line = padded_left(std::to_string(d), label) + " " + padded_left(fixed(a, 4), 6) + " ";
        std::string bar;
        int last_shown = -1;  // the last cell with something in it
        for (int x = 0; x < width; ++x) {
            const int filled = std::clamp(eighth_count - 8 * x, 0, 8);
            if (x == language_mark) {
                bar += '|';
            } else if (x == random_mark) {
                bar += ':';
            } else if (filled == 0) {
                bar += ' ';
                continue;
            } else if (blocks) {
                bar += eighths[filled - 1];
            } else {
                bar += filled >= 4 ? "#" : " ";
                if (filled < 4) {
                    continue;
                }
            }
            last_shown = static_cast<int>(bar.size());
        }
        line += bar.substr(0, static_cast<std::size_t>(std::max(last_shown, 0)));
        lines.push_back(line);
    }
    lines.push_back("':' random letters " + fixed(random_value, 4) + ", '|' language " +
                    fixed(language_value, 4) + "; bars from " + fixed(start, 4) + " to " +
                    fixed(high, 4));
    return lines;
}

}  // namespace coincidence
