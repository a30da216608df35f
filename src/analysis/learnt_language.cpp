/*
 * Builds a language from the letters a sample kept: counts of single letters give its shares, the
 * same characters give its sequence model, and a result needs both.
 */
#include "analysis/learnt_language.hpp"

#include <utility>

namespace coincidence {

analysis_options sample_options() {
    analysis_options asked{text_mode::letters, 1, std::nullopt};
    asked.keep = std::size_t{16} << 20;
    return asked;
}

std::optional<learnt_language> learn_language(const counted_text& sample) {
    letter_counts counts{};
    for (const char c : sample.characters) {
        // Only capitals count here, while learn_model_from_text also takes a..z, so both read the
        // same letters only from case-folded characters.
        if (c >= 'A' && c <= 'Z') {
            ++counts[static_cast<std::size_t>(c - 'A')];
        }
    }
    std::optional<language> lang = language_from_counts(counts);
    std::optional<ngram_model> model = learn_model_from_text(sample.characters);
    if (!lang || !model) {
        return std::nullopt;
    }
    return learnt_language{*lang, std::make_shared<const ngram_model>(std::move(*model)),
                           sample.characters.size()};
}

}  // namespace coincidence
