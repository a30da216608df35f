#include "analysis/ngram_model.hpp"
#include "support/english_passages.hpp"
#include "support/key_helpers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using coincidence::ngram_model;

std::size_t index_of(const char* four) {
    std::size_t i = 0;
    for (int t = 0; t < 4; ++t) {
        i = i * 26 + static_cast<std::size_t>(four[t] - 'A');
    }
    return i;
}

// The mean cost in nats a letter of `letters` (capitals) under the model.
double nats_per_letter(const ngram_model& model, const std::string& letters) {
    double sum = 0.0;
    for (std::size_t e = 3; e < letters.size(); ++e) {
        sum += model.cost(index_of(letters.c_str() + e - 3));
    }
    return sum / ngram_model::cost_scale / static_cast<double>(letters.size() - 3);
}

// The chances of the 26 letters after a context must add up to one (within
// the rounding of the costs), seen or not: otherwise the key search weighs
// texts on a skewed scale.
TEST(NgramModel, ChancesAfterEveryContextAddUpToOne) {
    const auto model = coincidence::learn_model_from_text(std::string(passages::english) + passages::english);
    ASSERT_TRUE(model);
    for (const char* context : {"THE", "ING", "QQQ", "XZJ", "AND", "ZZA"}) {
        double sum = 0.0;
        for (int w = 0; w < 26; ++w) {
            const std::string four = std::string(context) + static_cast<char>('A' + w);
            sum += std::exp(ngram_model::log_chance(model->cost(index_of(four.c_str()))));
        }
        EXPECT_NEAR(sum, 1.0, 0.06) << context;
    }
}

// A sequence the sample never showed still gets a chance, below the chance
// of what the sample showed after the same context.
TEST(NgramModel, UnseenSequencesGetASmallerButFiniteChance) {
    const auto model = coincidence::learn_model_from_text(std::string(passages::english));
    ASSERT_TRUE(model);
    EXPECT_LT(model->cost(index_of("THEQ")), 255);
    EXPECT_LT(model->cost(index_of("TION")), model->cost(index_of("TIOQ")));
    EXPECT_LT(model->cost(index_of("ANDT")), model->cost(index_of("ANDX")));
}

struct order_case {
    std::size_t letters;
    int order;
};

class SampleSize : public ::testing::TestWithParam<order_case> {};

// A sample supports the order its size allows, and no more.
TEST_P(SampleSize, GivesTheOrderItSupports) {
    const order_case c = GetParam();
    const std::string sample = key_helpers::random_letters(c.letters, 7);
    const auto model = coincidence::learn_model_from_text(sample);
    if (c.order == 0) {
        EXPECT_FALSE(model);
        return;
    }
    ASSERT_TRUE(model);
    EXPECT_EQ(model->order(), c.order);
    EXPECT_EQ(coincidence::supported_order(c.letters), c.order);
}

INSTANTIATE_TEST_SUITE_P(Orders, SampleSize,
                         ::testing::Values(order_case{0, 0}, order_case{1, 1}, order_case{199, 1},
                                           order_case{200, 2}, order_case{4999, 2}, order_case{5000, 3},
                                           order_case{49999, 3}, order_case{50000, 4}));

// A model of lower order looks only at the last letters of a quadgram.
TEST(NgramModel, LowerOrderIgnoresTheEarlierLetters) {
    const auto model = coincidence::learn_model_from_text(std::string(passages::english).substr(0, 400));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->order(), 2);
    EXPECT_EQ(model->cost(index_of("QQTH")), model->cost(index_of("AATH")));
    EXPECT_NE(model->cost(index_of("AATH")), model->cost(index_of("AATQ")));
}

TEST(NgramModel, NoLettersNoModel) {
    EXPECT_FALSE(coincidence::learn_model_from_text("1234 ,.;\n\t"));
}

// The built-in English model reads English text far better than random
// letters (ln 26 = 3.26 nats a letter).
TEST(EnglishModel, ReadsEnglishBetterThanRandomLetters) {
    const ngram_model& english = coincidence::english_model();
    EXPECT_EQ(english.order(), 4);
    const double prose = nats_per_letter(english, key_helpers::capitals(passages::english));
    const double noise = nats_per_letter(english, key_helpers::random_letters(3000, 3));
    EXPECT_LT(prose, 2.4);
    EXPECT_GT(noise, 3.6);
    EXPECT_LT(english.letter_cost('E' - 'A'), english.letter_cost('Z' - 'A'));
}

}  // namespace
