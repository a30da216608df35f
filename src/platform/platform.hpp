// What differs between Windows and POSIX systems, and nothing else: raw
// access to the input file, the number of cores, the console's encoding, the
// messages' language and the final wait.
// platform_posix.cpp and platform_windows.cpp each implement all of it.
#ifndef COINCIDENCE_PLATFORM_PLATFORM_HPP
#define COINCIDENCE_PLATFORM_PLATFORM_HPP

#include "report/catalog.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace coincidence {
namespace platform {

// Opens a file for reading its bytes as they stand (no text-mode
// translation). Returns 0 and sets fd, or returns an errno value; a
// directory gives EISDIR on every system.
int open_input(const std::string& name, int& fd);
void close_input(int fd);

// Standard input, set to give its bytes as they stand; the descriptor is
// not to be closed.
int standard_input();

// The size of the file when it is a regular file, -1 for anything else (a
// pipe, a device), where only reading on from the current position works.
std::int64_t regular_size(int fd);

// Reads up to len bytes, from the current position or from `offset`.
// Returns the number read (0 at the end of the file), or -1 with the errno
// value in err.
std::int64_t read_next(int fd, void* buf, std::size_t len, int& err);
std::int64_t read_at(int fd, void* buf, std::size_t len, std::uint64_t offset, int& err);

// How many threads can count at once.
unsigned cores();

// The longest file name, in bytes, that the system's calls take: PATH_MAX
// less its terminating NUL on POSIX systems; on Windows the longest path any
// of its calls takes (32767 characters).
std::size_t name_limit();

// One byte of standard input, read straight from the descriptor (in binary
// mode on Windows), so that nothing past it is taken from the input: what
// follows stays there for whoever reads it next. Returns the byte,
// end_of_input (-1), or input_failed (-2) with the errno value in err.
int read_input_byte(int& err);

// Standard output from now on takes the bytes written as they are: on
// Windows no line break becomes CR LF (a text deciphered keeps its own line
// breaks); elsewhere there is nothing to change.
void output_as_bytes();

// True when the tool's output is to go out in UTF-8. On POSIX systems the
// user's locale tells, wherever the output goes (a terminal, a file, a pipe);
// a locale that is named but not installed tells by its name. On Windows only
// a console whose output code page is UTF-8 (65001) takes it.
bool utf8_output();

// The language of the tool's own messages (besides the dialogue's words,
// which are always Chinese): from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as
// gettext reads them (see messages_tongue); on Windows, where none of them
// is set, from the user's language for the system's menus and dialogs.
tongue messages_language();

// The final wait for a key press. What was typed at the terminal (console)
// before it is discarded first, so that only a key pressed after the report
// ends the wait. On Windows the command interpreter's "pause"; elsewhere
// `message`, one key press read without echo, and a line break, but only
// when standard input and standard output are both terminals. There a signal that ends the program restores the terminal
// first; a stop (Ctrl-Z) restores it for the shell and takes up the wait
// again on continuing; signals ignored when the program started stay so.
void pause(const std::string& message);

}  // namespace platform
}  // namespace coincidence

#endif
