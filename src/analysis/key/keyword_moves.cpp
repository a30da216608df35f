/*
 * Turns keywords into mixed alphabets and makes the random keywords and small changes that a
 * search tries. Letters are drawn evenly or by running sums of the model's letter chances, and
 * drawn again until one is new to the word, which keeps a keyword's letters distinct.
 */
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
    // The word 2, 0, 2 gives 2, 0, 1, 3 and so on; an empty word gives the straight alphabet.
    for (int c = 0; c < L; ++c) {
        if (!used[static_cast<std::size_t>(c)]) {
            out[k++] = static_cast<std::uint8_t>(c);
        }
    }
    return out;
}

letter_draw::letter_draw(const ngram_model& model) : even_(false) {
    double sum = 0.0;
    for (int c = 0; c < L; ++c) {
        sum += std::exp(ngram_model::log_chance(model.letter_cost(c)));
        running_[static_cast<std::size_t>(c)] = sum;
    }
    // Dividing by the total makes the last sum 1, whatever the chances add up to.
    for (double& r : running_) {
        r /= sum;
    }
}

std::uint8_t letter_draw::not_in(const keyword_letters& word, random_source& random) const {
    // The word must leave some letter out, or this would not end.
    for (;;) {
        std::uint8_t c = 0;
        if (even_) {
            c = static_cast<std::uint8_t>(random.below(L));
        } else {
            const double u = random.unit();
            // With first sums 0.2 and 0.5, a draw of 0.3 passes letter 0 and stops at 1; the bound
            // on c keeps the result at 25 or below.
            while (c + 1 < L && running_[c] <= u) {
                ++c;
            }
        }
        if (std::find(word.begin(), word.end(), c) == word.end()) {
            return c;
        }
    }
}

const letter_draw& even_letters() {
    static const letter_draw even;
    return even;
}

void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest,
                    const letter_draw& draw) {
    keyword_letters& word = which == 0 ? words.first : words.second;
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    switch (random.below(4)) {
    case 0:
        if (n > 0) {
            // The old letter is still in the word during the draw, so it can't replace itself.
            word[random.below(n)] = draw.not_in(word, random);
            return;
        }
        break;
    case 1:
        if (n > 1) {
            // (the draws in a fixed order, here and below: a function's
            // arguments have none)
            const std::uint32_t b = random.below(n);
            const std::uint32_t a = random.below(n);
            std::swap(word[a], word[b]);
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
    // A word too short for the change drawn grows instead; one already at `longest` stays as it
    // is.
    if (n < longest) {
        const std::uint8_t letter = draw.not_in(word, random);
        const std::uint32_t at = random.below(n + 1);
        word.insert(word.begin() + at, letter);
    }
}

keyword_letters random_keyword(random_source& random, const letter_draw& draw) {
    keyword_letters word;
    const std::uint32_t n = 5 + random.below(4);
    while (word.size() < n) {
        word.push_back(draw.not_in(word, random));
    }
    return word;
}

}  // namespace coincidence::keyed
