// The vector path of WebAssembly builds with SIMD (simd128): the counts of 16
// positions in a row are kept in 8-bit lanes, one vector per letter, while
// the text is walked a modulus at a time, then widened and added to the
// 16-bit counts. The same walk as the AVX2 path (vector_count.cpp) on
// vectors half as wide.
#include "core/count_path.hpp"
#include "core/packing.hpp"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

namespace coincidence {

namespace {

// An 8-bit lane holds this many matches.
constexpr std::size_t lane_max = 255;


std::size_t compact_simd(const unsigned char* data, std::size_t size, text_mode mode, unsigned char* text,
                         std::size_t room, std::size_t& len) {
    const v128_t space = wasm_i8x16_splat(' ');
    const v128_t tab = wasm_i8x16_splat('\t');
    const v128_t span = wasm_i8x16_splat('\r' - '\t');
    const v128_t fold = wasm_i8x16_splat(static_cast<char>(0xDF));
    const v128_t a = wasm_i8x16_splat('A');
    const v128_t last = wasm_i8x16_splat('Z' - 'A');
    std::size_t i = 0;
    std::size_t n = len;
    while (i + 16 <= size && n + 16 <= room) {
        v128_t v = wasm_v128_load(data + i);
        std::uint32_t keep;
        if (mode == text_mode::as_read) {
            // Whitespace: ' ', or \t..\r (v - \t at most \r - \t, unsigned).
            const v128_t blank = wasm_v128_or(wasm_i8x16_eq(v, space), wasm_u8x16_le(wasm_i8x16_sub(v, tab), span));
            keep = ~wasm_i8x16_bitmask(blank) & 0xFFFFu;
        } else {
            if (wasm_i8x16_bitmask(v) != 0) {
                break;  // a byte >= 0x80: the rest byte by byte, which stops there
            }
            v = wasm_v128_and(v, fold);
            keep = wasm_i8x16_bitmask(wasm_u8x16_le(wasm_i8x16_sub(v, a), last));
        }
        if (keep == 0xFFFFu) {
            wasm_v128_store(text + n, v);
            n += 16;
        } else {
            for (int g = 0; g < 2; ++g) {
                const unsigned m = (keep >> (8 * g)) & 0xFF;
                const v128_t bytes = g == 0 ? v : wasm_i64x2_shuffle(v, v, 1, 1);
                const v128_t order = wasm_v128_load64_zero(packings.shuffle[m]);
                wasm_v128_store64_lane(text + n, wasm_i8x16_swizzle(bytes, order), 0);
                n += packings.kept[m];
            }
        }
        i += 16;
    }
    // The rest byte by byte.
    len = n;
    return i + compact_bytes(data + i, size - i, mode, text, room, len);
}

// Counts letters first..first+COUNT-1 over `rows` rows `step` apart from p,
// and adds them to the counts from `to` on (lanes outside `used` not). Few
// enough letters that their counters and patterns stay in registers.
template <int first, int count>
__attribute__((always_inline)) inline void letters_simd(const unsigned char* p, std::size_t rows, std::size_t step,
                                                        v128_t used, std::uint16_t* to, std::size_t stride) {
    v128_t letter[count];
    for (int l = 0; l < count; ++l) {
        letter[l] = wasm_i8x16_splat(static_cast<char>('A' + first + l));
    }
    while (rows > 0) {
        const std::size_t group = rows < lane_max ? rows : lane_max;
        rows -= group;
        v128_t sum[count];
        for (int l = 0; l < count; ++l) {
            sum[l] = wasm_i8x16_splat(0);
        }
        for (std::size_t c = 0; c < group; ++c, p += step) {
            const v128_t v = wasm_v128_load(p);
            for (int l = 0; l < count; ++l) {
                // A match is -1 in its lane: subtracting it counts it.
                sum[l] = wasm_i8x16_sub(sum[l], wasm_i8x16_eq(v, letter[l]));
            }
        }
        for (int l = 0; l < count; ++l) {
            const v128_t s = wasm_v128_and(sum[l], used);
            std::uint16_t* row = to + static_cast<std::size_t>(first + l) * stride;
            wasm_v128_store(row, wasm_i16x8_add(wasm_v128_load(row), wasm_u16x8_extend_low_u8x16(s)));
            wasm_v128_store(row + 8, wasm_i16x8_add(wasm_v128_load(row + 8), wasm_u16x8_extend_high_u8x16(s)));
        }
    }
}

// Block by block of 16 positions: the characters at text offsets o + c * M
// + i (i < 16) all have position first + o + i, modulo M. Lanes past M
// belong to the next row's first block, which counts them.
void count_simd(const unsigned char* text, std::size_t len, unsigned first, unsigned modulus,
                std::uint16_t* counts) {
    const std::size_t stride = modulus + spare_rows;
    const v128_t lane = wasm_i8x16_make(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (std::size_t o = 0; o < modulus && o < len; o += 16) {
        const lane_block b = block_at(o, len, first, modulus);
        const v128_t used = b.width >= 16 ? wasm_i8x16_splat(-1)
                                          : wasm_i8x16_gt(wasm_i8x16_splat(static_cast<char>(b.width)), lane);
        std::uint16_t* to = counts + b.row;
        letters_simd<0, 7>(text + o, b.rows, modulus, used, to, stride);
        letters_simd<7, 7>(text + o, b.rows, modulus, used, to, stride);
        letters_simd<14, 6>(text + o, b.rows, modulus, used, to, stride);
        letters_simd<20, 6>(text + o, b.rows, modulus, used, to, stride);
    }
}

const count_path simd128 = {"simd128", compact_simd, count_simd};

}  // namespace

std::vector<const count_path*> vector_paths() { return {&simd128}; }

}  // namespace coincidence

#endif
