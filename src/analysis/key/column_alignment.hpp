// The lining up of a periodic cipher's columns on a cipher alphabet, and its
// measure, for the keyed ciphers' search. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_COLUMN_ALIGNMENT_HPP
#define COINCIDENCE_ANALYSIS_KEY_COLUMN_ALIGNMENT_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_alphabets.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace coincidence::keyed {

// A text's neighbouring letters counted by column: of[j] the pairs whose
// first letter is in column j and whose second is in the next (around the
// end), each pair of letters once with its count.
struct column_pairs {
    struct pair {
        std::uint8_t first;
        std::uint8_t second;
        int count;
    };
    column_pairs(const std::vector<std::uint8_t>& letters, int period);
    std::vector<std::vector<pair>> of;
};

// The columns lined up: with the cipher alphabet and the shifts right, the
// letters of every column, each read as its place in the cipher alphabet
// less its column's shift, come from one and the same distribution, the plain
// alphabet's places of the language's letters. Summed over the columns it is
// as uneven as the language's; lined up wrongly, flatter. The sum of the
// squares of the merged counts measures that, whatever the plain alphabet,
// and moves by little sums as the search goes.
//
// With the text's neighbouring pairs given, the lined-up pairs count too,
// `pair_weight` times the sum of the squares of their merged counts: a wrong
// cipher alphabet chosen among many keywords, or a column's wrong shift,
// may line the letters up one by one as unevenly as the right ones, fitting
// their counts' chance unevenness, but seldom their pairs, which the
// language makes far more uneven than its letters.
class column_alignment {
public:
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher,
                     const column_pairs* pairs = nullptr)
        : column_alignment(counts, cipher, std::vector<std::uint8_t>(counts.size(), 0), pairs) {}
    // The same from given shifts.
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher,
                     const std::vector<std::uint8_t>& shifts, const column_pairs* pairs = nullptr)
        : counts_(&counts), pairs_(pairs), shift_(shifts), cipher_(cipher), places_(places_of(cipher)) {
        merge();
    }

    // An equal pair of lined-up pairs is about three times the likelier in
    // the language, as against random letters, than an equal pair of
    // letters; a weight of ten also lets the pairs outvote the letters' chance
    // unevenness, which a search over keywords and shifts fits.
    static constexpr std::int64_t pair_weight = 10;

    const alphabet_order& cipher() const { return cipher_; }
    const std::vector<std::uint8_t>& shifts() const { return shift_; }
    std::int64_t score() const { return score_; }
    // The lined-up letters counted by their places.
    const std::array<int, L>& merged() const { return merged_; }

    // Column j to the shift that lines it up best with the others.
    void best_shift(std::size_t j);

    // Each column to its best shift in turn, `passes` times over.
    void line_up_all(int passes = 3);

private:
    void add(std::size_t x, int v) {
        score_ += 2 * static_cast<std::int64_t>(merged_[x]) * v + static_cast<std::int64_t>(v) * v;
        merged_[x] += v;
    }
    void add_pair(std::size_t cell, int v) {
        score_ += pair_weight * (2 * static_cast<std::int64_t>(merged_pairs_[cell]) * v + static_cast<std::int64_t>(v) * v);
        merged_pairs_[cell] += v;
    }
    // The lined-up cell of a pair of column j's block.
    std::size_t cell(std::size_t j, const column_pairs::pair& p) const {
        const std::size_t next = j + 1 == shift_.size() ? 0 : j + 1;
        return static_cast<std::size_t>(wrap(places_[p.first] - shift_[j]) * L + wrap(places_[p.second] - shift_[next]));
    }
    // Adds (sign 1) or takes away (-1) column j's letters; its block of
    // pairs (those whose first letter is in it); both, and the pairs with a
    // letter in it.
    void put_letters(std::size_t j, int sign);
    void put_block(std::size_t j, int sign);
    void put(std::size_t j, int sign);
    // What the pairs with a letter in column j add, column j at shift u,
    // less what does not depend on u (column j taken away).
    std::int64_t pair_gain(std::size_t j, int u) const;
    void merge();

    const std::vector<std::array<int, L>>* counts_;
    const column_pairs* pairs_;
    std::vector<std::uint8_t> shift_;
    alphabet_order cipher_;
    alphabet_order places_;
    std::array<int, L> merged_{};
    // The lined-up pairs by cell, first * L + second (empty with no pairs
    // given: most alignments weigh the letters alone).
    std::vector<int> merged_pairs_;
    std::int64_t score_ = 0;
};

}  // namespace coincidence::keyed

#endif
