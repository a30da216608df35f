// Reading a ciphertext into its totals, in large blocks, on several cores
// when a file is large enough to gain from it.
#ifndef COINCIDENCE_PLATFORM_READER_HPP
#define COINCIDENCE_PLATFORM_READER_HPP

#include "core/totals.hpp"

#include <cstddef>
#include <string>

namespace coincidence {

// How many of the input's first bytes are kept, as read (before any byte is
// dropped).
constexpr std::size_t head_size = 4096;

// Counts the file's text into `text` (appended to what it holds, for as many
// periods as it has) and keeps the first bytes of the file in `head`.
// Returns 0, or the errno value of the failure: the file could not be opened
// (text stays as it was), or a read failed part-way (text holds everything
// before the failed read). A file that shrinks while it is read gives the
// text up to the first byte that could not be read.
int read_file(const std::string& name, text_mode mode, totals& text, std::string& head);

// The same for standard input, read as bytes to its end.
int read_standard_input(text_mode mode, totals& text, std::string& head);

}  // namespace coincidence

#endif
