#include "platform/platform.hpp"

#include "platform/locale_name.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace coincidence {
namespace platform {

int open_input(const std::string& name, int& fd) {
    // Binary mode: the bytes as they stand, so that a Ctrl-Z byte does not
    // end the text early and the report matches other systems'.
    const int f = ::_open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (f < 0) {
        const int err = errno;
        struct _stat64 st;
        if (err == EACCES && ::_stat64(name.c_str(), &st) == 0 && (st.st_mode & _S_IFDIR) != 0) {
            return EISDIR;
        }
        return err;
    }
    fd = f;
    return 0;
}

void close_input(int fd) { ::_close(fd); }

int standard_input() {
    // Binary mode, as for a file: no CR LF translation, no end at Ctrl-Z.
    ::_setmode(0, _O_BINARY);
    return 0;
}

unsigned cores() { return std::thread::hardware_concurrency(); }

std::int64_t regular_size(int fd) {
    struct _stat64 st;
    if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t read_next(int fd, void* buf, std::size_t len, int& err) {
    const unsigned want = len > INT_MAX ? INT_MAX : static_cast<unsigned>(len);
    const int got = ::_read(fd, buf, want);
    if (got < 0) {
        err = errno;
    }
    return got;
}

std::int64_t read_at(int fd, void* buf, std::size_t len, std::uint64_t offset, int& err) {
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD want = len > 0x40000000u ? 0x40000000u : static_cast<DWORD>(len);
    DWORD got = 0;
    if (!::ReadFile(h, buf, want, &got, &at)) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_HANDLE_EOF) {
            return 0;
        }
        err = code == ERROR_ACCESS_DENIED ? EACCES : EIO;
        return -1;
    }
    return static_cast<std::int64_t>(got);
}

std::size_t name_limit() { return 32767; }

int read_input_byte(int& err) {
    // Binary mode: a CR or a Ctrl-Z byte reaches the name reader as it
    // stands, as on other systems.
    static const bool binary = ::_setmode(0, _O_BINARY) != -1;
    static_cast<void>(binary);
    // A console hands over the line the user typed as a whole. It is kept
    // here, as a buffered stream would keep it, and the name read from it:
    // the rest of the line (its line break at least) must not stay in the
    // console's input, where the command interpreter's pause would take it
    // for the key press. A pipe or a file is read a byte at a time, so that
    // nothing past the name is taken from it.
    static const bool console = [] {
        DWORD mode = 0;
        return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    }();
    static unsigned char line[4096];
    static std::size_t have = 0;
    static std::size_t at = 0;
    if (console && at < have) {
        return line[at++];
    }
    unsigned char* const into = console ? line : line + sizeof line - 1;
    const std::int64_t got = read_next(0, into, console ? sizeof line : 1, err);
    if (got < 0) {
        return -2;
    }
    if (got == 0) {
        return -1;
    }
    if (console) {
        have = static_cast<std::size_t>(got);
        at = 0;
        return line[at++];
    }
    return *into;
}

void output_as_bytes() {
    std::fflush(stdout);
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

bool utf8_output() {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return out != INVALID_HANDLE_VALUE && ::GetConsoleMode(out, &mode) &&
           ::GetConsoleOutputCP() == CP_UTF8;
}

tongue messages_language() {
    const char* names[] = {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG")};
    for (const char* name : names) {
        if (name != nullptr && *name != '\0') {
            return messages_tongue(names[0], names[1], names[2], names[3]);
        }
    }
    const LANGID ui = ::GetUserDefaultUILanguage();
    const bool simplified = PRIMARYLANGID(ui) == LANG_CHINESE &&
                            (SUBLANGID(ui) == SUBLANG_CHINESE_SIMPLIFIED || SUBLANGID(ui) == SUBLANG_CHINESE_SINGAPORE);
    return simplified ? tongue::chinese : tongue::english;
}

void pause(const std::string&) {
    // Whatever was typed before now (keys pressed while the report was
    // computed) is not the key press the wait is for.
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (in != INVALID_HANDLE_VALUE && ::GetConsoleMode(in, &mode)) {
        ::FlushConsoleInputBuffer(in);
    }
    // The command interpreter writes its own message and waits for one key.
    std::fflush(stdout);
    std::system("pause");
}

}  // namespace platform
}  // namespace coincidence
