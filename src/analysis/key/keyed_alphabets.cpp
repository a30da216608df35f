#include "analysis/key/keyed_alphabets.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;
constexpr std::uint32_t W3 = L * L * L;

std::uint8_t wrap(int x) { return static_cast<std::uint8_t>(((x % L) + L) % L); }

// Where each letter stands in an alphabet: places[letter] = place.
alphabet_order places_of(const alphabet_order& order) {
    alphabet_order places{};
    for (int t = 0; t < L; ++t) {
        places[order[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(t);
    }
    return places;
}

bool is_permutation_of_letters(const alphabet_order& order) {
    std::array<bool, L> seen{};
    for (const std::uint8_t c : order) {
        if (c >= L || seen[c]) {
            return false;
        }
        seen[c] = true;
    }
    return true;
}

// The alphabet read from place `r` on, around the end.
alphabet_order rotated(const alphabet_order& order, int r) {
    alphabet_order out{};
    for (int t = 0; t < L; ++t) {
        out[static_cast<std::size_t>(t)] = order[wrap(t + r)];
    }
    return out;
}

// Every k-th letter of the alphabet (k prime to 26).
alphabet_order decimated(const alphabet_order& order, int k) {
    alphabet_order out{};
    for (int t = 0; t < L; ++t) {
        out[static_cast<std::size_t>(t)] = order[wrap(t * k)];
    }
    return out;
}

constexpr std::array<int, 12> primes_to_26{1, 3, 5, 7, 9, 11, 15, 17, 19, 21, 23, 25};

std::string letters_text(const alphabet_order& order, std::size_t count) {
    std::string out;
    for (std::size_t t = 0; t < count; ++t) {
        out += static_cast<char>('A' + order[t]);
    }
    return out;
}

// How many neighbouring pairs (a then b) the two alphabets share: a letter
// misplaced in one costs only the pairs around it, not the places after it.
int shared_pairs(const alphabet_order& a, const alphabet_order& b) {
    std::array<std::uint8_t, L> next{};
    for (int t = 0; t + 1 < L; ++t) {
        next[a[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(a[static_cast<std::size_t>(t + 1)] + 1);
    }
    int shared = 0;
    for (int t = 0; t + 1 < L; ++t) {
        shared += next[b[static_cast<std::size_t>(t)]] == b[static_cast<std::size_t>(t + 1)] + 1 ? 1 : 0;
    }
    return shared;
}

// A small, fixed generator: the same text and seed give the same answer.
class random_source {
public:
    explicit random_source(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>((next() >> 11) % n); }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

// Which alphabets the search may change.
struct moving {
    bool plain = false;
    bool cipher = false;
    bool same = false;  // the one alphabet serves as both
};

// The search state: the two alphabets and each column's shift, the place in
// the cipher alphabet of the column's indicator letter. A letter c of column
// j deciphers to plain[(place of c in cipher - shift[j]) mod 26].
class keyed_search {
public:
    keyed_search(const std::vector<std::uint8_t>& letters, int period, const ngram_model& model)
        : costs_(model.costs()), period_(period), index_(letters.size()),
          counts_(static_cast<std::size_t>(period)), table_(static_cast<std::size_t>(period) * L),
          text_(letters.size()), first_(static_cast<std::size_t>(period) * L + 1, 0), at_(letters.size()),
          marked_(letters.size(), 0) {
        shift.assign(static_cast<std::size_t>(period), 0);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::size_t j = i % static_cast<std::size_t>(period);
            index_[i] = static_cast<std::uint16_t>(j * L + letters[i]);
            counts_[j][letters[i]] += 1;
            first_[index_[i] + 1u] += 1;
        }
        // The places of each column's letter, grouped by column and letter.
        for (std::size_t k = 1; k < first_.size(); ++k) {
            first_[k] += first_[k - 1];
        }
        std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            at_[next[index_[i]]++] = static_cast<std::uint32_t>(i);
        }
        for (int c = 0; c < L; ++c) {
            letter_cost_[static_cast<std::size_t>(c)] = model.letter_cost(c);
        }
        plain = straight_alphabet();
        cipher = straight_alphabet();
    }

    int period() const { return period_; }
    std::size_t size() const { return index_.size(); }
    // The letters of each column, counted: counts()[j][c].
    const std::vector<std::array<int, L>>& counts() const { return counts_; }

    // The quadgram cost of the text deciphered as the state stands, from
    // scratch; the changes below then keep it up to date.
    std::int64_t cost() {
        places_ = places_of(cipher);
        for (std::size_t j = 0; j < shift.size(); ++j) {
            for (int c = 0; c < L; ++c) {
                table_[j * L + static_cast<std::size_t>(c)] = plain[wrap(places_[static_cast<std::size_t>(c)] - shift[j])];
            }
        }
        std::int64_t sum = 0;
        std::uint32_t q = 0;
        for (std::size_t i = 0; i < index_.size(); ++i) {
            text_[i] = table_[index_[i]];
            q = (q % W3) * L + text_[i];
            if (i >= 3) {
                sum += costs_[q];
            }
        }
        total_ = sum;
        return sum;
    }

    // The letters at places a and b of the alphabet(s) swapped (`which`: 0
    // the plain, 1 the cipher, 2 both, as one alphabet), the cost updated
    // from the letters that change alone. After cost(); undo() takes it back.
    std::int64_t swap(int which, int a, int b) {
        changed_.clear();
        keys_.clear();
        const auto sa = static_cast<std::size_t>(a);
        const auto sb = static_cast<std::size_t>(b);
        if (which != 1) {
            std::swap(plain[sa], plain[sb]);
        }
        if (which != 0) {
            std::swap(cipher[sa], cipher[sb]);
            places_[cipher[sa]] = static_cast<std::uint8_t>(a);
            places_[cipher[sb]] = static_cast<std::uint8_t>(b);
        }
        swapped_ = {which, a, b};
        for (std::size_t j = 0; j < shift.size(); ++j) {
            const std::size_t row = j * L;
            if (which != 1) {
                // A plain letter moved: the cipher letters at its places.
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[wrap(a + shift[j])]));
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[wrap(b + shift[j])]));
            }
            if (which != 0) {
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[sa]));
                keys_.push_back(static_cast<std::uint16_t>(row + cipher[sb]));
            }
        }
        return update();
    }

    // Column j's shift set to `to`, the cost updated. After cost(); undo()
    // takes it back.
    std::int64_t set_shift(std::size_t j, std::uint8_t to) {
        changed_.clear();
        keys_.clear();
        swapped_ = {-1, static_cast<int>(j), shift[j]};
        shift[j] = to;
        for (int c = 0; c < L; ++c) {
            keys_.push_back(static_cast<std::uint16_t>(j * L + static_cast<std::size_t>(c)));
        }
        return update();
    }

    // The last swap() or set_shift() taken back.
    void undo() {
        for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) {
            table_[it->first] = it->second;
            for (std::uint32_t k = first_[it->first]; k < first_[it->first + 1u]; ++k) {
                text_[at_[k]] = it->second;
            }
        }
        total_ = before_;
        if (swapped_.which < 0) {
            shift[static_cast<std::size_t>(swapped_.a)] = static_cast<std::uint8_t>(swapped_.b);
        } else {
            const auto sa = static_cast<std::size_t>(swapped_.a);
            const auto sb = static_cast<std::size_t>(swapped_.b);
            if (swapped_.which != 1) {
                std::swap(plain[sa], plain[sb]);
            }
            if (swapped_.which != 0) {
                std::swap(cipher[sa], cipher[sb]);
                places_[cipher[sa]] = static_cast<std::uint8_t>(swapped_.a);
                places_[cipher[sb]] = static_cast<std::uint8_t>(swapped_.b);
            }
        }
    }

    // The text deciphered as the state stands.
    std::vector<std::uint8_t> plaintext() {
        cost();
        return text_;
    }

    // Each column's shift to the one under which its letters, one by one,
    // are likeliest in the language: cheap, and close enough for the
    // alphabets' search.
    void fit_shifts() {
        const alphabet_order& order = cipher;
        // Twice over: place y - s read as y + (26 - s).
        std::array<int, 2 * L> plain_cost{};
        for (int y = 0; y < L; ++y) {
            plain_cost[static_cast<std::size_t>(y)] = plain_cost[static_cast<std::size_t>(y + L)] =
                letter_cost_[plain[static_cast<std::size_t>(y)]];
        }
        for (std::size_t j = 0; j < counts_.size(); ++j) {
            std::array<int, L> seen{};
            std::array<std::uint8_t, L> place{};
            int m = 0;
            for (int y = 0; y < L; ++y) {
                const int n = counts_[j][order[static_cast<std::size_t>(y)]];
                if (n > 0) {
                    seen[static_cast<std::size_t>(m)] = n;
                    place[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(y);
                    ++m;
                }
            }
            int best = -1;
            int best_cost = 0;
            for (int s = 0; s < L; ++s) {
                int sum = 0;
                const int from = (L - s) % L;
                for (int k = 0; k < m; ++k) {
                    sum += seen[static_cast<std::size_t>(k)] * plain_cost[static_cast<std::size_t>(place[static_cast<std::size_t>(k)] + from)];
                }
                if (best < 0 || sum < best_cost) {
                    best = s;
                    best_cost = sum;
                }
            }
            shift[j] = static_cast<std::uint8_t>(best);
        }
    }

    // Each column's shift to its best on the quadgrams, the others as they
    // stand, until none moves. Returns the cost.
    std::int64_t refine_shifts() {
        std::int64_t now = cost();
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t j = 0; j < shift.size(); ++j) {
                const std::uint8_t was = shift[j];
                std::uint8_t best = was;
                std::int64_t lowest = now;
                for (int s = 0; s < L; ++s) {
                    if (s == was) {
                        continue;
                    }
                    const std::int64_t c = set_shift(j, static_cast<std::uint8_t>(s));
                    undo();
                    if (c < lowest) {
                        lowest = c;
                        best = static_cast<std::uint8_t>(s);
                    }
                }
                if (best != was) {
                    now = set_shift(j, best);
                    moved = true;
                }
            }
        }
        return now;
    }

    alphabet_order plain{};
    alphabet_order cipher{};
    std::vector<std::uint8_t> shift;

