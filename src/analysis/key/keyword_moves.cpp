#include "analysis/key/keyword_moves.hpp"

#include "analysis/key/alphabet_order_ops.hpp"

#include <algorithm>
#include <array>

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

std::uint8_t letter_not_in(const keyword_letters& word, random_source& random) {
    for (;;) {
        const std::uint8_t c = static_cast<std::uint8_t>(random.below(L));
        if (std::find(word.begin(), word.end(), c) == word.end()) {
            return c;
        }
    }
}

void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest) {
    keyword_letters& word = which == 0 ? words.first : words.second;
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    switch (random.below(4)) {
    case 0:
        if (n > 0) {
            word[random.below(n)] = letter_not_in(word, random);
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
        word.insert(word.begin() + random.below(n + 1), letter_not_in(word, random));
    }
}

keyword_letters random_keyword(random_source& random) {
    keyword_letters word;
    const std::uint32_t n = 5 + random.below(4);
    while (word.size() < n) {
        word.push_back(letter_not_in(word, random));
    }
    return word;
}

}  // namespace coincidence::keyed
