#include "analysis/key/lined_cipher_search.hpp"

#include "analysis/key/annealing_loop.hpp"
#include "analysis/key/keyword_moves.hpp"

#include <algorithm>
#include <utility>


namespace coincidence::keyed {

lining_measure::lining_measure(const std::vector<std::array<int, L>>& counts, const column_pairs& pairs)
    : period_(counts.size()), counts_(&counts), pairs_(&pairs), by_place_(counts.size() * 2 * L, 0),
      lined_(counts.size() * L, 0) {}

void lining_measure::set_alphabet(const alphabet_order& cipher) {
    places_ = places_of(cipher);
    for (std::size_t j = 0; j < period_; ++j) {
        std::int16_t* row = &by_place_[j * 2 * L];
        for (int y = 0; y < L; ++y) {
            row[y] = row[y + L] = static_cast<std::int16_t>((*counts_)[j][cipher[static_cast<std::size_t>(y)]]);
        }
    }
}

void lining_measure::line_up(std::vector<std::uint8_t>& shifts, int passes) const {
    // The lined-up letters by place: place x holds column j's letter at
    // place x + shift j.
    std::array<std::int16_t, L> merged{};
    for (std::size_t j = 0; j < period_; ++j) {
        const std::int16_t* row = &by_place_[j * 2 * L + shifts[j]];
        for (int x = 0; x < L; ++x) {
            merged[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(merged[static_cast<std::size_t>(x)] + row[x]);
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t j = 0; j < period_; ++j) {
            const std::int16_t* row = &by_place_[j * 2 * L];
            for (int x = 0; x < L; ++x) {
                merged[static_cast<std::size_t>(x)] =
                    static_cast<std::int16_t>(merged[static_cast<std::size_t>(x)] - row[x + shifts[j]]);
            }
            // The first shift of the most coinciding letters, as
            // column_alignment::best_shift takes it.
            // (No sum outgrows an int: a column's few hundred letters; nor
            // a count sixteen bits, the text's few thousand.)
            int best = 0;
            int best_dot = -1;
            for (int u = 0; u < L; ++u) {
                int dot = 0;
                for (int x = 0; x < L; ++x) {
                    dot += merged[static_cast<std::size_t>(x)] * row[x + u];
                }
                if (dot > best_dot) {
                    best_dot = dot;
                    best = u;
                }
            }
            shifts[j] = static_cast<std::uint8_t>(best);
            for (int x = 0; x < L; ++x) {
                merged[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(merged[static_cast<std::size_t>(x)] + row[x + best]);
            }
        }
    }
}

std::int64_t lining_measure::score(const std::vector<std::uint8_t>& shifts) {
    std::array<int, L> merged{};
    for (std::size_t j = 0; j < period_; ++j) {
        const std::int16_t* row = &by_place_[j * 2 * L + shifts[j]];
        for (int x = 0; x < L; ++x) {
            merged[static_cast<std::size_t>(x)] += row[x];
        }
    }
    std::int64_t letters = 0;
    for (const int m : merged) {
        letters += static_cast<std::int64_t>(m) * m;
    }
    // The pairs, each block's in the cells its two columns' shifts put them:
    // each letter's lined-up place a column, then each pair's cell.
    for (std::size_t j = 0; j < period_; ++j) {
        std::uint8_t* row = &lined_[j * L];
        for (int c = 0; c < L; ++c) {
            const int x = places_[static_cast<std::size_t>(c)] - shifts[j];
            row[c] = static_cast<std::uint8_t>(x < 0 ? x + L : x);
        }
    }
    for (std::size_t j = 0; j < period_; ++j) {
        const std::uint8_t* first = &lined_[j * L];
        const std::uint8_t* second = &lined_[(j + 1 == period_ ? 0 : j + 1) * L];
        for (const column_pairs::pair& p : pairs_->of[j]) {
            const auto cell = static_cast<std::uint16_t>(first[p.first] * L + second[p.second]);
            if (cells_[cell] == 0) {
                touched_.push_back(cell);
            }
            cells_[cell] += p.count;
        }
    }
    std::int64_t paired = 0;
    for (const std::uint16_t cell : touched_) {
        paired += static_cast<std::int64_t>(cells_[cell]) * cells_[cell];
        cells_[cell] = 0;
    }
    touched_.clear();
    return letters + column_alignment::pair_weight * paired;
}

std::vector<column_alignment> cipher_keyword_alignments(const std::vector<std::uint8_t>& letters,
                                                        const std::vector<std::array<int, L>>& counts, int restarts,
                                                        int iterations, const ngram_model& model, random_source& random) {
    // The keyword's letters drawn as often as the language has them: a
    // keyword is a word, mostly of the commoner letters, and the search
    // comes on the right one far sooner for it.
    const letter_draw draw(model);
    // The pairs' weight spreads the measure's steps: a warmer start than the
    // letters alone would need.
    const double temperature = 0.6 * static_cast<double>(letters.size());
    const column_pairs pairs(letters, static_cast<int>(counts.size()));
    lining_measure measure(counts, pairs);
    // The loop lowers a cost: the measure, its pairs counted, taken from
    // nothing. The search lines the columns up on the letters alone, several
    // times the quicker, and the pairs weigh the result.
    std::vector<column_alignment> found;
    for (int r = 0; r < restarts; ++r) {
        keyword_letters word = random_keyword(random, draw);
        alphabet_order best_cipher = alphabet_of(word);
        std::vector<std::uint8_t> now(counts.size(), 0);
        measure.set_alphabet(best_cipher);
        measure.line_up(now, 3);
        std::vector<std::uint8_t> best = now;
        std::vector<std::uint8_t> moved;
        alphabet_order cipher{};
        keyword_pair trial;
        annealing_loop(
            -measure.score(now), iterations, temperature, random,
            [&] {
                trial = keyword_pair{{}, word};
                change_keyword(trial, 1, random, lined_keyword, draw);
                // From the shifts as they stand: a keyword's small change
                // moves few letters.
                cipher = alphabet_of(trial.second);
                measure.set_alphabet(cipher);
                moved = now;
                measure.line_up(moved, 1);
                return -measure.score(moved);
            },
            [&] {
                word = std::move(trial.second);
                now = moved;
            },
            [] {},
            [&] {
                best_cipher = cipher;
                best = moved;
            });
        // The shifts lined up again with the pairs counted: the letters alone
        // may put a column a little off.
        column_alignment paired(counts, best_cipher, best, &pairs);
        paired.line_up_all();
        found.emplace_back(counts, paired.cipher(), paired.shifts());
    }
    return found;
}

}  // namespace coincidence::keyed
