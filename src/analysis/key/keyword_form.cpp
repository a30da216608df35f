#include "analysis/key/keyword_form.hpp"

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_kinds.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace coincidence::keyed {

namespace {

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
void orient(keyed_state& s, keyed_kind kind, const std::vector<std::uint8_t>& letters) {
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
void order_free_letters(keyed_state& s, keyed_kind kind, const std::vector<std::uint8_t>& letters, int which) {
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
void order_free_letters(keyed_state& s, keyed_kind kind, const moving& m, const std::vector<std::uint8_t>& letters) {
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

void put_in_keyword_form(keyed_state& s, keyed_kind kind, const moving& m, const std::vector<std::uint8_t>& letters,
                         bool fit, std::int64_t cost) {
    std::int64_t best = cost;
    orient(s, kind, letters);
    order_free_letters(s, kind, m, letters);
    orient(s, kind, letters);
    // A nearly keyword-mixed alphabet: the keyword alphabet it seems to
    // come from, kept when it deciphers as well.
    bool snapped = false;
    for (int which = 0; which < 2; ++which) {
        const bool moved = which == 0 ? (m.plain || m.same) : (m.cipher && !m.same);
        if (!moved) {
            continue;
        }
        const alphabet_order now = which == 0 ? s.plain : s.cipher;
        for (const alphabet_order& a : snap_candidates(now)) {
            keyed_state trial = s;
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
}

}  // namespace coincidence::keyed
