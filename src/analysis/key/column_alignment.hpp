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

// The columns lined up: with the cipher alphabet and the shifts right, the
// letters of every column, each read as its place in the cipher alphabet
// less its column's shift, come from one and the same distribution, the plain
// alphabet's places of the language's letters. Summed over the columns it is
// as uneven as the language's; lined up wrongly, flatter. The sum of the
// squares of the merged counts measures that, whatever the plain alphabet,
// and moves by little sums as the search goes.
class column_alignment {
public:
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher)
        : counts_(&counts), shift_(counts.size(), 0), cipher_(cipher) {
        merge();
    }
    // The same from given shifts.
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher,
                     const std::vector<std::uint8_t>& shifts)
        : counts_(&counts), shift_(shifts), cipher_(cipher) {
        merge();
    }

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
    // Adds (sign 1) or takes away (-1) column j's letters.
    void put(std::size_t j, int sign);
    void merge();

    const std::vector<std::array<int, L>>* counts_;
    std::vector<std::uint8_t> shift_;
    alphabet_order cipher_;
    std::array<int, L> merged_{};
    std::int64_t score_ = 0;
};

}  // namespace coincidence::keyed

#endif
