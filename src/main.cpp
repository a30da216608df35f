// The front of the tool: the command line, then for each input its reading,
// its analysis and its report, then (in the dialogue) the final wait.
// Everything it computes comes from the analysis; everything that differs
// between systems from the platform layer.
#include "findings.hpp"
#include "json_report.hpp"
#include "messages.hpp"
#include "options.hpp"
#include "output.hpp"
#include "platform.hpp"
#include "reader.hpp"
#include "report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

using namespace coincidence;

// One whitespace-delimited token from standard input; empty when the input
// ends before one begins.
std::string read_token() {
    std::string token;
    int c;
    while ((c = std::getchar()) != EOF && is_space(static_cast<unsigned char>(c))) {
    }
    while (c != EOF && !is_space(static_cast<unsigned char>(c))) {
        token += static_cast<char>(c);
        c = std::getchar();
    }
    return token;
}

// An input as its messages and headers name it.
std::string shown_name(const std::string& operand) {
    return operand == "-" ? "standard input" : printable(operand);
}

// Reads and counts one input: a file by its name, or standard input for "-"
// when `dash_is_input`. Reports a failure and returns false.
bool read_input(const std::string& name, bool dash_is_input, tally& text) {
    const bool standard = dash_is_input && name == "-";
    // A name with a NUL byte in it names no file; it must not open the file
    // named by the bytes before the NUL.
    const int err = standard                                 ? read_standard_input(text)
                    : name.find('\0') != std::string::npos ? ENOENT
                                                             : read_file(name, text);
    if (err != 0) {
        complain((standard ? std::string("standard input") : printable(name)) + ": " + std::strerror(err));
        return false;
    }
    return true;
}

void write_report(console& out, const messages& say, const findings& found) {
    out.line(say.header);
    for (const std::string& line : report_lines(found.ic)) {
        out.line(line);
    }
}

// The dialogue: the prompt, one name from standard input, its report (over
// whatever could be read), and the final wait.
int dialogue(console& out, const messages& say) {
    out.write(say.prompt);
    out.flush();
    const std::string filename = read_token();
    int status = 0;
    tally text;
    if (filename.empty()) {
        complain("no file name given");
        status = 1;
    } else if (!read_input(filename, false, text)) {
        status = 1;
    }
    write_report(out, say, find(text));
    return status;
}

// The reports of the FILE operands, in order; a FILE that cannot be read to
// its end gets a message and no report.
int operands(console& out, const messages& say, const options& opts) {
    int status = 0;
    bool first = true;
    for (const std::string& name : opts.files) {
        tally text;
        if (!read_input(name, true, text)) {
            status = 1;
            continue;
        }
        const findings found = find(text);
        if (opts.json) {
            out.line(json_report(name, found));
        } else {
            if (opts.files.size() > 1) {
                out.line(std::string(first ? "" : "\n") + "==> " + shown_name(name) + " <==");
            }
            write_report(out, say, found);
        }
        first = false;
    }
    return status;
}

int run(int argc, char** argv) {
    const command_line cl = parse_command_line(argc, argv);
    console out;
    switch (cl.what) {
        case command_line::action::usage_error:
            complain(cl.error);
            std::fputs("Try 'coincidence --help' for more information.\n", stderr);
            return 2;
        case command_line::action::help:
        case command_line::action::version:
            out.write(cl.what == command_line::action::help ? help_text() : version_text());
            out.flush();
            if (out.error() != 0) {
                complain(std::string("standard output: ") + std::strerror(out.error()));
                return 1;
            }
            return 0;
        case command_line::action::run:
            break;
    }

    const messages& say = platform::utf8_console() ? utf8_messages : gbk_messages;
    const bool asks = cl.opts.files.empty();
    int status = asks ? dialogue(out, say) : operands(out, say, cl.opts);
    if (out.error() != 0) {
        complain(std::string("standard output: ") + std::strerror(out.error()));
        status = 1;
    }
    if (asks) {
        platform::pause(say.pause);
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
