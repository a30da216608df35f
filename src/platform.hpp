// What differs between Windows and POSIX systems, and nothing else: raw
// access to the input file, the number of cores, the console's encoding and the final wait.
// platform_posix.cpp and platform_windows.cpp each implement all of it.
#ifndef COINCIDENCE_PLATFORM_HPP
#define COINCIDENCE_PLATFORM_HPP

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

// True when standard output is a terminal (console) that expects UTF-8.
bool utf8_console();

// The final wait for a key press. On Windows the command interpreter's
// "pause"; elsewhere `message`, one key press read without echo, and a line
// break, but only when standard input is a terminal.
void pause(const std::string& message);

}  // namespace platform
}  // namespace coincidence

#endif
