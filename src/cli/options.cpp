#include "cli/options.hpp"

#include "report/catalog.hpp"

#include <algorithm>
#include <optional>
#include <utility>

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

// The options, as getopt_long would be told of them.
enum class name {
    help, version, letters, json, key, chart, kasiski, decipher,
    periods, period, cipher, language, crib, with_key, mixed_alphabet
};

struct known_option {
    char short_name;        // 0: a long name only
    const char* long_name;
    bool takes_value;       // else a flag: on when given, and takes no value
    name which;
};

constexpr known_option known_options[] = {
    {'h', "help", false, name::help},       {'V', "version", false, name::version},
    {'l', "letters", false, name::letters}, {0, "json", false, name::json},
    {'k', "key", false, name::key},         {0, "chart", false, name::chart},
    {'p', "periods", true, name::periods},  {0, "period", true, name::period},
    {0, "cipher", true, name::cipher},      {0, "language", true, name::language},
    {0, "kasiski", false, name::kasiski},   {0, "crib", true, name::crib},
    {0, "decipher", false, name::decipher}, {0, "with-key", true, name::with_key},
    {0, "mixed-alphabet", true, name::mixed_alphabet},
};

// A long name as getopt_long looks it up: the option of that exact name, or
// else the one option whose name begins with it ("--lett" for "--letters").
// When several begin with it, none is found and `error` says which (in the
// table's order); when none does, `error` says so. An empty name ("--=x")
// begins no option's name here.
const known_option* by_long_name(const std::string& long_name, std::string& error) {
    for (const known_option& o : known_options) {
        if (long_name == o.long_name) {
            return &o;
        }
    }
    const known_option* found = nullptr;
    std::string possibilities;
    int matches = 0;
    if (!long_name.empty()) {
        for (const known_option& o : known_options) {
            if (std::string(o.long_name).compare(0, long_name.size(), long_name) == 0) {
                found = &o;
                ++matches;
                possibilities += std::string(" '--") + o.long_name + "'";
            }
        }
    }
    if (matches == 1) {
        return found;
    }
    error = matches == 0 ? "unrecognized option '--" + long_name + "'"
                         : "option '--" + long_name + "' is ambiguous; possibilities:" + possibilities;
    return nullptr;
}

const known_option* by_short_name(char c) {
    for (const known_option& o : known_options) {
        if (o.short_name != 0 && c == o.short_name) {
            return &o;
        }
    }
    return nullptr;
}

// The flags come first in `name`, then the options with a value.
constexpr int flag_count = static_cast<int>(name::periods);
constexpr int value_count = static_cast<int>(name::mixed_alphabet) + 1 - flag_count;

// What the arguments ask for, before the values are checked.
struct given {
    bool flags[flag_count] = {};                     // by name: given or not
    std::optional<std::string> values[value_count];  // by name less flag_count: the last one given
};

}  // namespace

