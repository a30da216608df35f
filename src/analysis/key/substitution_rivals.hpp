// A substitution's reading among its near rivals: the readings a few of its
// letters moved, each as likely in advance as the alphabet that writes it,
// and the share of those that read as the same text. A short text leaves
// its rarer letters in doubt, and a reading the model prefers is not the
// text's when another about as likely stands beside it. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_SUBSTITUTION_RIVALS_HPP
#define COINCIDENCE_ANALYSIS_KEY_SUBSTITUTION_RIVALS_HPP

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/ngram_model.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace coincidence {

// The share of `plain` (letters 0..25, a free alphabet's reading) among its
// nearest rivals, each as likely in advance as it.
double substitution_share(const std::vector<std::uint8_t>& plain, const ngram_model& model);

// The share of `plain` (letters 0..25, a Quagmire's reading under the free
// plain alphabet `order`, place by place) among its nearest rivals, those
// whose plain alphabet a keyword writes the likelier in advance.
double free_plain_alphabet_share(const std::vector<std::uint8_t>& plain, const alphabet_order& order,
                                 const ngram_model& model);

// The share of the reading of `letters` (the ciphertext) under the keyword
// alphabet of `keyword` among its rivals: the keywords one letter away and
// its letters moved, each as likely in advance as the shortest keyword
// alphabet that writes it.
double keyword_substitution_share(const std::vector<std::uint8_t>& letters, const std::string& keyword, const ngram_model& model);

}  // namespace coincidence

#endif
