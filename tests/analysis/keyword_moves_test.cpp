#include "analysis/key/keyword_moves.hpp"
#include "analysis/ngram_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using namespace coincidence::keyed;

// Drawn by the language, the letters come as often as English has them:
// E about one in eight, every letter now and then (a keyword may hold a Z).
TEST(LetterDraw, ByTheLanguageAsOftenAsEnglishHasThem) {
    const letter_draw draw(coincidence::english_model());
    coincidence::random_source random(7);
    std::array<int, L> seen{};
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        seen[draw(random)] += 1;
    }
    EXPECT_GT(seen['E' - 'A'], draws / 10);
    EXPECT_LT(seen['E' - 'A'], draws / 6);
    EXPECT_GT(seen['T' - 'A'], 5 * seen['V' - 'A']);
    for (int c = 0; c < L; ++c) {
        EXPECT_GT(seen[static_cast<std::size_t>(c)], 0) << static_cast<char>('A' + c);
    }
}

// However the letters are drawn, a keyword changed again and again keeps
// its letters distinct and no longer than asked, and its alphabet is a
// permutation of the letters.
TEST(ChangeKeyword, KeepsDistinctLettersWithinTheLength) {
    const letter_draw by_language(coincidence::english_model());
    for (const letter_draw* draw : {&by_language, static_cast<const letter_draw*>(nullptr)}) {
        coincidence::random_source random(3);
        const letter_draw alike;
        const letter_draw& d = draw != nullptr ? *draw : alike;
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
