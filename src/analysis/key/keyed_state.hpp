// The keyed ciphers' search state: the alphabets and the columns' shifts,
// and the quadgram cost of the text they decipher, kept up to date as a
// move swaps two letters or turns a column. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_KEYED_STATE_HPP
#define COINCIDENCE_ANALYSIS_KEY_KEYED_STATE_HPP

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace coincidence::keyed {

// The search state: the two alphabets and each column's shift, the place in
// the cipher alphabet of the column's indicator letter. A letter c of column
// j deciphers to plain[(place of c in cipher - shift[j]) mod 26].
class keyed_state {
public:
    keyed_state(const std::vector<std::uint8_t>& letters, int period, const ngram_model& model);

    int period() const { return period_; }
    std::size_t size() const { return index_.size(); }
    // The letters of each column, counted: counts()[j][c].
    const std::vector<std::array<int, L>>& counts() const { return counts_; }

    // The quadgram cost of the text deciphered as the state stands, from
    // scratch; the changes below then keep it up to date.
    std::int64_t cost();

    // The letters at places a and b of the alphabet(s) swapped (`which`: 0
    // the plain, 1 the cipher, 2 both, as one alphabet), the cost updated
    // from the letters that change alone. After cost(); undo() takes it back.
    std::int64_t swap(int which, int a, int b) {
        changed_.clear();
        keys_.clear();
        const auto sa = static_cast<std::size_t>(a);
        const auto sb = static_cast<std::size_t>(b);
        if (which != 1) {
            std::swap(plain[sa], plain[sb]);
        }
        if (which != 0) {
            std::swap(cipher[sa], cipher[sb]);
            places_[cipher[sa]] = static_cast<std::uint8_t>(a);
            places_[cipher[sb]] = static_cast<std::uint8_t>(b);
        }
        swapped_ = {which, a, b};
        for (std::size_t j = 0; j < shift.size(); ++j) {
            const std::size_t row = j * L;
            if (which != 1) {
                // A plain letter moved: the cipher letters at its places.
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[wrap(a + shift[j])]));
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[wrap(b + shift[j])]));
            }
            if (which != 0) {
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[sa]));
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[sb]));
            }
        }
        return update();
    }

    // Column j's shift set to `to`, the cost updated. After cost(); undo()
    // takes it back.
    std::int64_t set_shift(std::size_t j, std::uint8_t to) {
        changed_.clear();
        keys_.clear();
        swapped_ = {-1, static_cast<int>(j), shift[j]};
        shift[j] = to;
        for (int c = 0; c < L; ++c) {
            keys_.push_back(static_cast<std::uint16_t>(j * L + static_cast<std::size_t>(c)));
        }
        return update();
    }

    // The last swap() or set_shift() taken back.
    void undo() {
        for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) {
            table_[it->first] = it->second;
            for (std::uint32_t k = first_[it->first]; k < first_[it->first + 1u]; ++k) {
                text_[at_[k]] = it->second;
            }
        }
        total_ = before_;
        if (swapped_.which < 0) {
            shift[static_cast<std::size_t>(swapped_.a)] = static_cast<std::uint8_t>(swapped_.b);
        } else {
            const auto sa = static_cast<std::size_t>(swapped_.a);
            const auto sb = static_cast<std::size_t>(swapped_.b);
            if (swapped_.which != 1) {
                std::swap(plain[sa], plain[sb]);
            }
            if (swapped_.which != 0) {
                std::swap(cipher[sa], cipher[sb]);
                places_[cipher[sa]] = static_cast<std::uint8_t>(swapped_.a);
                places_[cipher[sb]] = static_cast<std::uint8_t>(swapped_.b);
            }
        }
    }

    // The text deciphered as the state stands.
    std::vector<std::uint8_t> plaintext();

    // Each column's shift to the one under which its letters, one by one,
    // are likeliest in the language: cheap, and close enough for the
    // alphabets' search.
    void fit_shifts();

    // Each column's shift to its best on the quadgrams, the others as they
    // stand, until none moves. Returns the cost.
    std::int64_t refine_shifts();

    // The alphabets and shifts alone: the best state of a search, kept
    // and put back.
    struct saved_key {
        alphabet_order plain;
        alphabet_order cipher;
        std::vector<std::uint8_t> shift;
    };
    saved_key saved() const { return {plain, cipher, shift}; }
    void restore(const saved_key& k) {
        plain = k.plain;
        cipher = k.cipher;
        shift = k.shift;
    }

    alphabet_order plain{};
    alphabet_order cipher{};
    std::vector<std::uint8_t> shift;

private:
    // The table entries of keys_ set from the alphabets and shifts; the cost
    // of the quadgrams around the letters that change, before and after.
    std::int64_t update() {
        before_ = total_;
        ++mark_;
        starts_.clear();
        const std::size_t n = index_.size();
        for (const std::uint16_t key : keys_) {
            const std::size_t j = key / L;
            const std::uint8_t v = plain[wrap(places_[key % L] - shift[j])];
            if (v == table_[key]) {
                continue;
            }
            changed_.emplace_back(key, table_[key]);
            table_[key] = v;
            for (std::uint32_t k = first_[key]; k < first_[key + 1u]; ++k) {
                const std::size_t i = at_[k];
                for (std::size_t e = i; e < i + 4 && e < n; ++e) {
                    if (e >= 3 && marked_[e] != mark_) {
                        marked_[e] = mark_;
                        starts_.push_back(static_cast<std::uint32_t>(e));
                    }
                }
            }
        }
        std::int64_t was = 0;
        for (const std::uint32_t e : starts_) {
            was += quadgram(e);
        }
        for (const auto& [key, old] : changed_) {
            const std::uint8_t v = table_[key];
            for (std::uint32_t k = first_[key]; k < first_[key + 1u]; ++k) {
                text_[at_[k]] = v;
            }
        }
        std::int64_t now = 0;
        for (const std::uint32_t e : starts_) {
            now += quadgram(e);
        }
        total_ += now - was;
        return total_;
    }
    // The cost of the quadgram ending at e.
    std::int64_t quadgram(std::size_t e) const {
        return costs_[((text_[e - 3] * L + text_[e - 2]) * L + text_[e - 1]) * L + text_[e]];
    }

    const std::uint8_t* costs_;
    int period_;
    std::vector<std::uint16_t> index_;  // column * 26 + letter
    std::vector<std::array<int, L>> counts_;
    std::array<int, L> letter_cost_{};
    std::vector<std::uint8_t> table_;   // index -> plain letter, as the state stands
    std::vector<std::uint8_t> text_;    // the text deciphered by table_
    std::vector<std::uint32_t> first_;  // the places of index k: at_[first_[k] .. first_[k + 1])
    std::vector<std::uint32_t> at_;
    alphabet_order places_{};           // places of the cipher alphabet's letters
    std::int64_t total_ = 0, before_ = 0;
    // The last change: the table entries it changed (key, old letter), the
    // quadgrams it touched, the swap to take back (which -1: column a's
    // shift, b its old value).
    std::vector<std::pair<std::uint16_t, std::uint8_t>> changed_;
    std::vector<std::uint16_t> keys_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> marked_;
    std::uint32_t mark_ = 0;
    struct {
        int which, a, b;
    } swapped_{-1, 0, 0};
};

}  // namespace coincidence::keyed

#endif
