#include "analysis/analysis.hpp"

#include "analysis/preview.hpp"

#include <algorithm>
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

int counted_periods(const analysis_options& opts) {
    return opts.key ? std::max(opts.periods, opts.key->period) : opts.periods;
}

findings find(const counted_text& text, const analysis_options& opts) {
    findings found;
    found.characters = text.text.size();
    found.letters = letter_total(text.text.column(1, 0));
    found.ic = coincidence_table(text.text, opts.periods);
    if (opts.key) {
        const key_request& asked = *opts.key;
        key_outcome outcome = analyse_key(column_counts_of(text.text, counted_periods(opts)), asked.how,
                                          asked.lang, asked.period);
        if (outcome.period > 0) {
            outcome.preview = preview(text.head, outcome.key, asked.how, text.mode);
        }
        found.key = std::move(outcome);
    }
    return found;
}

analysis::analysis(const analysis_options& opts, counter::path how)
    : opts_(opts), path_(how), fed_(counting()), text_(counted_periods(opts), opts.mode) {}

void analysis::feed(const unsigned char* data, std::size_t size) { fed_.feed(data, size); }

void analysis::append(const counted_text& part) {
    text_.append(fed_.finish());
    text_.append(part);
}

counted_text analysis::finish_counting() {
    text_.append(fed_.finish());
    counted_text done = std::move(text_);
    text_ = counted_text(counted_periods(opts_), opts_.mode);
    return done;
}

findings analysis::finish() { return find(finish_counting(), opts_); }

}  // namespace coincidence
