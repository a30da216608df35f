// One way of counting the letters of a text per position modulo M: the
// interface that the portable path (portable_count.cpp) and the vector paths
// (vector_count.cpp; wasm_simd_count.cpp in a WebAssembly build) implement,
// and that the counter (counter.cpp) drives. Internal to the core.
//
// The contract between the counter and the paths, which both rely on:
//
// - 16-bit counts, folded in time. One call of count() adds at most
//   ceil(len / M) to any one count. The counter keeps, per modulus, the most
//   any of its counts has gained since they were last folded (added into the
//   64-bit period columns and set to 0), and folds before a call that could
//   take a count past 65535. A call counts one buffer, at most
//   counter::buffer_size = 2^18 characters, and M >= modulus_min = 128, so
//   one call adds at most 2^18 / 128 = 2048: a freshly folded count never
//   overflows within a call.
// - Spare rows. A modulus's counts have M + spare_rows rows per letter. A
//   path may add a run of positions that starts at row r < M and would wrap
//   past M without splitting it: row M + j stands for position j. Folding
//   adds every row, the spare ones too, into column (row mod d) of each
//   period d taken from M; d divides M, so row M + j lands in column j mod d
//   as position j would.
// - Zeroed padding. compact() may write up to text_padding bytes past its
//   `room`, and count() may read up to text_padding bytes past `len`: the
//   counter's buffer holds text_padding bytes more than it fills, and the
//   counter sets the text_padding bytes past `len` to 0 (no letter) before
//   each count().
// - At most 80 counts a lane. Folding sums a row of M + spare_rows <=
//   modulus_max + spare_rows = 5104 counts into 32-bit lanes over blocks of
//   at least 64 lanes (a multiple of d), so a lane sums at most
//   ceil(5104 / 64) = 80 counts of at most 65535: under 2^23, far from
//   overflowing 32 bits.
#ifndef COINCIDENCE_CORE_COUNT_PATH_HPP
#define COINCIDENCE_CORE_COUNT_PATH_HPP

#include "core/text.hpp"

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

// The plain compaction, byte by byte, as count_path::compact: the portable
// path's, the end of the vector paths' (past their last whole vector), and
// the ASCII runs of the characters kept for the key search.
inline std::size_t compact_bytes(const unsigned char* data, std::size_t size, text_mode mode, unsigned char* text,
                                 std::size_t room, std::size_t& len) {
    std::size_t i = 0;
    std::size_t n = len;
    if (mode == text_mode::as_read) {
        for (; i < size && n < room; ++i) {
            text[n] = data[i];
            n += is_space(data[i]) ? 0 : 1;
        }
    } else {
        for (; i < size && n < room && data[i] < 0x80; ++i) {
            const auto upper = fold_case(data[i]);
            text[n] = upper;
            n += is_letter(upper) ? 1 : 0;
        }
    }
    len = n;
    return i;
}

// The vector paths walk a text block by block of lanes down its rows of M
// positions. The block at offset o (< M) of a text of len characters whose
// first has position `first`: the rows it spans (characters o, o + M,
// o + 2M, ... before len), the count row of its first lane, and how many of
// its lanes stand before the end of the row (the lanes past it belong to
// the next row's first block, which counts them).
struct lane_block {
    std::size_t rows;
    std::size_t row;
    std::size_t width;
};

constexpr lane_block block_at(std::size_t o, std::size_t len, unsigned first, unsigned modulus) {
    const std::size_t at = first + o;
    return {(len - o + modulus - 1) / modulus, at >= modulus ? at - modulus : at, modulus - o};
}

struct count_path {
    const char* name;

    // Turns data[0, size) into characters (text_mode) and writes them to
    // text[len, ...) until `size` bytes are read or text holds `room`
    // characters; advances len and returns the bytes read. May write up to
    // text_padding bytes past `room`. In text_mode::letters it reads ASCII
    // only: it stops before a byte >= 0x80, from which the counter reads the
    // UTF-8 letters itself (letters.hpp).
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
