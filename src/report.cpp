#include "report.hpp"

#include "chart.hpp"
#include "key_report.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace coincidence {

std::string format_value(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (value == 0.0f && !std::signbit(value)) {
        return "0";  // the most common value of a short text's many columns
    }
    // std::to_chars formats like printf's %.6g in the C locale, on every
    // platform and with the same exponent digits everywhere.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                   std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

float period_average(const table& ic, int d) {
    float s = 0.0f;
    for (int head = 0; head < d; ++head) {
        s = s + ic.value(d, head);
    }
    return s / static_cast<float>(d);
}

namespace {

// The columns of one period often share their values (a short text's
// columns hold few letters, and the value depends only on the pairs of equal
// letters): each distinct value of a line is formatted once.
class line_formats {
public:
    const std::string& operator()(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (const auto& known : known_) {
            if (known.first == bits) {
                return known.second;
            }
        }
        if (known_.size() == capacity) {
            known_.erase(known_.begin());
        }
        known_.emplace_back(bits, format_value(value));
        return known_.back().second;
    }

private:
    static constexpr std::size_t capacity = 16;
    std::vector<std::pair<std::uint32_t, std::string>> known_;
};

}  // namespace

std::vector<std::string> report_lines(const table& ic) {
    std::vector<std::string> lines;
    lines.reserve(2 * static_cast<std::size_t>(ic.periods()));
    for (int d = 1; d <= ic.periods(); ++d) {
        lines.push_back("d=" + std::to_string(d) + ":avr=" + format_value(period_average(ic, d)) + " ");
        line_formats format;
        std::string values;
        for (int head = 0; head < d; ++head) {
            values += format(ic.value(d, head));
            values += ' ';
        }
        lines.push_back(values);
    }
    return lines;
}

std::vector<std::string> text_report(const std::string& header, const findings& found, const text_style& style) {
    std::vector<std::string> lines = {header};
    for (std::string& line : report_lines(found.ic)) {
        lines.push_back(std::move(line));
    }
    if (style.chart) {
        std::vector<double> averages;
        for (int d = 1; d <= found.ic.periods(); ++d) {
            averages.push_back(static_cast<double>(period_average(found.ic, d)));
        }
        for (std::string& line : chart_lines(averages, style.language_value, style.blocks)) {
            lines.push_back(std::move(line));
        }
    }
    if (found.key) {
        for (std::string& line : key_lines(*found.key)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace coincidence
