// The keyed search's moves over keywords: a keyword as the search holds it,
// the alphabet it mixes, a random one and a small change to one. Pure
// computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYWORD_MOVES_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYWORD_MOVES_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/search_random.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace coincidence::keyed {

// The longest keyword the keyword search tries.
constexpr std::size_t searched_keyword = 12;
// ... and the search on the lining up alone, which a longer keyword lets fit
// the counts' chance unevenness.
constexpr std::size_t lined_keyword = 10;

// A keyword as the search holds it: distinct letters.
using keyword_letters = std::vector<std::uint8_t>;
// The plain alphabet's keyword and the cipher alphabet's.
using keyword_pair = std::pair<keyword_letters, keyword_letters>;

// The keyword-mixed alphabet of a keyword.
alphabet_order alphabet_of(const keyword_letters& word);

// How a keyword search draws the letters it puts in a keyword: each as
// likely as another, or each as often as the language writes it (a keyword
// being a word of the language, its letters are mostly the common ones).
class letter_draw {
public:
    // Every letter alike.
    letter_draw() = default;
    // The language's letters, as often as the model has them alone.
    explicit letter_draw(const ngram_model& model);

    // A letter not in the keyword, at random.
    std::uint8_t not_in(const keyword_letters& word, random_source& random) const;

private:
    bool even_ = true;
    // The letters' chances summed up to each: the letter drawn is the first
    // whose sum passes a uniform number.
    std::array<double, L> running_{};
};

// Every letter alike.
const letter_draw& even_letters();

// A small change to a keyword (`which` 0 the plain alphabet's, 1 the
// cipher alphabet's): a letter replaced, two swapped, one put in or taken
// out, no longer than `longest`, the letters put in drawn by `draw`.
void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest = searched_keyword,
                    const letter_draw& draw = even_letters());

// A keyword of 5 to 8 random letters drawn by `draw`.
keyword_letters random_keyword(random_source& random, const letter_draw& draw = even_letters());

}  // namespace coincidence::keyed

#endif
