/*
 * Reduces a counted text to its two sizes and coincidence table.
 */
#include "findings.hpp"

namespace coincidence {

findings find(const tally& text) {
    findings found;
    found.characters = text.size();
    // Period 1 has a single column, so its counts cover every letter once.
    for (const std::uint64_t count : text.column(1, 0)) {
        found.letters += count;
    }
    found.ic = coincidence_table(text);
    return found;
}

}  // namespace coincidence
