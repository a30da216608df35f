#include "platform/platform.hpp"

#include "platform/locale_name.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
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

std::size_t name_limit() {
#ifdef PATH_MAX
    return PATH_MAX - 1;
#else
    return 4095;  // systems without a fixed limit: the common one
#endif
}

int read_input_byte(int& err) {
    unsigned char byte;
    const std::int64_t got = read_next(STDIN_FILENO, &byte, 1, err);
    if (got < 0) {
        return -2;
    }
    return got == 0 ? -1 : byte;
}

void output_as_bytes() {}

bool utf8_output() {
    // Asks the user's locale without making it the program's: the global
    // locale stays "C", and with it every classification the program does.
    locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        // Named but not installed: the terminal still expects what the name
        // says.
        return names_utf8(
            ctype_locale_name(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
    }
    const char* codeset = ::nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr && names_utf8(codeset);
    ::freelocale(user);
    return utf8;
}

tongue messages_language() {
    return messages_tongue(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG"));
}

namespace {

// The terminal as the wait found it, and as the wait sets it: no echo, one
// key at a time. Read by the signal handlers, as is whether the terminal is
// in the wait's mode now.
struct termios saved_mode;
struct termios wait_mode;
volatile std::sig_atomic_t switched;
const char* wait_message;
std::size_t wait_message_size;

// The signals whose default action ends the program, then the stop from the
// terminal (Ctrl-Z).
constexpr int handled_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP};
constexpr std::size_t handled_count = sizeof handled_signals / sizeof handled_signals[0];
struct sigaction saved_actions[handled_count];
bool taken[handled_count];

// A signal that ends the program during the wait must not leave the terminal
// without echo: restore it, then let the signal do what it would have done.
// Only from the foreground: in the background (stopped, then killed, or
// continued there) the terminal was given back at the stop and is the
// shell's.
extern "C" void restore_and_raise(int sig) {
    if (switched != 0 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// A stop hands the terminal back to the shell as it was. On continuing the
// wait takes it up again and shows its message anew, the shell having
// written after it; continued in the background, the program stops again
// at taking the terminal, until it is brought to the foreground. A signal
// that ends the program may come at any point in between.
extern "C" void stop_and_resume(int sig) {
    const int saved_errno = errno;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    switched = 0;

    struct sigaction stop;
    std::memset(&stop, 0, sizeof stop);
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine;
    ::sigaction(sig, &stop, &mine);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);  // stopped here until continued
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(sig, &mine, nullptr);

    switched = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &wait_mode);
    if (::write(STDOUT_FILENO, wait_message, wait_message_size) < 0) {
        // Nothing to be done from here: the wait goes on without its message.
    }
    errno = saved_errno;
}

void take_signals(sigset_t& blocked) {
    sigemptyset(&blocked);
    for (std::size_t i = 0; i < handled_count; ++i) {
        const int sig = handled_signals[i];
        taken[i] = false;
        if (::sigaction(sig, nullptr, &saved_actions[i]) != 0 ||
            saved_actions[i].sa_handler == SIG_IGN) {
            continue;  // ignored by whoever started the program: stays so
        }
        struct sigaction act;
        std::memset(&act, 0, sizeof act);
        sigemptyset(&act.sa_mask);
        if (sig == SIGTSTP) {
            act.sa_handler = stop_and_resume;
        } else {
            act.sa_handler = restore_and_raise;
            for (const int other : handled_signals) {
                sigaddset(&act.sa_mask, other);
            }
        }
        taken[i] = ::sigaction(sig, &act, nullptr) == 0;
        sigaddset(&blocked, sig);
    }
}

void give_back_signals() {
    for (std::size_t i = 0; i < handled_count; ++i) {
        if (taken[i]) {
            ::sigaction(handled_signals[i], &saved_actions[i], nullptr);
        }
    }
}

}  // namespace

void pause(const std::string& message) {
    // Whatever was typed before now (the rest of the line the name came
    // from, keys pressed while the report was computed) is not the key press
    // the wait is for; nor is it for the shell after the program, which
    // would take it for a command.
    if (::isatty(STDIN_FILENO)) {
        ::tcflush(STDIN_FILENO, TCIFLUSH);
    }
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) ||
        ::tcgetattr(STDIN_FILENO, &saved_mode) != 0) {
        return;
    }
    wait_mode = saved_mode;
    wait_mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    wait_mode.c_cc[VMIN] = 1;
    wait_mode.c_cc[VTIME] = 0;
    wait_message = message.data();
    wait_message_size = message.size();
    sigset_t handled;
    take_signals(handled);

    // The terminal is switched before the message shows, so that a key
    // pressed as soon as it shows is neither echoed nor held for Enter.
    switched = 1;
    const bool waits = ::tcsetattr(STDIN_FILENO, TCSANOW, &wait_mode) == 0;
    if (!waits) {
        switched = 0;
    }
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fflush(stdout);
    if (waits) {
        unsigned char key;
        ssize_t got;
        do {
            got = ::read(STDIN_FILENO, &key, 1);
        } while (got < 0 && errno == EINTR);
        // A key such as an arrow sends several bytes: the rest of them
        // belongs to the same key press, not to whatever runs next.
        ::usleep(20000);
    }

    // The signals wait while the terminal is put back, so that none of them
    // finds it half done; one that came meanwhile then acts as it would have.
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &handled, &before);
    if (switched != 0) {
        ::tcflush(STDIN_FILENO, TCIFLUSH);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
        switched = 0;
    }
    give_back_signals();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace platform
}  // namespace coincidence