// The arguments read as GNU getopt_long reads them: options and operands in
// any order; "--" ends the options and "-" is an operand; a word that begins
// with "--" is one long option, "--NAME" or "--NAME=VALUE"; any other word
// that begins with '-' is a cluster of short options, where an option that
// takes a value takes the rest of the cluster, or else the next argument,
// whatever it looks like. So "-5", "-1e3" and "---" are options, unknown
// ones, never operands. A long name may be cut short to any beginning that
// only one option's name has ("--lett", "--lang=fr.txt"); an exact name wins
// over longer ones it begins ("--period" is not "--periods"). Unlike getopt,
// a value may not be empty (an empty --language would mean no file at all).
// The first fault ends the reading.
command_line parse_command_line(int argc, const char* const* argv) {
    command_line result;
    if (argc <= 1) {
        // No arguments: the dialogue with every default.
        return result;
    }
    options& o = result.opts;
    given g;
    // Records an option as given: a flag as on, an option with a value as
    // that value (the last one given wins).
    const auto set = [&g](const known_option& opt, std::string value) {
        if (opt.takes_value) {
            g.values[static_cast<int>(opt.which) - flag_count] = std::move(value);
        } else {
            g.flags[static_cast<int>(opt.which)] = true;
        }
    };
    // Takes the value of an option that needs one: the text `attached` to
    // it, if any, or else the next argument (i moves past it). Returns the
    // usage error when there is none or it is empty.
    const auto take_value = [&](const known_option& opt, const std::optional<std::string>& attached,
                                int& i) -> std::optional<std::string> {
        std::string value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return "option '--" + std::string(opt.long_name) + "' requires an argument";
        }
        if (value.empty()) {
            return "option '--" + std::string(opt.long_name) + "' requires a non-empty argument";
        }
        set(opt, std::move(value));
        return std::nullopt;
    };

    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            o.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (arg[1] == '-') {
            const std::size_t eq = arg.find('=');
            const std::string long_name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            std::string unknown;
            const known_option* opt = by_long_name(long_name, unknown);
            if (opt == nullptr) {
                return usage_error(std::move(unknown));
            }
            if (!opt->takes_value) {
                if (eq != std::string::npos) {
                    return usage_error("option '--" + std::string(opt->long_name) + "' doesn't allow an argument");
                }
                set(*opt, "");
                continue;
            }
            std::optional<std::string> attached;
            if (eq != std::string::npos) {
                attached = arg.substr(eq + 1);
            }
            if (auto error = take_value(*opt, attached, i)) {
                return usage_error(std::move(*error));
            }
            continue;
        }
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const known_option* opt = by_short_name(arg[k]);
            if (opt == nullptr) {
                return usage_error(std::string("invalid option -- '") + arg[k] + "'");
            }
            if (!opt->takes_value) {
                set(*opt, "");
                continue;
            }
            // The rest of the cluster is the value, or else the next argument.
            std::optional<std::string> attached;
            if (k + 1 < arg.size()) {
                attached = arg.substr(k + 1);
            }
            if (auto error = take_value(*opt, attached, i)) {
                return usage_error(std::move(*error));
            }
            break;
        }
    }

    const auto flag = [&g](name n) { return g.flags[static_cast<int>(n)]; };
    const auto value = [&g](name n) -> const std::optional<std::string>& {
        return g.values[static_cast<int>(n) - flag_count];
    };
    if (flag(name::help)) {
        result.what = command_line::action::help;
        return result;
    }
    if (flag(name::version)) {
        result.what = command_line::action::version;
        return result;
    }
    o.mode = flag(name::letters) ? text_mode::letters : text_mode::as_read;
    o.json = flag(name::json);
    o.key = flag(name::key);
    o.chart = flag(name::chart);
    o.kasiski = flag(name::kasiski);
    const std::string from_1_to_max = "a whole number from 1 to " + std::to_string(max_periods);
    if (const std::optional<std::string>& periods = value(name::periods)) {
        if (!whole_number(*periods, max_periods, o.periods)) {
            return usage_error("invalid number of periods '" + *periods + "': " + from_1_to_max);
        }
    }
    if (const std::optional<std::string>& period = value(name::period)) {
        if (!whole_number(*period, max_periods, o.key_period)) {
            return usage_error("invalid period '" + *period + "': " + from_1_to_max);
        }
        o.key = true;
    }
    if (const std::optional<std::string>& language = value(name::language)) {
        o.language = *language;
    }
    o.decipher = flag(name::decipher);
    // The key's words, read where the page reads its own.
    key_words& words = o.key_said;
    words.cipher = value(name::cipher).value_or("");
    words.period = o.key_period;
    for (const auto& [which, into] : {std::pair<name, std::string*>{name::crib, &words.crib},
                                      {name::with_key, &words.with_key},
                                      {name::mixed_alphabet, &words.mixed_alphabet}}) {
        if (value(which)) {
            *into = *value(which);
            o.key = true;
        }
    }
    o.key = o.key || o.decipher;
    key_request checked;
    if (const std::string error = read_key_words(words, checked); !error.empty()) {
        return usage_error(error);
    }
    o.crib = checked.crib;
    if (o.decipher && o.files.empty()) {
        return usage_error("--decipher needs at least one FILE ('-' for standard input)");
    }
    if (o.json && o.files.empty()) {
        return usage_error("--json needs at least one FILE ('-' for standard input)");
    }
    // Standard input is read once: it cannot be the language sample and a
    // text as well.
    if (o.language == "-" && std::find(o.files.begin(), o.files.end(), "-") != o.files.end()) {
        return usage_error("--language - and the FILE - cannot both read standard input");
    }
    return result;
}

std::string help_text() {
    const std::string most = std::to_string(max_periods);
    return fill(help_form, {most, std::to_string(default_periods), most});
}

std::string version_text() { return std::string("coincidence ") + COINCIDENCE_VERSION + "\n"; }

}  // namespace coincidence
