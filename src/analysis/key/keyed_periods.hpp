// The periods a keyed cipher's search is worth at: those whose columns
// each read as one alphabet, taken down to the key length and up from half
// of it by the letter pairs across their columns. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_PERIODS_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_PERIODS_HPP

#include "analysis/cipher.hpp"
#include "analysis/key/request.hpp"
#include "core/text.hpp"

#include <vector>

namespace coincidence {

// The periods to search: the shortest whose columns read as one alphabet
// and the next that is not its multiple; with none, the one whose columns
// read most so when the cipher was asked for, and none when every cipher is
// tried. A period so found is taken down to its shortest divisor that reads
// as one alphabet with it (the key length, its columns reading a little
// flatter than the language's, its multiple's columns of fewer letters
// reading as the language by chance), then up to a multiple whose columns
// read as one alphabet where the pairs across them do not (half the key
// length mixes two alphabets a column, which in a text of uneven letters may
// still read as one).
std::vector<int> likely_periods(const period_counts& counts, const key_request& asked, cipher how, int periods);

}  // namespace coincidence

#endif
