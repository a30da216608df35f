#include "analysis/key/keyed_kinds.hpp"

#include <algorithm>

namespace coincidence::keyed {

std::pair<bool, bool> keyed_alphabets_of(keyed_kind kind) {
    switch (kind) {
    case keyed_kind::quagmire1:
        return {true, false};
    case keyed_kind::quagmire2:
    case keyed_kind::substitution:
        return {false, true};
    // One keyword serves both alphabets here, so both flags are set.
    case keyed_kind::quagmire3:
    case keyed_kind::quagmire4:
        return {true, true};
    }
    return {false, false};
}

search_effort effort_for(keyed_kind kind, std::size_t letters) {
    const double n = static_cast<double>(letters);
    switch (kind) {
    case keyed_kind::substitution: {
        // An alphabet drawn from all 26! orders has no keyword to fall back
        // on: the free search alone must reach the likeliest reading. A short
        // text's search wanders among many readings about as likely, and
        // each of its moves costs less: up to 120 letters a restart makes
        // 60000 moves, a longer text's the same work in letters (no fewer
        // than 30000); up to 24 restarts, stopping when four agree. Eight
        // keyword searches rather than four, so that finding a keyword
        // alphabet rests less on one search's luck.
        const int moves = static_cast<int>(std::clamp(60000.0 * 120.0 / std::max(n, 1.0), 30000.0, 60000.0));
        return {24, moves, 0.7 * n, 10000, 0, 4, 8};
    }
    case keyed_kind::quagmire1:
        // (A keyword search of 6000 steps finds the key as often as one of
        // 10000.) First the three words that read best as the keyword.
        return {30, 8000, 0.5 * n, 6000, 0, 2, 0, 3};
    case keyed_kind::quagmire2:
        // First the three words that read best as the keyword.
        return {4, 20000, 0.5 * n, 30000, 0, 2, 0, 3};
    case keyed_kind::quagmire3:
        // Many short searches: each finds the key now and then, and a
        // longer one seldom more often (6000 keyword steps find it as often
        // as 10000). First the three words that read best as the keyword.
        return {64, 4000, 1.0 * n, 6000, 0, 3, 0, 3};
    case keyed_kind::quagmire4:
        // Three words' alphabets beside the lining up's ten: more find the
        // key no more often.
        return {4, 20000, 0.5 * n, 30000, 10, 2, 0, 3};
    }
    return {1, 0, 0.0, 0, 0, 1, 0};
}

}  // namespace coincidence::keyed
