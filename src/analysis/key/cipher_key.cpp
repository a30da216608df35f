/*
 * Turns a key into text and back, and deciphers letters one at a time with it. A decipherer
 * carries state: for autokey and keyed ciphers it counts the letters it has been given, so one
 * object must be fed the letters of one text, in order and once each. Fixed shifts depend only on
 * the position passed in.
 */
#include "analysis/key/cipher_key.hpp"

namespace coincidence {

int cipher_key::period() const {
    return family_of(how).kind == key_kind::keyed ? static_cast<int>(alphabets.indicator.size())
                                                   : static_cast<int>(values.size());
}

std::string cipher_key::shown() const {
    std::string out;
    // Tested before the general keyed case, because here the cipher alphabet itself is shown
    // instead of the indicator.
    if (how == cipher::substitution) {
        for (const std::uint8_t k : alphabets.cipher) {
            out += static_cast<char>('A' + k);
        }
        return out;
    }
    if (family_of(how).kind == key_kind::keyed) {
        for (const std::uint8_t k : alphabets.indicator) {
            out += static_cast<char>('A' + k);
        }
        return out;
    }
    for (const std::uint8_t v : values) {
        out += v == no_value ? '?' : key_char(how, v);
    }
    return out;
}

std::optional<cipher_key> key_from_chars(cipher how, std::string_view shown) {
    // A keyed cipher needs whole alphabets, which a row of key characters does not supply.
    if (family_of(how).kind == key_kind::keyed || shown.empty()) {
        return std::nullopt;
    }
    cipher_key key;
    key.how = how;
    for (const char c : shown) {
        // '?' is kept as no_value, the reverse of what shown() writes, so a partly known key
        // survives the round trip.
        const std::optional<int> v = c == '?' ? std::optional<int>(no_value) : key_value(how, c);
        if (!v) {
            return std::nullopt;
        }
        key.values.push_back(static_cast<std::uint8_t>(*v));
    }
    return key;
}

decipherer::decipherer(const cipher_key& key) : key_(key) {
    if (family_of(key.how).kind == key_kind::keyed) {
        // Inverts the cipher alphabet, giving each letter's place, so that next() needs no search.
        place_.assign(26, 0);
        for (std::size_t t = 0; t < 26; ++t) {
            place_[key.alphabets.cipher[t]] = static_cast<std::uint8_t>(t);
        }
    }
    stream_ = key.values;
}

int decipherer::next(int letter, std::uint64_t position) {
    const int d = key_.period();
    if (d == 0) {
        return letter;
    }
    const auto column = static_cast<std::size_t>(position % static_cast<std::uint64_t>(d));
    switch (family_of(key_.how).kind) {
    case key_kind::shifts:
        return key_.values[column] == no_value ? letter : decipher_letter(key_.how, letter, key_.values[column]);
    case key_kind::autokey: {
        // The stream is a ring as long as the primer: each slot is used, then overwritten with the
        // plain letter that serves one primer length later. With primer values 1, 2 and cipher
        // letters 5, 7, 9 the plain letters are 4, 5 and 9 - 4 = 5.
        std::uint8_t& k = stream_[letters_++ % stream_.size()];
        const int plain = decipher_letter(key_.how, letter, k);
        k = static_cast<std::uint8_t>(plain);
        return plain;
    }
    case key_kind::keyed:
        break;
    }
    // Keyed alphabets are set on the letters alone.
    const std::size_t at = letters_++ % static_cast<std::size_t>(d);
    // The distance from the indicator letter to the cipher letter is the place in the plain
    // alphabet. It may be negative: places 1 and 3 give -2, which mod26 turns into 24.
    const int from = place_[static_cast<std::size_t>(letter)] - place_[key_.alphabets.indicator[at]];
    return key_.alphabets.plain[static_cast<std::size_t>(mod26(from))];
}

}  // namespace coincidence
