#include "analysis/key/period_search.hpp"

#include "analysis/key/search_random.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;
constexpr std::uint32_t W3 = L * L * L;
constexpr std::uint32_t W2 = L * L;
constexpr std::uint32_t weights[4] = {W3, W2, L, 1};

// The `count` values of a column likeliest with the other columns as they
// stand (its costs `totals`), likeliest first, ties by value.
std::vector<int> likeliest_values(const column_totals& totals, int keys, int count) {
    std::vector<int> values(static_cast<std::size_t>(keys));
    count = std::min(count, keys);
    for (int u = 0; u < keys; ++u) {
        values[static_cast<std::size_t>(u)] = u;
    }
    const auto kept = values.begin() + count;
    std::partial_sort(values.begin(), kept, values.end(), [&](int a, int b) {
        const auto ta = totals[static_cast<std::size_t>(a)];
        const auto tb = totals[static_cast<std::size_t>(b)];
        return ta < tb || (ta == tb && a < b);
    });
    values.erase(kept, values.end());
    return values;
}

}  // namespace

column_alphabets alphabets_of(cipher how) {
    column_alphabets abc;
    const cipher_family& f = family_of(how);
    abc.keys = f.keys;
    abc.rows = f.kind == key_kind::autokey ? 2 : 1;
    abc.plain.resize(static_cast<std::size_t>(abc.rows * abc.keys * L));
    for (int row = 0; row < abc.rows; ++row) {
        for (int k = 0; k < abc.keys; ++k) {
            for (int c = 0; c < L; ++c) {
                // Autokey's second row adds the key value back.
                const int p = row == 0 ? decipher_letter(how, c, k) : mod26(c + k);
                abc.plain[static_cast<std::size_t>((row * abc.keys + k) * L + c)] = static_cast<std::uint8_t>(p);
            }
        }
    }
    return abc;
}

column_alphabets alphabets_of(const keyed_key& known) {
    column_alphabets abc;
    abc.plain.resize(static_cast<std::size_t>(abc.keys * L));
    keyed_key key = known;
    const alphabet_order straight = straight_alphabet();
    const std::vector<std::uint8_t> every(straight.begin(), straight.end());
    for (int k = 0; k < abc.keys; ++k) {
        key.indicator = {static_cast<std::uint8_t>(k)};
        const std::vector<std::uint8_t> plain = decipher_keyed(every, key);
        std::copy(plain.begin(), plain.end(), abc.plain.begin() + static_cast<std::ptrdiff_t>(k * L));
    }
    return abc;
}

period_search::period_search(const searched_text& text, const column_alphabets& alphabets, const ngram_model& model,
                             int period)
    : abc_(alphabets), table_(alphabets.plain.data()), costs_(model.costs()), period_(period),
      base_(text.letter.size()), column_(text.letter.size()), members_(static_cast<std::size_t>(period)),
      touched_(static_cast<std::size_t>(period)), shift_(static_cast<std::size_t>(period), 0),
      locked_(static_cast<std::size_t>(period), 0), plain_(text.letter.size()),
      neighbours_(static_cast<std::size_t>(period)), queued_(static_cast<std::size_t>(period), 0) {
    const std::size_t n = text.letter.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t row = text.row.empty() ? 0 : text.row[i];
        base_[i] = row * static_cast<std::uint32_t>(abc_.keys) * L + text.letter[i];
        column_[i] = static_cast<std::uint8_t>(text.position[i] % static_cast<std::uint32_t>(period));
        members_[column_[i]].push_back(static_cast<std::uint32_t>(i));
    }
    // The quadgrams (by their last letter) that hold a letter of each
    // column, and the other columns in them.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(period), 0);
    for (std::size_t j = 0; j < members_.size(); ++j) {
        std::vector<std::uint32_t>& ends = touched_[j];
        std::fill(seen.begin(), seen.end(), 0);
        seen[j] = 1;
        for (const std::uint32_t i : members_[j]) {
            for (std::uint32_t e = std::max<std::uint32_t>(i, 3); e <= i + 3 && e < n; ++e) {
                if (ends.empty() || ends.back() < e) {
                    ends.push_back(e);
                }
                for (std::uint32_t t = e - 3; t <= e; ++t) {
                    if (seen[column_[t]] == 0) {
                        seen[column_[t]] = 1;
                        neighbours_[j].push_back(column_[t]);
                    }
                }
            }
        }
    }
}

