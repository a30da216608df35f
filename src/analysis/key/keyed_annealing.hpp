// The keyed ciphers' searches over alphabets: simulated annealing over swaps
// of letters, over keywords (the shifts fitted, or lined up on the cipher
// alphabet), and the hill climb that finishes each. They share one
// annealing loop (annealing_loop.hpp); what differs is the move and what it
// keeps. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_ANNEALING_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_ANNEALING_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_state.hpp"
#include "analysis/key/keyword_moves.hpp"
#include "analysis/key/search_random.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence::keyed {

// Which alphabets the search may change.
struct moving {
    bool plain = false;
    bool cipher = false;
    bool same = false;  // the one alphabet serves as both
};

// The state's cost with the shifts fitted when they are free.
std::int64_t score(keyed_state& s, bool fit);

// The turn o of the plain alphabet `plain` under which letters lined up by
// place (`merged[x]` the letters at place x, read as plain[x - o]) are
// likeliest one by one in the language.
int likeliest_turn(const std::array<int, L>& merged, const alphabet_order& plain, const ngram_model& model);

// Simulated annealing over swaps of two letters of a moving alphabet, the
// temperature falling straight to nothing. Leaves the best state found.
std::int64_t anneal(keyed_state& s, const moving& m, int iterations, double temperature, random_source& random);

// Simulated annealing over keywords: the alphabets searched as
// keyword-mixed ones, whose neighbours differ by a few letters' places
// only, the shifts fitted to each (when `fit`), the keywords' letters drawn
// by `draw`. Leaves the best alphabets and shifts.
std::int64_t anneal_keywords(keyed_state& s, const moving& m, int iterations, double temperature,
                             random_source& random, bool fit = true, const letter_draw& draw = even_letters());

// The keyed alphabets searched as keyword-mixed ones, the shifts not fitted
// to the plain alphabet but lined up on the cipher alphabet (which needs no
// plain alphabet, and is sound as soon as the cipher alphabet is), then
// turned together so that the lined-up letters fall on the likeliest plain
// letters; each pair of keywords weighed on the quadgrams. Quagmire III's one
// keyword serves both. The keywords' letters drawn by `draw`. Leaves the best
// alphabets and shifts.
std::int64_t anneal_lined_keywords(keyed_state& s, const moving& m, const ngram_model& model, int iterations,
                                   double temperature, random_source& random, const letter_draw& draw = even_letters());

// Every swap of the moving alphabets, the shifts refitted on the quadgrams
// after each round, until nothing lowers the cost. Returns the cost.
std::int64_t climb(keyed_state& s, const moving& m, bool shifts_free);

}  // namespace coincidence::keyed

#endif
