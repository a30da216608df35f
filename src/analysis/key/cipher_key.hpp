// A key of any of the ciphers, and the deciphering of a text's letters under
// it, one letter after another in the text's order. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_CIPHER_KEY_HPP
#define COINCIDENCE_ANALYSIS_KEY_CIPHER_KEY_HPP

#include "analysis/cipher.hpp"
#include "analysis/key/keyed_alphabets.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

constexpr std::uint8_t no_value = 0xFF;

struct cipher_key {
    cipher how = cipher::vigenere;
    // key_kind::shifts: a value a column (no_value for a column that has
    // none: its letters stand as they are); autokey: the primer's letters.
    std::vector<std::uint8_t> values;
    // key_kind::keyed: the alphabets and the indicator (a letter a column).
    keyed_key alphabets;

    // The key's period: its columns (autokey: the primer's length).
    int period() const;
    // As shown: a character a column (key_char), the indicator's letters for
    // keyed alphabets, the cipher alphabet for substitution.
    std::string shown() const;
};

// The key of a cipher of key_kind::shifts or autokey from its characters as
// shown (digits for Gronsfeld; '?' for a column with no value); none when a
// character is not the cipher's.
std::optional<cipher_key> key_from_chars(cipher how, std::string_view shown);

// Deciphers a text's letters in order. Each letter comes with its key
// position (its column is position mod period); autokey's key and keyed
// alphabets' indicator run on the letters only, each letter autokey
// deciphers becoming the key of the letter the primer's length after it.
class decipherer {
public:
    explicit decipherer(const cipher_key& key);
    // The plain letter (0..25) of cipher letter `letter` (0..25) at `position`.
    int next(int letter, std::uint64_t position);

private:
    cipher_key key_;
    std::vector<std::uint8_t> place_;   // keyed: each letter's place in the cipher alphabet
    std::vector<std::uint8_t> stream_;  // autokey: the key of the letters to come
    std::size_t letters_ = 0;
};

}  // namespace coincidence

#endif
