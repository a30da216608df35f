// The vector path: AVX-512 (with VBMI2) where the processor has it, else
// AVX2; x86-64 builds with GCC or clang only. The counts of 32 or 64 positions
// in a row are kept in 8-bit lanes, one vector per letter, while the text is
// walked a modulus at a time, then widened and added to the 16-bit counts.
#include "core/count_path.hpp"
#include "core/packing.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define COINCIDENCE_VECTOR 1
#include <immintrin.h>
#endif

namespace coincidence {

#ifdef COINCIDENCE_VECTOR

namespace {

// An 8-bit lane holds this many matches.
constexpr std::size_t lane_max = 255;

// ---------------------------------------------------------------------------
// AVX2: 32 positions a vector.


// The scalar end of both compactions, from data[i] on.
std::size_t compact_rest(const unsigned char* data, std::size_t size, text_mode mode, unsigned char* text,
                         std::size_t room, std::size_t i, std::size_t& len) {
    return i + compact_bytes(data + i, size - i, mode, text, room, len);
}

__attribute__((target("avx2"))) std::size_t compact_avx2(const unsigned char* data, std::size_t size,
                                                          text_mode mode, unsigned char* text,
                                                          std::size_t room, std::size_t& len) {
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i tab = _mm256_set1_epi8('\t');
    const __m256i span = _mm256_set1_epi8('\r' - '\t');
    const __m256i fold = _mm256_set1_epi8(static_cast<char>(0xDF));
    const __m256i a = _mm256_set1_epi8('A');
    const __m256i last = _mm256_set1_epi8('Z' - 'A');
    alignas(32) unsigned char folded[32];
    std::size_t i = 0;
    std::size_t n = len;
    while (i + 32 <= size && n + 32 <= room) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const unsigned char* src = data + i;
        std::uint32_t keep;
        if (mode == text_mode::as_read) {
            // Whitespace: ' ', or \t..\r (v - \t at most \r - \t, unsigned).
            const __m256i off = _mm256_sub_epi8(v, tab);
            const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(off, span), off);
            const __m256i blank = _mm256_or_si256(_mm256_cmpeq_epi8(v, space), low);
            keep = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(blank));
        } else {
            if (_mm256_movemask_epi8(v) != 0) {
                break;  // a byte >= 0x80: the rest byte by byte, which stops there
            }
            v = _mm256_and_si256(v, fold);
            const __m256i off = _mm256_sub_epi8(v, a);
            keep = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(off, last), off)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(folded), v);
            src = folded;
        }
        if (keep == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(text + n), v);
            n += 32;
        } else {
            for (int g = 0; g < 4; ++g) {
                const unsigned m = (keep >> (8 * g)) & 0xFF;
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 8 * g));
                const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packings.shuffle[m]));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(text + n), _mm_shuffle_epi8(bytes, order));
                n += packings.kept[m];
            }
        }
        i += 32;
    }
    len = n;
    return compact_rest(data, size, mode, text, room, i, len);
}

// Counts letters first..first+COUNT-1 over `rows` rows `step` apart from p,
// and adds them to the counts from `to` on (lanes outside `used` not). Few
// enough letters that their counters and patterns stay in registers.
template <int first, int count>
__attribute__((target("avx2"), always_inline)) inline void letters_avx2(const unsigned char* p, std::size_t rows,
                                                                        std::size_t step, __m256i used,
                                                                        std::uint16_t* to, std::size_t stride) {
    __m256i letter[count];
    for (int l = 0; l < count; ++l) {
        letter[l] = _mm256_set1_epi8(static_cast<char>('A' + first + l));
    }
    while (rows > 0) {
        const std::size_t group = rows < lane_max ? rows : lane_max;
        rows -= group;
        __m256i sum[count];
        for (int l = 0; l < count; ++l) {
            sum[l] = _mm256_setzero_si256();
        }
        for (std::size_t c = 0; c < group; ++c, p += step) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            for (int l = 0; l < count; ++l) {
                // A match is -1 in its lane: subtracting it counts it.
                sum[l] = _mm256_sub_epi8(sum[l], _mm256_cmpeq_epi8(v, letter[l]));
            }
        }
        for (int l = 0; l < count; ++l) {
            const __m256i s = _mm256_and_si256(sum[l], used);
            std::uint16_t* row = to + static_cast<std::size_t>(first + l) * stride;
            __m256i* t0 = reinterpret_cast<__m256i*>(row);
            __m256i* t1 = reinterpret_cast<__m256i*>(row + 16);
            _mm256_storeu_si256(t0, _mm256_add_epi16(_mm256_loadu_si256(t0),
                                                     _mm256_cvtepu8_epi16(_mm256_castsi256_si128(s))));
            _mm256_storeu_si256(t1, _mm256_add_epi16(_mm256_loadu_si256(t1),
                                                     _mm256_cvtepu8_epi16(_mm256_extracti128_si256(s, 1))));
        }
    }
}

// Block by block of 32 positions: the characters at text offsets o + c * M
// + i (i < 32) all have position first + o + i, modulo M. Lanes past M
// belong to the next row's first block, which counts them.
__attribute__((target("avx2"))) void count_avx2(const unsigned char* text, std::size_t len, unsigned first,
                                                unsigned modulus, std::uint16_t* counts) {
    const std::size_t stride = modulus + spare_rows;
    const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                          20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    for (std::size_t o = 0; o < modulus && o < len; o += 32) {
        const lane_block b = block_at(o, len, first, modulus);
        const __m256i used = b.width >= 32 ? _mm256_set1_epi8(-1)
                                           : _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(b.width)), lane);
        std::uint16_t* to = counts + b.row;
        letters_avx2<0, 7>(text + o, b.rows, modulus, used, to, stride);
        letters_avx2<7, 7>(text + o, b.rows, modulus, used, to, stride);
        letters_avx2<14, 6>(text + o, b.rows, modulus, used, to, stride);
        letters_avx2<20, 6>(text + o, b.rows, modulus, used, to, stride);
    }
}

