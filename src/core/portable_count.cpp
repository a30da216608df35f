/*
 * Counts letters per position modulo a modulus, byte by byte, without vector instructions.
 */
#include "core/count_path.hpp"

namespace coincidence {

namespace {

void count(const unsigned char* text, std::size_t len, unsigned first, unsigned modulus,
           std::uint16_t* counts) {
    const std::size_t stride = modulus + spare_rows;
    std::size_t row = first;
    for (std::size_t i = 0; i < len; ++i) {
        // A byte below 'A' wraps to a huge unsigned value, so one comparison rejects both sides of
        // A..Z.
        const unsigned k = static_cast<unsigned>(text[i]) - 'A';
        if (k < alphabet) {
            ++counts[k * stride + row];
        }
        row = row + 1 == modulus ? 0 : row + 1;
    }
}

const count_path portable = {"portable", compact_bytes, count};

}  // namespace

const count_path& portable_path() { return portable; }

}  // namespace coincidence
