// The search for the key of one period of a cipher whose columns each take
// one of a few fixed alphabets: the key values whose deciphered text the
// language's quadgram model finds likeliest, climbed one column (or two or
// three neighbouring columns) at a time. Pure computation.
#ifndef COINCIDENCE_ANALYSIS_KEY_PERIOD_SEARCH_HPP
#define COINCIDENCE_ANALYSIS_KEY_PERIOD_SEARCH_HPP

#include "analysis/cipher.hpp"
#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/ngram_model.hpp"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace coincidence {

// The alphabets a column may take: the plain letter of cipher letter c under
// key value k is plain[(row * keys + k) * 26 + c], `row` being the letter's
// own (autokey has two: its key value is added or taken away by turns).
struct column_alphabets {
    int keys = 26;
    int rows = 1;
    std::vector<std::uint8_t> plain;

    int decipher(int row, int key, int letter) const {
        return plain[static_cast<std::size_t>((row * keys + key) * 26 + letter)];
    }
};

// The alphabets of a cipher of key_kind::shifts or autokey.
column_alphabets alphabets_of(cipher how);
// ... and of a keyed cipher whose alphabets are known (its key values the
// indicator letters).
column_alphabets alphabets_of(const keyed_key& known);

// The letters of a text as a search takes them: each with its key position
// (its column is position mod period) and its alphabets' row.
struct searched_text {
    std::vector<std::uint8_t> letter;
    std::vector<std::uint32_t> position;
    std::vector<std::uint8_t> row;  // empty: row 0 for every letter
};

using column_totals = std::array<std::int64_t, 26>;

class period_search {
public:
    period_search(const searched_text& text, const column_alphabets& alphabets, const ngram_model& model,
                  int period);

    int period() const { return period_; }
    int keys() const { return abc_.keys; }
    std::size_t letters() const { return plain_.size(); }
    std::int64_t cost() const { return cost_; }
    const std::vector<std::uint8_t>& shifts() const { return shift_; }
    const std::vector<std::uint8_t>& plain() const { return plain_; }
    bool empty_column(int j) const { return members_[static_cast<std::size_t>(j)].empty(); }

    void set_shifts(const std::vector<std::uint8_t>& shifts);

    // A locked column keeps its key value: no move changes it.
    void lock(int j) { locked_[static_cast<std::size_t>(j)] = 1; }
    void unlock_all();
    bool locked(int j) const { return locked_[static_cast<std::size_t>(j)] != 0; }

    // The costs of the quadgrams that hold letters of column j, for each of
    // its key values, the other columns as they stand.
    void column_costs(int j, column_totals& out) const;
    // Sets column j to `value`, `delta` being what that does to the cost.
    void set_column(int j, std::uint8_t value, std::int64_t delta);

    // Each free column to its best value, the others as they stand, until no
    // column moves (from `columns` only, then the columns their moves
    // touched). True when anything changed.
    bool climb();
    bool climb(const std::vector<int>& columns);

    // The columns that share a quadgram with column j (j not among them).
    const std::vector<int>& neighbours(int j) const { return neighbours_[static_cast<std::size_t>(j)]; }

    // Columns j and j+1 together to their best pair of values (of column
    // j's `tried` likeliest values with the others as they stand; all by
    // default). True when that changed them.
    bool pair_move(int j);
    bool pair_move(int j, int tried);

    // The cost of the quadgrams whose letters all stand in the columns
    // given, under the values given them (the other columns do not matter).
    std::int64_t cost_within(const std::vector<std::pair<int, std::uint8_t>>& values) const;

    // log of the sum over column j's values of its chance relative to the
    // best: how much the column's key value is in doubt (none for a locked
    // column).
    double column_doubt(int j) const;

    // The plain letter of text letter i under key value k.
    int plain_of(std::size_t i, int k) const { return table_[base_[i] + 26 * static_cast<std::uint32_t>(k)]; }

private:
    std::uint32_t quadgram(std::size_t e) const;
    void push(int j);

    const column_alphabets& abc_;
    const std::uint8_t* table_;
    const std::uint8_t* costs_;
    int period_;
    std::vector<std::uint32_t> base_;  // each letter's place in the table for key value 0
    std::vector<std::uint8_t> column_;
    std::vector<std::vector<std::uint32_t>> members_;
    std::vector<std::vector<std::uint32_t>> touched_;
    std::vector<std::uint8_t> shift_;
    std::vector<std::uint8_t> locked_;
    std::vector<std::uint8_t> plain_;
    std::vector<std::vector<int>> neighbours_;
    std::vector<int> queue_;
    std::vector<std::uint8_t> queued_;
    std::int64_t cost_ = 0;
};

// How hard a period's key is searched.
struct search_effort {
    int jolts = 0;       // random restarts of a few columns
    bool pairs = false;  // rounds of moves of neighbouring columns together at the end
    // Those moves try every value of a column, not only its likeliest (for
    // a search held by a crib's columns).
    bool every_value = false;
};

// Climbs from the key values set, then from jolts, keeping the best, then
// the moves of neighbouring columns; every key of a short period of few
// letters tried in full.
void improve(period_search& search, const search_effort& effort, std::uint64_t seed);

// Each column's key value whose plain letters fit the language's letters best.
std::vector<std::uint8_t> column_fit(const searched_text& text, const column_alphabets& alphabets,
                                     const ngram_model& model, int period);

// What more of a text says of each column's key value: [j][u] the log
// chance it adds under value u.
using column_weights = std::vector<std::array<double, 26>>;

// Each free column to its likeliest value with what `known` adds, the
// others as they stand, until none moves.
void climb_with(period_search& search, const column_weights& known);

// How much the key as it stands is in doubt among its nearest rivals: the
// log of one plus the chances, relative to its own, of the keys that differ
// from it in one column or in two neighbouring ones (each such rival once,
// by the first column it changes; in a period of two, twice). Its share
// among them is exp(-doubt). A key the search found with a few letters
// wrong has mostly a likelier rival there, or one about as likely.
// Locked columns (a crib's) are held; `known`, when not empty, weighs in.
double rival_doubt(period_search search, const column_weights& known = {});

// The log evidence of a period from its search as it stands: the log
// likelihood of the best key's text and the doubt of each column's value,
// less the values each column could have had, weighed by `freedom`.
double evidence_of(const period_search& search, double freedom);

}  // namespace coincidence

#endif
