#include "analysis/word_odds.hpp"

#include "analysis/common_words.hpp"
#include "analysis/languages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using coincidence::text_mode;

struct lengths_case {
    const char* head;
    text_mode mode;
    std::vector<std::size_t> lengths;
};

// The runs of letters as the key search reads the letters: a UTF-8 letter
// as its base letters, lower case only in letters mode, any other character
// between two runs.
class WordLengths : public testing::TestWithParam<lengths_case> {};

TEST_P(WordLengths, AreTheRunsOfLettersTheKeySearchReads) {
    EXPECT_EQ(GetParam().lengths, coincidence::word_lengths(GetParam().head, GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordLengths,
    testing::Values(lengths_case{"\xc3\x89l dijo: \xc2\xa1s\xc3\xad!", text_mode::letters, {2, 4, 2}},
                    lengths_case{"Stra\xc3\x9f" "e und Weg", text_mode::letters, {7, 3, 3}},
                    lengths_case{"l'\xc3\xa9t\xc3\xa9 ", text_mode::letters, {1, 3}},
                    lengths_case{"THE cat-DOG", text_mode::as_read, {3, 3}},
                    lengths_case{"THE cat-DOG", text_mode::letters, {3, 3, 3}},
                    lengths_case{"", text_mode::letters, {}}));

// The index of the list of that model in common_word_lists().
std::size_t list_of(const char* model) {
    const auto& lists = coincidence::common_word_lists();
    const auto found = std::find_if(lists.begin(), lists.end(),
                                    [&](const coincidence::common_word_list& l) { return std::string(l.model) == model; });
    EXPECT_NE(found, lists.end()) << model;
    return static_cast<std::size_t>(found - lists.begin());
}

std::size_t likeliest(const std::vector<double>& odds) {
    return static_cast<std::size_t>(std::max_element(odds.begin(), odds.end()) - odds.begin());
}

// Auto reads a language's odds at its place among the built-in languages
// and the other languages' after them.
TEST(WordOdds, ListsStandInTheOrderOfTheLanguages) {
    const auto& lists = coincidence::common_word_lists();
    const auto& languages = coincidence::built_in_languages();
    ASSERT_EQ(languages.size() + 1, lists.size());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string name = languages[i].name;
        EXPECT_EQ(name == "english" ? "english_naming" : name, std::string(lists[i].model));
    }
    EXPECT_EQ("other_languages", std::string(lists.back().model));
}

// Words of a language's commonest tip the odds to its list, however near
// its letters are to another's; the letters are read as they stand in the
// plaintext, cut by the head's runs.
TEST(WordOdds, CommonWordsTellNearLanguagesApart) {
    struct {
        const char* head;
        const char* model;
    } cases[] = {{"el perro de los vecinos y la casa del pueblo", "spanish"},
                 {"o cao dos vizinhos e a casa do povo", "portuguese"},
                 {"il cane dei vicini e la casa del paese", "italian"},
                 {"le chien des voisins et la maison du village", "french"},
                 {"de hond van de buren en het huis van het dorp", "other_languages"},
                 {"the dog of the neighbours and the house of the village", "english_naming"}};
    for (const auto& c : cases) {
        std::string plain;
        for (const char* p = c.head; *p != 0; ++p) {
            if (*p >= 'a' && *p <= 'z') {
                plain += static_cast<char>(*p - 'a' + 'A');
            }
        }
        const auto odds = coincidence::log_word_odds(plain, coincidence::word_lengths(c.head, text_mode::letters));
        EXPECT_EQ(list_of(c.model), likeliest(odds)) << c.head;
    }
}

// The last word may be cut short and weighs nothing, as does a text whose
// letters run together (one run) and letters past the runs of the head.
TEST(WordOdds, CutOrRunTogetherWordsWeighNothing) {
    const std::vector<double> none(coincidence::common_word_lists().size(), 0.0);
    EXPECT_EQ(none, coincidence::log_word_odds("LOS", {3}));
    EXPECT_EQ(none, coincidence::log_word_odds("ELPERRODELOSVECINOS", {19}));
    EXPECT_EQ(none, coincidence::log_word_odds("THEDOGANDTHECAT", {}));
    // DE, then LOS as the last word: only DE is read.
    EXPECT_EQ(coincidence::log_word_odds("DELOS", {2, 3}), coincidence::log_word_odds("DEXYZ", {2, 3}));
    EXPECT_NE(none, coincidence::log_word_odds("DELOS", {2, 3}));
}

}  // namespace
