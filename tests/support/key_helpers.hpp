// Plain helpers for the key tests: enciphering a text and counting its
// columns the straightforward way, apart from the tool's own counting.
#ifndef COINCIDENCE_TEST_KEY_HELPERS_HPP
#define COINCIDENCE_TEST_KEY_HELPERS_HPP

#include "analysis/key.hpp"

#include <cstdint>
#include <string>

namespace key_helpers {

inline bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The letters of a text, in capitals, everything else dropped.
inline std::string capitals(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (ascii_letter(c)) {
            out += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        }
    }
    return out;
}

// Enciphers the letters of `text` with `key` (capitals), letter by letter:
// only letters take a key position, case is kept, other bytes stand.
inline std::string encipher(const std::string& text, const std::string& key, coincidence::cipher how) {
    std::string out;
    std::size_t i = 0;
    for (const char c : text) {
        if (!ascii_letter(c)) {
            out += c;
            continue;
        }
        const char base = c >= 'a' ? 'a' : 'A';
        const int k = key[i++ % key.size()] - 'A';
        out += static_cast<char>(base + coincidence::encipher_letter(how, c - base, k));
    }
    return out;
}

// Enciphers the capitals A..Z of `text` by position, as a text read as it
// is: every other byte also takes a key position, and stands.
inline std::string encipher_by_position(const std::string& text, const std::string& key, coincidence::cipher how) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int k = key[i % key.size()] - 'A';
        out += c >= 'A' && c <= 'Z' ? static_cast<char>('A' + coincidence::encipher_letter(how, c - 'A', k)) : c;
    }
    return out;
}

// The column letter counts of periods 1..periods, only letters taking a
// position (case folded).
inline coincidence::period_counts count_columns(const std::string& text, int periods) {
    const std::string letters = capitals(text);
    coincidence::period_counts counts;
    for (int d = 1; d <= periods; ++d) {
        coincidence::column_counts columns(static_cast<std::size_t>(d), coincidence::letter_counts{});
        for (std::size_t i = 0; i < letters.size(); ++i) {
            ++columns[i % static_cast<std::size_t>(d)][static_cast<std::size_t>(letters[i] - 'A')];
        }
        counts.push_back(columns);
    }
    return counts;
}

// `count` letters of `text` (capitals), from its letter number `from` on.
inline std::string letters_from(const std::string& text, std::size_t from, std::size_t count) {
    return capitals(text).substr(from, count);
}

// Uniform random capitals from a fixed generator (a 64-bit LCG, the same on
// every platform).
inline std::string random_letters(std::size_t count, std::uint64_t seed) {
    std::string out;
    std::uint64_t x = seed;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        out += static_cast<char>('A' + (x >> 33) % 26);
    }
    return out;
}

}  // namespace key_helpers

#endif
