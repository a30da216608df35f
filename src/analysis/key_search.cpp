#include "analysis/key_search.hpp"
#include "analysis/log_sum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;
constexpr std::uint32_t W3 = L * L * L;
constexpr std::uint32_t W2 = L * L;
constexpr std::uint32_t weights[4] = {W3, W2, L, 1};

const double log_letters = std::log(double{L});

// The letters of the text as the search sees them: each turned so that the
// plain letter is (letter + shift) mod 26 for its column's shift, whatever
// the cipher (Beaufort's letters reflected), with their key positions.
struct searched_text {
    std::vector<std::uint8_t> letter;
    std::vector<std::uint32_t> position;
};

// A letter as the search sees it (Beaufort's reflected), and back: the
// reflection undoes itself.
int seen_letter(cipher how, int c) { return how == cipher::beaufort ? (L - c) % L : c; }

searched_text letters_of(std::string_view text, cipher how) {
    searched_text out;
    for (std::size_t i = 0; i < text.size() && out.letter.size() < searched_letters; ++i) {
        const int c = letter_of(static_cast<unsigned char>(text[i]));
        if (c >= 0) {
            out.letter.push_back(static_cast<std::uint8_t>(seen_letter(how, c)));
            out.position.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return out;
}

// The letters of a stretch of ciphertext that stood before, letter for
// letter, are most likely a passage of the plaintext said again under the
// same key letters: they add nothing a key must explain, but a key as long as
// the distance between them would explain them again for free (the text
// deciphered once, read twice). They are left out of the weighing: every
// letter of a run of echo_letters or more that repeats an earlier run.
constexpr std::size_t echo_letters = 12;

searched_text without_echoes(const searched_text& text) {
    const std::size_t n = text.letter.size();
    if (n < 2 * echo_letters) {
        return text;
    }
    std::vector<std::uint8_t> echo(n, 0);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> seen;  // (run, where it starts)
    seen.reserve(n);
    std::uint64_t run = 0;
    std::uint64_t top = 1;
    for (std::size_t k = 1; k < echo_letters; ++k) {
        top *= L;
    }
    for (std::size_t i = 0; i < n; ++i) {
        run = (i >= echo_letters ? run - text.letter[i - echo_letters] * top : run) * L + text.letter[i];
        if (i + 1 >= echo_letters) {
            seen.emplace_back(run, static_cast<std::uint32_t>(i + 1 - echo_letters));
        }
    }
    // The first time of each run; a run seen later (not overlapping its
    // first time) is an echo.
    std::vector<std::pair<std::uint64_t, std::uint32_t>>& sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    bool any = false;
    for (std::size_t first = 0; first < sorted.size();) {
        std::size_t k = first + 1;
        for (; k < sorted.size() && sorted[k].first == sorted[first].first; ++k) {
            if (sorted[k].second >= sorted[first].second + echo_letters) {
                std::fill(echo.begin() + sorted[k].second, echo.begin() + sorted[k].second + echo_letters, 1);
                any = true;
            }
        }
        first = k;
    }
    if (!any) {
        return text;
    }
    searched_text kept;
    for (std::size_t i = 0; i < n; ++i) {
        if (echo[i] == 0) {
            kept.letter.push_back(text.letter[i]);
            kept.position.push_back(text.position[i]);
        }
    }
    return kept;
}

// Vigenère P = C - K: shift -K; variant P = C + K: shift K; Beaufort
// P = K - C = (-C) + K: shift K. The negation undoes itself, so the same
// turn leads from a shift to its key letter.
int shift_of(cipher how, int key) { return how == cipher::vigenere ? (L - key) % L : key; }

char key_letter(cipher how, int shift) { return static_cast<char>('A' + shift_of(how, shift)); }

std::uint8_t add(int a, int b) { return static_cast<std::uint8_t>((a + b) % L); }

// A small, fixed generator: the same text gives the same answer every run.
class random_source {
public:
    explicit random_source(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t below(std::uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>((state_ >> 11) % n);
    }

private:
    std::uint64_t state_;
};

using column_totals = std::array<std::int64_t, L>;

// The search for the key of one period.
class period_search {
public:
    period_search(const searched_text& text, const ngram_model& model, int period)
        : text_(text), costs_(model.costs()), period_(period),
          column_(text.letter.size()), members_(static_cast<std::size_t>(period)),
          touched_(static_cast<std::size_t>(period)), shift_(static_cast<std::size_t>(period), 0),
          locked_(static_cast<std::size_t>(period), 0), plain_(text.letter.size()),
          neighbours_(static_cast<std::size_t>(period)), queued_(static_cast<std::size_t>(period), 0) {
        const std::size_t n = text.letter.size();
        for (std::size_t i = 0; i < n; ++i) {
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

    int period() const { return period_; }
    std::size_t letters() const { return plain_.size(); }
    std::int64_t cost() const { return cost_; }
    const std::vector<std::uint8_t>& shifts() const { return shift_; }
    bool empty_column(int j) const { return members_[static_cast<std::size_t>(j)].empty(); }

    void set_shifts(const std::vector<std::uint8_t>& shifts) {
        shift_ = shifts;
        for (std::size_t i = 0; i < plain_.size(); ++i) {
            plain_[i] = add(text_.letter[i], shift_[column_[i]]);
        }
        cost_ = 0;
        for (std::size_t e = 3; e < plain_.size(); ++e) {
            cost_ += costs_[quadgram(e)];
        }
    }

    // A locked column keeps its shift: no move changes it.
    void lock(int j) { locked_[static_cast<std::size_t>(j)] = 1; }
    void unlock_all() { std::fill(locked_.begin(), locked_.end(), 0); }
    bool locked(int j) const { return locked_[static_cast<std::size_t>(j)] != 0; }

    // The costs of the quadgrams that hold letters of column j, for each of
    // its 26 shifts, the other columns as they stand.
    void column_costs(int j, column_totals& out) const {
        out.fill(0);
        const std::uint8_t* costs = costs_;
        for (const std::uint32_t e : touched_[static_cast<std::size_t>(j)]) {
            std::uint32_t base = 0;
            std::uint32_t weight[4];
            std::uint8_t letter[4];
            int m = 0;
            for (int t = 0; t < 4; ++t) {
                const std::uint32_t i = e - 3 + static_cast<std::uint32_t>(t);
                if (column_[i] == j) {
                    weight[m] = weights[t];
                    letter[m] = text_.letter[i];
                    ++m;
                } else {
                    base += weights[t] * plain_[i];
                }
            }
            if (m == 1) {
                const std::uint32_t w = weight[0];
                const int c = letter[0];
                // shift u gives plain letter p = c + u: walk p from 0.
                int u = (L - c) % L;
                for (std::uint32_t p = 0; p < L; ++p) {
                    out[static_cast<std::size_t>(u)] += costs[base + w * p];
                    u = u + 1 == L ? 0 : u + 1;
                }
            } else {
                for (int u = 0; u < L; ++u) {
                    std::uint32_t at = base;
                    for (int k = 0; k < m; ++k) {
                        at += weight[k] * add(letter[k], u);
                    }
                    out[static_cast<std::size_t>(u)] += costs[at];
                }
            }
        }
    }

    // Sets column j to `shift`, `delta` being what that does to the cost.
    void set_column(int j, std::uint8_t shift, std::int64_t delta) {
        shift_[static_cast<std::size_t>(j)] = shift;
        for (const std::uint32_t i : members_[static_cast<std::size_t>(j)]) {
            plain_[i] = add(text_.letter[i], shift);
        }
        cost_ += delta;
    }

    // Each free column to its best shift, the others as they stand, until
    // no column moves: first every column, then again the columns whose
    // quadgrams a move touched. True when anything changed.
    bool climb() {
        std::vector<int> all;
        for (int j = 0; j < period_; ++j) {
            all.push_back(j);
        }
        return climb(all);
    }

    // The same starting from `columns` only.
    bool climb(const std::vector<int>& columns) {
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
            for (int u = 0; u < L; ++u) {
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

    // The columns that share a quadgram with column j (j not among them).
    const std::vector<int>& neighbours(int j) const { return neighbours_[static_cast<std::size_t>(j)]; }

    // Columns j and j+1 together to their best pair of shifts (676 pairs).
    // True when that changed them.
    bool pair_move(int j) {
        const int k = (j + 1) % period_;
        if (k == j || locked(j) || locked(k)) {
            return false;
        }
        column_totals first{};
        column_totals second{};
        // The costs with column k as it stands, for each shift of column j.
        column_costs(j, first);
        const std::uint8_t now_j = shift_[static_cast<std::size_t>(j)];
        const std::uint8_t now_k = shift_[static_cast<std::size_t>(k)];
        std::int64_t best = cost_;
        std::uint8_t best_j = now_j;
        std::uint8_t best_k = now_k;
        for (int u = 0; u < L; ++u) {
            const auto su = static_cast<std::uint8_t>(u);
            set_column(j, su, first[su] - first[shift_[static_cast<std::size_t>(j)]]);
            column_costs(k, second);
            for (int v = 0; v < L; ++v) {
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

    // The cost of the quadgrams whose letters all stand in columns marked in `mask`.
    std::int64_t cost_within(const std::vector<std::uint8_t>& mask) const {
        std::int64_t sum = 0;
        for (std::size_t e = 3; e < plain_.size(); ++e) {
            if (mask[column_[e]] != 0 && mask[column_[e - 1]] != 0 && mask[column_[e - 2]] != 0 &&
                mask[column_[e - 3]] != 0) {
                sum += costs_[quadgram(e)];
            }
        }
        return sum;
    }

    // log of the sum over column j's shifts of its chance relative to the
    // best: how much the column's letter is in doubt.
    double column_doubt(int j) const {
        if (empty_column(j) || locked(j)) {
            return 0.0;
        }
        column_totals totals{};
        column_costs(j, totals);
        const std::int64_t least = *std::min_element(totals.begin(), totals.end());
        double sum = 0.0;
        for (const std::int64_t t : totals) {
            sum += std::exp(ngram_model::log_chance(static_cast<double>(t - least)));
        }
        return std::log(sum);
    }

private:
    std::uint32_t quadgram(std::size_t e) const {
        return plain_[e - 3] * W3 + plain_[e - 2] * W2 + plain_[e - 1] * L + plain_[e];
    }

    const searched_text& text_;
    const std::uint8_t* costs_;
    int period_;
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

    void push(int j) {
        if (queued_[static_cast<std::size_t>(j)] == 0) {
            queued_[static_cast<std::size_t>(j)] = 1;
            queue_.push_back(j);
        }
    }
};

// Each column's shift whose plain letters fit the language's letters best.
std::vector<std::uint8_t> column_fit(const searched_text& text, const ngram_model& model, int period) {
    std::vector<std::array<std::uint32_t, L>> counts(static_cast<std::size_t>(period));
    for (auto& c : counts) {
        c.fill(0);
    }
    for (std::size_t i = 0; i < text.letter.size(); ++i) {
        ++counts[text.position[i] % static_cast<std::uint32_t>(period)][text.letter[i]];
    }
    std::vector<std::uint8_t> shifts(static_cast<std::size_t>(period), 0);
    for (std::size_t j = 0; j < counts.size(); ++j) {
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        for (int u = 0; u < L; ++u) {
            std::uint32_t cost = 0;
            for (int c = 0; c < L; ++c) {
                cost += counts[j][static_cast<std::size_t>(c)] * model.letter_cost(add(c, u));
            }
            if (cost < best) {
                best = cost;
                shifts[j] = static_cast<std::uint8_t>(u);
            }
        }
    }
    return shifts;
}

// The key of a period searched: climbing from the column fit, then from
// jolts of a few columns at a time and with pairs of neighbouring columns,
// keeping the best.
struct search_effort {
    int jolts = 0;      // random restarts of a few columns
    bool pairs = false; // a round of pair moves at the end
};

// Every key of a period of at most 3 letters: column 0 through its 26
// shifts, columns 1 and 2 together at their best for each. Columns that
// share quadgrams with themselves (a letter and the next of the same column
// in one quadgram) defeat climbing one column at a time.
void try_every_key(period_search& search) {
    const int d = search.period();
    if (d == 1) {
        search.climb();
        return;
    }
    std::vector<std::uint8_t> best = search.shifts();
    std::int64_t best_cost = search.cost();
    for (int u = 0; u < L && !search.locked(0); ++u) {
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
// columns together as well (17576 keys of the three; each costs as much as
// 26 pair moves).
constexpr std::size_t triple_letters = 400;

// Columns j, j+1 and j+2 together to their best shifts: column j through its
// 26 shifts, the other two to their best pair for each. True when that
// changed them.
bool triple_move(period_search& search, int j) {
    const int d = search.period();
    if (search.locked(j)) {
        return false;
    }
    const std::vector<std::uint8_t> before = search.shifts();
    std::vector<std::uint8_t> best = before;
    std::int64_t best_cost = search.cost();
    for (int u = 0; u < L; ++u) {
        std::vector<std::uint8_t> trial = before;
        trial[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(u);
        search.set_shifts(trial);
        search.pair_move((j + 1) % d);
        if (search.cost() < best_cost) {
            best_cost = search.cost();
            best = search.shifts();
        }
    }
    search.set_shifts(best);
    return best != before;
}

void improve(period_search& search, const search_effort& effort, std::uint64_t seed) {
    if (search.period() <= 3 && search.letters() < every_key_per_column * static_cast<std::size_t>(search.period())) {
        try_every_key(search);
    }
    search.climb();
    random_source random(seed);
    std::vector<std::uint8_t> best = search.shifts();
    std::int64_t best_cost = search.cost();
    const int d = search.period();
    for (int t = 0; t < effort.jolts; ++t) {
        std::vector<std::uint8_t> trial = best;
        std::vector<int> from;
        // Every other jolt changes a run of 2 to 4 neighbouring columns (a
        // stretch of wrong key letters the single moves cannot leave), the
        // others 1 to 3 columns anywhere.
        const bool run = t % 2 == 1;
        const int moved = run ? 2 + static_cast<int>(random.below(3)) : 1 + static_cast<int>(random.below(3));
        const int start = static_cast<int>(random.below(static_cast<std::uint32_t>(d)));
        for (int m = 0; m < moved; ++m) {
            const int j = run ? (start + m) % d : static_cast<int>(random.below(static_cast<std::uint32_t>(d)));
            if (!search.locked(j)) {
                trial[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(random.below(L));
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
        for (int round = 0; round < 4; ++round) {
            bool moved = false;
            for (int j = 0; j < d; ++j) {
                moved = search.pair_move(j) || moved;
            }
            if (d > 2 && search.letters() <= triple_letters) {
                for (int j = 0; j < d; ++j) {
                    moved = triple_move(search, j) || moved;
                }
            }
            moved = search.climb() || moved;
            if (!moved) {
                break;
            }
        }
    }
}

// How hard the key of a period is searched: every period first, then the
// likeliest few.
constexpr int first_jolts = 8;
constexpr int harder_periods = 6;
constexpr int harder_jolts = 60;

// The log evidence of a period from its search as it stands: the log
// likelihood of the best key's text, the doubt of each free column's letter,
// less the 26 letters each column could have had (weighed by `freedom`; a
// column a crib fixes too, as the key was any key before the crib was
// placed).
double evidence_of(const period_search& search, double freedom) {
    double e = ngram_model::log_chance(static_cast<double>(search.cost()));
    for (int j = 0; j < search.period(); ++j) {
        if (!search.empty_column(j)) {
            e += search.column_doubt(j) - freedom * log_letters;
        }
    }
    return e;
}

// The smallest period that repeats within a key (its shifts).
int smallest_repeat(const std::vector<std::uint8_t>& shifts) {
    const int d = static_cast<int>(shifts.size());
    for (int p = 1; p < d; ++p) {
        if (d % p != 0) {
            continue;
        }
        bool repeats = true;
        for (int i = p; i < d && repeats; ++i) {
            repeats = shifts[static_cast<std::size_t>(i)] == shifts[static_cast<std::size_t>(i - p)];
        }
        if (repeats) {
            return p;
        }
    }
    return d;
}

// Columns of this many letters or more are right from the column fit or
// one climb: they need neither the costly moves nor a crib's help.
constexpr std::size_t long_column_letters = 40;

bool long_columns(std::size_t letters, int d) { return letters >= long_column_letters * static_cast<std::size_t>(d); }

// The effort a period's search is worth: long columns need little.
search_effort effort_for(std::size_t letters, int d, int jolts, bool pairs) {
    if (long_columns(letters, d)) {
        return search_effort{std::min(jolts, 2), false};
    }
    return search_effort{jolts, pairs};
}

// The best key found for a period, and the period's log evidence.
struct period_result {
    double evidence = -std::numeric_limits<double>::infinity();
    std::vector<std::uint8_t> shifts;
};

// A crib as the search takes it: its letters 0..25.
using crib_letters = std::vector<std::uint8_t>;

// The places the crib can stand at period d: the first letter's number
// among the text's letters, and the shifts the crib fixes (column, shift);
// places whose crib letters ask two shifts of one column left out.
struct crib_place {
    std::size_t at = 0;
    std::vector<std::pair<int, std::uint8_t>> fixed;
};

std::vector<crib_place> crib_places(const searched_text& text, const crib_letters& crib, int d) {
    std::vector<crib_place> places;
    const std::size_t n = text.letter.size();
    if (crib.empty() || crib.size() > n) {
        return places;
    }
    std::vector<int> asked(static_cast<std::size_t>(d), -1);
    for (std::size_t at = 0; at + crib.size() <= n; ++at) {
        std::fill(asked.begin(), asked.end(), -1);
        crib_place place;
        place.at = at;
        bool fits = true;
        for (std::size_t t = 0; t < crib.size() && fits; ++t) {
            const std::size_t i = at + t;
            const int j = static_cast<int>(text.position[i] % static_cast<std::uint32_t>(d));
            const int u = (crib[t] - text.letter[i] + L) % L;
            int& a = asked[static_cast<std::size_t>(j)];
            if (a < 0) {
                a = u;
                place.fixed.emplace_back(j, static_cast<std::uint8_t>(u));
            } else {
                fits = a == u;
            }
        }
        if (fits) {
            places.push_back(std::move(place));
        }
    }
    return places;
}

// The crib's places tried in full at a period, the likeliest by the text
// they give with the other columns from the column fit.
// (four times as many in the harder search).
constexpr std::size_t crib_places_tried = 8;

period_result search_period(const searched_text& text, const ngram_model& model, int d,
                            const std::vector<std::uint8_t>& start, const search_effort& effort,
                            const crib_letters& crib, double freedom) {
    period_result result;
    period_search search(text, model, d);
    // Columns of many letters find their key without the crib's help, which
    // would cost a search from every place it can stand.
    const bool long_enough = long_columns(text.letter.size(), d);
    if (!crib.empty() && long_enough && crib_places(text, crib, d).empty()) {
        return result;  // the crib stands nowhere at this period
    }
    if (crib.empty() || long_enough) {
        search.set_shifts(start);
        improve(search, effort, static_cast<std::uint64_t>(d) * 7919u + static_cast<std::uint64_t>(effort.jolts));
        result.evidence = evidence_of(search, freedom);
        result.shifts = search.shifts();
        return result;
    }
    const std::vector<crib_place> places = crib_places(text, crib, d);
    if (places.empty()) {
        return result;
    }
    // The likeliest places first.
    // The likeliest places first: by the quadgrams the crib's columns alone
    // decipher (as many at every place).
    std::vector<std::pair<std::int64_t, std::size_t>> ranked;
    std::vector<std::uint8_t> fixed(static_cast<std::size_t>(d), 0);
    for (std::size_t p = 0; p < places.size(); ++p) {
        std::vector<std::uint8_t> shifts = start;
        std::fill(fixed.begin(), fixed.end(), 0);
        for (const auto& [j, u] : places[p].fixed) {
            shifts[static_cast<std::size_t>(j)] = u;
            fixed[static_cast<std::size_t>(j)] = 1;
        }
        search.set_shifts(shifts);
        ranked.emplace_back(search.cost_within(fixed), p);
    }
    const std::size_t tried = std::min(effort.pairs ? 4 * crib_places_tried : crib_places_tried, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(tried), ranked.end());
    // Each place climbed with restarts; the moves of neighbouring columns
    // together only from the best place.
    const crib_place* best = nullptr;
    const auto place_crib = [&](const crib_place& place, const std::vector<std::uint8_t>& from) {
        search.unlock_all();
        std::vector<std::uint8_t> shifts = from;
        for (const auto& [j, u] : place.fixed) {
            shifts[static_cast<std::size_t>(j)] = u;
            search.lock(j);
        }
        search.set_shifts(shifts);
    };
    for (std::size_t r = 0; r < tried; ++r) {
        const crib_place& place = places[ranked[r].second];
        place_crib(place, start);
        improve(search, search_effort{effort.jolts, false}, static_cast<std::uint64_t>(d) * 7919u + r);
        const double e = evidence_of(search, freedom);
        if (e > result.evidence) {
            result.evidence = e;
            result.shifts = search.shifts();
            best = &place;
        }
    }
    if (effort.pairs && best != nullptr) {
        place_crib(*best, result.shifts);
        improve(search, search_effort{0, true}, static_cast<std::uint64_t>(d));
        const double e = evidence_of(search, freedom);
        if (e > result.evidence) {
            result.evidence = e;
            result.shifts = search.shifts();
        }
    }
    return result;
}

// Where the crib stands in the text's letters deciphered with `shifts`.
std::optional<std::size_t> crib_found(const searched_text& text, const crib_letters& crib, int d,
                                      const std::vector<std::uint8_t>& shifts) {
    const std::size_t n = text.letter.size();
    if (crib.empty() || crib.size() > n) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> plain(n);
    for (std::size_t i = 0; i < n; ++i) {
        plain[i] = add(text.letter[i], shifts[text.position[i] % static_cast<std::uint32_t>(d)]);
    }
    const auto at = std::search(plain.begin(), plain.end(), crib.begin(), crib.end());
    if (at == plain.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - plain.begin());
}

// The letters past those the verdict was weighed on, from the whole text's
// column counts: how much better than random letters they read as one
// alphabet a column (the language's letter shares), each column's key letter
// any of the 26 alike, added to each period's evidence (random letters' is
// the same whatever the period). Periods with no evidence stay without.
void add_rest_of_text(const period_counts& counts, const searched_text& weighed, const ngram_model& model,
                      cipher how, key_answer& answer) {
    const int last = std::min(static_cast<int>(counts.size()), static_cast<int>(answer.evidence.size()));
    std::array<double, L> gain_of{};
    for (int c = 0; c < L; ++c) {
        gain_of[static_cast<std::size_t>(c)] = log_letters + ngram_model::log_chance(model.letter_cost(c));
    }
    for (int d = 1; d <= last; ++d) {
        const auto& columns = counts[static_cast<std::size_t>(d - 1)];
        if (std::isinf(answer.evidence[static_cast<std::size_t>(d - 1)]) || columns.size() != static_cast<std::size_t>(d)) {
            continue;
        }
        column_counts rest = columns;
        for (std::size_t i = 0; i < weighed.letter.size(); ++i) {
            // Back to the letter as counted (Beaufort's were reflected).
            const int c = seen_letter(how, weighed.letter[i]);
            std::uint64_t& x = rest[weighed.position[i] % static_cast<std::uint32_t>(d)][static_cast<std::size_t>(c)];
            x -= x > 0 ? 1 : 0;
        }
        double sum = 0.0;
        std::vector<double> shifts(L);
        for (std::size_t j = 0; j < rest.size(); ++j) {
            for (int u = 0; u < L; ++u) {
                double g = 0.0;
                for (int c = 0; c < L; ++c) {
                    g += static_cast<double>(rest[j][static_cast<std::size_t>(c)]) * gain_of[add(seen_letter(how, c), u)];
                }
                shifts[static_cast<std::size_t>(u)] = g;
            }
            sum += log_sum_exp(shifts) - log_letters;
        }
        answer.evidence[static_cast<std::size_t>(d - 1)] += sum;
    }
}

}  // namespace

key_answer search_key(std::string_view text, const ngram_model& model, const key_question& question,
                      const period_counts* counts) {
    key_answer answer;
    const searched_text whole = letters_of(text, question.how);
    // The verdict from the text's beginning; the key from more of it.
    searched_text prefix = whole;
    if (prefix.letter.size() > verdict_letters) {
        prefix.letter.resize(verdict_letters);
        prefix.position.resize(verdict_letters);
    }
    const searched_text letters = without_echoes(prefix);
    const std::size_t n = letters.letter.size();
    crib_letters crib;
    for (const char c : question.crib) {
        crib.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    const int first = question.period > 0 ? question.period : 1;
    const int last = question.period > 0 ? question.period : question.periods;
    if (last < 1) {
        return answer;
    }
    const auto at = [](int d) { return static_cast<std::size_t>(d - 1); };
    answer.evidence.assign(static_cast<std::size_t>(last), -std::numeric_limits<double>::infinity());
    answer.random_evidence = n > 3 ? -static_cast<double>(n - 3) * log_letters : 0.0;

    std::vector<std::vector<std::uint8_t>> keys(static_cast<std::size_t>(last));
    // First a search from the column fit for every period.
    for (int d = first; d <= last; ++d) {
        if (static_cast<std::size_t>(d) > n) {
            continue;
        }
        const period_result r = search_period(letters, model, d, column_fit(letters, model, d),
                                               effort_for(n, d, first_jolts, false), crib, question.freedom);
        answer.evidence[at(d)] = r.evidence;
        keys[at(d)] = r.shifts;
    }
    // Then a harder search for the likeliest few.
    std::vector<int> order;
    for (int d = first; d <= last; ++d) {
        if (!std::isinf(answer.evidence[at(d)])) {
            order.push_back(d);
        }
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return answer.evidence[at(a)] > answer.evidence[at(b)]; });
    const std::size_t harder = std::min(static_cast<std::size_t>(harder_periods), order.size());
    for (std::size_t r = 0; r < harder; ++r) {
        const int d = order[r];
        const period_result found = search_period(letters, model, d, keys[at(d)],
                                                  effort_for(n, d, harder_jolts, true), crib, question.freedom);
        if (found.evidence > answer.evidence[at(d)]) {
            answer.evidence[at(d)] = found.evidence;
            keys[at(d)] = found.shifts;
        }
        // A key that repeats within itself is a key of the shorter period too.
        const int p = smallest_repeat(keys[at(d)]);
        if (p < d && p >= first) {
            const std::vector<std::uint8_t> part(keys[at(d)].begin(), keys[at(d)].begin() + p);
            const period_result shorter = search_period(letters, model, p, part, search_effort{}, crib,
                                                        question.freedom);
            if (shorter.evidence > answer.evidence[at(p)]) {
                answer.evidence[at(p)] = shorter.evidence;
                keys[at(p)] = shorter.shifts;
            }
        }
    }

    if (counts != nullptr) {
        add_rest_of_text(*counts, prefix, model, question.how, answer);
    }

    // The chance of each period, random letters beside them (but not when a
    // crib tells the text is the language's).
    std::vector<double> all(answer.evidence.begin() + (first - 1), answer.evidence.end());
    if (crib.empty()) {
        all.push_back(answer.random_evidence);
    }
    const double total = log_sum_exp(all);
    int best = 0;
    for (int d = first; d <= last; ++d) {
        if (!std::isinf(answer.evidence[at(d)]) && (best == 0 || answer.evidence[at(d)] > answer.evidence[at(best)])) {
            best = d;
        }
    }
    if (best == 0 && !crib.empty()) {
        // The crib fits nowhere: the search without it.
        key_question without = question;
        without.crib = {};
        return search_key(text, model, without, counts);
    }
    if (best == 0) {
        return answer;
    }
    answer.best = best;
    answer.probability = question.period > 0 ? 1.0 : std::exp(answer.evidence[at(best)] - total);
    if (whole.letter.size() > n) {
        // The key on all the letters searched, from the verdict's key.
        period_search search(whole, model, best);
        search.set_shifts(keys[at(best)]);
        search.climb();
        keys[at(best)] = search.shifts();
    }
    for (const std::uint8_t s : keys[at(best)]) {
        answer.key += key_letter(question.how, s);
    }
    answer.crib_letter = crib_found(whole, crib, best, keys[at(best)]);
    if (question.period > 0 || answer.probability >= least_probability) {
        answer.period = best;
    }
    return answer;
}

double key_log_likelihood(std::string_view text, const ngram_model& model, cipher how,
                          std::string_view key) {
    const searched_text letters = letters_of(text, how);
    if (key.empty() || letters.letter.size() < 4) {
        return 0.0;
    }
    const int d = static_cast<int>(key.size());
    period_search search(letters, model, d);
    std::vector<std::uint8_t> shifts;
    for (const char k : key) {
        shifts.push_back(static_cast<std::uint8_t>(shift_of(how, (k - 'A' + L) % L)));
    }
    search.set_shifts(shifts);
    return ngram_model::log_chance(static_cast<double>(search.cost()));
}

}  // namespace coincidence
