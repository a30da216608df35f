// The console dialogue: asks for the file name, reads the ciphertext, writes
// the coincidence report and waits for a key press. Everything it computes
// comes from the analysis; everything that differs between systems from the
// platform layer.
#include "analysis.hpp"
#include "messages.hpp"
#include "name_input.hpp"
#include "platform.hpp"
#include "reader.hpp"
#include "report.hpp"
#include "shown_name.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace coincidence;

// Standard output, written a line at a time. After the first failed write it
// keeps the error and writes nothing more.
class console {
public:
    void write(const std::string& text) {
        if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    void flush() {
        if (error_ == 0 && std::fflush(stdout) != 0) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    void line(const std::string& text) {
        write(text + "\n");
        flush();
    }
    int error() const { return error_; }

private:
    int error_ = 0;
};

void complain(const std::string& what) {
    std::fprintf(stderr, "coincidence: %s\n", what.c_str());
}

}  // namespace

int main() {
    const messages& say = platform::utf8_console() ? utf8_messages : gbk_messages;
    int status = 0;
    console out;

    out.write(say.prompt);
    out.flush();
    const typed_name typed = read_name(platform::read_input_byte, platform::name_limit());
    const std::string& filename = typed.name;

    tally cipher;
    if (typed.status == name_status::none) {
        complain("no file name given");
        status = 1;
    } else if (typed.status == name_status::unreadable) {
        complain(std::string("standard input: ") + std::strerror(typed.error));
        status = 1;
    } else if (typed.status == name_status::too_long) {
        complain(printable(abridged(filename, 40)) + ": File name too long");
        status = 1;
    } else {
        // A name with a NUL byte in it names no file; it must not open the
        // file named by the bytes before the NUL.
        const int err = filename.find('\0') != std::string::npos ? ENOENT
                                                                  : read_file(filename, cipher);
        if (err != 0) {
            complain(printable(filename) + ": " + std::strerror(err));
            status = 1;
        }
    }

    out.line(say.header);
    const table ic = coincidence_table(cipher);
    for (const std::string& line : report_lines(ic)) {
        out.line(line);
    }
    if (out.error() != 0) {
        complain(std::string("standard output: ") + std::strerror(out.error()));
        status = 1;
    }

    platform::pause(say.pause);
    return status;
}