// ---------------------------------------------------------------------------
// AVX-512 (BW, VBMI2): 64 positions a vector.

#define COINCIDENCE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2")))

COINCIDENCE_AVX512 std::size_t compact_avx512(const unsigned char* data, std::size_t size, text_mode mode,
                                              unsigned char* text, std::size_t room, std::size_t& len) {
    const __m512i space = _mm512_set1_epi8(' ');
    const __m512i tab = _mm512_set1_epi8('\t');
    const __m512i span = _mm512_set1_epi8('\r' - '\t');
    const __m512i fold = _mm512_set1_epi8(static_cast<char>(0xDF));
    const __m512i a = _mm512_set1_epi8('A');
    const __m512i last = _mm512_set1_epi8('Z' - 'A');
    std::size_t i = 0;
    std::size_t n = len;
    while (i + 64 <= size && n + 64 <= room) {
        __m512i v = _mm512_loadu_si512(data + i);
        __mmask64 keep;
        if (mode == text_mode::as_read) {
            keep = ~(_mm512_cmpeq_epi8_mask(v, space) | _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, tab), span));
        } else {
            if (_mm512_movepi8_mask(v) != 0) {
                break;  // a byte >= 0x80: the rest byte by byte, which stops there
            }
            v = _mm512_and_si512(v, fold);
            keep = _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, a), last);
        }
        _mm512_storeu_si512(text + n, _mm512_maskz_compress_epi8(keep, v));
        n += static_cast<std::size_t>(__builtin_popcountll(keep));
        i += 64;
    }
    len = n;
    return compact_rest(data, size, mode, text, room, i, len);
}

// As letters_avx2, but counting the mismatches: a lane of v ^ letter is 0
// exactly on a match, and its minimum with 1 adds 1 for any other byte, on
// plain vector operations, which this processor runs faster than compares
// into masks. The matches are the rows less the mismatches.
template <int first, int count>
COINCIDENCE_AVX512 __attribute__((always_inline)) inline void letters_avx512(const unsigned char* p,
                                                                             std::size_t rows, std::size_t step,
                                                                             __mmask64 used, std::uint16_t* to,
                                                                             std::size_t stride) {
    const __m512i one = _mm512_set1_epi8(1);
    __m512i letter[count];
    for (int l = 0; l < count; ++l) {
        letter[l] = _mm512_set1_epi8(static_cast<char>('A' + first + l));
    }
    while (rows > 0) {
        const std::size_t group = rows < lane_max ? rows : lane_max;
        rows -= group;
        __m512i miss[count];
        for (int l = 0; l < count; ++l) {
            miss[l] = _mm512_setzero_si512();
        }
        for (std::size_t c = 0; c < group; ++c, p += step) {
            const __m512i v = _mm512_loadu_si512(p);
            for (int l = 0; l < count; ++l) {
                miss[l] = _mm512_add_epi8(miss[l], _mm512_min_epu8(_mm512_xor_si512(v, letter[l]), one));
            }
        }
        const __m512i all = _mm512_set1_epi8(static_cast<char>(group));
        for (int l = 0; l < count; ++l) {
            const __m512i s = _mm512_maskz_sub_epi8(used, all, miss[l]);
            std::uint16_t* row = to + static_cast<std::size_t>(first + l) * stride;
            const __m512i low = _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xFF, s, 0));
            const __m512i high = _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xFF, s, 1));
            _mm512_storeu_si512(row, _mm512_add_epi16(_mm512_loadu_si512(row), low));
            _mm512_storeu_si512(row + 32, _mm512_add_epi16(_mm512_loadu_si512(row + 32), high));
        }
    }
}

COINCIDENCE_AVX512 void count_avx512(const unsigned char* text, std::size_t len, unsigned first,
                                     unsigned modulus, std::uint16_t* counts) {
    const std::size_t stride = modulus + spare_rows;
    for (std::size_t o = 0; o < modulus && o < len; o += 64) {
        const lane_block b = block_at(o, len, first, modulus);
        const __mmask64 used = b.width >= 64 ? ~__mmask64{0} : (__mmask64{1} << b.width) - 1;
        std::uint16_t* to = counts + b.row;
        letters_avx512<0, 9>(text + o, b.rows, modulus, used, to, stride);
        letters_avx512<9, 9>(text + o, b.rows, modulus, used, to, stride);
        letters_avx512<18, 8>(text + o, b.rows, modulus, used, to, stride);
    }
}

const count_path avx2 = {"avx2", compact_avx2, count_avx2};
const count_path avx512 = {"avx512", compact_avx512, count_avx512};

}  // namespace

std::vector<const count_path*> vector_paths() {
    std::vector<const count_path*> paths;
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) {
        paths.push_back(&avx512);
    }
    if (__builtin_cpu_supports("avx2")) {
        paths.push_back(&avx2);
    }
    return paths;
}

#elif !defined(__wasm_simd128__)

// (WebAssembly SIMD builds take theirs from wasm_simd_count.cpp.)
std::vector<const count_path*> vector_paths() { return {}; }

#endif

}  // namespace coincidence
