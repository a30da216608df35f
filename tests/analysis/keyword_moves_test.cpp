#include "analysis/key/keyword_moves.hpp"
#include "analysis/ngram_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace coincidence::keyed;

// However the letters are drawn, a keyword changed again and again keeps
// its letters distinct and no longer than asked, and its alphabet is a
// permutation of the letters.
TEST(ChangeKeyword, KeepsDistinctLettersWithinTheLength) {
    const letter_draw by_language(coincidence::english_model());
    for (const letter_draw* draw : {&by_language, &even_letters()}) {
        coincidence::random_source random(3);
        const letter_draw& d = *draw;
        keyword_pair words{{}, random_keyword(random, d)};
        for (int move = 0; move < 5000; ++move) {
            change_keyword(words, 1, random, lined_keyword, d);
            keyword_letters sorted = words.second;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
            ASSERT_LE(words.second.size(), lined_keyword);
            ASSERT_FALSE(words.second.empty());
            ASSERT_TRUE(is_permutation_of_letters(alphabet_of(words.second)));
        }
    }
}

}  // namespace
