#include "report/key_report.hpp"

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

std::vector<std::string> key_lines(const key_outcome& outcome) {
    std::vector<std::string> lines;
    if (outcome.period == 0) {
        lines.push_back("key length: no period from 1 to " + std::to_string(outcome.scanned) +
                        " stands out");
        if (outcome.try_periods > 0) {
            lines.push_back("a key longer than " + std::to_string(outcome.scanned) +
                            " letters could explain the table: try --periods " +
                            std::to_string(outcome.try_periods));
        }
        return lines;
    }
    const std::string distance = " (" + format_sigma(outcome.sigma) + " sigma above random letters)";
    lines.push_back((outcome.given ? "period: " : "key length: ") + std::to_string(outcome.period) +
                    distance);
    lines.push_back(std::string("key (") + cipher_name(outcome.how) + "): " + outcome.key);
    lines.push_back("preview: " + outcome.preview);
    return lines;
}

}  // namespace coincidence