private:
    // The table entries of keys_ set from the alphabets and shifts; the cost
    // of the quadgrams around the letters that change, before and after.
    std::int64_t update() {
        before_ = total_;
        ++mark_;
        starts_.clear();
        const std::size_t n = index_.size();
        for (const std::uint16_t key : keys_) {
            const std::size_t j = key / L;
            const std::uint8_t v = plain[wrap(places_[key % L] - shift[j])];
            if (v == table_[key]) {
                continue;
            }
            changed_.emplace_back(key, table_[key]);
            table_[key] = v;
            for (std::uint32_t k = first_[key]; k < first_[key + 1u]; ++k) {
                const std::size_t i = at_[k];
                for (std::size_t e = i; e < i + 4 && e < n; ++e) {
                    if (e >= 3 && marked_[e] != mark_) {
                        marked_[e] = mark_;
                        starts_.push_back(static_cast<std::uint32_t>(e));
                    }
                }
            }
        }
        std::int64_t was = 0;
        for (const std::uint32_t e : starts_) {
            was += quadgram(e);
        }
        for (const auto& [key, old] : changed_) {
            const std::uint8_t v = table_[key];
            for (std::uint32_t k = first_[key]; k < first_[key + 1u]; ++k) {
                text_[at_[k]] = v;
            }
        }
        std::int64_t now = 0;
        for (const std::uint32_t e : starts_) {
            now += quadgram(e);
        }
        total_ += now - was;
        return total_;
    }
    // The cost of the quadgram ending at e.
    std::int64_t quadgram(std::size_t e) const {
        return costs_[((text_[e - 3] * L + text_[e - 2]) * L + text_[e - 1]) * L + text_[e]];
    }

    const std::uint8_t* costs_;
    int period_;
    std::vector<std::uint16_t> index_;  // column * 26 + letter
    std::vector<std::array<int, L>> counts_;
    std::array<int, L> letter_cost_{};
    std::vector<std::uint8_t> table_;   // index -> plain letter, as the state stands
    std::vector<std::uint8_t> text_;    // the text deciphered by table_
    std::vector<std::uint32_t> first_;  // the places of index k: at_[first_[k] .. first_[k + 1])
    std::vector<std::uint32_t> at_;
    alphabet_order places_{};           // places of the cipher alphabet's letters
    std::int64_t total_ = 0, before_ = 0;
    // The last change: the table entries it changed (key, old letter), the
    // quadgrams it touched, the swap to take back (which -1: column a's
    // shift, b its old value).
    std::vector<std::pair<std::uint16_t, std::uint8_t>> changed_;
    std::vector<std::uint16_t> keys_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> marked_;
    std::uint32_t mark_ = 0;
    struct {
        int which, a, b;
    } swapped_{-1, 0, 0};
};

// The choices of alphabet a move makes: {plain}, {cipher} or both.
std::vector<int> movable(const moving& m) {
    std::vector<int> out;
    if (m.plain || m.same) {
        out.push_back(0);
    }
    if (m.cipher && !m.same) {
        out.push_back(1);
    }
    return out;
}

