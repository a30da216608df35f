// Fuzz target: the command line. The input is the arguments, each ended by a
// NUL byte. Whatever they are, the parser returns one of its four outcomes;
// a run's operands are exactly the words that are operands, in order: none
// invented (a value or an option taken for a file), none eaten (a file
// taken for a value). Which words are operands is worked out here apart from
// the parser: the words after "--", "-" itself, and every word that does not
// begin with '-', unless an option that takes a value stands just before it
// without its value.
#include "cli/options.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The long options, and whether each takes a value.
struct long_option {
    const char* name;
    bool takes_value;
};
constexpr long_option long_options[] = {
    {"help", false},    {"version", false}, {"letters", false},  {"json", false},
    {"key", false},     {"chart", false},   {"periods", true},   {"period", true},
    {"cipher", true},   {"language", true}, {"kasiski", false},  {"crib", true},
    {"decipher", false}, {"with-key", true}, {"mixed-alphabet", true},
};

// Whether "--NAME" (no "=") names a long option that takes a value: NAME is
// its name, or else a beginning of its name and of no other's.
bool long_wants_value(const std::string& name) {
    for (const long_option& o : long_options) {
        if (name == o.name) {
            return o.takes_value;
        }
    }
    const long_option* found = nullptr;
    int matches = 0;
    for (const long_option& o : long_options) {
        if (!name.empty() && std::string(o.name).compare(0, name.size(), name) == 0) {
            found = &o;
            ++matches;
        }
    }
    return matches == 1 && found->takes_value;
}

// Whether a word is an option that takes its value from the next word: a
// long option that takes one, without "=", or a cluster of short options
// whose last letter is 'p' (the only short option with a value), reached
// through known flags only.
bool wants_next_word(const std::string& word) {
    if (word.size() > 2 && word[0] == '-' && word[1] == '-' && word.find('=') == std::string::npos) {
        return long_wants_value(word.substr(2));
    }
    if (word.size() < 2 || word[0] != '-' || word[1] == '-') {
        return false;
    }
    for (std::size_t i = 1; i < word.size(); ++i) {
        const char c = word[i];
        if (c == 'p') {
            return i + 1 == word.size();
        }
        if (c != 'l' && c != 'k' && c != 'h' && c != 'V') {
            return false;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    if (words.size() > 64) {
        return 0;
    }
    std::vector<const char*> argv{"coincidence"};
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    const coincidence::command_line got =
        coincidence::parse_command_line(static_cast<int>(argv.size()), argv.data());

    using action = coincidence::command_line::action;
    switch (got.what) {
        case action::help:
        case action::version:
            return 0;
        case action::usage_error:
            if (got.error.empty()) {
                std::abort();
            }
            return 0;
        case action::run:
            break;
        default:
            std::abort();
    }
    std::vector<std::string> operands;
    bool options_end = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (options_end || w == "-" || w.empty() || w[0] != '-') {
            operands.push_back(w);
        } else if (w == "--") {
            options_end = true;
        } else if (wants_next_word(w)) {
            ++i;  // its value, whatever it looks like
        }
    }
    if (operands != got.opts.files) {
        std::abort();
    }
    const coincidence::options& o = got.opts;
    if (o.periods < 1 || o.periods > coincidence::max_periods || o.key_period < 0 ||
        o.key_period > coincidence::max_periods || (o.key_period > 0 && !o.key) || (o.json && o.files.empty())) {
        std::abort();
    }
    return 0;
}
