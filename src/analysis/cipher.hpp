// The ciphers the period test serves, listed once: their names, the kind of
// key each has, and the letter arithmetic of those whose columns each take
// one of a few fixed alphabets. Pure.
#ifndef COINCIDENCE_ANALYSIS_CIPHER_HPP
#define COINCIDENCE_ANALYSIS_CIPHER_HPP

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace coincidence {

// Letters numbered A = 0 .. Z = 25, all arithmetic modulo 26, P the plain
// letter, K the key's value for the letter's column, C the cipher letter:
//   vigenere     C = P + K
//   beaufort     C = K - P
//   variant      C = P - K (variant Beaufort)
//   gronsfeld    C = P + K, K a digit 0..9
//   porta        the ACA's 13 reciprocal alphabets, K the pair AB = 0, CD = 1, ...
//   autokey      C = P + K, the key a primer and then the plaintext itself
//   quagmire1..4 keyed alphabets slid by a periodic indicator key
//   substitution one mixed alphabet
enum class cipher {
    vigenere, beaufort, variant, gronsfeld, porta, autokey,
    quagmire1, quagmire2, quagmire3, quagmire4, substitution
};

// How a cipher's key is sought.
enum class key_kind {
    shifts,   // one of `keys` fixed alphabets a column
    autokey,  // a primer, then the plaintext as its own key
    keyed,    // mixed alphabets and an indicator key
};

struct cipher_family {
    cipher id;
    const char* name;
    key_kind kind;
    int keys;  // the values a column's key takes (26 letters, 10 digits, 13 pairs)
};

constexpr int cipher_count = 11;

// Every cipher, in the order they are listed to the user.
const std::array<cipher_family, cipher_count>& cipher_families();
const cipher_family& family_of(cipher how);

// "vigenere", "beaufort", ...; and back (no value for another name).
const char* cipher_name(cipher how);
std::optional<cipher> cipher_named(std::string_view name);

// x modulo 26, in 0..25 for any x.
constexpr int mod26(int x) { return ((x % 26) + 26) % 26; }

// For the ciphers of key_kind::shifts and autokey: a key value (0..keys-1)
// as shown (a capital; a digit for Gronsfeld; the pair's first letter for
// Porta), and back from a letter or digit as the user writes it (none when
// the cipher takes no such character).
char key_char(cipher how, int value);
std::optional<int> key_value(cipher how, char shown);

// One letter under one key value (autokey: the key stream's letter).
int encipher_letter(cipher how, int plain, int value);
int decipher_letter(cipher how, int cipher_letter, int value);

// A crib (a plain word known to stand somewhere in the text) as the fronts
// take it: its letters folded to capitals; none when it holds anything but
// the letters a..z and A..Z.
std::optional<std::string> crib_word(std::string_view word);

}  // namespace coincidence

#endif
