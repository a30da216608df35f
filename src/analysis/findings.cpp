/*
 * Assembles the findings of one text from its totals: character and letter counts, the coincidence
 * table and, when a key request is passed, the key outcome with a preview made from `head`; the
 * Kasiski and deciphered members stay empty.
 */
#include "analysis/findings.hpp"

#include "analysis/preview.hpp"

#include <algorithm>

namespace coincidence {

namespace {

// The letter counts of every column of periods 1..periods.
period_counts column_counts_of(const totals& text, int periods) {
    period_counts counts(static_cast<std::size_t>(periods));
    for (int d = 1; d <= periods; ++d) {
        for (int head = 0; head < d; ++head) {
            counts[static_cast<std::size_t>(d - 1)].push_back(text.column(d, head));
        }
    }
    return counts;
}

}  // namespace

findings find(const totals& text, const std::string& head, int periods, const key_request* key) {
    findings found;
    found.characters = text.size();
    for (const std::uint64_t count : text.column(1, 0)) {
        found.letters += count;
    }
    found.ic = coincidence_table(text, periods);
    if (key != nullptr) {
        // analyse_key indexes the counts by period - 1, so the table must reach a requested period
        // beyond `periods`: with 20 scanned and 30 asked for, columns of periods 1..30 are
        // counted.
        key_outcome outcome = analyse_key(column_counts_of(text, std::max(periods, key->period)), key->how,
                                          key->lang, key->period);
        if (outcome.period > 0) {
            outcome.preview = preview(head, outcome.key, key->how, key->letters_only);
        }
        found.key = outcome;
    }
    return found;
}

}  // namespace coincidence
