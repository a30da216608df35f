// Helpers for the key search tests: enciphering by hand, apart from the
// search's own arithmetic.
#ifndef COINCIDENCE_TEST_SEARCH_HELPERS_HPP
#define COINCIDENCE_TEST_SEARCH_HELPERS_HPP

#include "analysis/key_search.hpp"

#include <cstdint>
#include <string>

namespace search_helpers {

// The letters of a text in capitals, everything else dropped.
inline std::string capitals(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            out += c;
        } else if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Enciphers capitals A..Z by position (position i under key[i % size]);
// any other byte stands and takes its position.
inline std::string encipher(const std::string& text, const std::string& key, coincidence::cipher how) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < 'A' || c > 'Z') {
            out += c;
            continue;
        }
        const int p = c - 'A';
        const int k = key[i % key.size()] - 'A';
        int x = how == coincidence::cipher::vigenere ? p + k
                : how == coincidence::cipher::beaufort ? k - p
                                                           : p - k;
        out += static_cast<char>('A' + ((x % 26) + 26) % 26);
    }
    return out;
}

// Letters from a small fixed generator.
inline std::string random_letters(std::size_t n, std::uint32_t seed) {
    std::string out;
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        out += static_cast<char>('A' + (x >> 16) % 26);
    }
    return out;
}

}  // namespace search_helpers

#endif
