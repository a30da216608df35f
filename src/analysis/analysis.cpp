#include "analysis/analysis.hpp"

#include "analysis/kasiski.hpp"
#include "analysis/key_search.hpp"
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

// The letters a column needs for the column counts alone to name a key
// length when the letter sequences of a language sample name none.
constexpr std::uint64_t column_letters_for_counts = 25;

// The key length, its probability and the key from the whole text kept (the
// first kept_characters characters as counted), the column counts of the
// whole text weighing in; the distance from random letters and the
// suggestion of more periods from the counts.
key_outcome search_outcome(const counted_text& text, const period_counts& counts, const key_request& asked,
                           int periods) {
    key_outcome outcome;
    outcome.how = asked.how;
    outcome.scanned = static_cast<int>(counts.size());
    outcome.crib = asked.crib;
    key_question question;
    question.periods = periods;
    question.period = asked.period;
    question.how = asked.how;
    question.crib = asked.crib;
    const ngram_model& model = asked.model ? *asked.model : english_model();
    const key_answer answer = search_key(text.characters, model, question, &counts);
    if (asked.period > 0) {
        outcome.given = true;
        outcome.period = asked.period;
        outcome.probability = 1.0;
        // A text of fewer letters than the period: the key from the counts.
        outcome.key = answer.key.empty() ? find_key(counts[static_cast<std::size_t>(asked.period - 1)], asked.how, asked.lang)
                                         : answer.key;
    } else {
        outcome.period = answer.period;
        outcome.probability = answer.probability;
        if (answer.period > 0) {
            outcome.key = answer.key;
        } else {
            // The column counts alone: a language sample too small or too
            // unlike the text for its letter sequences still gives its letter
            // shares, which columns of many letters each tell apart (the
            // built-in English needs no such help, and on short columns the
            // counts would claim a period in random letters now and then).
            const key_length columns = find_key_length(counts, asked.lang);
            outcome.try_periods = columns.try_periods;
            // The column counts read the same under every cipher of the
            // family; when they see a key length that the cipher asked for
            // does not explain, another cipher may: say which. Vigenère and
            // variant read a text alike (their keys are each other's
            // negatives), so the one other cipher to try is Beaufort, or
            // Vigenère when Beaufort was asked.
            if (columns.period > 0) {
                key_question again = question;
                again.how = asked.how == cipher::beaufort ? cipher::vigenere : cipher::beaufort;
                const key_answer there = search_key(text.characters, model, again, &counts);
                if (there.period > 0) {
                    outcome.reads_as = again.how;
                    outcome.reads_as_period = there.period;
                }
            }
            if (columns.period > 0 && asked.model &&
                letter_total(counts[0][0]) >= column_letters_for_counts * static_cast<std::uint64_t>(columns.period)) {
                outcome.period = columns.period;
                outcome.probability = 1.0 / (1.0 + std::exp(-columns.log_odds));
                outcome.key = find_key(counts[static_cast<std::size_t>(columns.period - 1)], asked.how, asked.lang);
            }
        }
    }
    if (outcome.period > 0) {
        outcome.sigma = sigma_above_random(counts[static_cast<std::size_t>(outcome.period - 1)]);
        if (answer.crib_letter && answer.key == outcome.key) {
            outcome.crib_letter = *answer.crib_letter + 1;
        }
    }
    return outcome;
}

}  // namespace

std::size_t characters_kept(const analysis_options& opts) {
    if (opts.keep > 0) {
        return opts.keep;
    }
    return opts.key || opts.kasiski ? kept_characters : 0;
}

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
        key_outcome outcome =
            search_outcome(text, column_counts_of(text.text, counted_periods(opts)), asked, opts.periods);
        if (outcome.period > 0) {
            outcome.preview = preview(text.head, outcome.key, asked.how, text.mode);
        }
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

void analysis::feed(const unsigned char* data, std::size_t size) { fed_.feed(data, size); }

void analysis::append(const counted_text& part) {
    text_.append(fed_.finish());
    text_.append(part);
}

counted_text analysis::finish_counting() {
    text_.append(fed_.finish());
    counted_text done = std::move(text_);
    text_ = counted_text(counted_periods(opts_), opts_.mode, characters_kept(opts_));
    return done;
}

findings analysis::finish() { return find(finish_counting(), opts_); }

bool analysis::kept_all() const {
    const std::size_t most = characters_kept(opts_);
    return most > 0 && text_.characters.size() + fed_.kept_so_far() >= most;
}

}  // namespace coincidence
