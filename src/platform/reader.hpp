// Reading a ciphertext into its totals, in large blocks, on several cores
// when a file is large enough to gain from it.
#ifndef COINCIDENCE_PLATFORM_READER_HPP
#define COINCIDENCE_PLATFORM_READER_HPP

#include "analysis/analysis.hpp"

#include <string>

namespace coincidence {

// How far an input is read: to its end, or until the analysis has kept all
// the characters it keeps (analysis::kept_all: a language sample, of which
// only the beginning is used) or the input ends.
enum class read_to { end, characters_kept };

// Feeds the file's bytes to `into`, on several threads for a large file read
// to its end (each counts chunks apart, appended to `into` in file order), on
// one when it is read to the characters kept. Returns 0,
// or the errno value of the failure: the file could not be opened (nothing
// is fed; ENOENT for a name holding a NUL byte), or a read failed part-way (everything before the failed read is
// fed). A file that shrinks while it is read gives the text up to the first
// byte that could not be read.
int read_file(const std::string& name, analysis& into, read_to to = read_to::end);

// The same for standard input, read as bytes.
int read_standard_input(analysis& into, read_to to = read_to::end);

}  // namespace coincidence

#endif