std::uint32_t period_search::quadgram(std::size_t e) const {
    return plain_[e - 3] * W3 + plain_[e - 2] * W2 + plain_[e - 1] * L + plain_[e];
}

void period_search::set_shifts(const std::vector<std::uint8_t>& shifts) {
    shift_ = shifts;
    for (std::size_t i = 0; i < plain_.size(); ++i) {
        plain_[i] = table_[base_[i] + 26u * shift_[column_[i]]];
    }
    cost_ = 0;
    for (std::size_t e = 3; e < plain_.size(); ++e) {
        cost_ += costs_[quadgram(e)];
    }
}

void period_search::unlock_all() { std::fill(locked_.begin(), locked_.end(), 0); }

void period_search::column_costs(int j, column_totals& out) const {
    out.fill(0);
    const int keys = abc_.keys;
    for (const std::uint32_t e : touched_[static_cast<std::size_t>(j)]) {
        std::uint32_t base = 0;
        std::uint32_t weight[4];
        std::uint32_t letter[4];
        int m = 0;
        for (int t = 0; t < 4; ++t) {
            const std::uint32_t i = e - 3 + static_cast<std::uint32_t>(t);
            if (column_[i] == j) {
                weight[m] = weights[t];
                letter[m] = base_[i];
                ++m;
            } else {
                base += weights[t] * plain_[i];
            }
        }
        if (m == 1) {
            const std::uint32_t w = weight[0];
            const std::uint8_t* row = table_ + letter[0];
            for (int u = 0; u < keys; ++u) {
                out[static_cast<std::size_t>(u)] += costs_[base + w * row[26 * u]];
            }
        } else {
            for (int u = 0; u < keys; ++u) {
                std::uint32_t at = base;
                for (int k = 0; k < m; ++k) {
                    at += weight[k] * table_[letter[k] + 26u * static_cast<std::uint32_t>(u)];
                }
                out[static_cast<std::size_t>(u)] += costs_[at];
            }
        }
    }
}

void period_search::set_column(int j, std::uint8_t value, std::int64_t delta) {
    shift_[static_cast<std::size_t>(j)] = value;
    for (const std::uint32_t i : members_[static_cast<std::size_t>(j)]) {
        plain_[i] = table_[base_[i] + 26u * value];
    }
    cost_ += delta;
}

bool period_search::climb() {
    std::vector<int> all;
    for (int j = 0; j < period_; ++j) {
        all.push_back(j);
    }
    return climb(all);
}

void period_search::push(int j) {
    if (queued_[static_cast<std::size_t>(j)] == 0) {
        queued_[static_cast<std::size_t>(j)] = 1;
        queue_.push_back(j);
    }
}

bool period_search::climb(const std::vector<int>& columns) {
    bool changed = false;
    column_totals totals{};
    queue_.clear();
    std::fill(queued_.begin(), queued_.end(), 0);
    for (const int j : columns) {
        push(j);
    }
    // Each move lowers the cost, so the walk ends; the bound is a guard.
    for (std::size_t at = 0; at < queue_.size() && at < 1000 * static_cast<std::size_t>(period_); ++at) {
        const int j = queue_[at];
        queued_[static_cast<std::size_t>(j)] = 0;
        if (locked(j) || empty_column(j)) {
            continue;
        }
        column_costs(j, totals);
        const std::uint8_t now = shift_[static_cast<std::size_t>(j)];
        std::uint8_t best = now;
        for (int u = 0; u < abc_.keys; ++u) {
            if (totals[static_cast<std::size_t>(u)] < totals[best]) {
                best = static_cast<std::uint8_t>(u);
            }
        }
        if (best != now) {
            set_column(j, best, totals[best] - totals[now]);
            changed = true;
            for (const int k : neighbours_[static_cast<std::size_t>(j)]) {
                push(k);
            }
        }
    }
    return changed;
}

