// Simulated annealing's one loop, which the keyed ciphers' searches share;
// what differs between them is the move and what it keeps. Pure
// computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_ANNEALING_LOOP_HPP
#define COINCIDENCE_ANALYSIS_KEY_ANNEALING_LOOP_HPP

#include "analysis/key/search_random.hpp"

#include <cmath>
#include <cstdint>

namespace coincidence::keyed {

// Simulated annealing's one loop: `iterations` moves, the temperature
// falling straight from `temperature` to nothing. propose() makes a move
// and returns its cost (lower is better); a move that costs no more is
// taken, a dearer one with the chance exp(-rise / temperature). take()
// keeps a move taken, drop() takes back one refused, and keep_best() hears
// of each new lowest. Returns the lowest cost.
template <typename Propose, typename Take, typename Drop, typename KeepBest>
std::int64_t annealing_loop(std::int64_t now, int iterations, double temperature, random_source& random,
                            Propose&& propose, Take&& take, Drop&& drop, KeepBest&& keep_best) {
    std::int64_t best = now;
    for (int it = 0; it < iterations; ++it) {
        const double t = temperature * (1.0 - static_cast<double>(it) / iterations);
        const std::int64_t c = propose();
        if (c <= now || (t > 0.0 && random.unit() < std::exp(static_cast<double>(now - c) / t))) {
            now = c;
            take();
            if (c < best) {
                best = c;
                keep_best();
            }
        } else {
            drop();
        }
    }
    return best;
}

}  // namespace coincidence::keyed

#endif
