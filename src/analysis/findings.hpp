// What the analysis found in one text, as the writers (text report, JSON)
// take it: they know nothing of files or of how the text was counted.
#ifndef COINCIDENCE_ANALYSIS_FINDINGS_HPP
#define COINCIDENCE_ANALYSIS_FINDINGS_HPP

#include "analysis/kasiski.hpp"
#include "analysis/key.hpp"
#include "core/table.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace coincidence {

struct findings {
    std::uint64_t characters = 0;  // n: every character of the text
    std::uint64_t letters = 0;     // the characters A..Z among them
    table ic;
    std::optional<key_outcome> key;  // when the key was asked for, its preview filled in
    std::optional<kasiski_findings> kasiski;  // when Kasiski's examination was asked for
    // Every byte of the text as read, its letters deciphered with the key
    // found, when asked for and a key was found.
    std::optional<std::string> deciphered;
};

}  // namespace coincidence

#endif
