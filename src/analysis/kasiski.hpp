// Kasiski's examination: sequences of three or more letters that stand
// twice in the ciphertext, most often the same plain letters under the same
// key letters, so that their distance is a multiple of the key length. Pure
// computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_KASISKI_HPP
#define COINCIDENCE_ANALYSIS_KASISKI_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

// The letters of the text examined at most (its beginning).
constexpr std::size_t kasiski_letters = std::size_t{1} << 20;
// The repeats listed at most (the longest, then the first).
constexpr std::size_t kasiski_listed = 10;

struct repeated_sequence {
    std::string letters;       // A..Z, three or more
    std::uint64_t first = 0;   // the position of its first letter, first time
    std::uint64_t distance = 0;  // from there to where it stands again
};

struct kasiski_findings {
    // The longest repeats, at most kasiski_listed.
    std::vector<repeated_sequence> longest;
    // Every repeat counted: each sequence seen again at the distance from
    // its last time (a longer sequence once, not as its every triple).
    std::uint64_t repeats = 0;
    // [d - 1]: how many of those distances period d divides, d = 1..periods.
    std::vector<std::uint64_t> divides;
    // The characters examined, and whether the text went on past them
    // (past kasiski_letters letters, or past the characters given when the
    // caller says the text goes on).
    std::uint64_t examined = 0;
    bool cut = false;
};

// The text as counted: each byte one character taking one position, A..Z
// its letters; a sequence is letters at consecutive positions.
kasiski_findings kasiski(std::string_view text, int periods);

}  // namespace coincidence

#endif