struct search_effort {
    int restarts;
    int iterations;
    double start_temperature;
    int keyword_iterations;
    int align_restarts;
    // The restarts stop once this many have come to the best key's cost.
    int agreeing;
};

// The state's cost with the shifts fitted when they are free.
std::int64_t score(keyed_search& s, bool fit) {
    if (fit) {
        s.fit_shifts();
    }
    return s.cost();
}

// Simulated annealing over swaps of two letters of a moving alphabet, the
// temperature falling straight to nothing. Leaves the best state found.
std::int64_t anneal(keyed_search& s, const moving& m, int iterations, double temperature, random_source& random) {
    const std::vector<int> which = movable(m);
    std::int64_t now = s.cost();
    std::int64_t best = now;
    alphabet_order best_plain = s.plain;
    alphabet_order best_cipher = s.cipher;
    std::vector<std::uint8_t> best_shift = s.shift;
    for (int it = 0; it < iterations; ++it) {
        const double t = temperature * (1.0 - static_cast<double>(it) / iterations);
        const int w = which[random.below(static_cast<std::uint32_t>(which.size()))];
        const int a = static_cast<int>(random.below(L));
        int b = static_cast<int>(random.below(L - 1));
        b += b >= a ? 1 : 0;
        const std::int64_t c = s.swap(m.same ? 2 : w, a, b);
        const bool take = c <= now || (t > 0.0 && random.unit() < std::exp(static_cast<double>(now - c) / t));
        if (take) {
            now = c;
            if (c < best) {
                best = c;
                best_plain = s.plain;
                best_cipher = s.cipher;
                best_shift = s.shift;
            }
        } else {
            s.undo();
        }
    }
    s.plain = best_plain;
    s.cipher = best_cipher;
    s.shift = best_shift;
    return best;
}


// The longest keyword the keyword search tries.
constexpr std::size_t searched_keyword = 12;
// ... and the search on the lining up alone, which a longer keyword lets fit
// the counts' chance unevenness.
constexpr std::size_t lined_keyword = 10;

// A keyword as the search holds it: distinct letters.
using keyword_letters = std::vector<std::uint8_t>;
// The plain alphabet's keyword and the cipher alphabet's.
using keyword_pair = std::pair<keyword_letters, keyword_letters>;

alphabet_order alphabet_of(const keyword_letters& word) {
    std::string text;
    for (const std::uint8_t c : word) {
        text += static_cast<char>('A' + c);
    }
    return keyword_alphabet(text);
}

std::uint8_t letter_not_in(const keyword_letters& word, random_source& random) {
    for (;;) {
        const std::uint8_t c = static_cast<std::uint8_t>(random.below(L));
        if (std::find(word.begin(), word.end(), c) == word.end()) {
            return c;
        }
    }
}

// A small change to a keyword: a letter replaced, two swapped, one put in
// or taken out.
void change_keyword(keyword_pair& words, int which, random_source& random, std::size_t longest = searched_keyword) {
    keyword_letters& word = which == 0 ? words.first : words.second;
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    switch (random.below(4)) {
    case 0:
        if (n > 0) {
            word[random.below(n)] = letter_not_in(word, random);
            return;
        }
        break;
    case 1:
        if (n > 1) {
            std::swap(word[random.below(n)], word[random.below(n)]);
            return;
        }
        break;
    case 2:
        if (n > 1) {
            word.erase(word.begin() + random.below(n));
            return;
        }
        break;
    default:
        break;
    }
    if (n < longest) {
        word.insert(word.begin() + random.below(n + 1), letter_not_in(word, random));
    }
}

keyword_letters random_keyword(random_source& random) {
    keyword_letters word;
    const std::uint32_t n = 5 + random.below(4);
    while (word.size() < n) {
        word.push_back(letter_not_in(word, random));
    }
    return word;
}

// Sets the alphabets the keywords make: the plain one's where `m` moves the
// plain alphabet (or both are one), the cipher one's where it moves that.
void set_alphabets(keyed_search& s, const moving& m, const keyword_pair& words) {
    if (m.same) {
        s.plain = s.cipher = alphabet_of(words.first);
        return;
    }
    if (m.plain) {
        s.plain = alphabet_of(words.first);
    }
    if (m.cipher) {
        s.cipher = alphabet_of(words.second);
    }
}

// Simulated annealing over keywords: the alphabets searched as
// keyword-mixed ones, whose neighbours differ by a few letters' places
// only, the shifts fitted to each. Leaves the best alphabets and shifts.
std::int64_t anneal_keywords(keyed_search& s, const moving& m, int iterations, double temperature,
                             random_source& random) {
    keyword_pair words{random_keyword(random), random_keyword(random)};
    set_alphabets(s, m, words);
    std::int64_t now = score(s, true);
    std::int64_t best = now;
    alphabet_order best_plain = s.plain;
    alphabet_order best_cipher = s.cipher;
    std::vector<std::uint8_t> best_shift = s.shift;
    const std::vector<int> which = movable(m);
    for (int it = 0; it < iterations; ++it) {
        const double t = temperature * (1.0 - static_cast<double>(it) / iterations);
        keyword_pair trial = words;
        change_keyword(trial, which[random.below(static_cast<std::uint32_t>(which.size()))], random);
        set_alphabets(s, m, trial);
        const std::int64_t c = score(s, true);
        if (c <= now || (t > 0.0 && random.unit() < std::exp(static_cast<double>(now - c) / t))) {
            now = c;
            words = std::move(trial);
            if (c < best) {
                best = c;
                best_plain = s.plain;
                best_cipher = s.cipher;
                best_shift = s.shift;
            }
        }
    }
    s.plain = best_plain;
    s.cipher = best_cipher;
    s.shift = best_shift;
    return best;
}

// Every swap of the moving alphabets, the shifts refitted on the quadgrams
// after each round, until nothing lowers the cost. Returns the cost.
std::int64_t climb(keyed_search& s, const moving& m, bool shifts_free) {
    std::int64_t now = shifts_free ? s.refine_shifts() : s.cost();
    const std::vector<int> which = movable(m);
    for (bool better = true; better;) {
        better = false;
        for (const int w : which) {
            for (int a = 0; a < L; ++a) {
                for (int b = a + 1; b < L; ++b) {
                    const std::int64_t c = s.swap(m.same ? 2 : w, a, b);
                    if (c < now) {
                        now = c;
                        better = true;
                    } else {
                        s.undo();
                    }
                }
            }
        }
        if (shifts_free) {
            const std::int64_t c = s.refine_shifts();
            better = better || c < now;
            now = c;
        }
    }
    return now;
}

