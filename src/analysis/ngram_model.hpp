// A language as letter sequences: the chance of each letter given the three
// before it (quadgrams), smoothed by interpolated Kneser-Ney so that a
// sequence never seen in the language's text still gets a sound chance.
// Held as one dense table of costs (negative natural logarithms, scaled and
// rounded to a byte) for every quadgram, so that scoring a text is a table
// look-up a letter. Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_NGRAM_MODEL_HPP
#define COINCIDENCE_ANALYSIS_NGRAM_MODEL_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace coincidence {

class ngram_model {
public:
    static constexpr int letters = 26;
    // The longest sequence the model looks at: a letter and the three before it.
    static constexpr int max_order = 4;
    static constexpr std::size_t table_size = letters * letters * letters * letters;
    // A cost c stands for the chance exp(-c / cost_scale); 255 is the most.
    static constexpr double cost_scale = 12.0;

    // The model of uniform random letters (every cost ln 26).
    ngram_model();
    // A model from its costs: `table` holds table_size costs, the quadgram
    // (a, b, c, d) at index ((a*26 + b)*26 + c)*26 + d costing the chance of
    // d after a b c; `unigram` the costs of the letters alone.
    ngram_model(const std::uint8_t* table, const std::uint8_t* unigram, int order);

    // How many letters the model looks at (4; less when learnt from a small sample).
    int order() const { return order_; }
    const std::uint8_t* costs() const { return costs_.data(); }
    std::uint8_t cost(std::size_t quadgram) const { return costs_[quadgram]; }
    std::uint8_t letter_cost(int letter) const { return unigram_[static_cast<std::size_t>(letter)]; }

    // The natural logarithm of a cost's chance.
    static double log_chance(double cost) { return -cost / cost_scale; }

private:
    std::vector<std::uint8_t> costs_;
    std::array<std::uint8_t, letters> unigram_{};
    int order_ = 1;
};

// The order a sample of `letters` letters supports: 4 from
// min_letters_for_order[4] on, and so down to 1 (any letters at all).
constexpr std::array<std::uint64_t, 5> min_letters_for_order{0, 1, 200, 5000, 50000};
int supported_order(std::uint64_t letters);

// The model learnt from a sequence of letters (each byte a letter 0..25;
// other bytes break the sequence, as between two texts), of order
// min(max_order, supported_order(its letters), `order`). No value when it
// holds no letter.
std::optional<ngram_model> learn_model(std::string_view letters, int order = ngram_model::max_order);

// The same from the letters of a text: A..Z and a..z are letters, every
// other byte is dropped (as if the letters stood side by side).
std::optional<ngram_model> learn_model_from_text(std::string_view text, int order = ngram_model::max_order);

// English, learnt by scripts/make_model.py (see src/analysis/english_model.cpp).
const ngram_model& english_model();

}  // namespace coincidence

#endif
