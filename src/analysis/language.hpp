// A language as the key analysis sees it: how often each of the 26 letters
// occurs in its plain texts. Pure computation, no I/O.
#ifndef COINCIDENCE_ANALYSIS_LANGUAGE_HPP
#define COINCIDENCE_ANALYSIS_LANGUAGE_HPP

#include "core/text.hpp"

#include <array>
#include <optional>

namespace coincidence {

struct language {
    // The share of each letter A..Z among the letters of a plain text; the
    // shares sum to 1.
    std::array<double, alphabet> frequency{};

    // The chance that two letters drawn at random from a plain text are the
    // same letter: the sum of the squared shares (about 0.066 for English,
    // against 1/26 = 0.0385 for random letters).
    double coincidence() const;
};

// English, from the letter shares of a large body of English prose.
language english();

// The language of these percentages per letter A..Z (scaled to sum to 1).
language language_from_percent(const double (&percent)[alphabet]);

// The language of a plain-text sample, from its letter counts (letters
// folded to A..Z, every other byte left out). No value when the sample has
// no letters.
std::optional<language> language_from_counts(const letter_counts& counts);

}  // namespace coincidence

#endif