// An order of the letters by their counts in the text, most first.
std::array<std::uint8_t, L> by_count(const std::vector<std::uint8_t>& letters) {
    std::array<int, L> count{};
    for (const std::uint8_t c : letters) {
        count[c] += 1;
    }
    std::array<std::uint8_t, L> order{};
    for (int c = 0; c < L; ++c) {
        order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) { return count[a] > count[b]; });
    return order;
}

// The substitution's start: the text's commonest letter for the language's
// commonest, and so on down.
alphabet_order frequency_start(const std::vector<std::uint8_t>& letters, const ngram_model& model) {
    const std::array<std::uint8_t, L> cipher_order = by_count(letters);
    std::array<std::uint8_t, L> plain_order{};
    for (int c = 0; c < L; ++c) {
        plain_order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::stable_sort(plain_order.begin(), plain_order.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return model.letter_cost(a) < model.letter_cost(b); });
    alphabet_order cipher{};
    for (int r = 0; r < L; ++r) {
        cipher[plain_order[static_cast<std::size_t>(r)]] = cipher_order[static_cast<std::size_t>(r)];
    }
    return cipher;
}

search_effort effort_for(keyed_kind kind, std::size_t letters) {
    const double n = static_cast<double>(letters);
    switch (kind) {
    case keyed_kind::substitution:
        return {12, 30000, 0.7 * n, 0, 0, 2};
    case keyed_kind::quagmire1:
        return {30, 8000, 0.5 * n, 10000, 0, 2};
    case keyed_kind::quagmire2:
        return {4, 20000, 0.5 * n, 30000, 0, 2};
    case keyed_kind::quagmire3:
        // Many short searches: each finds the key now and then, and a
        // longer one seldom more often.
        return {64, 4000, 1.0 * n, 10000, 0, 3};
    case keyed_kind::quagmire4:
        return {4, 20000, 0.5 * n, 30000, 10, 2};
    }
    return {1, 0, 0.0, 0, 0, 1};
}


// The columns lined up: with the cipher alphabet and the shifts right, the
// letters of every column, each read as its place in the cipher alphabet
// less its column's shift, come from one and the same distribution, the plain
// alphabet's places of the language's letters. Summed over the columns it is
// as uneven as the language's; lined up wrongly, flatter. The sum of the
// squares of the merged counts measures that, whatever the plain alphabet,
// and moves by little sums as the search goes.
class column_alignment {
public:
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher)
        : counts_(&counts), shift_(counts.size(), 0), cipher_(cipher) {
        merge();
    }
    // The same from given shifts.
    column_alignment(const std::vector<std::array<int, L>>& counts, const alphabet_order& cipher,
                     const std::vector<std::uint8_t>& shifts)
        : counts_(&counts), shift_(shifts), cipher_(cipher) {
        merge();
    }

    const alphabet_order& cipher() const { return cipher_; }
    const std::vector<std::uint8_t>& shifts() const { return shift_; }
    std::int64_t score() const { return score_; }
    // The lined-up letters counted by their places.
    const std::array<int, L>& merged() const { return merged_; }

    // Swaps the letters at places a and b of the cipher alphabet.
    void swap(int a, int b) {
        for (std::size_t j = 0; j < counts_->size(); ++j) {
            const int na = (*counts_)[j][cipher_[static_cast<std::size_t>(a)]];
            const int nb = (*counts_)[j][cipher_[static_cast<std::size_t>(b)]];
            if (na != nb) {
                add(wrap(a - shift_[j]), nb - na);
                add(wrap(b - shift_[j]), na - nb);
            }
        }
        std::swap(cipher_[static_cast<std::size_t>(a)], cipher_[static_cast<std::size_t>(b)]);
    }

    // Column j to the shift that lines it up best with the others.
    void best_shift(std::size_t j) {
        put(j, -1);
        // The column's counts by place, twice over, so that no sum wraps.
        std::array<int, 2 * L> by_place{};
        for (int y = 0; y < L; ++y) {
            by_place[static_cast<std::size_t>(y)] = by_place[static_cast<std::size_t>(y + L)] =
                (*counts_)[j][cipher_[static_cast<std::size_t>(y)]];
        }
        int best = 0;
        std::int64_t best_dot = -1;
        for (int u = 0; u < L; ++u) {
            std::int64_t dot = 0;
            for (int x = 0; x < L; ++x) {
                dot += merged_[static_cast<std::size_t>(x)] * by_place[static_cast<std::size_t>(x + u)];
            }
            if (dot > best_dot) {
                best_dot = dot;
                best = u;
            }
        }
        shift_[j] = static_cast<std::uint8_t>(best);
        put(j, 1);
    }

    void line_up_all(int passes = 3) {
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t j = 0; j < counts_->size(); ++j) {
                best_shift(j);
            }
        }
    }

private:
    void add(std::size_t x, int v) {
        score_ += 2 * static_cast<std::int64_t>(merged_[x]) * v + static_cast<std::int64_t>(v) * v;
        merged_[x] += v;
    }
    // Adds (sign 1) or takes away (-1) column j's letters.
    void put(std::size_t j, int sign) {
        for (int y = 0; y < L; ++y) {
            const int n = (*counts_)[j][cipher_[static_cast<std::size_t>(y)]];
            if (n != 0) {
                add(wrap(y - shift_[j]), sign * n);
            }
        }
    }
    void merge() {
        merged_.fill(0);
        score_ = 0;
        for (std::size_t j = 0; j < counts_->size(); ++j) {
            put(j, 1);
        }
    }

    const std::vector<std::array<int, L>>* counts_;
    std::vector<std::uint8_t> shift_;
    alphabet_order cipher_;
    std::array<int, L> merged_{};
    std::int64_t score_ = 0;
};

// The cipher alphabet searched as a keyword-mixed one on the columns'
// lining up alone, whatever the plain alphabet: a keyword holds too little
// to fit much of the counts' chance unevenness, as a free alphabet would,
// but with a few dozen letters a column a wrong keyword may still line up
// a little better than the right one. So the best of each of `restarts`
// searches from random keywords, for the quadgrams to choose among.
std::vector<column_alignment> cipher_keyword_alignments(const std::vector<std::array<int, L>>& counts,
                                                        std::size_t letters, int restarts, int iterations,
                                                        random_source& random) {
    const double temperature = 0.2 * static_cast<double>(letters);
    std::vector<column_alignment> found;
    for (int r = 0; r < restarts; ++r) {
        keyword_letters word = random_keyword(random);
        column_alignment now(counts, alphabet_of(word));
        now.line_up_all();
        column_alignment best = now;
        for (int it = 0; it < iterations; ++it) {
            const double t = temperature * (1.0 - static_cast<double>(it) / iterations);
            keyword_pair trial{{}, word};
            change_keyword(trial, 1, random, lined_keyword);
            // From the shifts as they stand: a keyword's small change moves
            // few letters.
            column_alignment a(counts, alphabet_of(trial.second), now.shifts());
            a.line_up_all(1);
            if (a.score() >= now.score() ||
                (t > 0.0 && random.unit() < std::exp(static_cast<double>(a.score() - now.score()) / t))) {
                word = std::move(trial.second);
                now = a;
                if (a.score() > best.score()) {
                    best = a;
                }
            }
        }
        best.line_up_all();
        found.push_back(best);
    }
    return found;
}

