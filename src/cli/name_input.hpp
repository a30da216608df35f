// The file name typed at the prompt: one whitespace-delimited token, read a
// byte at a time from wherever the bytes come from, and never more of them
// than the name needs. Pure logic: the bytes come through a callback, so that
// the console and the tests feed it alike.
#ifndef COINCIDENCE_CLI_NAME_INPUT_HPP
#define COINCIDENCE_CLI_NAME_INPUT_HPP

#include <cstddef>
#include <functional>
#include <string>

namespace coincidence {

// What a byte source returns besides a byte (0..255).
constexpr int end_of_input = -1;
constexpr int input_failed = -2;  // with the errno value in its argument

// Returns the next byte, end_of_input, or input_failed and sets the error.
using byte_source = std::function<int(int& error)>;

enum class name_status {
    given,       // `name` holds the name
    none,        // the input ended before a name began
    too_long,    // longer than the limit: `name` holds its first limit + 1 bytes
    unreadable,  // reading failed: `error` holds the errno value
};

struct typed_name {
    name_status status;
    std::string name;
    int error;
};

// Skips the six whitespace bytes, then takes bytes up to the next whitespace
// byte or the end of the input. The delimiter is the last byte taken from the
// source; a name longer than `limit` bytes stops the reading at its
// (limit + 1)-th byte, so an endless source costs limit + 1 bytes of memory.
typed_name read_name(const byte_source& next, std::size_t limit);

}  // namespace coincidence

#endif
