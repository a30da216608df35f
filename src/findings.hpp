// What the analysis found in one text, as the writers (text report, JSON)
// take it: they know nothing of files or of how the text was counted.
#ifndef COINCIDENCE_FINDINGS_HPP
#define COINCIDENCE_FINDINGS_HPP

#include "analysis.hpp"

#include <cstdint>

namespace coincidence {

struct findings {
    std::uint64_t characters = 0;  // n: every character of the text
    std::uint64_t letters = 0;     // the characters A..Z among them
    table ic{};
};

// What the analysis finds in a counted text.
findings find(const tally& text);

}  // namespace coincidence

#endif
