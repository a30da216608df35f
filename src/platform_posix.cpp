#include "platform.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace coincidence {
namespace platform {

int open_input(const std::string& name, int& fd) {
    int f;
    do {
        f = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (f < 0 && errno == EINTR);
    if (f < 0) {
        return errno;
    }
    struct stat st;
    if (::fstat(f, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(f);
        return EISDIR;
    }
    fd = f;
    return 0;
}

void close_input(int fd) { ::close(fd); }

int standard_input() { return STDIN_FILENO; }

unsigned cores() { return std::thread::hardware_concurrency(); }

std::int64_t regular_size(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t read_next(int fd, void* buf, std::size_t len, int& err) {
    ssize_t got;
    do {
        got = ::read(fd, buf, len);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        err = errno;
    }
    return got;
}

std::int64_t read_at(int fd, void* buf, std::size_t len, std::uint64_t offset, int& err) {
    ssize_t got;
    do {
        got = ::pread(fd, buf, len, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        err = errno;
    }
    return got;
}

bool utf8_console() {
    if (!::isatty(STDOUT_FILENO)) {
        return false;
    }
    // Asks the user's locale without making it the program's: the global
    // locale stays "C", and with it every classification the program does.
    locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const char* codeset = ::nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr &&
                      (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
    ::freelocale(user);
    return utf8;
}

namespace {

struct termios saved_mode;

constexpr int fatal_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
struct sigaction saved_actions[sizeof fatal_signals / sizeof fatal_signals[0]];

// A signal that ends the program during the wait must not leave the terminal
// without echo: restore it, then let the signal do what it would have done.
extern "C" void restore_and_raise(int sig) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void pause(const std::string& message) {
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_mode) != 0) {
        return;
    }
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = restore_and_raise;
    sigemptyset(&act.sa_mask);
    for (std::size_t i = 0; i < sizeof fatal_signals / sizeof fatal_signals[0]; ++i) {
        ::sigaction(fatal_signals[i], &act, &saved_actions[i]);
    }

    // The terminal is switched before the message shows, so that a key
    // pressed as soon as it shows is neither echoed nor held for Enter.
    struct termios raw = saved_mode;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    const bool switched = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fflush(stdout);
    if (switched) {
        unsigned char key;
        ssize_t got;
        do {
            got = ::read(STDIN_FILENO, &key, 1);
        } while (got < 0 && errno == EINTR);
        // A key such as an arrow sends several bytes: the rest of them
        // belongs to the same key press, not to whatever runs next.
        ::usleep(20000);
        ::tcflush(STDIN_FILENO, TCIFLUSH);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    }

    for (std::size_t i = 0; i < sizeof fatal_signals / sizeof fatal_signals[0]; ++i) {
        ::sigaction(fatal_signals[i], &saved_actions[i], nullptr);
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace platform
}  // namespace coincidence
