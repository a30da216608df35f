/*
 * Writes through C stdio until the first failure, after which the console's calls do nothing;
 * messages are translated with one wording shared by the whole program.
 */
#include "cli/output.hpp"

#include <cerrno>
#include <cstdio>
#include <new>

namespace coincidence {

void console::write(const std::string& text) {
    if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        // EIO stands in when errno is 0, since 0 here means no failure.
        error_ = errno != 0 ? errno : EIO;
    }
}

void console::flush() {
    if (error_ == 0 && std::fflush(stdout) != 0) {
        error_ = errno != 0 ? errno : EIO;
    }
}

void console::line(const std::string& text) {
    write(text);
    if (error_ == 0 && std::fputc('\n', stdout) == EOF) {
        error_ = errno != 0 ? errno : EIO;
    }
}

namespace {

wording messages_wording;

}  // namespace

void set_wording(const wording& say) { messages_wording = say; }

std::string said(const std::string& english) { return translate(english, messages_wording); }

void complain(const std::string& what) {
    // Declared outside the try so that `shown` may still point into it at the fprintf.
    std::string text;
    const char* shown = what.c_str();  // out of memory: in English, as made
    try {
        text = said(what);
        shown = text.c_str();
    } catch (const std::bad_alloc&) {
    }
    std::fprintf(stderr, "coincidence: %s\n", shown);
}

}  // namespace coincidence
