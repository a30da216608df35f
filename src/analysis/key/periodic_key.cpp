#include "analysis/key/periodic_key.hpp"
#include "analysis/key/crib_places.hpp"
#include "analysis/key/period_search.hpp"
#include "analysis/log_sum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;

const double log_letters = std::log(double{L});

// The letters of the text as counted, with their key positions (every
// character takes one, or with `letters_only` every letter: the keyed
// ciphers are set on letters alone).
searched_text letters_of(std::string_view text, bool letters_only = false) {
    searched_text out;
    for (std::size_t i = 0; i < text.size() && out.letter.size() < searched_letters; ++i) {
        const int c = letter_of(static_cast<unsigned char>(text[i]));
        if (c >= 0) {
            out.position.push_back(static_cast<std::uint32_t>(letters_only ? out.letter.size() : i));
            out.letter.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return out;
}

// Autokey's letters for a primer of `length` letters: each letter's plain
// letter is its cipher letter less the plain letter `length` before it, so
// that, unrolled down its chain, it is the alternating sum of the chain's
// cipher letters so far with the primer's letter taken away or added back by
// turns (row 0 or 1 of the alphabets). The chains are the columns; only
// letters take key positions.
searched_text autokey_letters(const searched_text& text, int length) {
    searched_text out;
    const std::size_t n = text.letter.size();
    out.letter.resize(n);
    out.position.resize(n);
    out.row.resize(n);
    const auto d = static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < n; ++i) {
        out.position[i] = static_cast<std::uint32_t>(i);
        if (i < d) {
            out.letter[i] = text.letter[i];
            out.row[i] = 0;
        } else {
            out.letter[i] = static_cast<std::uint8_t>(mod26(text.letter[i] - out.letter[i - d]));
            out.row[i] = static_cast<std::uint8_t>(1 - out.row[i - d]);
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

// How hard the key of a period is searched: every period first, then the
// likeliest few.
constexpr int first_jolts = 8;
constexpr int harder_periods = 6;
// More of them when the likeliest period's columns are this short: there the
// first search ranks the periods less surely.
constexpr int harder_periods_short = 8;
constexpr std::size_t short_column = 7;
// The periods are ranked for it with each key letter charged this much more
// (times ln 26) than the verdict charges: on short columns the first search
// finds the key length's key partly wrong, and longer periods, with more
// letters free, read about as well; ranked by the verdict's charge alone,
// they crowd the key length out (bench/verdict.py, 5 letters a column:
// 3 points of whole keys).
constexpr double rank_charge = 0.5;
constexpr int harder_jolts = 60;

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

// The key of period p (a divisor of the key's length) that a key holds
// most: each column's letter the one its runs of p letters have most often
// there (the first run's among the likeliest).
std::vector<std::uint8_t> folded_key(const std::vector<std::uint8_t>& shifts, int p) {
    std::vector<std::uint8_t> folded(shifts.begin(), shifts.begin() + p);
    for (std::size_t j = 0; j < folded.size(); ++j) {
        std::array<int, L> votes{};
        for (std::size_t i = j; i < shifts.size(); i += static_cast<std::size_t>(p)) {
            ++votes[shifts[i]];
        }
        for (std::size_t u = 0; u < votes.size(); ++u) {
            if (votes[u] > votes[folded[j]]) {
                folded[j] = static_cast<std::uint8_t>(u);
            }
        }
    }
    return folded;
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

// The crib's places tried in full at a period, the likeliest by the text
// they give with the other columns from the column fit.
// (twice as many in the harder search).
constexpr std::size_t crib_places_tried = 8;
// Of those, the places whose keys read best searched with every restart,
// on short columns (the best alone, with the moves of neighbouring columns
// only, on longer ones).
constexpr std::size_t crib_places_searched_hard = 2;

period_result search_period(const searched_text& text, const column_alphabets& abc, const ngram_model& model, int d,
                            const std::vector<std::uint8_t>& start, const search_effort& effort,
                            const crib_letters& crib, double freedom) {
    period_result result;
    period_search search(text, abc, model, d);
    // Columns of many letters find their key without the crib's help, which
    // would cost a search from every place it can stand.
    const bool long_enough = long_columns(text.letter.size(), d);
    if (!crib.empty() && long_enough && crib_places(text, abc, crib, d).empty()) {
        return result;  // the crib stands nowhere at this period
    }
    if (crib.empty() || long_enough) {
        search.set_shifts(start);
        improve(search, effort, static_cast<std::uint64_t>(d) * 7919u + static_cast<std::uint64_t>(effort.jolts));
        result.evidence = evidence_of(search, freedom);
        result.shifts = search.shifts();
        return result;
    }
    const std::vector<crib_place> places = crib_places(text, abc, crib, d);
    if (places.empty()) {
        return result;
    }
    // The likeliest places first: by the quadgrams the crib's columns alone
    // decipher (as many at every place).
    std::vector<std::pair<std::int64_t, std::size_t>> ranked;
    ranked.reserve(places.size());
    for (std::size_t p = 0; p < places.size(); ++p) {
        ranked.emplace_back(search.cost_within(places[p].fixed), p);
    }
    const std::size_t tried = std::min(effort.pairs ? 2 * crib_places_tried : crib_places_tried, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(tried), ranked.end());
    // A key found from a place is weighed as any key is (a column the crib
    // fixes charged as a chosen one: the place was chosen), and at the end as
    // the crib tells it: the crib, known before the text was read, is no
    // evidence that the text reads (its letters' chance where they stand,
    // after the letters before them, is taken off), and the place is one of
    // the text's places. A crib whose letters fall in columns apart
    // fits anywhere: the best of all its places is then worth no more than
    // the text beside it gives.
    // Each place climbed with restarts; the two that read best then searched
    // with the period's full restarts and the moves of neighbouring columns.
    const auto place_crib = [&](const crib_place& place, const std::vector<std::uint8_t>& from) {
        search.unlock_all();
        std::vector<std::uint8_t> shifts = from;
        for (const auto& [j, u] : place.fixed) {
            shifts[static_cast<std::size_t>(j)] = u;
            search.lock(j);
        }
        search.set_shifts(shifts);
    };
    const auto take_if_better = [&]() {
        const double e = evidence_of(search, freedom);
        if (e > result.evidence) {
            result.evidence = e;
            result.shifts = search.shifts();
        }
        return e;
    };
    // The period's restarts shared among the places: the crib costs about
    // the search it narrows.
    const int jolts = (effort.jolts + static_cast<int>(tried) - 1) / static_cast<int>(std::max<std::size_t>(tried, 1));
    std::vector<std::pair<double, std::size_t>> reached;  // (evidence, rank) of each place tried
    std::vector<std::vector<std::uint8_t>> keys(tried);
    for (std::size_t r = 0; r < tried; ++r) {
        place_crib(places[ranked[r].second], start);
        improve(search, search_effort{jolts, false}, static_cast<std::uint64_t>(d) * 7919u + r);
        reached.emplace_back(take_if_better(), r);
        keys[r] = search.shifts();
    }
    if (effort.pairs) {
        // On columns of a few letters the place a first climb ranks best is
        // less sure, and its key more often holds a run of wrong letters.
        const bool short_columns = text.letter.size() < short_column * static_cast<std::size_t>(d);
        const std::size_t best_few =
            std::min<std::size_t>(short_columns ? crib_places_searched_hard : 1, reached.size());
        std::partial_sort(reached.begin(), reached.begin() + static_cast<std::ptrdiff_t>(best_few), reached.end(),
                          std::greater<>());
        for (std::size_t b = 0; b < best_few; ++b) {
            const std::size_t r = reached[b].second;
            place_crib(places[ranked[r].second], keys[r]);
            improve(search, search_effort{short_columns ? effort.jolts : 0, true, true},
                    static_cast<std::uint64_t>(d) + b);
            take_if_better();
        }
    }
    result.evidence -= crib_log_chance(text, abc, model, crib, d, result.shifts) +
                       std::log(static_cast<double>(text.letter.size() - crib.size() + 1));
    return result;
}

// How much better than random letters the letters of period d past those
// the verdict was weighed on read as one alphabet a column (the language's
// letter shares), from the whole text's column counts: for each column, its
// gain under each key value (natural log). None when the counts do not hold
// period d.
column_weights rest_gains(const period_counts& counts, const searched_text& weighed, const column_alphabets& abc,
                          const ngram_model& model, int d) {
    column_weights gains;
    if (static_cast<std::size_t>(d) > counts.size() || counts[static_cast<std::size_t>(d - 1)].size() != static_cast<std::size_t>(d)) {
        return gains;
    }
    std::array<double, L> gain_of{};
    for (int c = 0; c < L; ++c) {
        gain_of[static_cast<std::size_t>(c)] = log_letters + ngram_model::log_chance(model.letter_cost(c));
    }
    column_counts rest = counts[static_cast<std::size_t>(d - 1)];
    for (std::size_t i = 0; i < weighed.letter.size(); ++i) {
        std::uint64_t& x =
            rest[weighed.position[i] % static_cast<std::uint32_t>(d)][static_cast<std::size_t>(weighed.letter[i])];
        x -= x > 0 ? 1 : 0;
    }
    gains.assign(rest.size(), {});
    for (std::size_t j = 0; j < rest.size(); ++j) {
        for (int u = 0; u < abc.keys; ++u) {
            double g = 0.0;
            for (int c = 0; c < L; ++c) {
                g += static_cast<double>(rest[j][static_cast<std::size_t>(c)]) * gain_of[abc.decipher(0, u, c)];
            }
            gains[j][static_cast<std::size_t>(u)] = g;
        }
    }
    return gains;
}

// The letters past those weighed added to each period's evidence, each
// column's key value any of the cipher's alike (random letters' evidence is
// the same whatever the period). Periods with no evidence stay without.
void add_rest_of_text(const period_counts& counts, const searched_text& weighed, const column_alphabets& abc,
                      const ngram_model& model, key_answer& answer) {
    const int last = std::min(static_cast<int>(counts.size()), static_cast<int>(answer.evidence.size()));
    const double log_keys = std::log(static_cast<double>(abc.keys));
    for (int d = 1; d <= last; ++d) {
        if (std::isinf(answer.evidence[static_cast<std::size_t>(d - 1)])) {
            continue;
        }
        double sum = 0.0;
        for (const auto& column : rest_gains(counts, weighed, abc, model, d)) {
            sum += log_sum_exp(std::vector<double>(column.begin(), column.begin() + abc.keys)) - log_keys;
        }
        answer.evidence[static_cast<std::size_t>(d - 1)] += sum;
    }
}

// The first `count` letters of a text.
searched_text first_letters(const searched_text& text, std::size_t count) {
    searched_text out = text;
    if (out.letter.size() > count) {
        out.letter.resize(count);
        out.position.resize(count);
        if (!out.row.empty()) {
            out.row.resize(count);
        }
    }
    return out;
}

}  // namespace

key_answer search_key(std::string_view text, const ngram_model& model, const key_question& question,
                      const period_counts* counts) {
    key_answer answer;
    const bool autokey = family_of(question.how).kind == key_kind::autokey;
    const column_alphabets abc = question.alphabets ? *question.alphabets : alphabets_of(question.how);
    const searched_text whole = letters_of(text, family_of(question.how).kind == key_kind::keyed);
    // The verdict from the text's beginning; the key from more of it.
    const searched_text prefix = first_letters(whole, verdict_letters);
    // Autokey's cipher letters said again are not its plain letters said again.
    const searched_text letters = autokey ? prefix : without_echoes(prefix);
    const std::size_t n = letters.letter.size();
    // The text as the search of period d takes it.
    const auto text_for = [&](const searched_text& t, int d) { return autokey ? autokey_letters(t, d) : t; };
    crib_letters crib;
    for (const char c : question.crib) {
        crib.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    const int first = question.period > 0 ? question.period : 1;
    const int last = question.period > 0 ? question.period : autokey ? longest_primer : question.periods;
    if (last < 1) {
        return answer;
    }
    const auto at = [](int d) { return static_cast<std::size_t>(d - 1); };
    answer.evidence.assign(static_cast<std::size_t>(last), -std::numeric_limits<double>::infinity());
    answer.random_evidence = n > 3 ? -static_cast<double>(n - 3) * log_letters : 0.0;
    if (!crib.empty()) {
        // Every period makes the crib fit at whichever of the text's places
        // reads best, and on a short text the crib then sets most of its key:
        // one of the periods holds it by chance far more often than any one
        // does. Random letters are weighed as likely in advance as all the
        // periods together, so that the lucky one does not stand out for
        // being one of many.
        answer.random_evidence += std::log(static_cast<double>(last - first + 1));
    }

    std::vector<std::vector<std::uint8_t>> keys(static_cast<std::size_t>(last));
    // First a search from the column fit for every period.
    for (int d = first; d <= last; ++d) {
        if (static_cast<std::size_t>(d) > n) {
            continue;
        }
        const searched_text seen = text_for(letters, d);
        const period_result r = search_period(seen, abc, model, d, column_fit(seen, abc, model, d),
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
    const auto ranked = [&](int d) { return answer.evidence[at(d)] - rank_charge * log_letters * d; };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ranked(a) > ranked(b); });
    // A key of a multiple of the key length holds the key, or nearly (its
    // columns shorter, a few of them wrong): each shorter period it is a
    // multiple of searched again from the key it holds most (not so a
    // primer: its letters start different chains). With a crib, whose search
    // starts from the crib's places, only a key that repeats itself exactly.
    const auto seed_divisors = [&](int d) {
        for (int p = first; p < d && !autokey; ++p) {
            if (d % p != 0 || (!crib.empty() && smallest_repeat(keys[at(d)]) != p)) {
                continue;
            }
            const period_result shorter = search_period(letters, abc, model, p, folded_key(keys[at(d)], p),
                                                        search_effort{}, crib, question.freedom);
            if (shorter.evidence > answer.evidence[at(p)]) {
                answer.evidence[at(p)] = shorter.evidence;
                keys[at(p)] = shorter.shifts;
            }
        }
    };
    const bool short_columns = !order.empty() && n < short_column * static_cast<std::size_t>(order.front());
    const std::size_t harder = std::min(
        static_cast<std::size_t>(short_columns ? harder_periods_short : harder_periods), order.size());
    for (std::size_t r = 0; r < harder; ++r) {
        const int d = order[r];
        const period_result found = search_period(text_for(letters, d), abc, model, d, keys[at(d)],
                                                  effort_for(n, d, harder_jolts, true), crib, question.freedom);
        if (found.evidence > answer.evidence[at(d)]) {
            answer.evidence[at(d)] = found.evidence;
            keys[at(d)] = found.shifts;
        }
        seed_divisors(d);
    }
    // The likeliest period, ranked out of the harder search, seeds its
    // divisors too.
    if (!order.empty()) {
        const auto likeliest = std::max_element(order.begin(), order.end(), [&](int a, int b) {
            return answer.evidence[at(a)] < answer.evidence[at(b)];
        });
        if (std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(harder), *likeliest) ==
            order.begin() + static_cast<std::ptrdiff_t>(harder)) {
            seed_divisors(*likeliest);
        }
    }

    // The counts past the letters weighed, and the letters they are less.
    period_counts rest;
    searched_text rest_less;
    if (counts != nullptr && !autokey) {
        // A text that says passages again says them again in its counts too:
        // the counts' part is then taken from the letters searched that are
        // said for the first time, past those weighed (the rest of a text
        // that repeats itself is more of the same).
        const searched_text fresh = without_echoes(whole);
        if (fresh.letter.size() == whole.letter.size()) {
            rest = *counts;
            rest_less = prefix;
        } else {
            const std::uint32_t past = prefix.position.empty() ? 0 : prefix.position.back() + 1;
            rest.resize(static_cast<std::size_t>(last));
            for (int d = 1; d <= last; ++d) {
                rest[at(d)].assign(static_cast<std::size_t>(d), letter_counts{});
            }
            for (std::size_t i = 0; i < fresh.letter.size(); ++i) {
                if (fresh.position[i] < past) {
                    continue;
                }
                for (int d = 1; d <= last; ++d) {
                    ++rest[at(d)][fresh.position[i] % static_cast<std::uint32_t>(d)][fresh.letter[i]];
                }
            }
        }
        add_rest_of_text(rest, rest_less, abc, model, answer);
    }

    // The chance of each period, random letters beside them (a crib is
    // what the text is thought to say, not proof that it says anything).
    std::vector<double> all(answer.evidence.begin() + (first - 1), answer.evidence.end());
    all.push_back(answer.random_evidence);
    const double total = log_sum_exp(all);
    int best = 0;
    for (int d = first; d <= last; ++d) {
        if (!std::isinf(answer.evidence[at(d)]) && (best == 0 || answer.evidence[at(d)] > answer.evidence[at(best)])) {
            best = d;
        }
    }
    if (best == 0 && !crib.empty()) {
        // The crib fits nowhere: the key the search finds without it, but no
        // period claimed for a text that cannot say the crib.
        key_question without = question;
        without.crib = {};
        key_answer found = search_key(text, model, without, counts);
        if (question.period == 0) {
            found.period = 0;
        }
        return found;
    }
    if (best == 0) {
        return answer;
    }
    answer.best = best;
    if (question.period > 0) {
        answer.probability = 1.0;
    } else {
        // The claim is of the key as well as of its length: the key's share
        // among its nearest rivals weighs in (long columns leave none).
        if (!long_columns(n, best)) {
            // The crib's columns where it stands are held; what the rest of
            // the text says of each column weighs in, on the key too.
            const searched_text seen = text_for(letters, best);
            period_search search(seen, abc, model, best);
            search.set_shifts(keys[at(best)]);
            if (const std::optional<std::size_t> place = crib_found(seen, abc, crib, best, keys[at(best)])) {
                for (std::size_t t = 0; t < crib.size(); ++t) {
                    search.lock(static_cast<int>(seen.position[*place + t] % static_cast<std::uint32_t>(best)));
                }
            }
            const column_weights more = rest_gains(rest, rest_less, abc, model, best);
            if (!more.empty()) {
                climb_with(search, more);
                keys[at(best)] = search.shifts();
            }
            answer.key_share = std::exp(-rival_doubt(search, more));
        }
        answer.probability = std::exp(answer.evidence[at(best)] - total) * answer.key_share;
    }
    if (whole.letter.size() > n) {
        // The key on all the letters searched, from the verdict's key, the
        // columns the crib fixed where it stands held as they are.
        const searched_text all_letters = text_for(whole, best);
        period_search search(all_letters, abc, model, best);
        search.set_shifts(keys[at(best)]);
        if (const std::optional<std::size_t> place = crib_found(text_for(prefix, best), abc, crib, best, keys[at(best)])) {
            for (std::size_t t = 0; t < crib.size(); ++t) {
                search.lock(static_cast<int>(all_letters.position[*place + t] % static_cast<std::uint32_t>(best)));
            }
        }
        search.climb();
        keys[at(best)] = search.shifts();
    }
    answer.values = keys[at(best)];
    for (const std::uint8_t s : answer.values) {
        answer.key += key_char(question.how, s);
    }
    const searched_text deciphered = text_for(whole, best);
    answer.crib_letter = crib_found(deciphered, abc, crib, best, keys[at(best)]);
    if (answer.crib_letter) {
        answer.crib_places = crib_standing(deciphered, abc, model, crib, best, keys[at(best)], *answer.crib_letter);
    }
    // A key under which the crib stands nowhere is not the key of a text
    // that says it.
    if (question.period > 0 || (answer.probability >= least_probability && (crib.empty() || answer.crib_letter))) {
        answer.period = best;
    }
    return answer;
}

int passage_repeats(std::string_view text, std::uint64_t letters) {
    const searched_text whole = letters_of(text);
    const std::size_t fresh = without_echoes(whole).letter.size();
    if (fresh == 0 || 2 * fresh >= whole.letter.size()) {
        return 0;
    }
    const std::uint64_t all = std::max<std::uint64_t>(letters, whole.letter.size());
    return static_cast<int>((all + fresh / 2) / fresh);
}

double key_log_likelihood(std::string_view text, const ngram_model& model, cipher how, std::string_view key) {
    const searched_text whole = letters_of(text);
    if (key.empty() || whole.letter.size() < 4) {
        return 0.0;
    }
    const int d = static_cast<int>(key.size());
    std::vector<std::uint8_t> values;
    for (const char k : key) {
        const std::optional<int> v = key_value(how, k);
        if (!v) {
            return 0.0;
        }
        values.push_back(static_cast<std::uint8_t>(*v));
    }
    const column_alphabets abc = alphabets_of(how);
    const searched_text letters = family_of(how).kind == key_kind::autokey ? autokey_letters(whole, d) : whole;
    period_search search(letters, abc, model, d);
    search.set_shifts(values);
    return ngram_model::log_chance(static_cast<double>(search.cost()));
}

}  // namespace coincidence
