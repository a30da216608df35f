#include "cli/output.hpp"

#include <cerrno>
#include <cstdio>

namespace coincidence {

void console::write(const std::string& text) {
    if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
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

void complain(const std::string& what) {
    std::fprintf(stderr, "coincidence: %s\n", what.c_str());
}

}  // namespace coincidence
