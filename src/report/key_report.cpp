#include "report/key_report.hpp"

#include "report/screen_text.hpp"

#include <charconv>
#include <cmath>

namespace coincidence {

std::string format_sigma(double sigma) {
    if (!std::isfinite(sigma)) {
        return "nan";
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, sigma, std::chars_format::fixed, 1);
    std::string text(buf, res.ptr);
    return text == "-0.0" ? "0.0" : text;
}

namespace {

// " (D sigma above random letters)", or below for a negative distance.
std::string distance(double sigma) {
    const bool below = std::isfinite(sigma) && format_sigma(sigma)[0] == '-';
    return " (" + format_sigma(below ? -sigma : sigma) + " sigma " + (below ? "below" : "above") +
           " random letters)";
}

std::string letters_word(int count) { return count == 1 ? " letter" : " letters"; }

}  // namespace

std::vector<std::string> key_lines(const key_outcome& outcome, bool utf8) {
    std::vector<std::string> lines;
    if (outcome.period == 0) {
        lines.push_back("key length: no period from 1 to " + std::to_string(outcome.scanned) +
                        " stands out");
        if (outcome.try_periods > 0) {
            lines.push_back("a key longer than " + std::to_string(outcome.scanned) +
                            letters_word(outcome.scanned) +
                            " could explain the table: try --periods " + std::to_string(outcome.try_periods));
        }
    } else {
        lines.push_back((outcome.given ? "period: " : "key length: ") + std::to_string(outcome.period) +
                        distance(outcome.sigma));
        lines.push_back(std::string("key (") + cipher_name(outcome.how) + "): " + outcome.key);
        lines.push_back("preview: " + screen_text(outcome.preview, utf8));
    }
    if (outcome.few_capitals) {
        lines.push_back("most characters are not A-Z: try --letters");
    }
    return lines;
}

}  // namespace coincidence
