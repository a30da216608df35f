// The keyed search's moves over keywords: a keyword as the search holds it,
// the alphabet it mixes, a random one and a small change to one. Pure
// computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYWORD_MOVES_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYWORD_MOVES_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/search_random.hpp"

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

// How a keyword search draws its letters: each alike, or each as often as
// the language has it (a keyword is a word of the language, whose letters
// are mostly the commoner ones).
class letter_draw {
public:
    letter_draw() = default;
    explicit letter_draw(const ngram_model& model);
    std::uint8_t operator()(random_source& random) const;

private:
    bool by_language_ = false;
    // The letters' shares summed up to each: a draw below below_[c] and not
    // below the one before is letter c.
    std::array<std::uint32_t, L> below_{};
};

// A letter not in the keyword, at random.
std::uint8_t letter_not_in(const keyword_letters& word, random_source& random, const letter_draw& draw = {});

// A small change to a keyword (`which` 0 the plain alphabet's, 1 the
// cipher alphabet's): a letter replaced, two swapped, one put in or taken
// out, no longer than `longest`.
void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest = searched_keyword,
                    const letter_draw& draw = {});

// A keyword of 5 to 8 random letters.
keyword_letters random_keyword(random_source& random, const letter_draw& draw = {});

}  // namespace coincidence::keyed

#endif
