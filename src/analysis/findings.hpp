// What the analysis found in one text, as the writers (text report, JSON)
// take it: they know nothing of files or of how the text was counted.
#ifndef COINCIDENCE_ANALYSIS_FINDINGS_HPP
#define COINCIDENCE_ANALYSIS_FINDINGS_HPP

#include "core/table.hpp"
#include "analysis/key.hpp"
#include "core/totals.hpp"
#include "analysis/language.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace coincidence {

struct findings {
    std::uint64_t characters = 0;  // n: every character of the text
    std::uint64_t letters = 0;     // the characters A..Z among them
    table ic;
    std::optional<key_outcome> key;  // when the key was asked for
};

// What is asked about the key, beyond the table.
struct key_request {
    cipher how = cipher::vigenere;
    int period = 0;              // the key for this period, no verdict; 0: the verdict
    language lang = english();
    bool letters_only = false;   // how the text was read, for the preview's positions
};

// What the analysis finds in a counted text: the table of periods
// 1..periods (at most text.periods()); the key too when `key` is given (its
// period at most text.periods()), its preview from `head`, the first bytes of
// the text as read.
findings find(const totals& text, const std::string& head, int periods, const key_request* key);

}  // namespace coincidence

#endif
