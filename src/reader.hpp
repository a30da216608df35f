// Reading a ciphertext file into a tally, in large blocks, on several cores
// when the file is large enough to gain from it.
#ifndef COINCIDENCE_READER_HPP
#define COINCIDENCE_READER_HPP

#include "analysis.hpp"

#include <string>

namespace coincidence {

// Counts the file's text into `text`. Returns 0, or the errno value of the
// failure: the file could not be opened (text stays empty), or a read failed
// part-way (text holds everything before the failed read).
int read_file(const std::string& name, tally& text);

// Counts standard input, as bytes, to its end. Returns 0 or the errno value
// of a failed read (text holds everything before it).
int read_standard_input(tally& text);

}  // namespace coincidence

#endif
