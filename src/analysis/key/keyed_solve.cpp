#include "analysis/key/keyed_alphabets.hpp"

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/column_alignment.hpp"
#include "analysis/key/keyed_annealing.hpp"
#include "analysis/key/keyed_kinds.hpp"
#include "analysis/key/keyed_state.hpp"
#include "analysis/key/keyword_form.hpp"
#include "analysis/key/lined_cipher_search.hpp"
#include "analysis/key/listed_keywords.hpp"
#include "analysis/key/search_random.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

// The search for a keyed cipher's key: its starts, the routes a Quagmire's
// search takes by what is unknown, the restarts and the key as found.

namespace coincidence {

namespace {

using namespace keyed;

// 0..25 in order of `count`, most first (ties as they stand).
std::array<std::uint8_t, L> most_first(const std::array<int, L>& count) {
    std::array<std::uint8_t, L> order{};
    for (int c = 0; c < L; ++c) {
        order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) { return count[a] > count[b]; });
    return order;
}

// The letters in order of their likeliness in the language, likeliest first.
std::array<std::uint8_t, L> likeliest_first(const ngram_model& model) {
    std::array<std::uint8_t, L> letters{};
    for (int c = 0; c < L; ++c) {
        letters[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::stable_sort(letters.begin(), letters.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return model.letter_cost(a) < model.letter_cost(b); });
    return letters;
}

// The alphabet that puts the r-th of `letters` at the r-th of `places`.
alphabet_order matched(const std::array<std::uint8_t, L>& places, const std::array<std::uint8_t, L>& letters) {
    alphabet_order out{};
    for (int r = 0; r < L; ++r) {
        out[places[static_cast<std::size_t>(r)]] = letters[static_cast<std::size_t>(r)];
    }
    return out;
}

// The substitution's start: the text's commonest letter for the language's
// commonest, and so on down.
alphabet_order frequency_start(const std::vector<std::uint8_t>& letters, const ngram_model& model) {
    std::array<int, L> count{};
    for (const std::uint8_t c : letters) {
        count[c] += 1;
    }
    return matched(likeliest_first(model), most_first(count));
}

// The plain alphabet's start when it is searched: the places the lined-up
// letters fall on most often for the language's commonest letters.
alphabet_order plain_start(keyed_state& s, const ngram_model& model) {
    std::array<int, L> merged{};
    const alphabet_order at = places_of(s.cipher);
    for (std::size_t j = 0; j < s.counts().size(); ++j) {
        for (int c = 0; c < L; ++c) {
            merged[wrap(at[static_cast<std::size_t>(c)] - s.shift[j])] += s.counts()[j][static_cast<std::size_t>(c)];
        }
    }
    return matched(most_first(merged), likeliest_first(model));
}

// The alphabets and shifts from the columns lined up. Where the plain
// alphabet is known (straight, given, or the cipher alphabet itself): the
// one turn of the lined-up alphabet and of its places (the lining up sees
// neither a rotation nor, for an alphabet it chose, a decimation) that
// deciphers best.
void attach(keyed_state& s, const moving& m, const alphabet_order& known_plain, const column_alignment& lined) {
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

// Every this many searches of Quagmire III's keyword, one draws its letters
// alike rather than as the language writes them.
constexpr int even_draw_every = 4;

// The random starts of the lining up a later search takes the best of.
constexpr int lining_starts = 4;

// The ways a Quagmire's search goes, by what is unknown.
enum class quagmire_route {
    // The alphabets as keywords, the columns lined up on the cipher
    // alphabet, then any letters out of a keyword's order.
    lined_keywords,
    // The cipher alphabet known (straight, or given): the columns line up on
    // it alone; then the plain alphabet as a substitution of the lined-up
    // letters.
    line_up_on_known_cipher,
    // Both alphabets unknown, the cipher alphabet's lining up searched apart:
    // the plain alphabet on it.
    plain_on_lined_cipher,
    // The plain alphabet known (straight, given, or the cipher alphabet
    // itself): keywords, then any letters out of a keyword's order.
    keywords,
};

quagmire_route route_of(const moving& m, bool lined, int restart) {
    if (!m.cipher && !m.same) {
        // The lined keywords by turns with the lining up on the known cipher
        // alphabet.
        return m.plain && restart % 2 == 1 ? quagmire_route::lined_keywords : quagmire_route::line_up_on_known_cipher;
    }
    if (lined) {
        return quagmire_route::plain_on_lined_cipher;
    }
    // Quagmire III the other way every third restart: it finds keys the
    // keyword search misses, though less often.
    return m.same && restart % 3 == 2 ? quagmire_route::lined_keywords : quagmire_route::keywords;
}

// Any letters out of a keyword's order: the shifts refined on the quadgrams
// (a keyword search fits or lines them up on the letters' counts alone,
// which a few dozen letters a column leave unsure, and the swaps do not
// move them), then annealing over swaps from the state as it stands, at a
// fifth of the starting temperature.
void loosen(keyed_state& s, const moving& m, const search_effort& effort, random_source& random) {
    s.refine_shifts();
    anneal(s, m, effort.iterations, effort.start_temperature * 0.2, random);
}

// The plain alphabet searched alone from where the lined-up letters put it.
void search_plain(keyed_state& s, const moving& m, const search_effort& effort, const ngram_model& model,
                  random_source& random) {
    moving plain_only = m;
    plain_only.cipher = false;
    plain_only.same = false;
    s.plain = plain_start(s, model);
    anneal(s, plain_only, effort.iterations, effort.start_temperature, random);
}

// One search of a Quagmire's key, by what is unknown. `lined` holds the
// columns lined up on the cipher alphabet when that was searched apart
// (both of Quagmire IV's alphabets unknown).
void search_quagmire(keyed_state& s, const moving& m, const alphabet_order& known_plain,
                     const column_alignment* lined, int restart, const search_effort& effort,
                     const ngram_model& model, const letter_draw& draw, random_source& random) {
    switch (route_of(m, lined != nullptr, restart)) {
    case quagmire_route::lined_keywords:
        anneal_lined_keywords(s, m, model, effort.keyword_iterations, effort.start_temperature, random, draw);
        loosen(s, m, effort, random);
        return;
    case quagmire_route::line_up_on_known_cipher: {
        // Lining up column by column may stop short of the best: later
        // searches start it from other shifts, the best of a few.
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
            search_plain(s, m, effort, model, random);
        }
        return;
    }
    case quagmire_route::plain_on_lined_cipher:
        attach(s, m, known_plain, *lined);
        search_plain(s, m, effort, model, random);
        if (effort.listed_words > 0) {
            prefer_listed_plain(s, *lined, model);
        }
        return;
    case quagmire_route::keywords:
        anneal_keywords(s, m, effort.keyword_iterations, effort.start_temperature, random, true, draw);
        loosen(s, m, effort, random);
        return;
    }
}


// The substitution's cipher alphabet searched as a keyword-mixed one,
// `effort.keyword_restarts` times from random keywords, unturned (a
// substitution's shift stays 0); the state set to the best of them when
// keyword_alphabet_advantage covers what it reads worse than `best`, the
// state's cost. Returns the cost of the state kept.
std::int64_t prefer_keyword_alphabet(keyed_state& s, const moving& m, const search_effort& effort, std::int64_t best,
                                     random_source& random) {
    const std::int64_t allowance = std::llround(keyword_alphabet_advantage * ngram_model::cost_scale);
    const keyed_state found = s;
    std::int64_t kept = best;
    bool taken = false;
    for (int r = 0; r < effort.keyword_restarts; ++r) {
        keyed_state trial = found;
        std::fill(trial.shift.begin(), trial.shift.end(), 0);
        const std::int64_t c = anneal_keywords(trial, m, effort.keyword_iterations, effort.start_temperature, random, false);
        if (c <= best + allowance && (!taken || c < kept)) {
            taken = true;
            kept = c;
            s = trial;
        }
    }
    return kept;
}

}  // namespace

keyed_solution solve_keyed(const std::vector<std::uint8_t>& given, keyed_kind kind, int period,
                           const ngram_model& model, const keyed_hint& hint, std::uint64_t seed) {
    if (kind == keyed_kind::substitution || period < 1) {
        period = 1;
    }
    // Letters as the tables take them, whatever a caller passes.
    std::vector<std::uint8_t> letters(given.begin(),
                                      given.begin() + static_cast<std::ptrdiff_t>(std::min(given.size(), most_searched_letters)));
    for (std::uint8_t& c : letters) {
        c = static_cast<std::uint8_t>(c % L);
    }
    keyed_state s(letters, period, model);
    random_source random(seed);
    const auto [plain_keyed, cipher_keyed] = keyed_alphabets_of(kind);

    // The alphabets known from the hint stand; the others are searched.
    const keyed_hint words = keywords_given(kind, hint);
    const std::string& plain_word = words.plain_keyword;
    const std::string& cipher_word = words.cipher_keyword;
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
    keyed_state kept = s;
    const search_effort effort = effort_for(kind, letters.size());
    // Quagmire III's keyword is searched as a word of the language: its
    // letters drawn as often as the language writes them, which finds the
    // keyword about twice as often a search; every fourth search draws them
    // alike, for a keyword of rare letters (KRYPTOS). Quagmire IV's cipher
    // keyword, searched on the lining up alone, draws its letters by the
    // language too (cipher_keyword_alignments); the other searches, whose
    // substitution does more of the work, find theirs as often either way.
    const letter_draw draw = kind == keyed_kind::quagmire3 ? letter_draw(model) : letter_draw();
    const bool searched = m.plain || m.cipher || m.same;
    const int restarts = searched ? effort.restarts : 1;
    // Both alphabets unknown: the cipher alphabet first, from the lining up.
    std::vector<column_alignment> lined;
    int tries = restarts;
    if (kind == keyed_kind::quagmire4 && m.plain && m.cipher) {
        lined = cipher_keyword_alignments(letters, s.counts(), effort.align_restarts, effort.keyword_iterations, model, random);
        // Keywords are mostly words: the word list's that line the columns
        // up best as well, which the search seldom comes on by itself.
        std::vector<column_alignment> listed = word_alignments(letters, s.counts(), keyword_words(), effort.listed_words, random);
        lined.insert(lined.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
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
                // (the draws in a fixed order: a function's arguments have none)
                const std::uint32_t b = random.below(L);
                const std::uint32_t a = random.below(L);
                std::swap(s.cipher[a], s.cipher[b]);
            }
            anneal(s, m, effort.iterations, effort.start_temperature, random);
        } else if (kind == keyed_kind::substitution) {
            s.fit_shifts();
        } else {
            search_quagmire(s, m, start_plain, lined.empty() ? nullptr : &lined[static_cast<std::size_t>(r) % lined.size()], r,
                            effort, model, r % even_draw_every == even_draw_every - 1 ? even_letters() : draw, random);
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
    if (kind != keyed_kind::substitution && (m.same || m.plain != m.cipher)) {
        // Keywords are mostly words: the word list's that read best, each
        // searched on as a keyword search's end is, taken where one reads
        // better than every search. (On random draws of their own, so that
        // the searches go as they would without them.)
        random_source word_random(seed + 1);
        s.plain = start_plain;
        s.cipher = start_cipher;
        // Each from the word's alphabet as it stands, and loosened: the
        // loosening moves letters the text lacks at no cost, which keeps
        // the keyword's own order only where it reads better.
        for (const keyed_state::saved_key& k : listed_keys(s, m, effort.listed_words)) {
            s.restore(k);
            const std::int64_t as_is_cost = climb(s, m, fit);
            keyed_state as_is = s;
            loosen(s, m, effort, word_random);
            std::int64_t c = climb(s, m, fit);
            if (c >= as_is_cost) {
                s = std::move(as_is);
                c = as_is_cost;
            }
            if (!any || c < best) {
                any = true;
                best = c;
                kept = s;
            }
        }
    }
    s = kept;
    if (kind == keyed_kind::substitution && m.cipher) {
        best = prefer_keyword_alphabet(s, m, effort, best, random);
    }

    put_in_keyword_form(s, kind, m, letters, fit, best);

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
