// Which counts serve which periods. A position of the text matters to period
// d only modulo d, so a count per (position modulo M, letter) gives the
// columns of every period that divides M: 2520 serves 1..10 at once. For more
// periods a few moduli share them out, each small enough that its counts stay
// in the processor's caches.
#ifndef COINCIDENCE_CORE_MODULI_HPP
#define COINCIDENCE_CORE_MODULI_HPP

#include <vector>

namespace coincidence {

// The largest modulus a plan uses.
constexpr unsigned modulus_max = 5040;
// The smallest: a smaller one is widened to a multiple of itself, so that the
// counting has whole vectors of positions to work on.
constexpr unsigned modulus_min = 128;

struct modulus_plan {
    std::vector<unsigned> moduli;
    // source[d] (1 <= d <= periods): the index in `moduli` of the modulus
    // that period d's columns are taken from (the smallest that d divides).
    // source[0] is unused.
    std::vector<int> source;
};

// As few moduli as a greedy cover finds (1 for periods up to 10, 18 for
// 100), every period 1..periods dividing one of them.
modulus_plan plan_moduli(int periods);

}  // namespace coincidence

#endif
