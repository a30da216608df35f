#include "report/key_report.hpp"

#include <algorithm>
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

std::string format_probability(double p) {
    if (!std::isfinite(p)) {
        return "nan";
    }
    const double down = std::floor(std::clamp(p, 0.0, 1.0) * 1000.0) / 1000.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, down, std::chars_format::fixed, 3);
    return std::string(buf, res.ptr);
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
    const std::string distance = format_sigma(outcome.sigma) + " sigma above random letters)";
    if (outcome.given) {
        lines.push_back("period: " + std::to_string(outcome.period) + " (" + distance);
    } else {
        lines.push_back("key length: " + std::to_string(outcome.period) + " (probability " +
                        format_probability(outcome.probability) + "; " + distance);
    }
    lines.push_back(std::string("key (") + cipher_name(outcome.how) + "): " + outcome.key);
    if (!outcome.crib.empty()) {
        lines.push_back("crib \"" + outcome.crib + "\" " +
                        (outcome.crib_letter > 0 ? "at letter " + std::to_string(outcome.crib_letter)
                                                 : std::string("fits nowhere")));
    }
    lines.push_back("preview: " + outcome.preview);
    return lines;
}

std::vector<std::string> kasiski_lines(const kasiski_findings& found) {
    std::vector<std::string> lines;
    std::string first = "repeated sequences: " + std::to_string(found.repeats) + " of 3 or more letters";
    if (found.cut) {
        first += " in the first " + std::to_string(found.examined) + " characters";
    }
    lines.push_back(first);
    for (const repeated_sequence& r : found.longest) {
        lines.push_back("  " + r.letters + " at " + std::to_string(r.first + 1) + " and " +
                        std::to_string(r.first + 1 + r.distance) + ", distance " + std::to_string(r.distance));
    }
    std::string divides = "periods dividing their distances:";
    for (std::size_t d = 1; d <= found.divides.size(); ++d) {
        divides += " " + std::to_string(d) + ":" + std::to_string(found.divides[d - 1]);
    }
    lines.push_back(divides);
    return lines;
}

}  // namespace coincidence
