// A file name as it can be shown in a message on a terminal.
#ifndef COINCIDENCE_CLI_SHOWN_NAME_HPP
#define COINCIDENCE_CLI_SHOWN_NAME_HPP

#include <cstddef>
#include <string>

namespace coincidence {

// Control characters would act on the terminal instead of being seen: each
// of them stands as '?'. That is every byte below 0x20, DEL, and the C1
// controls U+0080..U+009F as UTF-8 writes them (0xC2 0x80..0x9F), one '?'
// for the two bytes.
std::string printable(const std::string& name);

// The first `bytes` bytes of a name followed by "...", cut before a UTF-8
// character that would not fit whole; a name that fits stays as it is.
std::string abridged(const std::string& name, std::size_t bytes);

}  // namespace coincidence

#endif
