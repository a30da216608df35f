// What sets the keyed ciphers' kinds apart for the search: which alphabets
// each keys, and how much searching each is given. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_KINDS_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_KINDS_HPP

#include "analysis/key/keyed_alphabets.hpp"

#include <cstddef>
#include <utility>

namespace coincidence::keyed {

// Which alphabets the kind keys (mixes): plain, cipher.
std::pair<bool, bool> keyed_alphabets_of(keyed_kind kind);

// How much a search spends: its restarts, the annealing's moves and
// starting temperature, the moves of a keyword search, the cipher keyword
// searches on the lining up alone, the keyword searches a substitution's
// alphabet is given after its free search.
struct search_effort {
    int restarts;
    int iterations;
    double start_temperature;
    int keyword_iterations;
    int align_restarts;
    // The restarts stop once this many have come to the best key's cost.
    int agreeing;
    int keyword_restarts;
    // The keyword alphabets of the word list's words searched on beside the
    // search's own: those that line the columns up best (Quagmire IV's
    // cipher alphabet) or read best (Quagmire III's one alphabet).
    std::size_t listed_words = 0;
};

// The effort for a kind on a text of `letters` letters.
search_effort effort_for(keyed_kind kind, std::size_t letters);

}  // namespace coincidence::keyed

#endif
