// One way of counting the letters of a text per position modulo M: the
// interface that the portable path (portable_count.cpp) and the vector path
// (vector_count.cpp) both implement, and that the counter drives. Internal
// to the analysis.
#ifndef COINCIDENCE_CORE_COUNT_PATH_HPP
#define COINCIDENCE_CORE_COUNT_PATH_HPP

#include "core/totals.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence {

// The counts of a modulus M: counts[letter * (M + spare_rows) + row], one
// row per position 0..M-1 and `spare_rows` rows past them: row M + j stands
// for position j again, so that a path may add a run of positions that wraps
// around without splitting it.
constexpr std::size_t spare_rows = 64;
// The bytes past the end of a text that a path may read; they must be 0 (no
// letter).
constexpr std::size_t text_padding = 64;

struct count_path {
    const char* name;

    // Turns data[0, size) into characters (text_mode) and writes them to
    // text[len, ...) until `size` bytes are read or text holds `room`
    // characters; advances len and returns the bytes read. May write up to
    // text_padding bytes past `room`.
    std::size_t (*compact)(const unsigned char* data, std::size_t size, text_mode mode, unsigned char* text,
                           std::size_t room, std::size_t& len);

    // Adds one to the count of (position, letter) for every letter A..Z of
    // text[0, len), whose first character has position `first` (< modulus).
    // A count gains at most ceil(len / modulus). modulus >= 1.
    void (*count)(const unsigned char* text, std::size_t len, unsigned first, unsigned modulus,
                  std::uint16_t* counts);
};

// Byte by byte, on every processor.
const count_path& portable_path();

// The paths on vector instructions that this processor (and build) runs,
// fastest first; none on others.
std::vector<const count_path*> vector_paths();

}  // namespace coincidence

#endif
