#include "analysis/key/keyword_moves.hpp"

#include "analysis/key/alphabet_order_ops.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace coincidence::keyed {

alphabet_order alphabet_of(const keyword_letters& word) {
    // keyword_alphabet's order, without the text between: the searches
    // make an alphabet at every step.
    alphabet_order out{};
    std::array<bool, L> used{};
    std::size_t k = 0;
    for (const std::uint8_t c : word) {
        if (!used[c]) {
            used[c] = true;
            out[k++] = c;
        }
    }
    for (int c = 0; c < L; ++c) {
        if (!used[static_cast<std::size_t>(c)]) {
            out[k++] = static_cast<std::uint8_t>(c);
        }
    }
    return out;
}

letter_draw::letter_draw(const ngram_model& model) : by_language_(true) {
    std::uint32_t sum = 0;
    for (int c = 0; c < L; ++c) {
        // The letter's share in the language, in parts of a million.
        const double share = std::exp(ngram_model::log_chance(model.letter_cost(c)));
        sum += static_cast<std::uint32_t>(std::lround(1e6 * share)) + 1;
        below_[static_cast<std::size_t>(c)] = sum;
    }
}

std::uint8_t letter_draw::operator()(random_source& random) const {
    if (!by_language_) {
        return static_cast<std::uint8_t>(random.below(L));
    }
    const std::uint32_t x = random.below(below_[L - 1]);
    return static_cast<std::uint8_t>(std::upper_bound(below_.begin(), below_.end(), x) - below_.begin());
}

std::uint8_t letter_not_in(const keyword_letters& word, random_source& random, const letter_draw& draw) {
    for (;;) {
        const std::uint8_t c = draw(random);
        if (std::find(word.begin(), word.end(), c) == word.end()) {
            return c;
        }
    }
}

void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest,
                    const letter_draw& draw) {
    keyword_letters& word = which == 0 ? words.first : words.second;
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    switch (random.below(4)) {
    case 0:
        if (n > 0) {
            word[random.below(n)] = letter_not_in(word, random, draw);
            return;
        }
        break;
    case 1:
        if (n > 1) {
            std::swap(word[random.below(n)], word[random.below(n)]);
            return;
        }
        break;
    case 2:
        if (n > 1) {
            word.erase(word.begin() + random.below(n));
            return;
        }
        break;
    default:
        break;
    }
    if (n < longest) {
        word.insert(word.begin() + random.below(n + 1), letter_not_in(word, random, draw));
    }
}

keyword_letters random_keyword(random_source& random, const letter_draw& draw) {
    keyword_letters word;
    const std::uint32_t n = 5 + random.below(4);
    while (word.size() < n) {
        word.push_back(letter_not_in(word, random, draw));
    }
    return word;
}

}  // namespace coincidence::keyed
