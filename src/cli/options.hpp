// The command line: what the user asked for, read from the arguments. No I/O:
// the front writes the help, the version or the usage error it returns.
#ifndef COINCIDENCE_CLI_OPTIONS_HPP
#define COINCIDENCE_CLI_OPTIONS_HPP

#include "analysis/key/request.hpp"
#include "core/text.hpp"

#include <string>
#include <vector>

namespace coincidence {

struct options {
    text_mode mode = text_mode::as_read;  // -l: text_mode::letters
    bool json = false;          // --json: one JSON object per FILE
    int periods = default_periods;  // -p: report periods 1..periods
    bool key = false;           // -k: the key length verdict and the key
    int key_period = 0;         // --period: the key for this period, no verdict (0: none given)
    // --cipher, --crib, --with-key, --mixed-alphabet as given (checked);
    // the period is key_period.
    key_words key_said;
    bool decipher = false;      // --decipher: the whole text deciphered instead of the report
    std::string language;       // --language: a language's name, auto or a plaintext sample; empty for English
    bool chart = false;         // --chart: a bar per period after the report
    bool kasiski = false;       // --kasiski: the repeated sequences and their distances
    std::string crib;           // --crib: a plain word in the text (A..Z, folded), empty for none
    std::vector<std::string> files;  // FILE operands; none: the dialogue
};

struct command_line {
    enum class action { run, help, version, usage_error };
    action what = action::run;
    options opts;
    std::string error;  // for usage_error: what was wrong, without the program's name
};

// The arguments as GNU getopt_long reads them (see options.cpp), long names
// cut short to an unambiguous beginning too, except that a value may not be
// empty. No arguments at all: the dialogue with every default.
command_line parse_command_line(int argc, const char* const* argv);

// The text of --help and of --version, each ending in a line break.
std::string help_text();
std::string version_text();

}  // namespace coincidence

#endif
