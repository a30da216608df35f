/*
 * Counts neighbouring letters by column, then turns each column against the sum of the others to
 * find shifts that make the merged counts most uneven. The merged counts and the score are running
 * totals: a column is taken out under its old shift, every shift is tried, and it is put back
 * under the chosen one. Pair counts, when given, follow the same path with a larger weight.
 */
#include "analysis/key/column_alignment.hpp"

#include <algorithm>

namespace coincidence::keyed {

// A period below 1 becomes 1, so the modulus is never zero. With period 3 the pair at letters 2
// and 3 goes to column 2, its second letter lying in column 0.
column_pairs::column_pairs(const std::vector<std::uint8_t>& letters, int period)
    : of(static_cast<std::size_t>(std::max(period, 1))) {
    const std::size_t p = of.size();
    std::vector<std::array<int, L * L>> counted(p);
    for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
        counted[i % p][static_cast<std::size_t>(letters[i] * L + letters[i + 1])] += 1;
    }
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t k = 0; k < counted[j].size(); ++k) {
            if (counted[j][k] != 0) {
                of[j].push_back({static_cast<std::uint8_t>(k / L), static_cast<std::uint8_t>(k % L), counted[j][k]});
            }
        }
    }
}

// Adding n to a cell holding m raises its square by 2mn + n*n; this sums the mn part, leaving out
// the factor 2 just as best_shift does for the letters, so the two can be added.
std::int64_t column_alignment::pair_gain(std::size_t j, int u) const {
    const std::size_t period = shift_.size();
    const std::size_t before = j == 0 ? period - 1 : j - 1;
    const std::size_t next = j + 1 == period ? 0 : j + 1;
    // Column j's pairs with the next column, then the last column's with it
    // (once when they are the same block: a period of one).
    std::int64_t dot = 0;
    // With a period of one both letters of a pair turn together, so the second takes the trial
    // shift too.
    const int after_shift = next == j ? u : shift_[next];
    for (const column_pairs::pair& p : pairs_->of[j]) {
        const std::size_t c = static_cast<std::size_t>(wrap(places_[p.first] - u) * L + wrap(places_[p.second] - after_shift));
        dot += static_cast<std::int64_t>(merged_pairs_[c]) * p.count;
    }
    if (before != j) {
        for (const column_pairs::pair& p : pairs_->of[before]) {
            const std::size_t c =
                static_cast<std::size_t>(wrap(places_[p.first] - shift_[before]) * L + wrap(places_[p.second] - u));
            dot += static_cast<std::int64_t>(merged_pairs_[c]) * p.count;
        }
    }
    return pair_weight * dot;
}

void column_alignment::best_shift(std::size_t j) {
    // This must come before shift_[j] changes, since the old shift tells which cells to empty.
    put(j, -1);
    // The column's counts by place, twice over, so that no sum wraps; the
    // counts in sixteen bits (a column holds a few thousand letters at
    // most), so that the sums go a few products at a time.
    std::array<std::int16_t, 2 * L> by_place{};
    std::array<std::int16_t, L> merged{};
    for (int y = 0; y < L; ++y) {
        by_place[static_cast<std::size_t>(y)] = by_place[static_cast<std::size_t>(y + L)] =
            static_cast<std::int16_t>((*counts_)[j][cipher_[static_cast<std::size_t>(y)]]);
        merged[static_cast<std::size_t>(y)] = static_cast<std::int16_t>(merged_[static_cast<std::size_t>(y)]);
    }
    int best = 0;
    std::int64_t best_dot = -1;
    for (int u = 0; u < L; ++u) {
        std::int32_t letters = 0;
        for (std::size_t x = 0; x < L; ++x) {
            // At u = 3, merged place 25 meets by_place[28], which is place 2, and 2 - 3 wraps to
            // 25.
            letters += merged[x] * by_place[x + static_cast<std::size_t>(u)];
        }
        std::int64_t dot = letters;
        if (pairs_ != nullptr) {
            dot += pair_gain(j, u);
        }
        // Products of counts are never negative, so shift 0 always replaces the -1; on a tie the
        // smallest shift stays.
        if (dot > best_dot) {
            best_dot = dot;
            best = u;
        }
    }
    shift_[j] = static_cast<std::uint8_t>(best);
    put(j, 1);
}

void column_alignment::line_up_all(int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t j = 0; j < counts_->size(); ++j) {
            best_shift(j);
        }
    }
}

void column_alignment::put_block(std::size_t j, int sign) {
    for (const column_pairs::pair& p : pairs_->of[j]) {
        add_pair(cell(j, p), sign * p.count);
    }
}

void column_alignment::put_letters(std::size_t j, int sign) {
    for (int y = 0; y < L; ++y) {
        const int n = (*counts_)[j][cipher_[static_cast<std::size_t>(y)]];
        if (n != 0) {
            add(wrap(y - shift_[j]), sign * n);
        }
    }
}

// The block before is included because its second letters lie in column j and move with its shift.
void column_alignment::put(std::size_t j, int sign) {
    put_letters(j, sign);
    if (pairs_ != nullptr) {
        const std::size_t before = j == 0 ? shift_.size() - 1 : j - 1;
        put_block(j, sign);
        if (before != j) {
            put_block(before, sign);
        }
    }
}

void column_alignment::merge() {
    merged_.fill(0);
    if (pairs_ != nullptr) {
        merged_pairs_.assign(L * L, 0);
    }
    score_ = 0;
    // Each column adds only its own block here; put would count the pairs twice.
    for (std::size_t j = 0; j < counts_->size(); ++j) {
        put_letters(j, 1);
        if (pairs_ != nullptr) {
            put_block(j, 1);
        }
    }
}

}  // namespace coincidence::keyed
