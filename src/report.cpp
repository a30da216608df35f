#include "report.hpp"

#include <charconv>
#include <cmath>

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

std::vector<std::string> report_lines(const table& ic) {
    std::vector<std::string> lines;
    lines.reserve(2 * static_cast<std::size_t>(ic.periods()));
    for (int d = 1; d <= ic.periods(); ++d) {
        float s = 0.0f;
        for (int head = 0; head < d; ++head) {
            s = s + ic.value(d, head);
        }
        const float avr = s / static_cast<float>(d);
        lines.push_back("d=" + std::to_string(d) + ":avr=" + format_value(avr) + " ");
        std::string values;
        for (int head = 0; head < d; ++head) {
            values += format_value(ic.value(d, head));
            values += ' ';
        }
        lines.push_back(values);
    }
    return lines;
}

}  // namespace coincidence
