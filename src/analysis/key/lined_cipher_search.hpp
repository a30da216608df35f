// Quagmire IV's cipher alphabet searched apart from its plain one: a
// keyword-mixed alphabet under which the columns line up, whatever the plain
// alphabet, weighed on the lined-up letters and their neighbouring pairs.
// Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_LINED_CIPHER_SEARCH_HPP
#define COINCIDENCE_ANALYSIS_KEY_LINED_CIPHER_SEARCH_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/column_alignment.hpp"
#include "analysis/key/search_random.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace coincidence::keyed {

// The measure column_alignment takes with the pairs counted, made for a
// search that weighs a new alphabet at every step: the columns' letters by
// place laid out once an alphabet, the lining up and the measure on plain
// arrays, nothing kept between alphabets but the shifts.
class lining_measure {
public:
    lining_measure(const std::vector<std::array<int, L>>& counts, const column_pairs& pairs);

    // The alphabet the columns are read by, from here on.
    void set_alphabet(const alphabet_order& cipher);

    // Each column to its best shift on the letters alone, the others as they
    // stand, `passes` times over (column_alignment::line_up_all's steps).
    void line_up(std::vector<std::uint8_t>& shifts, int passes) const;

    // The letters' measure and the pairs', as column_alignment's with the
    // pairs counted, at these shifts.
    std::int64_t score(const std::vector<std::uint8_t>& shifts);

private:
    std::size_t period_;
    const std::vector<std::array<int, L>>* counts_;
    const column_pairs* pairs_;
    alphabet_order places_{};
    // Column j's counts by place, twice over so that no sum wraps:
    // by_place_[j * 2L + y].
    std::vector<std::int16_t> by_place_;
    // Each letter's lined-up place a column: lined_[j * L + letter].
    std::vector<std::uint8_t> lined_;
    std::array<int, L * L> cells_{};
    std::vector<std::uint16_t> touched_;
};

// The cipher alphabet searched as a keyword-mixed one on the columns' lining
// up alone, whatever the plain alphabet: the lined-up letters and their
// neighbouring pairs as uneven as they can be made (the pairs counted as
// column_alignment counts them, since with a few dozen letters a column a
// wrong keyword lines up the letters alone about as well as the right one).
// The best of each of `restarts` searches from random keywords, for the
// quadgrams to choose among. `letters`: the text, whose columns `counts`
// counts.
std::vector<column_alignment> cipher_keyword_alignments(const std::vector<std::uint8_t>& letters,
                                                        const std::vector<std::array<int, L>>& counts, int restarts,
                                                        int iterations, const ngram_model& model, random_source& random);

}  // namespace coincidence::keyed

#endif
