// A language learnt from a plain-text sample: its letter shares and its
// letter sequences, as every front learns it (the command line's --language,
// the page's sample). Pure computation.
#ifndef COINCIDENCE_ANALYSIS_LEARNT_LANGUAGE_HPP
#define COINCIDENCE_ANALYSIS_LEARNT_LANGUAGE_HPP

#include "analysis/analysis.hpp"
#include "analysis/language.hpp"
#include "analysis/ngram_model.hpp"

#include <cstddef>
#include <memory>
#include <optional>

namespace coincidence {

struct learnt_language {
    language lang;
    std::shared_ptr<const ngram_model> model;
    std::size_t letters = 0;  // the letters it was learnt from
};

// How a sample is read: its letters only, the first 16 Mi of them kept. They
// are all a language is learnt from: the reading may stop once the analysis
// has kept them all (analysis::kept_all).
analysis_options sample_options();

// The language of a sample counted with sample_options(), its letter shares
// and its sequences both from the letters kept (however far past them the
// sample was read); none when the sample has no letters. A small sample
// gives sequences of fewer letters (the model's order() tells).
std::optional<learnt_language> learn_language(const counted_text& sample);

}  // namespace coincidence

#endif
