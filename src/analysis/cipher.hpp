// The ciphers of the Vigenère family and their letter arithmetic. Pure.
#ifndef COINCIDENCE_ANALYSIS_CIPHER_HPP
#define COINCIDENCE_ANALYSIS_CIPHER_HPP

#include <optional>
#include <string>
#include <string_view>

namespace coincidence {

// Letters numbered A = 0 .. Z = 25, all arithmetic modulo 26, P the plain
// letter, K the key letter, C the cipher letter:
//   vigenere  C = P + K
//   beaufort  C = K - P
//   variant   C = P - K (variant Beaufort)
// All three encipher each column with one fixed substitution, so they have
// the same coincidences; only the key letters differ.
enum class cipher { vigenere, beaufort, variant };

// "vigenere", "beaufort", "variant"; and back (no value for another name).
const char* cipher_name(cipher how);
std::optional<cipher> cipher_named(std::string_view name);

// x modulo 26, in 0..25 for any x.
constexpr int mod26(int x) { return ((x % 26) + 26) % 26; }

int encipher_letter(cipher how, int plain, int key);
int decipher_letter(cipher how, int cipher_letter, int key);

// A crib (a plain word known to stand somewhere in the text) as the fronts
// take it: its letters folded to capitals; none when it holds anything but
// the letters a..z and A..Z.
std::optional<std::string> crib_word(std::string_view word);

}  // namespace coincidence

#endif