bool period_search::pair_move(int j) { return pair_move(j, abc_.keys); }

bool period_search::pair_move(int j, int tried) {
    const int k = (j + 1) % period_;
    if (k == j || locked(j) || locked(k)) {
        return false;
    }
    column_totals first{};
    column_totals second{};
    // The costs with column k as it stands, for each value of column j.
    column_costs(j, first);
    const std::uint8_t now_j = shift_[static_cast<std::size_t>(j)];
    const std::uint8_t now_k = shift_[static_cast<std::size_t>(k)];
    std::int64_t best = cost_;
    std::uint8_t best_j = now_j;
    std::uint8_t best_k = now_k;
    for (const int u : likeliest_values(first, abc_.keys, tried)) {
        const auto su = static_cast<std::uint8_t>(u);
        set_column(j, su, first[su] - first[shift_[static_cast<std::size_t>(j)]]);
        column_costs(k, second);
        for (int v = 0; v < abc_.keys; ++v) {
            const std::int64_t c = cost_ - second[now_k] + second[static_cast<std::size_t>(v)];
            if (c < best) {
                best = c;
                best_j = su;
                best_k = static_cast<std::uint8_t>(v);
            }
        }
    }
    set_column(j, best_j, first[best_j] - first[shift_[static_cast<std::size_t>(j)]]);
    column_costs(k, second);
    set_column(k, best_k, second[best_k] - second[now_k]);
    return best_j != now_j || best_k != now_k;
}

std::int64_t period_search::cost_within(const std::vector<std::pair<int, std::uint8_t>>& values) const {
    // Each such quadgram once, by its last letter, among the given columns'.
    std::vector<int> value(static_cast<std::size_t>(period_), -1);
    for (const auto& [j, u] : values) {
        value[static_cast<std::size_t>(j)] = u;
    }
    const auto plain_at = [&](std::uint32_t i) {
        return static_cast<std::uint32_t>(table_[base_[i] + 26u * static_cast<std::uint32_t>(value[column_[i]])]);
    };
    std::int64_t sum = 0;
    for (const auto& [j, u] : values) {
        for (const std::uint32_t e : members_[static_cast<std::size_t>(j)]) {
            if (e < 3 || value[column_[e - 1]] < 0 || value[column_[e - 2]] < 0 || value[column_[e - 3]] < 0) {
                continue;
            }
            sum += costs_[plain_at(e - 3) * W3 + plain_at(e - 2) * W2 + plain_at(e - 1) * L + plain_at(e)];
        }
    }
    return sum;
}

double period_search::column_doubt(int j) const {
    if (empty_column(j) || locked(j)) {
        return 0.0;
    }
    column_totals totals{};
    column_costs(j, totals);
    const auto end = totals.begin() + abc_.keys;
    const std::int64_t least = *std::min_element(totals.begin(), end);
    double sum = 0.0;
    for (auto t = totals.begin(); t != end; ++t) {
        sum += std::exp(ngram_model::log_chance(static_cast<double>(*t - least)));
    }
    return std::log(sum);
}

