/*
 * Keeps one table of languages and derives the rest from it: lookup by name, the list of names and
 * the pooled figures. The rows hold functions, so a model is fetched only when a caller asks for
 * it. Pooling turns costs back into chances, averages those and converts the mean to a cost again.
 */
#include "analysis/languages.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace coincidence {

const std::vector<built_in_language>& built_in_languages() {
    // Built on the first call and unchanged after, so the pointers built_in_named() hands out stay
    // valid.
    static const std::vector<built_in_language> all{
        {"english", "English", english_model, english, english_naming_model},
        {"german", "German", german_model, german, german_model},
        {"french", "French", french_model, french, french_model},
        {"spanish", "Spanish", spanish_model, spanish, spanish_model},
        {"italian", "Italian", italian_model, italian, italian_model},
        {"portuguese", "Portuguese", portuguese_model, portuguese, portuguese_model},
    };
    return all;
}

// The match is exact: "german" is found, "German" gives null.
const built_in_language* built_in_named(std::string_view name) {
    for (const built_in_language& l : built_in_languages()) {
        if (name == l.name) {
            return &l;
        }
    }
    return nullptr;
}

namespace {

// The cost of the mean of chances of these costs.
std::uint8_t mean_cost(const std::vector<double>& chances) {
    double sum = 0.0;
    for (const double c : chances) {
        sum += c;
    }
    // The mean is taken before the logarithm, so one language that finds a letter likely keeps it
    // likely: 0.06 in one of six and 0 in the rest gives 0.01. The list must not be empty.
    const double cost = -ngram_model::cost_scale * std::log(sum / static_cast<double>(chances.size()));
    // Clamped before the cast, since a cost of 256 would otherwise wrap to 0, the cheapest.
    return static_cast<std::uint8_t>(std::clamp(std::lround(cost), 0L, 255L));
}

}  // namespace

const ngram_model& pooled_model() {
    static const ngram_model pooled = [] {
        const std::vector<built_in_language>& all = built_in_languages();
        // The chance of each cost, looked up rather than computed a cell at a time.
        std::array<double, 256> chance{};
        for (std::size_t c = 0; c < chance.size(); ++c) {
            chance[c] = std::exp(ngram_model::log_chance(static_cast<double>(c)));
        }
        std::vector<std::uint8_t> table(ngram_model::table_size);
        // Reused for every cell; each pass overwrites all its entries, one per language.
        std::vector<double> each(all.size());
        for (std::size_t q = 0; q < ngram_model::table_size; ++q) {
            for (std::size_t l = 0; l < all.size(); ++l) {
                each[l] = chance[all[l].naming_model().cost(q)];
            }
            table[q] = mean_cost(each);
        }
        std::array<std::uint8_t, ngram_model::letters> letters{};
        for (int k = 0; k < ngram_model::letters; ++k) {
            for (std::size_t l = 0; l < all.size(); ++l) {
                each[l] = chance[all[l].naming_model().letter_cost(k)];
            }
            letters[static_cast<std::size_t>(k)] = mean_cost(each);
        }
        return ngram_model(table.data(), letters.data(), ngram_model::max_order);
    }();
    return pooled;
}

language pooled_letters() {
    language mean;
    const std::vector<built_in_language>& all = built_in_languages();
    for (const built_in_language& l : all) {
        const language shares = l.letters();
        for (std::size_t k = 0; k < mean.frequency.size(); ++k) {
            // Each language weighs the same: with six, a share of 0.12 adds 0.02.
            mean.frequency[k] += shares.frequency[k] / static_cast<double>(all.size());
        }
    }
    return mean;
}

std::string language_names() {
    std::string names;
    for (const built_in_language& l : built_in_languages()) {
        // Nothing goes before the first name, so no comma leads the list.
        names += names.empty() ? "" : ", ";
        names += l.name;
    }
    return names;
}

}  // namespace coincidence
