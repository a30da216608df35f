// The front of the tool: the command line, then for each input its reading,
// its analysis and its report, then (in the dialogue) the final wait.
// Everything it computes comes from the analysis; everything that differs
// between systems from the platform layer.
#include "analysis/analysis.hpp"
#include "analysis/languages.hpp"
#include "analysis/learnt_language.hpp"
#include "report/json_report.hpp"
#include "report/messages.hpp"
#include "cli/name_input.hpp"
#include "cli/options.hpp"
#include "cli/output.hpp"
#include "platform/platform.hpp"
#include "platform/reader.hpp"
#include "report/report.hpp"
#include "cli/shown_name.hpp"
#include "report/screen_text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

using namespace coincidence;

// Everything a run needs to know besides the inputs themselves.
struct setting {
    const options& opts;
    const messages& say;
    text_style style;  // its utf8: the output goes out in UTF-8
    analysis_options asked;
};

// An input as its messages and headers name it: the name comes from outside,
// and must not act on the terminal that shows it.
std::string shown_name(const std::string& operand, bool standard, bool utf8) {
    return standard ? said("standard input") : screen_text(operand, utf8);
}

// One input, read and analysed.
struct reading {
    findings found;   // of whatever could be read
    bool ok = true;   // false when it could not be read to its end
};

// Reads a file by its name, or standard input for "-" when `dash_is_input`;
// a failure is reported on standard error.
reading read_input(const std::string& name, bool dash_is_input, const setting& run) {
    const bool standard = dash_is_input && name == "-";
    analysis text(run.asked);
    const int err = standard ? read_standard_input(text) : read_file(name, text);
    if (err != 0) {
        complain(shown_name(name, standard, run.style.utf8) + ": " + std::strerror(err));
    }
    return reading{text.finish(), err == 0};
}

// The report goes out whole before anything that follows it: a message about
// the next input, or the final wait. The dialogue flushes every line, as it
// always has; a FILE's report is flushed once.
void write_report(console& out, const setting& run, const findings& found, bool flush_lines) {
    text_report(run.say.header, found, run.style, [&out, flush_lines](const std::string& line) {
        out.line(line);
        if (flush_lines) {
            out.flush();
        }
    });
    out.flush();
}

// The whole text deciphered, as it was read; or, with no key found, a word
// on standard error and nothing invented.
void write_deciphered(console& out, const std::string& name, const findings& found, bool utf8) {
    if (!found.deciphered) {
        out.flush();
        complain(shown_name(name, name == "-", utf8) + ": no key found, nothing deciphered");
        return;
    }
    out.write(*found.deciphered);
    out.flush();
}

// The dialogue: the prompt, one name from standard input, its report (over
// whatever could be read), and the final wait.
int dialogue(console& out, const setting& run) {
    out.write(run.say.prompt);
    out.flush();
    // The name is read a byte at a time, up to the system's path limit, so
    // that nothing past it is taken from standard input (it may be the text
    // itself, as with /dev/stdin).
    const typed_name typed = read_name(platform::read_input_byte, platform::name_limit());
    int status = 1;
    reading r{analysis(run.asked).finish(), false};
    switch (typed.status) {
        case name_status::none:
            complain("no file name given");
            break;
        case name_status::unreadable:
            complain(said("standard input") + ": " + std::strerror(typed.error));
            break;
        case name_status::too_long:
            complain(screen_text(abridged(typed.name, 40), run.style.utf8) + ": File name too long");
            break;
        case name_status::given:
            r = read_input(typed.name, false, run);
            status = r.ok ? 0 : 1;
            break;
    }
    write_report(out, run, r.found, true);
    return status;
}

// The reports of the FILE operands, in order; a FILE that cannot be read to
// its end gets a message and no report.
int operands(console& out, const setting& run) {
    int status = 0;
    bool first = true;
    for (const std::string& name : run.opts.files) {
        const reading r = read_input(name, true, run);
        if (!r.ok) {
            status = 1;
            continue;
        }
        if (run.opts.json) {
            out.line(json_report(name, r.found));
            out.flush();
        } else if (run.opts.decipher) {
            if (run.opts.files.size() > 1) {
                out.line(std::string(first ? "" : "\n") + "==> " + shown_name(name, name == "-", run.style.utf8) + " <==");
            }
            write_deciphered(out, name, r.found, run.style.utf8);
        } else {
            if (run.opts.files.size() > 1) {
                out.line(std::string(first ? "" : "\n") + "==> " + shown_name(name, name == "-", run.style.utf8) + " <==");
            }
            write_report(out, run, r.found, false);
        }
        first = false;
    }
    return status;
}

