// The ciphers of keyed alphabets (the Quagmires, simple substitution) weighed
// as the periodic search weighs its periods: their keys searched at the
// periods whose columns each read as one alphabet, each period's evidence
// the likelihood of its text less what the key's freedom buys. Pure
// computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_SEARCH_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_SEARCH_HPP

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/periodic_key.hpp"
#include "analysis/key/request.hpp"

#include <string_view>

namespace coincidence {

// The letters of a text that a keyed search takes (40 a column, at least
// 500): the key of a longer text is as plain from its beginning, and the
// search's time grows with its letters.
constexpr std::size_t keyed_letters = 500;
constexpr std::size_t keyed_letters_a_column = 40;

// What each free choice of a keyed key costs, in multiples of its log count
// (as the periodic search weighs a column's key value).
constexpr double keyed_freedom = 1.5;

// The freedom of a keyword-mixed alphabet whose keyword has `letters`
// letters: one of the keyword alphabets of that length (26 · 25 · … ways),
// the length one of those a keyword may have, and a keyword alphabet as
// likely in advance as a free one.
double log_keyword_alphabets(std::size_t letters);

struct keyed_answer {
    key_answer answer;       // as the periodic search gives it (key: the indicator)
    keyed_solution solution; // the alphabets of the best period
};

// The key of `how` (key_kind::keyed) for the text as counted, at the periods
// 1..periods that `counts` shows to be likeliest (or the request's period).
keyed_answer search_keyed(std::string_view text, const period_counts& counts, const ngram_model& model,
                          const key_request& asked, cipher how, int periods);

// The keyed kind of a cipher of key_kind::keyed.
keyed_kind keyed_kind_of(cipher how);

}  // namespace coincidence

#endif
