// The word list's keywords tried by the keyed searches beside their own:
// keywords are mostly words, and the searches over keywords come on a long
// one seldom. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_LISTED_KEYWORDS_HPP
#define COINCIDENCE_ANALYSIS_KEY_LISTED_KEYWORDS_HPP

#include "analysis/key/column_alignment.hpp"
#include "analysis/key/keyed_annealing.hpp"
#include "analysis/key/keyed_state.hpp"
#include "analysis/key/search_random.hpp"
#include "analysis/keyword_words.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence::keyed {

// The word list's words as the keyword of the one alphabet `m` moves (both
// alike in Quagmire III), each read with the shifts fitted to the letters:
// the `how_many` that read best, best first. The alphabet `m` leaves stands
// as `s` holds it.
std::vector<keyed_state::saved_key> listed_keys(keyed_state& s, const moving& m, std::size_t how_many);

// The plain alphabet on the lined-up columns as it stands, or the word
// list's keyword alphabet that reads them best where one reads them better.
void prefer_listed_plain(keyed_state& s, const column_alignment& lined, const ngram_model& model);

// The cipher alphabets cipher_keyword_alignments finds, from the words
// instead of a search: each word's keyword alphabet lined up and measured (the likeliest again from random shifts),
// the `how_many` that line the columns up best (best first, no alphabet
// twice).
std::vector<column_alignment> word_alignments(const std::vector<std::uint8_t>& letters,
                                              const std::vector<std::array<int, L>>& counts, const word_list& words,
                                              std::size_t how_many, random_source& random);

}  // namespace coincidence::keyed

#endif