// The plain alphabet's start when it is searched: the places the lined-up
// letters fall on most often for the language's commonest letters.
alphabet_order plain_start(keyed_search& s, const ngram_model& model) {
    std::array<int, L> merged{};
    const alphabet_order at = places_of(s.cipher);
    for (std::size_t j = 0; j < s.counts().size(); ++j) {
        for (int c = 0; c < L; ++c) {
            merged[wrap(at[static_cast<std::size_t>(c)] - s.shift[j])] += s.counts()[j][static_cast<std::size_t>(c)];
        }
    }
    std::array<std::uint8_t, L> places{};
    std::array<std::uint8_t, L> letters{};
    for (int c = 0; c < L; ++c) {
        places[static_cast<std::size_t>(c)] = letters[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::stable_sort(places.begin(), places.end(), [&](std::uint8_t a, std::uint8_t b) { return merged[a] > merged[b]; });
    std::stable_sort(letters.begin(), letters.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return model.letter_cost(a) < model.letter_cost(b); });
    alphabet_order plain{};
    for (int r = 0; r < L; ++r) {
        plain[places[static_cast<std::size_t>(r)]] = letters[static_cast<std::size_t>(r)];
    }
    return plain;
}


int inverse_mod_26(int k) {
    for (int v = 1; v < L; ++v) {
        if ((v * k) % L == 1) {
            return v;
        }
    }
    return 1;
}


// The keyed alphabets searched as keyword-mixed ones, the shifts not fitted
// to the plain alphabet but lined up on the cipher alphabet (which needs no
// plain alphabet, and is sound as soon as the cipher alphabet is), then
// turned together so that the lined-up letters fall on the likeliest plain
// letters; each pair of keywords weighed on the quadgrams. Quagmire III's one
// keyword serves both. Leaves the best alphabets and shifts.
std::int64_t anneal_lined_keywords(keyed_search& s, const moving& m, const ngram_model& model, int iterations,
                                   double temperature, random_source& random) {
    keyword_pair words{random_keyword(random), random_keyword(random)};
    std::vector<std::uint8_t> warm(s.shift.size(), 0);
    const alphabet_order fixed_plain = s.plain;
    const alphabet_order fixed_cipher = s.cipher;
    const auto weigh = [&](const keyword_pair& w) {
        const alphabet_order plain = m.same || m.plain ? alphabet_of(w.first) : fixed_plain;
        const alphabet_order cipher = m.same ? plain : m.cipher ? alphabet_of(w.second) : fixed_cipher;
        column_alignment a(s.counts(), cipher, warm);
        a.line_up_all(1);
        // The plain letters' costs by place, twice over: x - o read as x + (26 - o).
        std::array<int, 2 * L> plain_cost{};
        for (int y = 0; y < L; ++y) {
            plain_cost[static_cast<std::size_t>(y)] = plain_cost[static_cast<std::size_t>(y + L)] =
                model.letter_cost(plain[static_cast<std::size_t>(y)]);
        }
        int best_turn = 0;
        std::int64_t best_cost = -1;
        for (int o = 0; o < L; ++o) {
            std::int64_t c = 0;
            const std::size_t from = static_cast<std::size_t>((L - o) % L);
            for (std::size_t x = 0; x < L; ++x) {
                c += static_cast<std::int64_t>(a.merged()[x]) * plain_cost[x + from];
            }
            if (best_cost < 0 || c < best_cost) {
                best_cost = c;
                best_turn = o;
            }
        }
        s.plain = plain;
        s.cipher = cipher;
        for (std::size_t j = 0; j < s.shift.size(); ++j) {
            s.shift[j] = wrap(a.shifts()[j] + best_turn);
        }
        return std::make_pair(s.cost(), a.shifts());
    };
    auto [now, now_shifts] = weigh(words);
    warm = now_shifts;
    std::int64_t best = now;
    alphabet_order best_plain = s.plain;
    alphabet_order best_cipher = s.cipher;
    std::vector<std::uint8_t> best_shift = s.shift;
    const std::vector<int> which = movable(m);
    for (int it = 0; it < iterations; ++it) {
        const double t = temperature * (1.0 - static_cast<double>(it) / iterations);
        keyword_pair trial = words;
        change_keyword(trial, which[random.below(static_cast<std::uint32_t>(which.size()))], random);
        const auto [c, lined_shifts] = weigh(trial);
        if (c <= now || (t > 0.0 && random.unit() < std::exp(static_cast<double>(now - c) / t))) {
            now = c;
            words = std::move(trial);
            warm = lined_shifts;
            if (c < best) {
                best = c;
                best_plain = s.plain;
                best_cipher = s.cipher;
                best_shift = s.shift;
            }
        }
    }
    s.plain = best_plain;
    s.cipher = best_cipher;
    s.shift = best_shift;
    return best;
}

// The alphabets and shifts from the columns lined up. Where the plain
// alphabet is known (straight, given, or the cipher alphabet itself): the
// one turn of the lined-up alphabet and of its places (the lining up sees
// neither a rotation nor, for an alphabet it chose, a decimation) that
// deciphers best.
void attach(keyed_search& s, const moving& m, const alphabet_order& known_plain, const column_alignment& lined) {
    s.cipher = lined.cipher();
    s.shift = lined.shifts();
    if (m.plain && !m.same) {
        return;
    }
    const bool cipher_free = m.cipher || m.same;
    std::int64_t best = -1;
    alphabet_order best_cipher = s.cipher;
    std::vector<std::uint8_t> best_shift = s.shift;
    for (const int k : primes_to_26) {
        if (k != 1 && !cipher_free) {
            break;
        }
        const int inverse = inverse_mod_26(k);
        const alphabet_order cipher = decimated(lined.cipher(), k);
        for (int o = 0; o < L; ++o) {
            s.cipher = cipher;
            s.plain = m.same ? cipher : known_plain;
            for (std::size_t j = 0; j < s.shift.size(); ++j) {
                s.shift[j] = wrap(inverse * lined.shifts()[j] + o);
            }
            const std::int64_t c = s.cost();
            if (best < 0 || c < best) {
                best = c;
                best_cipher = s.cipher;
                best_shift = s.shift;
            }
        }
    }
    s.cipher = best_cipher;
    s.plain = m.same ? best_cipher : known_plain;
    s.shift = best_shift;
}

// The random starts of the lining up a later search takes the best of.
constexpr int lining_starts = 4;

// One search of a Quagmire's key, by what is unknown. `lined` holds the
// columns lined up on the cipher alphabet when that was searched apart.
void search_quagmire(keyed_search& s, keyed_kind kind, const moving& m, const alphabet_order& known_plain,
                     const column_alignment* lined, int restart, const search_effort& effort,
                     const ngram_model& model, random_source& random) {
    moving plain_only = m;
    plain_only.cipher = false;
    plain_only.same = false;
    if (!m.cipher && !m.same && m.plain && restart % 2 == 1) {
        // The same as a keyword search, by turns with the one below.
        anneal_lined_keywords(s, m, model, effort.keyword_iterations, effort.start_temperature, random);
        anneal(s, m, effort.iterations, effort.start_temperature * 0.2, random);
    } else if (!m.cipher && !m.same) {
        // The cipher alphabet known (straight, or given): the columns line
        // up on it alone; then the plain alphabet as a substitution of the
        // lined-up letters. Lining up column by column may stop short of
        // the best: later searches start it from other shifts, the best of
        // a few.
        column_alignment own(s.counts(), s.cipher);
        own.line_up_all();
        for (int k = 0; restart > 0 && k < lining_starts; ++k) {
            std::vector<std::uint8_t> from(s.shift.size());
            for (std::uint8_t& f : from) {
                f = static_cast<std::uint8_t>(random.below(L));
            }
            column_alignment other(s.counts(), s.cipher, from);
            other.line_up_all();
            if (k == 0 || other.score() > own.score()) {
                own = other;
            }
        }
        attach(s, m, known_plain, own);
        if (m.plain) {
            s.plain = plain_start(s, model);
            anneal(s, plain_only, effort.iterations, effort.start_temperature, random);
        }
    } else if (lined != nullptr) {
        attach(s, m, known_plain, *lined);
        if (kind == keyed_kind::quagmire4 && m.plain) {
            s.plain = plain_start(s, model);
            anneal(s, plain_only, effort.iterations, effort.start_temperature, random);
        } else {
            anneal(s, m, effort.iterations, effort.start_temperature * 0.2, random);
        }
    } else if (m.same && restart % 4 == 3) {
        // Quagmire III the other way now and then: it finds keys the one
        // below misses, though less often.
        anneal_lined_keywords(s, m, model, effort.keyword_iterations, effort.start_temperature, random);
        anneal(s, m, effort.iterations, effort.start_temperature * 0.2, random);
    } else {
        // The plain alphabet known (straight, given, or the cipher alphabet
        // itself): keywords, then any letters out of a keyword's order.
        anneal_keywords(s, m, effort.keyword_iterations, effort.start_temperature, random);
        anneal(s, m, effort.iterations, effort.start_temperature * 0.2, random);
    }
}

// The longest leading part tried as a keyword when snapping.
constexpr std::size_t snap_prefix = 15;

// How close an alphabet is to a keyword-mixed one: of the neighbouring
// pairs it shares with the keyword alphabet of one of its leading parts, those
// beyond the part (its own pairs it shares whatever it is), the most over the
// parts, and that part's length.
std::pair<int, std::size_t> keyword_closeness(const alphabet_order& order) {
    int best = -1;
    std::size_t length = 0;
    for (std::size_t k = 0; k <= snap_prefix; ++k) {
        const int shared = shared_pairs(order, keyword_alphabet(letters_text(order, k))) -
                           static_cast<int>(k > 0 ? k - 1 : 0);
        if (shared > best) {
            best = shared;
            length = k;
        }
    }
    return {best, length};
}

// Which alphabets the kind keys (mixes): plain, cipher.
std::pair<bool, bool> keyed_alphabets_of(keyed_kind kind) {
    switch (kind) {
    case keyed_kind::quagmire1:
        return {true, false};
    case keyed_kind::quagmire2:
    case keyed_kind::substitution:
        return {false, true};
    case keyed_kind::quagmire3:
    case keyed_kind::quagmire4:
        return {true, true};
    }
    return {false, false};
}

// The shifts under which the alphabets give `text` from the ciphertext, if
// they can: each column's from its first letter, then checked on all.
std::optional<std::vector<std::uint8_t>> shifts_for(const std::vector<std::uint8_t>& letters,
                                                    const std::vector<std::uint8_t>& text,
                                                    const alphabet_order& plain, const alphabet_order& cipher,
                                                    int period) {
    const alphabet_order in_plain = places_of(plain);
    const alphabet_order in_cipher = places_of(cipher);
    std::vector<std::uint8_t> shift(static_cast<std::size_t>(period), 0);
    for (std::size_t i = 0; i < letters.size() && i < shift.size(); ++i) {
        shift[i] = wrap(in_cipher[letters[i]] - in_plain[text[i]]);
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (plain[wrap(in_cipher[letters[i]] - shift[i % shift.size()])] != text[i]) {
            return std::nullopt;
        }
    }
    return shift;
}

// The length of an alphabet's keyword for choosing among equal keys: a
// keyword-mixed alphabet by its keyword, another after them all.
std::size_t keyword_rank(const alphabet_order& order) {
    const std::optional<std::string> word = keyword_of(order);
    return word ? word->size() : L + 1;
}

// The same decipherment written with the alphabets turned (rotated, and
// decimated together where both are keyed) so that they read as
// keyword-mixed alphabets with the shortest keywords, or, when none does,
// as close to one as they come. The shifts follow.
void orient(keyed_search& s, keyed_kind kind, const std::vector<std::uint8_t>& letters) {
    const auto [plain_keyed, cipher_keyed] = keyed_alphabets_of(kind);
    if (kind == keyed_kind::substitution) {
        return;
    }
    const std::vector<std::uint8_t> text = s.plaintext();
    const bool both = plain_keyed && cipher_keyed;
    // The best turn of one alphabet: (closeness, -keyword length) highest.
    struct rank {
        std::size_t words = 0;  // keyword lengths, lower better
        int close = 0;          // shared pairs, higher better
        bool operator<(const rank& o) const { return words != o.words ? words < o.words : close > o.close; }
    };
    const auto rank_of = [](const alphabet_order& a) {
        return rank{keyword_rank(a), keyword_closeness(a).first};
    };
    const auto best_turn = [&](const alphabet_order& a) {
        alphabet_order best = a;
        rank r = rank_of(a);
        for (int t = 1; t < L; ++t) {
            const alphabet_order b = rotated(a, t);
            const rank q = rank_of(b);
            if (q < r) {
                best = b;
                r = q;
            }
        }
        return std::make_pair(best, r);
    };
    alphabet_order best_plain = s.plain;
    alphabet_order best_cipher = s.cipher;
    bool found = false;
    rank best_rank;
    for (const int k : primes_to_26) {
        if (k != 1 && !both) {
            break;
        }
        alphabet_order p = decimated(s.plain, k);
        alphabet_order c = decimated(s.cipher, k);
        rank r;
        if (kind == keyed_kind::quagmire3) {
            // One alphabet, turned as one.
            const auto [turned, q] = best_turn(p);
            const int by = static_cast<int>(std::find(p.begin(), p.end(), turned[0]) - p.begin());
            p = turned;
            c = rotated(c, by);
            r = q;
        } else {
            if (plain_keyed) {
                const auto [turned, q] = best_turn(p);
                p = turned;
                r.words += q.words;
                r.close += q.close;
            }
            if (cipher_keyed) {
                const auto [turned, q] = best_turn(c);
                c = turned;
                r.words += q.words;
                r.close += q.close;
            }
        }
        if (!found || r < best_rank) {
            const auto shifts = shifts_for(letters, text, p, c, s.period());
            if (shifts) {
                found = true;
                best_rank = r;
                best_plain = p;
                best_cipher = c;
                s.shift = *shifts;
            }
        }
    }
    s.plain = best_plain;
    s.cipher = best_cipher;
}


// The most free letters whose every order is tried.
constexpr std::size_t most_free_letters_ordered = 7;

// The letters of an alphabet that no letter of the text depends on (free)
// may stand in any order among their places without changing the
// decipherment: put in alphabetical order there, as a keyword alphabet
// has them. `which` 0 the plain alphabet, 1 the cipher alphabet.
void order_free_letters(keyed_search& s, keyed_kind kind, const std::vector<std::uint8_t>& letters, int which) {
    std::array<bool, L> in_plain{};
    std::array<bool, L> in_cipher{};
    for (const std::uint8_t p : s.plaintext()) {
        in_plain[p] = true;
    }
    for (const std::uint8_t c : letters) {
        in_cipher[c] = true;
    }
    const bool same = kind == keyed_kind::quagmire3;
    alphabet_order& order = which == 0 ? s.plain : s.cipher;
    std::vector<std::size_t> places;
    std::vector<std::uint8_t> free;
    for (std::size_t t = 0; t < order.size(); ++t) {
        const std::uint8_t c = order[t];
        const bool used = same ? in_plain[c] || in_cipher[c] : which == 0 ? in_plain[c] : in_cipher[c];
        if (!used) {
            places.push_back(t);
            free.push_back(c);
        }
    }
    // In alphabetical order, unless another order of a few makes a keyword
    // alphabet with a shorter keyword (a free letter in the keyword).
    std::sort(free.begin(), free.end());
    std::vector<std::uint8_t> best = free;
    if (free.size() <= most_free_letters_ordered) {
        std::size_t best_rank = L + 2;
        do {
            for (std::size_t k = 0; k < places.size(); ++k) {
                order[places[k]] = free[k];
            }
            const std::size_t rank = keyword_rank(order);
            if (rank < best_rank) {
                best_rank = rank;
                best = free;
            }
        } while (std::next_permutation(free.begin(), free.end()));
    }
    for (std::size_t k = 0; k < places.size(); ++k) {
        order[places[k]] = best[k];
    }
    if (same) {
        (which == 0 ? s.cipher : s.plain) = order;
    }
}

// The free letters in order in each searched alphabet (a given one stands
// as given).
void order_free_letters(keyed_search& s, keyed_kind kind, const moving& m, const std::vector<std::uint8_t>& letters) {
    if (m.plain || m.same) {
        order_free_letters(s, kind, letters, 0);
    }
    if (m.cipher && !m.same) {
        order_free_letters(s, kind, letters, 1);
    }
}

// The keyword alphabets a nearly keyword-mixed alphabet may have come from:
// its leading parts, and those with one letter left out, as keywords, the
// closest first.
std::vector<alphabet_order> snap_candidates(const alphabet_order& order) {
    std::vector<std::pair<int, alphabet_order>> found;
    for (std::size_t k = 1; k <= snap_prefix; ++k) {
        const std::string part = letters_text(order, k);
        for (std::size_t drop = 0; drop <= k; ++drop) {
            std::string word = part;
            if (drop < k) {
                word.erase(drop, 1);
            }
            const alphabet_order a = keyword_alphabet(word);
            if (a == order) {
                return {};
            }
            const int shared = shared_pairs(order, a);
            if (shared >= 14) {
                found.emplace_back(shared, a);
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<alphabet_order> out;
    for (const auto& f : found) {
        if (std::find(out.begin(), out.end(), f.second) == out.end()) {
            out.push_back(f.second);
        }
        if (out.size() >= 24) {
            break;
        }
    }
    return out;
}

}  // namespace

alphabet_order straight_alphabet() {
    alphabet_order order{};
    for (int c = 0; c < L; ++c) {
        order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    return order;
}

alphabet_order keyword_alphabet(std::string_view keyword) {
    alphabet_order order{};
    std::array<bool, L> used{};
    std::size_t at = 0;
    const auto put = [&](int c) {
        if (!used[static_cast<std::size_t>(c)]) {
            used[static_cast<std::size_t>(c)] = true;
            order[at++] = static_cast<std::uint8_t>(c);
        }
    };
    for (const char ch : keyword) {
        if (ch >= 'A' && ch <= 'Z') {
            put(ch - 'A');
        } else if (ch >= 'a' && ch <= 'z') {
            put(ch - 'a');
        }
    }
    for (int c = 0; c < L; ++c) {
        put(c);
    }
    return order;
}

std::optional<std::string> keyword_of(const alphabet_order& order) {
    if (!is_permutation_of_letters(order)) {
        return std::nullopt;
    }
    // The longest run in alphabetical order that ends the alphabet: its
    // letters are exactly those the part before it leaves out, so that part
    // is the shortest keyword.
    std::size_t start = L - 1;
    while (start > 0 && order[start - 1] < order[start]) {
        --start;
    }
    if (start > longest_keyword) {
        return std::nullopt;
    }
    return letters_text(order, start);
}

std::vector<std::uint8_t> decipher_keyed(const std::vector<std::uint8_t>& letters, const keyed_key& key) {
    if (key.indicator.empty()) {
        return letters;
    }
    const alphabet_order in_cipher = places_of(key.cipher);
    std::vector<std::uint8_t> out(letters.size());
    const std::size_t period = key.indicator.size();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int k = in_cipher[key.indicator[i % period] % L];
        out[i] = key.plain[wrap(in_cipher[letters[i] % L] - k)];
    }
    return out;
}

std::vector<std::uint8_t> encipher_keyed(const std::vector<std::uint8_t>& plain, const keyed_key& key) {
    if (key.indicator.empty()) {
        return plain;
    }
    const alphabet_order in_cipher = places_of(key.cipher);
    const alphabet_order in_plain = places_of(key.plain);
    std::vector<std::uint8_t> out(plain.size());
    const std::size_t period = key.indicator.size();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int k = in_cipher[key.indicator[i % period] % L];
        out[i] = key.cipher[wrap(k + in_plain[plain[i] % L])];
    }
    return out;
}

keyed_solution solve_keyed(const std::vector<std::uint8_t>& given, keyed_kind kind, int period,
                           const ngram_model& model, const keyed_hint& hint, std::uint64_t seed) {
    if (kind == keyed_kind::substitution || period < 1) {
        period = 1;
    }
    // Letters as the tables take them, whatever a caller passes.
    std::vector<std::uint8_t> letters = given;
    for (std::uint8_t& c : letters) {
        c = static_cast<std::uint8_t>(c % L);
    }
    keyed_search s(letters, period, model);
    random_source random(seed);
    const auto [plain_keyed, cipher_keyed] = keyed_alphabets_of(kind);

    // The alphabets known from the hint stand; the others are searched.
    std::string plain_word = hint.plain_keyword;
    std::string cipher_word = hint.cipher_keyword;
    if (kind == keyed_kind::quagmire3) {
        plain_word = cipher_word = plain_word.empty() ? cipher_word : plain_word;
    }
    moving m;
    m.same = kind == keyed_kind::quagmire3 && plain_word.empty();
    m.plain = plain_keyed && plain_word.empty();
    m.cipher = cipher_keyed && cipher_word.empty();
    const alphabet_order start_plain = plain_keyed && !plain_word.empty() ? keyword_alphabet(plain_word) : straight_alphabet();
    const alphabet_order start_cipher = cipher_keyed && !cipher_word.empty() ? keyword_alphabet(cipher_word) : straight_alphabet();
    // A substitution's one shift only turns its cipher alphabet: it stays 0
    // while the alphabet is searched, free when the alphabet is given.
    const bool fit = period > 1 || !m.cipher;

    std::int64_t best = 0;
    bool any = false;
    int agreed = 0;
    keyed_search kept = s;
    const search_effort effort = effort_for(kind, letters.size());
    const bool searched = m.plain || m.cipher || m.same;
    const int restarts = searched ? effort.restarts : 1;
    // Both alphabets unknown: the cipher alphabet first, from the lining up.
    std::vector<column_alignment> lined;
    int tries = restarts;
    if (kind == keyed_kind::quagmire4 && m.plain && m.cipher) {
        lined = cipher_keyword_alignments(s.counts(), letters.size(), effort.align_restarts, effort.keyword_iterations,
                                          random);
        // One search of the plain alphabet on each.
        tries = static_cast<int>(lined.size());
    }
    for (int r = 0; r < tries; ++r) {
        s.plain = start_plain;
        s.cipher = start_cipher;
        std::fill(s.shift.begin(), s.shift.end(), 0);
        if (kind == keyed_kind::substitution && m.cipher) {
            s.cipher = frequency_start(letters, model);
            // Later restarts from the same start a little stirred.
            for (int k = 0; k < r; ++k) {
                std::swap(s.cipher[random.below(L)], s.cipher[random.below(L)]);
            }
            anneal(s, m, effort.iterations, effort.start_temperature, random);
        } else if (kind == keyed_kind::substitution) {
            s.fit_shifts();
        } else {
            search_quagmire(s, kind, m, start_plain, lined.empty() ? nullptr : &lined[static_cast<std::size_t>(r) % lined.size()], r,
                            effort, model, random);
        }
        const std::int64_t c = climb(s, m, fit);
        if (!any || c < best) {
            any = true;
            best = c;
            kept = s;
            agreed = 1;
        } else if (c == best && ++agreed >= effort.agreeing) {
            break;
        }
    }
    s = kept;

    // A nearly keyword-mixed alphabet: the keyword alphabet it seems to
    // come from, kept when it deciphers as well.
    orient(s, kind, letters);
    order_free_letters(s, kind, m, letters);
    orient(s, kind, letters);
    bool snapped = false;
    for (int which = 0; which < 2; ++which) {
        const bool moved = which == 0 ? (m.plain || m.same) : (m.cipher && !m.same);
        if (!moved) {
            continue;
        }
        const alphabet_order now = which == 0 ? s.plain : s.cipher;
        for (const alphabet_order& a : snap_candidates(now)) {
            keyed_search trial = s;
            if (which == 0 || m.same) {
                trial.plain = a;
            }
            if (which == 1 || m.same) {
                trial.cipher = a;
            }
            moving rest = m;
            rest.same = false;
            rest.plain = which == 1 && m.plain;
            rest.cipher = which == 0 && m.cipher && !m.same;
            if (fit) {
                trial.fit_shifts();
            }
            const std::int64_t c = climb(trial, rest, fit);
            if (c <= best) {
                best = c;
                s = trial;
                snapped = true;
                break;
            }
        }
    }
    if (snapped) {
        order_free_letters(s, kind, m, letters);
        orient(s, kind, letters);
    }

    keyed_solution out;
    out.cost = s.cost();
    if (kind == keyed_kind::substitution) {
        // cipher[p] for plain p: p = place(c) - shift.
        alphabet_order table{};
        for (int p = 0; p < L; ++p) {
            table[static_cast<std::size_t>(p)] = s.cipher[wrap(p + s.shift[0])];
        }
        out.key.plain = straight_alphabet();
        out.key.cipher = table;
        out.key.indicator = {table[0]};
        if (const auto word = keyword_of(table)) {
            out.cipher_keyword = *word;
        }
        return out;
    }
    out.key.plain = s.plain;
    out.key.cipher = s.cipher;
    for (const std::uint8_t shift : s.shift) {
        out.key.indicator.push_back(s.cipher[shift]);
    }
    if (plain_keyed) {
        if (const auto word = keyword_of(s.plain)) {
            out.plain_keyword = *word;
        }
    }
    if (cipher_keyed) {
        if (const auto word = keyword_of(s.cipher)) {
            out.cipher_keyword = *word;
        }
    }
    return out;
}

}  // namespace coincidence
