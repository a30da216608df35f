#include "analysis/key/keyed_annealing.hpp"

#include "analysis/key/annealing_loop.hpp"
#include "analysis/key/column_alignment.hpp"
#include "analysis/key/keyword_moves.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace coincidence::keyed {

namespace {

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

// Annealing over the keywords of the moving alphabets, their letters drawn
// by `draw`. weigh(words) sets the state from a pair of keywords and returns
// its cost; taken() hears of the first pair and of each change taken. Leaves
// the best alphabets and shifts.
template <typename Weigh, typename Taken>
std::int64_t anneal_over_keywords(keyed_state& s, const moving& m, int iterations, double temperature,
                                  random_source& random, const letter_draw& draw, Weigh&& weigh, Taken&& taken) {
    keyword_pair words{random_keyword(random, draw), random_keyword(random, draw)};
    const std::int64_t start = weigh(words);
    taken();
    keyed_state::saved_key best = s.saved();
    const std::vector<int> which = movable(m);
    keyword_pair trial;
    const std::int64_t lowest = annealing_loop(
        start, iterations, temperature, random,
        [&] {
            trial = words;
            change_keyword(trial, which[random.below(static_cast<std::uint32_t>(which.size()))], random,
                           searched_keyword, draw);
            return weigh(trial);
        },
        [&] {
            words = std::move(trial);
            taken();
        },
        [] {}, [&] { best = s.saved(); });
    s.restore(best);
    return lowest;
}

// Sets the alphabets the keywords make: the plain one's where `m` moves the
// plain alphabet (or both are one), the cipher one's where it moves that.
void set_alphabets(keyed_state& s, const moving& m, const keyword_pair& words) {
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

}  // namespace

int likeliest_turn(const std::array<int, L>& merged, const alphabet_order& plain, const ngram_model& model) {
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
            c += static_cast<std::int64_t>(merged[x]) * plain_cost[x + from];
        }
        if (best_cost < 0 || c < best_cost) {
            best_cost = c;
            best_turn = o;
        }
    }
    return best_turn;
}

std::int64_t score(keyed_state& s, bool fit) {
    if (fit) {
        s.fit_shifts();
    }
    return s.cost();
}

std::int64_t anneal(keyed_state& s, const moving& m, int iterations, double temperature, random_source& random) {
    const std::vector<int> which = movable(m);
    keyed_state::saved_key best = s.saved();
    const std::int64_t lowest = annealing_loop(
        s.cost(), iterations, temperature, random,
        [&] {
            const int w = which[random.below(static_cast<std::uint32_t>(which.size()))];
            const int a = static_cast<int>(random.below(L));
            int b = static_cast<int>(random.below(L - 1));
            b += b >= a ? 1 : 0;
            return s.swap(m.same ? 2 : w, a, b);
        },
        [] {}, [&] { s.undo(); }, [&] { best = s.saved(); });
    s.restore(best);
    return lowest;
}

std::int64_t anneal_keywords(keyed_state& s, const moving& m, int iterations, double temperature,
                             random_source& random, bool fit, const letter_draw& draw) {
    return anneal_over_keywords(
        s, m, iterations, temperature, random, draw,
        [&](const keyword_pair& words) {
            set_alphabets(s, m, words);
            return score(s, fit);
        },
        [] {});
}

std::int64_t anneal_lined_keywords(keyed_state& s, const moving& m, const ngram_model& model, int iterations,
                                   double temperature, random_source& random, const letter_draw& draw) {
    // The shifts the last pair taken lined up, where the next pair's lining
    // up starts; and those of the pair weighed last.
    std::vector<std::uint8_t> warm(s.shift.size(), 0);
    std::vector<std::uint8_t> lined;
    const alphabet_order fixed_plain = s.plain;
    const alphabet_order fixed_cipher = s.cipher;
    const auto weigh = [&](const keyword_pair& w) {
        const alphabet_order plain = m.same || m.plain ? alphabet_of(w.first) : fixed_plain;
        const alphabet_order cipher = m.same ? plain : m.cipher ? alphabet_of(w.second) : fixed_cipher;
        column_alignment a(s.counts(), cipher, warm);
        a.line_up_all(1);
        const int best_turn = likeliest_turn(a.merged(), plain, model);
        s.plain = plain;
        s.cipher = cipher;
        for (std::size_t j = 0; j < s.shift.size(); ++j) {
            s.shift[j] = wrap(a.shifts()[j] + best_turn);
        }
        lined = a.shifts();
        return s.cost();
    };
    return anneal_over_keywords(s, m, iterations, temperature, random, draw, weigh, [&] { warm = lined; });
}

std::int64_t climb(keyed_state& s, const moving& m, bool shifts_free) {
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

}  // namespace coincidence::keyed
