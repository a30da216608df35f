// Operations on alphabets written in order (alphabet_order) for the keyed
// ciphers' search: a letter's place, turning and decimating an alphabet, how
// many neighbouring pairs two alphabets share. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_ALPHABET_ORDER_OPS_HPP
#define COINCIDENCE_ANALYSIS_KEY_ALPHABET_ORDER_OPS_HPP

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace coincidence::keyed {

constexpr int L = ngram_model::letters;

// x mod 26, from 0 up.
inline std::uint8_t wrap(int x) { return static_cast<std::uint8_t>(((x % L) + L) % L); }

// Where each letter stands in an alphabet: places[letter] = place.
alphabet_order places_of(const alphabet_order& order);

bool is_permutation_of_letters(const alphabet_order& order);

// The alphabet read from place `r` on, around the end.
alphabet_order rotated(const alphabet_order& order, int r);

// Every k-th letter of the alphabet (k prime to 26).
alphabet_order decimated(const alphabet_order& order, int k);

constexpr std::array<int, 12> primes_to_26{1, 3, 5, 7, 9, 11, 15, 17, 19, 21, 23, 25};

// v with v * k = 1 mod 26 (k prime to 26).
int inverse_mod_26(int k);

// The first `count` letters of the alphabet as text.
std::string letters_text(const alphabet_order& order, std::size_t count);

// How many neighbouring pairs (a then b) the two alphabets share: a letter
// misplaced in one costs only the pairs around it, not the places after it.
int shared_pairs(const alphabet_order& a, const alphabet_order& b);

}  // namespace coincidence::keyed

#endif
