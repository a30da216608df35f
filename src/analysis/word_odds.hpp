// What the words of a text, where it keeps them apart, say of its language:
// each list of common words (common_words.hpp) against their mean. Pure
// computation.
#ifndef COINCIDENCE_ANALYSIS_WORD_ODDS_HPP
#define COINCIDENCE_ANALYSIS_WORD_ODDS_HPP

#include "core/text.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace coincidence {

// The lengths of the runs of letters of a text's head (counted_text::head)
// as the key search reads its letters in `mode`: in text_mode::letters an
// ASCII letter or a UTF-8 letter's base letters (base_letters), in the other
// mode A..Z; every other character parts two runs.
std::vector<std::size_t> word_lengths(std::string_view head, text_mode mode);

// For each list of common_word_lists(), in its order: the natural log of
// the product over the words of `plain` (its letters, A..Z, cut into words of
// these lengths, the last one left out as perhaps cut short) of (its share
// in the list + e) / (its mean share in all the lists + e), e a share no list
// gives a word it lacks. A word in no list, or a text whose letters run
// together, weighs nothing.
std::vector<double> log_word_odds(std::string_view plain, const std::vector<std::size_t>& lengths);

}  // namespace coincidence

#endif
