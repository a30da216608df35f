#include "analysis/kasiski.hpp"

#include <gtest/gtest.h>

namespace {

using coincidence::kasiski;

TEST(Kasiski, ARepeatedTripleAndThePeriodsDividingItsDistance) {
    const auto found = kasiski("ABCXYZABC", 7);
    ASSERT_EQ(found.repeats, 1u);
    ASSERT_EQ(found.longest.size(), 1u);
    EXPECT_EQ(found.longest[0].letters, "ABC");
    EXPECT_EQ(found.longest[0].first, 0u);
    EXPECT_EQ(found.longest[0].distance, 6u);
    const std::vector<std::uint64_t> divides{1, 1, 1, 0, 0, 1, 0};
    EXPECT_EQ(found.divides, divides);
}

// A longer repeat is one repeat at one distance, not one for each triple in it.
TEST(Kasiski, ALongRepeatCountsOnce) {
    const auto found = kasiski("QWERTYUIOPLKJHGFDSAMNBQWERTYUIOP", 3);
    ASSERT_EQ(found.repeats, 1u);
    EXPECT_EQ(found.longest[0].letters, "QWERTYUIOP");
    EXPECT_EQ(found.longest[0].distance, 22u);
}

// Characters that are not letters break a sequence but take their position.
TEST(Kasiski, OtherCharactersBreakSequencesAndTakePositions) {
    const auto found = kasiski("AB.CABC..ABC", 10);
    ASSERT_EQ(found.repeats, 1u);
    EXPECT_EQ(found.longest[0].first, 4u);
    EXPECT_EQ(found.longest[0].distance, 5u);
    EXPECT_EQ(found.divides[4], 1u);
}

// The longest repeats are listed first, at most kasiski_listed of them.
TEST(Kasiski, ListsTheLongestFirst) {
    std::string text;
    for (int i = 0; i < 15; ++i) {
        const std::string word{static_cast<char>('A' + i), static_cast<char>('B' + i), static_cast<char>('C' + i)};
        text += word + "." + word + ".";
    }
    text += "LONGERONE.LONGERONE";
    const auto found = kasiski(text, 5);
    EXPECT_EQ(found.repeats, 16u);
    ASSERT_EQ(found.longest.size(), coincidence::kasiski_listed);
    EXPECT_EQ(found.longest[0].letters, "LONGERONE");
    EXPECT_EQ(found.longest[1].letters, "ABC");
}

// Past kasiski_letters letters the text is not examined, and the findings say so.
TEST(Kasiski, ExaminesABoundedBeginning) {
    std::string text(coincidence::kasiski_letters, 'Q');
    text += "XYZ.XYZ";
    const auto found = kasiski(text, 3);
    EXPECT_TRUE(found.cut);
    EXPECT_EQ(found.examined, coincidence::kasiski_letters);
    EXPECT_EQ(found.repeats, 1u);  // the run of Qs, at distance 1
    EXPECT_FALSE(kasiski("QQQQ", 3).cut);
}

TEST(Kasiski, ShortOrEmptyTexts) {
    for (const char* text : {"", "A", "AB", "ABC", "ABCABD"}) {
        const auto found = kasiski(text, 4);
        EXPECT_EQ(found.repeats, 0u) << text;
        EXPECT_EQ(found.divides, std::vector<std::uint64_t>(4, 0)) << text;
    }
}

}  // namespace
