// Reading a ciphertext into its totals, in large blocks, on several cores
// when a file is large enough to gain from it.
#ifndef COINCIDENCE_PLATFORM_READER_HPP
#define COINCIDENCE_PLATFORM_READER_HPP

#include "analysis/analysis.hpp"

#include <string>

namespace coincidence {

// Feeds the file's bytes to `into`, on several threads for a large file
// (each counts chunks apart, appended to `into` in file order). Returns 0,
// or the errno value of the failure: the file could not be opened (nothing
// is fed; ENOENT for a name holding a NUL byte), or a read failed part-way (everything before the failed read is
// fed). A file that shrinks while it is read gives the text up to the first
// byte that could not be read.
int read_file(const std::string& name, analysis& into);

// The same for standard input, read as bytes to its end.
int read_standard_input(analysis& into);

}  // namespace coincidence

#endif
