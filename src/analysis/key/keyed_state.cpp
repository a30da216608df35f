/*
 * Deciphers a text column by column through a lookup table, prices it by its quadgrams and fits
 * the columns' shifts to lower that price. The constructor groups the text's places by column and
 * letter, so that a changed table entry reaches just the letters it deciphers. cost() rebuilds
 * table, text and total from the alphabets and shifts; set_shift() and undo() work from these, so
 * cost() comes first, and again after the alphabets or shifts are written directly.
 */
#include "analysis/key/keyed_state.hpp"

namespace coincidence::keyed {

keyed_state::keyed_state(const std::vector<std::uint8_t>& letters, int period, const ngram_model& model)
    : costs_(model.costs()), period_(period), index_(letters.size()),
      counts_(static_cast<std::size_t>(period)), table_(static_cast<std::size_t>(period) * L),
      text_(letters.size()), first_(static_cast<std::size_t>(period) * L + 1, 0), at_(letters.size()),
      marked_(letters.size(), 0) {
    shift.assign(static_cast<std::size_t>(period), 0);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::size_t j = i % static_cast<std::size_t>(period);
        // Letters must be below 26 and the period at least 1. With period 3, letter 2 at place 4
        // is in column 1 and gets index 28.
        index_[i] = static_cast<std::uint16_t>(j * L + letters[i]);
        counts_[j][letters[i]] += 1;
        // Counted one slot up, so that the running sum leaves in first_[k] the number of places
        // with a smaller index, where group k begins.
        first_[index_[i] + 1u] += 1;
    }
    // The places of each column's letter, grouped by column and letter.
    for (std::size_t k = 1; k < first_.size(); ++k) {
        first_[k] += first_[k - 1];
    }
    // Write positions that advance as the groups fill, while first_ keeps the bounds.
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        at_[next[index_[i]]++] = static_cast<std::uint32_t>(i);
    }
    for (int c = 0; c < L; ++c) {
        letter_cost_[static_cast<std::size_t>(c)] = model.letter_cost(c);
    }
    plain = straight_alphabet();
    cipher = straight_alphabet();
}

std::int64_t keyed_state::cost() {
    places_ = places_of(cipher);
    for (std::size_t j = 0; j < shift.size(); ++j) {
        for (int c = 0; c < L; ++c) {
            table_[j * L + static_cast<std::size_t>(c)] = plain[wrap(places_[static_cast<std::size_t>(c)] - shift[j])];
        }
    }
    const std::size_t n = index_.size();
    std::uint8_t* text = text_.data();
    // The first three letters end no quadgram; a text under four letters costs 0.
    for (std::size_t i = 0; i < n && i < 3; ++i) {
        text[i] = table_[index_[i]];
    }
    // Each quadgram's index from its own letters: no sum waits on the one
    // before it.
    std::int64_t sum = 0;
    for (std::size_t i = 3; i < n; ++i) {
        text[i] = table_[index_[i]];
        sum += costs_[((text[i - 3] * L + text[i - 2]) * L + text[i - 1]) * L + text[i]];
    }
    total_ = sum;
    return sum;
}

std::vector<std::uint8_t> keyed_state::plaintext() {
    cost();
    return text_;
}

void keyed_state::fit_shifts() {
    // The plain letters' costs by place, twice over: place y - s read as
    // y + (26 - s). Sixteen bits each, as the counts: the sums below then
    // go a few products at a time.
    std::array<std::int16_t, 2 * L> plain_cost{};
    for (int y = 0; y < L; ++y) {
        plain_cost[static_cast<std::size_t>(y)] = plain_cost[static_cast<std::size_t>(y + L)] =
            static_cast<std::int16_t>(letter_cost_[plain[static_cast<std::size_t>(y)]]);
    }
    for (std::size_t j = 0; j < counts_.size(); ++j) {
        std::array<std::int16_t, L> by_place{};
        for (int y = 0; y < L; ++y) {
            by_place[static_cast<std::size_t>(y)] = static_cast<std::int16_t>(counts_[j][cipher[static_cast<std::size_t>(y)]]);
        }
        int best = -1;
        int best_cost = 0;
        for (int s = 0; s < L; ++s) {
            // Shift 3 starts at 23, so place 5 reads entry 28, the second copy of place 2, which
            // is 5 - 3.
            const std::size_t from = static_cast<std::size_t>((L - s) % L);
            int sum = 0;
            for (std::size_t y = 0; y < L; ++y) {
                sum += by_place[y] * plain_cost[y + from];
            }
            // On a tie the smallest shift stays; a column without letters gets shift 0.
            if (best < 0 || sum < best_cost) {
                best = s;
                best_cost = sum;
            }
        }
        shift[j] = static_cast<std::uint8_t>(best);
    }
}

std::int64_t keyed_state::refine_shifts() {
    std::int64_t now = cost();
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t j = 0; j < shift.size(); ++j) {
            const std::uint8_t was = shift[j];
            std::uint8_t best = was;
            std::int64_t lowest = now;
            for (int s = 0; s < L; ++s) {
                if (s == was) {
                    continue;
                }
                const std::int64_t c = set_shift(j, static_cast<std::uint8_t>(s));
                // undo() knows just the last change, so each trial is taken back before the next.
                undo();
                // Strictly less: each move lowers the cost, so equal shifts can't alternate and
                // the loop ends.
                if (c < lowest) {
                    lowest = c;
                    best = static_cast<std::uint8_t>(s);
                }
            }
            if (best != was) {
                now = set_shift(j, best);
                moved = true;
            }
        }
    }
    return now;
}

}  // namespace coincidence::keyed
