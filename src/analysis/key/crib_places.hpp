// A crib, a plain word known to stand somewhere in the text, as the
// search of one period takes it: the places it can stand, where the key
// found puts it, what its letters' chance is there and whether that place
// stands out among the others. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_CRIB_PLACES_HPP
#define COINCIDENCE_ANALYSIS_KEY_CRIB_PLACES_HPP

#include "analysis/key/period_search.hpp"
#include "analysis/ngram_model.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace coincidence {

// A crib as the search takes it: its letters 0..25.
using crib_letters = std::vector<std::uint8_t>;

// The places the crib can stand at period d: the first letter's number
// among the text's letters, and the shifts the crib fixes (column, shift);
// places whose crib letters ask two shifts of one column left out.
struct crib_place {
    std::size_t at = 0;
    std::vector<std::pair<int, std::uint8_t>> fixed;
};

// The places the crib can stand at period d (in the text's order).
std::vector<crib_place> crib_places(const searched_text& text, const column_alphabets& abc, const crib_letters& crib,
                                    int d);

// The text's letters deciphered with `shifts`.
std::vector<std::uint8_t> deciphered_letters(const searched_text& text, const column_alphabets& abc, int d,
                                             const std::vector<std::uint8_t>& shifts);

// Where the crib stands in the text's letters deciphered with `shifts`.
std::optional<std::size_t> crib_found(const searched_text& text, const column_alphabets& abc,
                                      const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts);

// The log chance the model gives the crib's letters where they stand in
// the text deciphered with `shifts` (each read after the letters before it,
// as the text's chance reads it; the first three of the text are context).
double crib_log_chance(const searched_text& text, const column_alphabets& abc, const ngram_model& model,
                       const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts);

// How many places the crib could as well stand at as at `found`, where the
// key deciphers it (1: that place stands out among all those it fits).
std::size_t crib_standing(const searched_text& text, const column_alphabets& abc, const ngram_model& model,
                          const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts, std::size_t found);

}  // namespace coincidence

#endif