namespace {

// Every key of a period of at most 3 letters: column 0 through its values,
// columns 1 and 2 together at their best for each. Columns that share
// quadgrams with themselves (a letter and the next of the same column in one
// quadgram) defeat climbing one column at a time.
void try_every_key(period_search& search) {
    const int d = search.period();
    if (d == 1) {
        search.climb();
        return;
    }
    std::vector<std::uint8_t> best = search.shifts();
    std::int64_t best_cost = search.cost();
    for (int u = 0; u < search.keys() && !search.locked(0); ++u) {
        std::vector<std::uint8_t> trial = search.shifts();
        trial[0] = static_cast<std::uint8_t>(u);
        search.set_shifts(trial);
        if (d == 2) {
            search.climb(std::vector<int>{1});
        } else {
            search.pair_move(1);
        }
        if (search.cost() < best_cost) {
            best_cost = search.cost();
            best = search.shifts();
        }
    }
    search.set_shifts(best);
    search.climb();
}

// Columns of fewer letters than this get every key of a period up to 3
// tried (more letters find the key by climbing).
constexpr std::size_t every_key_per_column = 40;

// Texts of at most this many letters get moves of three neighbouring
// columns together as well (each costs as much as a round of pair moves).
constexpr std::size_t triple_letters = 400;

// How many values of its first column a move of two (three) neighbouring
// columns tries, the likeliest with the other columns as they stand. The
// right value is among the likeliest even with its neighbours wrong, unless
// columns are held by a crib (bench/verdict.py: the whole key as often at 5,
// 6 and 8 letters a column; with an 8-letter crib at 4, three points fewer),
// and the moves cost a fraction of trying all 26.
struct moves_tried {
    int pair;
    int triple;
};

moves_tried moves_for(const period_search& search, bool every_value) {
    if (every_value) {
        return {search.keys(), search.keys()};
    }
    return {12, 8};
}

// Columns j, j+1 and j+2 together to their best values: column j through
// its values tried, the other two to their best pair for each. True when
// that changed them.
bool triple_move(period_search& search, int j, const moves_tried& tried) {
    const int d = search.period();
    if (search.locked(j)) {
        return false;
    }
    const std::vector<std::uint8_t> before = search.shifts();
    std::vector<std::uint8_t> best = before;
    std::int64_t best_cost = search.cost();
    column_totals totals{};
    search.column_costs(j, totals);
    for (const int u : likeliest_values(totals, search.keys(), tried.triple)) {
        std::vector<std::uint8_t> trial = before;
        trial[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(u);
        search.set_shifts(trial);
        search.pair_move((j + 1) % d, tried.pair);
        if (search.cost() < best_cost) {
            best_cost = search.cost();
            best = search.shifts();
        }
    }
    search.set_shifts(best);
    return best != before;
}

// Which moves of neighbouring columns are worth trying again. A move of
// columns j.. is the best over those columns with the others as they stand,
// so it finds nothing new until a column it reads has changed: its own
// columns or one sharing a quadgram with them.
class due_moves {
public:
    due_moves(const period_search& search, bool triples)
        : search_(search), pair_(static_cast<std::size_t>(search.period()), 1),
          triple_(static_cast<std::size_t>(search.period()), triples ? 1 : 0), triples_(triples) {}

    // Whether the move starting at column j is due, and now tried.
    bool take_pair(int j) { return take(pair_, j); }
    bool take_triple(int j) { return take(triple_, j); }

    // The moves that read a column changed since `before`, due again.
    void changed_since(const std::vector<std::uint8_t>& before) {
        const std::vector<std::uint8_t>& now = search_.shifts();
        for (int c = 0; c < search_.period(); ++c) {
            if (before[static_cast<std::size_t>(c)] != now[static_cast<std::size_t>(c)]) {
                mark(c);
                for (const int n : search_.neighbours(c)) {
                    mark(n);
                }
            }
        }
    }

private:
    static bool take(std::vector<std::uint8_t>& due, int j) {
        const bool was = due[static_cast<std::size_t>(j)] != 0;
        due[static_cast<std::size_t>(j)] = 0;
        return was;
    }
    // Column c read by the pairs and triples that hold it.
    void mark(int c) {
        const int d = search_.period();
        for (int back = 0; back < 3; ++back) {
            const auto j = static_cast<std::size_t>((c - back + d * 3) % d);
            if (back < 2) {
                pair_[j] = 1;
            }
            if (triples_) {
                triple_[j] = 1;
            }
        }
    }

    const period_search& search_;
    std::vector<std::uint8_t> pair_;
    std::vector<std::uint8_t> triple_;
    bool triples_;
};

// Rounds of moves of two (and for short texts three) neighbouring columns
// together, with climbs between, until nothing moves.
void neighbourhood_moves(period_search& search, bool every_value) {
    const int d = search.period();
    const moves_tried values = moves_for(search, every_value);
    due_moves due(search, d > 2 && search.letters() <= triple_letters);
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        std::vector<std::uint8_t> before;
        const auto tried = [&](bool changed) {
            if (changed) {
                due.changed_since(before);
                moved = true;
            }
        };
        for (int j = 0; j < d; ++j) {
            if (due.take_pair(j)) {
                before = search.shifts();
                tried(search.pair_move(j, values.pair));
            }
        }
        for (int j = 0; j < d; ++j) {
            if (due.take_triple(j)) {
                before = search.shifts();
                tried(triple_move(search, j, values));
            }
        }
        before = search.shifts();
        tried(search.climb());
        if (!moved) {
            break;
        }
    }
}

}  // namespace

