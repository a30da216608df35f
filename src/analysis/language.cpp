/*
 * Turns letter figures into a language's shares. Percentages and counts are both divided by their
 * own total, so the shares sum to 1 as coincidence() needs for its sum of squares to be a chance.
 */
#include "analysis/language.hpp"

namespace coincidence {

double language::coincidence() const {
    double sum = 0.0;
    for (const double p : frequency) {
        sum += p * p;
    }
    return sum;
}

language english() {
    // Percentages per letter A..Z.
    static constexpr double percent[alphabet] = {
        8.167, 1.492, 2.782, 4.253, 12.702, 2.228, 2.015, 6.094, 6.966, 0.153, 0.772, 4.025, 2.406,
        6.749, 7.507, 1.929, 0.095,  5.987, 6.327, 9.056, 2.758, 0.978, 2.360, 0.150, 1.974, 0.074};
    return language_from_percent(percent);
}

language language_from_percent(const double (&percent)[alphabet]) {
    // The table in english() adds up to 99.999, so dividing by 100 would leave the shares short of
    // 1.
    double total = 0.0;
    for (const double x : percent) {
        total += x;
    }
    language shares;
    for (int k = 0; k < alphabet; ++k) {
        shares.frequency[k] = percent[k] / total;
    }
    return shares;
}

std::optional<language> language_from_counts(const letter_counts& counts) {
    const std::uint64_t total = letter_total(counts);
    // Without this, 0 / 0 would fill the shares with NaN.
    if (total == 0) {
        return std::nullopt;
    }
    language sample;
    for (int k = 0; k < alphabet; ++k) {
        sample.frequency[k] = static_cast<double>(counts[k]) / static_cast<double>(total);
    }
    return sample;
}

}  // namespace coincidence
