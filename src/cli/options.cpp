#include "cli/options.hpp"

#include <CLI/CLI.hpp>

namespace coincidence {

namespace {

// A whole number from 1 to `most`, written in decimal digits only: "0x10",
// " 5", "+5" or "1e1" are not what a user means by a count of periods.
bool whole_number(const std::string& text, int most, int& value) {
    if (text.empty() || text.size() > 3) {
        return false;
    }
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > most) {
        return false;
    }
    value = v;
    return true;
}

command_line usage_error(std::string what) {
    command_line c;
    c.what = command_line::action::usage_error;
    c.error = std::move(what);
    return c;
}

// The first argument that is not one of the options, in the words of other
// command-line tools.
std::string unknown_option(const std::string& arg) {
    if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
        return "unrecognized option '" + arg.substr(0, arg.find('=')) + "'";
    }
    return "invalid option -- '" + arg.substr(1, 1) + "'";
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv) {
    command_line result;
    if (argc <= 1) {
        // No arguments: the dialogue with every default. The parser is not
        // even built, which keeps the start of a short run short.
        return result;
    }
    options& o = result.opts;
    bool help = false;
    bool version = false;
    std::string periods;
    std::string period;
    std::string cipher_text;
    bool letters = false;

    CLI::App app{"", "coincidence"};
    app.set_help_flag();
    app.allow_extras();
    const auto last = CLI::MultiOptionPolicy::TakeLast;
    app.add_flag("-h,--help", help);
    app.add_flag("-V,--version", version);
    app.add_flag("-l,--letters", letters);
    app.add_flag("--json", o.json);
    app.add_flag("-k,--key", o.key);
    app.add_flag("--chart", o.chart);
    app.add_flag("--kasiski", o.kasiski);
    app.add_option("-p,--periods", periods)->multi_option_policy(last);
    app.add_option("--period", period)->multi_option_policy(last);
    app.add_option("--cipher", cipher_text)->multi_option_policy(last);
    app.add_option("--language", o.language)->multi_option_policy(last);
    std::string crib;
    app.add_option("--crib", crib)->multi_option_policy(last);
    app.add_option("FILE", o.files);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& e) {
        // The only option that can miss its value is one that takes one.
        const std::string what = e.what();
        return usage_error("option '" + what.substr(0, what.find(':')) + "' requires an argument");
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }
    for (const std::string& extra : app.remaining()) {
        if (extra.size() > 1 && extra[0] == '-' && extra != "--") {
            return usage_error(unknown_option(extra));
        }
    }

    if (help) {
        result.what = command_line::action::help;
        return result;
    }
    if (version) {
        result.what = command_line::action::version;
        return result;
    }
    o.mode = letters ? text_mode::letters : text_mode::as_read;
    const std::string from_1_to_max = "a whole number from 1 to " + std::to_string(max_periods);
    if (app.count("--periods") > 0) {
        if (!whole_number(periods, max_periods, o.periods)) {
            return usage_error("invalid number of periods '" + periods + "': " + from_1_to_max);
        }
    }
    if (app.count("--period") > 0) {
        if (!whole_number(period, max_periods, o.key_period)) {
            return usage_error("invalid period '" + period + "': " + from_1_to_max);
        }
        o.key = true;
    }
    if (app.count("--cipher") > 0) {
        const std::optional<coincidence::cipher> how = cipher_named(cipher_text);
        if (!how) {
            return usage_error("invalid cipher '" + cipher_text + "': vigenere, beaufort or variant");
        }
        o.key_cipher = *how;
    }
    if (app.count("--crib") > 0) {
        for (const char c : crib) {
            const auto b = static_cast<unsigned char>(c);
            if (!is_letter(fold_case(b))) {
                return usage_error("invalid crib '" + crib + "': letters A-Z or a-z only");
            }
            o.crib += static_cast<char>(fold_case(b));
        }
        if (o.crib.empty()) {
            return usage_error("invalid crib '': letters A-Z or a-z only");
        }
        o.key = true;
    }
    if (o.json && o.files.empty()) {
        return usage_error("--json needs at least one FILE ('-' for standard input)");
    }
    return result;
}

std::string help_text() {
    const std::string most = std::to_string(max_periods);
    return "Usage: coincidence [OPTION]... [FILE]...\n"
           "Find the key length of a Vigenere-family cipher by the index of coincidence:\n"
           "for every period d, split the text into d interleaved columns and print the\n"
           "coincidence value of every column and their average.\n"
           "\n"
           "With no FILE, ask for a file name on standard input, print its report and\n"
           "wait for a key press. With FILEs, print the report of each. FILE - is\n"
           "standard input.\n"
           "\n"
           "  -l, --letters        the text is its letters: a-z count as A-Z, every other\n"
           "                         byte is dropped (by default only whitespace is\n"
           "                         dropped and only A-Z are counted)\n"
           "  -p, --periods=N      report periods 1..N (1 to " + most + ", default " +
           std::to_string(default_periods) + ")\n"
           "      --json           one JSON object per FILE, one per line\n"
           "  -k, --key            after each report, the key length, how sure it is,\n"
           "                         the key and the text deciphered with it\n"
           "      --period=P       the key for period P (1 to " + most + "), no verdict\n"
           "      --cipher=KIND    vigenere (C = P + K, the default), beaufort (C = K - P)\n"
           "                         or variant (C = P - K)\n"
           "      --crib=WORD      a plain word known to stand somewhere in the text:\n"
           "                         the key is sought with it (implies --key)\n"
           "      --language=FILE  letter frequencies and letter sequences from a\n"
           "                         plaintext sample in FILE instead of English\n"
           "      --kasiski        the repeated sequences of 3 or more letters, their\n"
           "                         distances and the periods dividing them\n"
           "      --chart          a bar per period for its average\n"
           "  -h, --help           display this help and exit\n"
           "  -V, --version        output version information and exit\n"
           "\n"
           "At the key length, and its multiples, every column keeps the letter\n"
           "frequencies of the language and its value comes near the language's (about\n"
           "0.066 for English letters); elsewhere the values fall towards 1/26 = 0.038.\n"
           "\n"
           "Exit status: 0 if all went well, 1 if a file could not be read or the\n"
           "report could not be written, 2 for a wrong command line.\n"
           "\n"
           "Examples:\n"
           "  coincidence samples/*.txt\n"
           "  coincidence --json -l cipher.txt\n"
           "  coincidence -l -p 30 -k cipher.txt\n";
}

std::string version_text() { return std::string("coincidence ") + COINCIDENCE_VERSION + "\n"; }

}  // namespace coincidence
