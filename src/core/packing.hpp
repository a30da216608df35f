// The table that the vector compactions (AVX2, WebAssembly SIMD) share: for
// each set of kept bytes of an 8-byte group (bit i: byte i is kept), the
// shuffle that moves them to the front (0x80 past them: a zero byte) and how
// many there are. Internal to the counting paths.
#ifndef COINCIDENCE_CORE_PACKING_HPP
#define COINCIDENCE_CORE_PACKING_HPP

namespace coincidence {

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

inline constexpr packing packings = make_packing();

}  // namespace coincidence

#endif
