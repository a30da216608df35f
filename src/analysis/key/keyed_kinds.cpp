/*
 * Two stateless lookups by kind: which alphabets are mixed, and a search's budget, where only the
 * starting temperature depends on the text's length.
 */
#include "analysis/key/keyed_kinds.hpp"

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
    // A text's cost sums over its quadgrams, so the temperature scales with length: 100 letters
    // start a substitution at 70.
    const double n = static_cast<double>(letters);
    switch (kind) {
    case keyed_kind::substitution:
        return {12, 30000, 0.7 * n, 10000, 0, 2, 4};
    case keyed_kind::quagmire1:
        return {30, 8000, 0.5 * n, 10000, 0, 2, 0};
    case keyed_kind::quagmire2:
        return {4, 20000, 0.5 * n, 30000, 0, 2, 0};
    case keyed_kind::quagmire3:
        // Many short searches: each finds the key now and then, and a
        // longer one seldom more often.
        return {64, 4000, 1.0 * n, 10000, 0, 3, 0};
    case keyed_kind::quagmire4:
        return {4, 20000, 0.5 * n, 30000, 10, 2, 0};
    }
    // A kind not listed above gets one restart without moves.
    return {1, 0, 0.0, 0, 0, 1, 0};
}

}  // namespace coincidence::keyed