void improve(period_search& search, const search_effort& effort, std::uint64_t seed) {
    if (search.period() <= 3 && search.letters() < every_key_per_column * static_cast<std::size_t>(search.period())) {
        try_every_key(search);
    }
    search.climb();
    random_source random(seed);
    std::vector<std::uint8_t> best = search.shifts();
    std::int64_t best_cost = search.cost();
    const int d = search.period();
    const auto keys = static_cast<std::uint32_t>(search.keys());
    for (int t = 0; t < effort.jolts; ++t) {
        std::vector<std::uint8_t> trial = best;
        std::vector<int> from;
        // Every other jolt changes a run of 2 to 4 neighbouring columns (a
        // stretch of wrong key values the single moves cannot leave), the
        // others 1 to 3 columns anywhere.
        const bool run = t % 2 == 1;
        const int moved = run ? 2 + static_cast<int>(random.below(3)) : 1 + static_cast<int>(random.below(3));
        const int start = static_cast<int>(random.below(static_cast<std::uint32_t>(d)));
        for (int m = 0; m < moved; ++m) {
            const int j = run ? (start + m) % d : static_cast<int>(random.below(static_cast<std::uint32_t>(d)));
            if (!search.locked(j)) {
                trial[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(random.below(keys));
                from.push_back(j);
                from.insert(from.end(), search.neighbours(j).begin(), search.neighbours(j).end());
            }
        }
        search.set_shifts(trial);
        search.climb(from);
        if (search.cost() < best_cost) {
            best_cost = search.cost();
            best = search.shifts();
        }
    }
    search.set_shifts(best);
    if (effort.pairs && d > 1) {
        neighbourhood_moves(search, effort.every_value);
    }
}

std::vector<std::uint8_t> column_fit(const searched_text& text, const column_alphabets& alphabets,
                                     const ngram_model& model, int period) {
    // The letters of each column, by their row and letter.
    const std::size_t cells = static_cast<std::size_t>(alphabets.rows) * L;
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(period) * cells, 0);
    for (std::size_t i = 0; i < text.letter.size(); ++i) {
        const std::size_t row = text.row.empty() ? 0 : text.row[i];
        ++counts[(text.position[i] % static_cast<std::uint32_t>(period)) * cells + row * L + text.letter[i]];
    }
    std::vector<std::uint8_t> shifts(static_cast<std::size_t>(period), 0);
    for (std::size_t j = 0; j < static_cast<std::size_t>(period); ++j) {
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        for (int u = 0; u < alphabets.keys; ++u) {
            std::uint32_t cost = 0;
            for (int row = 0; row < alphabets.rows; ++row) {
                for (int c = 0; c < L; ++c) {
                    const std::uint32_t n = counts[j * cells + static_cast<std::size_t>(row * L + c)];
                    if (n != 0) {
                        cost += n * model.letter_cost(alphabets.decipher(row, u, c));
                    }
                }
            }
            if (cost < best) {
                best = cost;
                shifts[j] = static_cast<std::uint8_t>(u);
            }
        }
    }
    return shifts;
}

