#include "report/report.hpp"

#include "report/chart.hpp"
#include "report/key_report.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace coincidence {

namespace {

// The text of a value, formatted into a buffer of its own.
struct formatted {
    char text[16];  // "-1.23457e-05" at the longest, with room for a space after it
    std::size_t size;
};

formatted format(float value) {
    formatted f{};
    if (std::isnan(value)) {
        std::memcpy(f.text, "nan", 3);
        f.size = 3;
    } else if (value == 0.0f && !std::signbit(value)) {
        f.text[0] = '0';  // the most common value of a short text's many columns
        f.size = 1;
    } else {
        // std::to_chars formats like printf's %.6g in the C locale, on every
        // platform and with the same exponent digits everywhere.
        const auto res = std::to_chars(f.text, f.text + sizeof f.text, static_cast<double>(value),
                                       std::chars_format::general, 6);
        f.size = static_cast<std::size_t>(res.ptr - f.text);
    }
    return f;
}

// A report's columns often share their values (a short text's columns hold
// few letters, and a value depends only on its period and the pairs of equal
// letters): each value's text is made once and kept in a small table by the
// value's bits, each entry holding the last value to fall on it. Every entry
// starts as the value 0.
class value_texts {
public:
    value_texts() { entries_.fill(entry{0, format(0.0f)}); }

    const formatted& operator()(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        entry& e = entries_[(bits * 0x9E3779B1u) >> (32 - size_bits)];
        if (e.bits != bits) {
            e = entry{bits, format(value)};
        }
        return e.text;
    }

private:
    static constexpr unsigned size_bits = 6;
    struct entry {
        std::uint32_t bits;
        formatted text;
    };
    std::array<entry, std::size_t{1} << size_bits> entries_;
};

}  // namespace

std::string format_value(float value) {
    const formatted f = format(value);
    return std::string(f.text, f.size);
}

void report_lines(const table& ic, const line_sink& take) {
    // One buffer serves every line: a report of many periods takes no more
    // memory than its longest line.
    std::string line;
    value_texts text_of;
    for (int d = 1; d <= ic.periods(); ++d) {
        const formatted average = format(period_average(ic, d));
        line.assign("d=").append(std::to_string(d)).append(":avr=").append(average.text, average.size) += ' ';
        take(line);
        // Room for the whole buffer of every value, cut to what the values
        // and their spaces fill: each value is copied with its buffer, whose
        // bytes past it the next value overwrites.
        line.resize(static_cast<std::size_t>(d) * sizeof formatted::text);
        char* at = &line[0];
        for (int head = 0; head < d; ++head) {
            const formatted& f = text_of(ic.value(d, head));
            std::memcpy(at, f.text, sizeof f.text);
            at[f.size] = ' ';
            at += f.size + 1;
        }
        line.resize(static_cast<std::size_t>(at - line.data()));
        take(line);
    }
}

std::vector<std::string> report_lines(const table& ic) {
    std::vector<std::string> lines;
    report_lines(ic, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

void text_report(const std::string& header, const findings& found, const text_style& style, const line_sink& take) {
    take(header);
    report_lines(found.ic, take);
    if (style.chart) {
        std::vector<double> averages;
        for (int d = 1; d <= found.ic.periods(); ++d) {
            averages.push_back(static_cast<double>(period_average(found.ic, d)));
        }
        for (const std::string& line : chart_lines(averages, style.language_value, style.utf8)) {
            take(line);
        }
    }
    // The key's and Kasiski's lines are made in English, then said in the
    // reader's language.
    const wording say{style.lang, style.utf8};
    if (found.key) {
        for (const std::string& line : key_lines(*found.key, style.utf8)) {
            take(translate(line, say));
        }
    }
    if (found.kasiski) {
        for (const std::string& line : kasiski_lines(*found.kasiski)) {
            take(translate(line, say));
        }
    }
}

}  // namespace coincidence
