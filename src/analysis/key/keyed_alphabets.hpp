// The ciphers of keyed alphabets: their keys. (The search lands with its unit.)
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_ALPHABETS_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_ALPHABETS_HPP

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace coincidence {

using alphabet_order = std::array<std::uint8_t, 26>;

struct keyed_key {
    alphabet_order plain{};
    alphabet_order cipher{};
    std::vector<std::uint8_t> indicator;
};

// The letters of `keyword` (A..Z, any case; others ignored), each first time
// only, then the rest of the alphabet in order.
alphabet_order keyword_alphabet(std::string_view keyword);

}  // namespace coincidence

#endif
