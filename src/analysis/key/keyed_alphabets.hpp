// The ciphers of keyed (mixed) alphabets: simple substitution and the four
// Quagmires, periodic ciphers whose alphabets are slid against each other by
// an indicator letter a column. Their keys, enciphering and deciphering, the
// keyword of a keyword-mixed alphabet (keyed_alphabets.cpp), and the search
// for the key from the ciphertext alone on the quadgram model
// (keyed_solve.cpp and the units it draws on). Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_ALPHABETS_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_ALPHABETS_HPP

#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coincidence {

// Letters are numbered A = 0 .. Z = 25. An alphabet is a permutation of 0..25
// written in order (the sequence as it is written out, e.g.
// KRYPTOSABCDEFGHIJLMNQUVWXZ).
using alphabet_order = std::array<std::uint8_t, 26>;

enum class keyed_kind { substitution, quagmire1, quagmire2, quagmire3, quagmire4 };
//   quagmire1: keyed plain alphabet, straight cipher alphabet
//   quagmire2: straight plain alphabet, keyed cipher alphabet
//   quagmire3: the same keyed alphabet for both
//   quagmire4: two different keyed alphabets
//   substitution: one mixed alphabet, period 1

// A key of a keyed-alphabet cipher. Column j (letter i of the text's letters
// is in column i % period) with indicator letter k_j: the cipher alphabet is
// slid so that k_j stands under the plain alphabet's first letter, so the
// plain letter at place t of `plain` enciphers to
// cipher[(place of k_j in cipher + t) mod 26]. Deciphering c:
// p = plain[(place(c) - place(k_j)) mod 26].
// Substitution: period 1, `plain` is the straight alphabet ABC..Z, `cipher`
// the cipher alphabet (cipher[p] is the cipher letter of plain letter p), and
// the indicator the letter under plain A, cipher[0], so that the rule above
// holds for it too.
struct keyed_key {
    alphabet_order plain{};
    alphabet_order cipher{};
    std::vector<std::uint8_t> indicator;  // one letter a column
};

// The straight alphabet A..Z.
alphabet_order straight_alphabet();

// The letters of `keyword` (A..Z, any case; others ignored), each first time
// only, then the rest of the alphabet in order.
alphabet_order keyword_alphabet(std::string_view keyword);

// The longest keyword keyword_of reports: a keyword-mixed alphabet ends in at
// least 26 - longest_keyword letters in alphabetical order. Every alphabet
// ends in some run in order, so without such a bound every one would count.
constexpr std::size_t longest_keyword = 15;

// The keyword of a keyword-mixed alphabet: the shortest leading part after
// which the rest is the other letters in alphabetical order
// (KRYPTOSABCDEFGHIJLMNQUVWXZ -> "KRYPTOS"; the straight alphabet -> "").
// None when the alphabet is not keyword-mixed (that part longer than
// longest_keyword).
std::optional<std::string> keyword_of(const alphabet_order& order);

// The shortest keyword whose keyword alphabet agrees with `order` at the
// plain letters of `plain_letters` (a bit a letter: those a text holds; the
// others' cipher letters are free, as a text that lacks them cannot tell),
// none when no keyword of up to longest_keyword letters does. At most
// keyword_of's when that has a value.
std::optional<std::size_t> shortest_keyword_agreeing(const alphabet_order& order, std::uint32_t plain_letters);

// A keyword-mixed alphabet is far likelier in advance than any one mixed
// alphabet of the 26! (ln 26! is 61; the keywords of up to eight letters
// number about e^25): a substitution's decipherment by one is taken over the
// best found when it reads at most this many natural-log units less likely.
// On a short text two rare letters can trade places at little cost; the
// keyword alphabet puts them back.
constexpr double keyword_alphabet_advantage = 10.0;

// Deciphers `letters` (0..25 each) under `key` (period = key.indicator.size()).
std::vector<std::uint8_t> decipher_keyed(const std::vector<std::uint8_t>& letters, const keyed_key& key);
// ... and enciphers (for tests and benches).
std::vector<std::uint8_t> encipher_keyed(const std::vector<std::uint8_t>& plain, const keyed_key& key);

// What is known in advance: keywords of the alphabets (from the user), empty
// when unknown. For quagmire1 the plain keyword, quagmire2 the cipher
// keyword, quagmire3 one keyword for both (either field), quagmire4 both;
// substitution: the cipher alphabet's keyword.
struct keyed_hint {
    std::string plain_keyword;
    std::string cipher_keyword;
};

// The hint as each alphabet takes it: Quagmire III's one keyword (given in
// either field) for both.
keyed_hint keywords_given(keyed_kind kind, const keyed_hint& hint);

// The alphabets of `kind` when the hint gives every one the kind keys (the
// indicator left empty), none when one is left to find. A substitution's
// alphabet given is its whole key.
std::optional<keyed_key> known_alphabets(keyed_kind kind, const keyed_hint& hint);

struct keyed_solution {
    keyed_key key;
    std::int64_t cost = 0;  // the quadgram cost sum of the deciphered letters (model costs, lower is likelier)
    // the keywords recovered where an alphabet (rotated as the cipher allows)
    // is keyword-mixed, else empty
    std::string plain_keyword, cipher_keyword;
};

// The key of a keyed-alphabet cipher of `period` columns (1 for
// substitution) searched from the ciphertext letters alone (or with the
// hint), on the model's quadgram fitness. Deterministic for a given seed.
// Reads at most the first most_searched_letters letters (the search keeps
// its counts in sixteen bits).
constexpr std::size_t most_searched_letters = 30000;
keyed_solution solve_keyed(const std::vector<std::uint8_t>& letters, keyed_kind kind, int period,
                           const ngram_model& model, const keyed_hint& hint = {}, std::uint64_t seed = 1);

}  // namespace coincidence

#endif