// A --language word that names a file whatever it is: one with a '/' or a
// '.' (no language's name has either), or standard input's "-". Another
// word that is no language's name is a file when there is one.
bool looks_like_file(const std::string& word) {
    return word == "-" || word.find_first_of("/.") != std::string::npos;
}

// The language of --language: the letters of a plaintext sample (standard
// input for "-"), their shares and their sequences, read only as far as the
// letters it learns from. Reports a failure and gives none (but for no such
// file by a word that may be a language's name: `missing` is set then); says
// so on standard error when the sample is too small for sequences of 4
// letters.
std::optional<learnt_language> learn_sample(const std::string& name, bool utf8, bool& missing) {
    const bool standard = name == "-";
    const std::string shown = shown_name(name, standard, utf8);
    analysis sample(sample_options());
    const int err = standard ? read_standard_input(sample, read_to::characters_kept)
                             : read_file(name, sample, read_to::characters_kept);
    missing = err == ENOENT;
    if (err != 0) {
        // A missing file named as a language may be a mistyped name: the
        // caller says so.
        if (!missing || looks_like_file(name)) {
            complain(shown + ": " + std::strerror(err));
        }
        return std::nullopt;
    }
    std::optional<learnt_language> learnt = learn_language(sample.finish_counting());
    if (!learnt) {
        complain(shown + ": no letters to learn the language from");
        return std::nullopt;
    }
    if (learnt->model->order() < ngram_model::max_order) {
        complain(shown + ": " + std::to_string(learnt->letters) +
                 " letters, too few for sequences of " + std::to_string(ngram_model::max_order) + " letters (" +
                 std::to_string(min_letters_for_order[ngram_model::max_order]) + " needed): sequences of " +
                 std::to_string(learnt->model->order()) + " learnt");
    }
    return learnt;
}

// A wrong command line. The message may quote what was given, which must not
// act on the terminal either.
int usage_error(const std::string& what) {
    complain(screen_text(what, platform::utf8_output()));
    std::fputs((said("Try 'coincidence --help' for more information.") + "\n").c_str(), stderr);
    return 2;
}

// Reports a failed write on standard output: 1 then, else 0.
int output_status(const console& out) {
    if (out.error() != 0) {
        complain(said("standard output") + ": " + std::strerror(out.error()));
        return 1;
    }
    return 0;
}

// Writes `text` (the help or the version) to standard output.
int tell(const std::string& text) {
    console out;
    out.write(text);
    out.flush();
    return output_status(out);
}

int run(int argc, char** argv) {
    // The messages in the reader's language, and in the console's encoding
    // as the dialogue's own words are.
    set_wording(wording{platform::messages_language(), platform::utf8_output()});
    const command_line cl = parse_command_line(argc, argv);
    switch (cl.what) {
        case command_line::action::usage_error: return usage_error(cl.error);
        case command_line::action::help: return tell(said(help_text()));
        case command_line::action::version: return tell(version_text());
        case command_line::action::run: break;
    }
    const options& opts = cl.opts;
    const bool utf8 = platform::utf8_output();
    language lang = english();
    std::shared_ptr<const ngram_model> model;
    std::string language_name = "english";
    const bool any_language = opts.language == "auto";
    if (const built_in_language* named = built_in_named(opts.language)) {
        lang = named->letters();
        model = std::shared_ptr<const ngram_model>(&named->model(), [](const ngram_model*) {});
        language_name = named->name;
    } else if (!opts.language.empty() && !any_language) {
        bool missing = false;
        std::optional<learnt_language> learnt = learn_sample(opts.language, utf8, missing);
        if (!learnt && missing && !looks_like_file(opts.language)) {
            return usage_error("invalid language '" + opts.language + "': " + language_names() +
                               ", auto, or a FILE (a sample of the language)");
        }
        if (!learnt) {
            return 1;
        }
        lang = learnt->lang;
        model = std::move(learnt->model);
        language_name = "sample";
    }
    setting run{opts, utf8 ? utf8_messages : gbk_messages,
                text_style{opts.chart, utf8, lang.coincidence(), platform::messages_language()},
                analysis_options{opts.mode, opts.periods, std::nullopt}};
    if (opts.key) {
        key_request request;
        request.lang = lang;
        request.model = model;
        request.language_name = language_name;
        request.any_language = any_language;
        read_key_words(opts.key_said, request);  // checked with the options
        request.plaintext = opts.json;
        run.asked.key = std::move(request);
    }
    run.asked.whole = opts.decipher && !opts.json;
    run.asked.kasiski = opts.kasiski;

    console out;
    if (opts.decipher && !opts.json) {
        platform::output_as_bytes();
    }
    const bool asks = opts.files.empty();
    int status = asks ? dialogue(out, run) : operands(out, run);
    status |= output_status(out);
    if (asks) {
        platform::pause(run.say.pause);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        complain("out of memory");
        return 1;
    }
}
