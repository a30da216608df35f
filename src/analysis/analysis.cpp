/*
 * Turns the bytes of a text into findings. Bytes given to feed gather in fed_, and append and
 * finish_counting move them into text_, which holds everything before them. finish hands the
 * joined counts to find, which builds the table first and adds the key search and Kasiski's
 * examination when asked. Finishing also starts a new text, so one object can serve several in
 * turn.
 */
#include "analysis/analysis.hpp"

#include "analysis/kasiski.hpp"
#include "analysis/key/verdict.hpp"
#include "analysis/preview.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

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

std::size_t characters_kept(const analysis_options& opts) {
    if (opts.keep > 0) {
        return opts.keep;
    }
    return opts.key || opts.kasiski ? kept_characters : 0;
}

// With 12 periods asked and a given key period of 20, 20 are counted, yet the table still stops at
// 12.
int counted_periods(const analysis_options& opts) {
    return opts.key ? std::max(opts.periods, opts.key->period) : opts.periods;
}

findings find(const counted_text& text, const analysis_options& opts) {
    findings found;
    found.characters = text.text.size();
    // Period 1 has a single column, so its counts cover the letters of the whole text.
    found.letters = letter_total(text.text.column(1, 0));
    found.ic = coincidence_table(text.text, opts.periods);
    if (opts.key) {
        const key_request& asked = *opts.key;
        key_outcome outcome =
            weigh_key(text, column_counts_of(text.text, counted_periods(opts)), asked, opts.periods);
        if (outcome.period > 0) {
            outcome.preview = preview(text.head, outcome.found, text.mode);
            if (asked.plaintext) {
                outcome.plaintext = decipher_text(text.characters, outcome.found, text.mode);
            }
        }
        // Strictly under half: 49 letters in 100 characters set it, 50 do not.
        outcome.few_capitals = text.mode == text_mode::as_read && found.letters * 2 < found.characters;
        found.key = std::move(outcome);
    }
    if (opts.kasiski) {
        found.kasiski = kasiski(text.characters, opts.periods);
        // The characters kept are the text's beginning only.
        found.kasiski->cut = found.kasiski->cut || text.text.size() > text.characters.size();
    }
    return found;
}

analysis::analysis(const analysis_options& opts, counter::path how)
    : opts_(opts), path_(how), fed_(counting()), text_(counted_periods(opts), opts.mode, characters_kept(opts)) {}

void analysis::feed(const unsigned char* data, std::size_t size) {
    fed_.feed(data, size);
    if (opts_.whole) {
        bytes_.append(reinterpret_cast<const char*>(data), size);
    }
}

void analysis::append(const counted_text& part) {
    // The bytes fed earlier must go in first; after the part, they would take later positions and
    // land in other columns.
    text_.append(fed_.finish());
    text_.append(part);
}

counted_text analysis::finish_counting() {
    text_.append(fed_.finish());
    counted_text done = std::move(text_);
    // The move leaves text_ unspecified, so it is rebuilt with the same periods, mode and limit.
    text_ = counted_text(counted_periods(opts_), opts_.mode, characters_kept(opts_));
    return done;
}

findings analysis::finish() {
    // Only feed fills bytes_, so appended parts are absent from this deciphering.
    const std::string bytes = std::move(bytes_);
    bytes_.clear();
    findings found = find(finish_counting(), opts_);
    if (opts_.whole && found.key && found.key->period > 0) {
        found.deciphered = decipher_text(bytes, found.key->found, opts_.mode);
    }
    return found;
}

bool analysis::kept_all() const {
    const std::size_t most = characters_kept(opts_);
    return most > 0 && text_.characters.size() + fed_.kept_so_far() >= most;
}

}  // namespace coincidence
