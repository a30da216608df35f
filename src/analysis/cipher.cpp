/*
 * Holds the table of cipher families and the arithmetic that takes one letter through a cipher
 * under one key value. Letters are numbers from 0 for A, and key_char and key_value convert
 * between key values and the characters that show them. Enciphering and deciphering choose their
 * formula by cipher, and ciphers without a case of their own use the plain Vigenere shift.
 */
#include "analysis/cipher.hpp"
#include "core/text.hpp"

namespace coincidence {

namespace {

// family_of indexes this by the enum's value, so the rows must keep the enum's order.
constexpr std::array<cipher_family, cipher_count> families{{
    {cipher::vigenere, "vigenere", key_kind::shifts, 26},
    {cipher::beaufort, "beaufort", key_kind::shifts, 26},
    {cipher::variant, "variant", key_kind::shifts, 26},
    {cipher::gronsfeld, "gronsfeld", key_kind::shifts, 10},
    {cipher::porta, "porta", key_kind::shifts, 13},
    {cipher::autokey, "autokey", key_kind::autokey, 26},
    {cipher::quagmire1, "quagmire1", key_kind::keyed, 26},
    {cipher::quagmire2, "quagmire2", key_kind::keyed, 26},
    {cipher::quagmire3, "quagmire3", key_kind::keyed, 26},
    {cipher::quagmire4, "quagmire4", key_kind::keyed, 26},
    {cipher::substitution, "substitution", key_kind::keyed, 26},
}};

// Porta: under pair k a letter of the first half A..M goes to the second
// half, shifted on by k; a letter of the second half comes back. Each of the
// 13 alphabets is its own inverse.
int porta_letter(int letter, int pair) {
    // Letter 0 under pair 3 gives 16, and 16 gives 13 % 13 = 0 again. The added 13 keeps the
    // dividend from going negative, as for letter 13, which gives 10.
    return letter < 13 ? 13 + (letter + pair) % 13 : (letter - 13 + 13 - pair % 13) % 13;
}

}  // namespace

const std::array<cipher_family, cipher_count>& cipher_families() { return families; }

const cipher_family& family_of(cipher how) { return families[static_cast<std::size_t>(how)]; }

const char* cipher_name(cipher how) { return family_of(how).name; }

std::optional<cipher> cipher_named(std::string_view name) {
    for (const cipher_family& f : families) {
        if (name == f.name) {
            return f.id;
        }
    }
    return std::nullopt;
}

char key_char(cipher how, int value) {
    switch (how) {
    case cipher::gronsfeld:
        return static_cast<char>('0' + value);
    case cipher::porta:
        // A pair is shown by its first letter: value 3 shows as G, while key_value reads both G
        // and H as 3.
        return static_cast<char>('A' + 2 * value);
    default:
        return static_cast<char>('A' + value);
    }
}

std::optional<int> key_value(cipher how, char shown) {
    if (how == cipher::gronsfeld) {
        return shown >= '0' && shown <= '9' ? std::optional<int>(shown - '0') : std::nullopt;
    }
    const int letter = letter_of(fold_case(static_cast<unsigned char>(shown)));
    if (letter < 0) {
        return std::nullopt;
    }
    return how == cipher::porta ? letter / 2 : letter;
}

int encipher_letter(cipher how, int plain, int value) {
    switch (how) {
    case cipher::beaufort:
        // Beaufort undoes itself: plain 5 under value 3 gives 24, and 24 gives 5.
        return mod26(value - plain);
    case cipher::variant:
        return mod26(plain - value);
    case cipher::porta:
        return porta_letter(mod26(plain), value);
    default:
        return mod26(plain + value);
    }
}

int decipher_letter(cipher how, int cipher_letter, int value) {
    switch (how) {
    case cipher::beaufort:
        return mod26(value - cipher_letter);
    case cipher::variant:
        return mod26(cipher_letter + value);
    case cipher::porta:
        return porta_letter(mod26(cipher_letter), value);
    default:
        return mod26(cipher_letter - value);
    }
}

// One character that is no letter rejects the whole word; an empty word gives an empty string, not
// nullopt.
std::optional<std::string> crib_word(std::string_view word) {
    std::string letters;
    for (const char c : word) {
        const unsigned char b = fold_case(static_cast<unsigned char>(c));
        if (!is_letter(b)) {
            return std::nullopt;
        }
        letters += static_cast<char>(b);
    }
    return letters;
}

}  // namespace coincidence
