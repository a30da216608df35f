// A stand-in for `coincidence --letters --periods P --key --json FILE...`
// while the command line is being built: the same key analysis, one JSON
// line per file, for bench/verdict.py. It counts the columns the plain way.
//
//   key_driver [--letters] [--periods P] [--period P] [--cipher NAME] [--key] [--json] [--chart] FILE...
//
// Without --json it prints the text lines after a report instead (and with
// --chart the chart before them), for trying the analysis out by hand.
#include "key.hpp"
#include "language.hpp"
#include "preview.hpp"
#include "chart.hpp"
#include "key_report.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace coincidence;

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The characters that take a position: for the report's n.
std::uint64_t positions(const std::string& bytes, bool letters_only) {
    std::uint64_t n = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        n += letters_only ? ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') : !is_space(b);
    }
    return n;
}

period_counts count_columns(const std::string& bytes, int periods, bool letters_only) {
    period_counts counts(static_cast<std::size_t>(periods));
    for (int d = 1; d <= periods; ++d) {
        counts[d - 1].assign(static_cast<std::size_t>(d), letter_counts{});
    }
    std::uint64_t position = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (is_space(b)) {
            continue;
        }
        int letter = -1;
        if (b >= 'A' && b <= 'Z') {
            letter = b - 'A';
        } else if (letters_only && b >= 'a' && b <= 'z') {
            letter = b - 'a';
        } else if (letters_only) {
            continue;
        }
        if (letter >= 0) {
            for (int d = 1; d <= periods; ++d) {
                ++counts[d - 1][position % static_cast<std::uint64_t>(d)][letter];
            }
        }
        ++position;
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    bool letters_only = false;
    int periods = 10;
    int period = 0;
    cipher how = cipher::vigenere;
    std::vector<std::string> files;
    bool json = false;
    bool chart = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--letters") {
            letters_only = true;
        } else if (arg == "--periods" && i + 1 < argc) {
            periods = std::atoi(argv[++i]);
        } else if (arg == "--period" && i + 1 < argc) {
            period = std::atoi(argv[++i]);
        } else if (arg == "--cipher" && i + 1 < argc) {
            const auto named = cipher_named(argv[++i]);
            if (!named) {
                std::fprintf(stderr, "key_driver: unknown cipher\n");
                return 2;
            }
            how = *named;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--chart") {
            chart = true;
        } else if (arg == "--key") {
        } else {
            files.push_back(arg);
        }
    }
    const int counted = std::max(periods, period);
    int status = 0;
    for (const std::string& name : files) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "coincidence: %s: cannot open\n", name.c_str());
            status = 1;
            continue;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const period_counts counts = count_columns(bytes, counted, letters_only);
        period_counts scanned(counts.begin(), counts.begin() + periods);
        key_outcome found = period > 0 ? analyse_key(counts, how, english(), period)
                                       : analyse_key(scanned, how, english());
        if (found.period > 0) {
            found.preview = preview(std::string_view(bytes).substr(0, preview_head_bytes), found.key, how,
                                    letters_only);
        }
        if (!json) {
            if (chart) {
                const auto n = positions(bytes, letters_only);
                std::vector<double> averages;
                for (int d = 1; d <= periods; ++d) {
                    double sum = 0.0;
                    for (const letter_counts& column : counts[d - 1]) {
                        sum += column_value(d, column, n);
                    }
                    averages.push_back(sum / d);
                }
                for (const std::string& line : chart_lines(averages, english().coincidence(), true)) {
                    std::printf("%s\n", line.c_str());
                }
            }
            for (const std::string& line : key_lines(found)) {
                std::printf("%s\n", line.c_str());
            }
            continue;
        }
        std::string line = "{\"file\": " + json_string(name) + ", \"key\": ";
        if (found.period == 0) {
            line += "null";
        } else {
            line += "{\"period\": " + std::to_string(found.period) + ", \"sigma\": " +
                    format_sigma(found.sigma) + ", \"cipher\": " + json_string(cipher_name(how)) +
                    ", \"key\": " + json_string(found.key) + ", \"preview\": " + json_string(found.preview) +
                    "}";
        }
        std::printf("%s}\n", line.c_str());
    }
    return status;
}