void climb_with(period_search& search, const column_weights& known) {
    column_totals totals{};
    for (bool moved = true; moved;) {
        moved = false;
        for (int j = 0; j < search.period(); ++j) {
            if (search.empty_column(j) || search.locked(j)) {
                continue;
            }
            search.column_costs(j, totals);
            const auto& w = known[static_cast<std::size_t>(j)];
            const auto weight = [&](std::size_t u) { return ngram_model::log_chance(static_cast<double>(totals[u])) + w[u]; };
            const std::uint8_t now = search.shifts()[static_cast<std::size_t>(j)];
            std::uint8_t best = now;
            for (std::size_t u = 0; u < static_cast<std::size_t>(search.keys()); ++u) {
                if (weight(u) > weight(best)) {
                    best = static_cast<std::uint8_t>(u);
                }
            }
            if (best != now) {
                search.set_column(j, best, totals[best] - totals[now]);
                moved = true;
            }
        }
    }
}

double rival_doubt(period_search search, const column_weights& known) {
    const int d = search.period();
    const std::vector<std::uint8_t> key = search.shifts();
    const std::int64_t own = search.cost();
    // What more of the text adds to a column's value u against its own.
    const auto more = [&](int j, int u) {
        if (known.empty()) {
            return 0.0;
        }
        const auto& w = known[static_cast<std::size_t>(j)];
        return w[static_cast<std::size_t>(u)] - w[key[static_cast<std::size_t>(j)]];
    };
    column_totals first{};
    column_totals second{};
    double rivals = 0.0;
    for (int a = 0; a < d; ++a) {
        if (search.empty_column(a) || search.locked(a)) {
            continue;
        }
        const std::uint8_t own_a = key[static_cast<std::size_t>(a)];
        // Column a changed; the next one (a column that holds letters, in a
        // period of two or more) at any value.
        const int b = (a + 1) % d;
        const bool next = b != a && !search.empty_column(b) && !search.locked(b);
        search.column_costs(a, first);
        for (int u = 0; u < search.keys(); ++u) {
            if (u == own_a) {
                continue;
            }
            search.set_column(a, static_cast<std::uint8_t>(u), first[static_cast<std::size_t>(u)] - first[own_a]);
            const double now = ngram_model::log_chance(static_cast<double>(search.cost() - own)) + more(a, u);
            if (next) {
                search.column_costs(b, second);
                const std::int64_t at_own = second[key[static_cast<std::size_t>(b)]];
                for (int v = 0; v < search.keys(); ++v) {
                    rivals += std::exp(now + more(b, v) +
                                       ngram_model::log_chance(static_cast<double>(second[static_cast<std::size_t>(v)] - at_own)));
                }
            } else {
                rivals += std::exp(now);
            }
            search.set_column(a, own_a, first[own_a] - first[static_cast<std::size_t>(u)]);
        }
    }
    return std::log1p(rivals);
}

double evidence_of(const period_search& search, double freedom) {
    double e = ngram_model::log_chance(static_cast<double>(search.cost()));
    const double log_keys = std::log(static_cast<double>(search.keys()));
    for (int j = 0; j < search.period(); ++j) {
        if (!search.empty_column(j)) {
            e += search.column_doubt(j) - freedom * log_keys;
        }
    }
    return e;
}

}  // namespace coincidence
