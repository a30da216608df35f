#include "vector_count.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define COINCIDENCE_AVX2 1
#include <immintrin.h>
#endif

namespace coincidence {
namespace vector_count {

#ifdef COINCIDENCE_AVX2

namespace {

constexpr bool is_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// For each set of kept bytes of an 8-byte group (bit i: byte i is kept), the
// shuffle that moves them to the front, and how many there are.
struct packing {
    alignas(16) unsigned char shuffle[256][8];
    unsigned char kept[256];
};

constexpr packing make_packing() {
    packing p{};
    for (int m = 0; m < 256; ++m) {
        int j = 0;
        for (int i = 0; i < 8; ++i) {
            if ((m >> i) & 1) {
                p.shuffle[m][j++] = static_cast<unsigned char>(i);
            }
        }
        p.kept[m] = static_cast<unsigned char>(j);
        for (; j < 8; ++j) {
            p.shuffle[m][j] = 0x80;
        }
    }
    return p;
}

constexpr packing packings = make_packing();

// Counts letters first..first+COUNT-1 for the `lanes` positions from `offset`
// on in every cycle, then adds them to the rows from `at` on. Few enough
// letters that their counters and patterns stay in registers.
template <int first, int count>
__attribute__((target("avx2"), always_inline)) inline void count_letters(const unsigned char* text,
                                                                         int n, int offset, unsigned at,
                                                                         __m256i used,
                                                                         std::uint16_t* counts) {
    __m256i sum[count];
    __m256i letter[count];
    for (int l = 0; l < count; ++l) {
        sum[l] = _mm256_setzero_si256();
        letter[l] = _mm256_set1_epi8(static_cast<char>('A' + first + l));
    }
    const unsigned char* p = text + offset;
    for (int c = 0; c < n; ++c, p += cycle) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        for (int l = 0; l < count; ++l) {
            // A match is -1 in its lane: subtracting it counts it.
            sum[l] = _mm256_sub_epi8(sum[l], _mm256_cmpeq_epi8(v, letter[l]));
        }
    }
    for (int l = 0; l < count; ++l) {
        const __m256i s = _mm256_and_si256(sum[l], used);
        std::uint16_t* to = counts + static_cast<std::size_t>(first + l) * row + at;
        const __m256i low = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(s));
        const __m256i high = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(s, 1));
        __m256i* t0 = reinterpret_cast<__m256i*>(to);
        __m256i* t1 = reinterpret_cast<__m256i*>(to + 16);
        _mm256_storeu_si256(t0, _mm256_add_epi16(_mm256_loadu_si256(t0), low));
        _mm256_storeu_si256(t1, _mm256_add_epi16(_mm256_loadu_si256(t1), high));
    }
}

}  // namespace

bool available() { return __builtin_cpu_supports("avx2"); }

__attribute__((target("avx2"))) std::size_t compact(const unsigned char* data, std::size_t size,
                                                     unsigned char* text, std::size_t& len) {
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i tab = _mm256_set1_epi8('\t');
    const __m256i span = _mm256_set1_epi8('\r' - '\t');
    std::size_t i = 0;
    std::size_t n = len;
    while (i + lanes <= size && n + lanes <= text_size) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        // Whitespace: ' ', or \t..\r (v - \t at most \r - \t, unsigned).
        const __m256i off = _mm256_sub_epi8(v, tab);
        const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(off, span), off);
        const __m256i blank = _mm256_or_si256(_mm256_cmpeq_epi8(v, space), low);
        const auto keep = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(blank));
        if (keep == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(text + n), v);
            n += lanes;
        } else {
            for (int g = 0; g < 4; ++g) {
                const unsigned m = (keep >> (8 * g)) & 0xFF;
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + i + 8 * g));
                const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packings.shuffle[m]));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(text + n), _mm_shuffle_epi8(bytes, order));
                n += packings.kept[m];
            }
        }
        i += lanes;
    }
    while (i < size && n < text_size) {
        const unsigned char b = data[i++];
        text[n] = b;
        n += is_space(b) ? 0 : 1;
    }
    len = n;
    return i;
}

__attribute__((target("avx2"))) void count(const unsigned char* text, int n, unsigned first,
                                            std::uint16_t* counts) {
    const __m256i all = _mm256_set1_epi8(-1);
    // The last block of a cycle holds 24 positions; its other 8 lanes belong
    // to the next cycle, which counts them itself.
    const __m256i last = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
    static_assert(cycle % lanes == 24, "the mask of the last block");
    for (int offset = 0; offset < cycle; offset += lanes) {
        const unsigned at = (first + static_cast<unsigned>(offset)) % cycle;
        const __m256i used = offset + lanes <= cycle ? all : last;
        count_letters<0, 7>(text, n, offset, at, used, counts);
        count_letters<7, 7>(text, n, offset, at, used, counts);
        count_letters<14, 6>(text, n, offset, at, used, counts);
        count_letters<20, 6>(text, n, offset, at, used, counts);
    }
}

#else

bool available() { return false; }

std::size_t compact(const unsigned char*, std::size_t, unsigned char*, std::size_t&) { return 0; }

void count(const unsigned char*, int, unsigned, std::uint16_t*) {}

#endif

}  // namespace vector_count
}  // namespace coincidence
