// A name cut short for a message.
#ifndef COINCIDENCE_CLI_SHOWN_NAME_HPP
#define COINCIDENCE_CLI_SHOWN_NAME_HPP

#include <cstddef>
#include <string>

namespace coincidence {

// The first `bytes` bytes of a name followed by "...", cut before a UTF-8
// character that would not fit whole; a name that fits stays as it is.
std::string abridged(const std::string& name, std::size_t bytes);

}  // namespace coincidence

#endif
