#include "analysis/key/keyed_search.hpp"

#include "analysis/key.hpp"
#include "analysis/key/substitution_rivals.hpp"
#include "analysis/log_sum.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

const double log_letters = std::log(26.0);

// ln 26!: the freedom of one mixed alphabet.
const double log_alphabets = std::lgamma(27.0);

// A text deciphered must read at least this well, a letter, on the model's
// scale of costs: the language's own text costs 21 to 27 a letter, random
// letters 36 to 52 after a search of their alphabet has made the most of
// them (fewer letters, less). A search over whole alphabets finds some
// reading in any text; only one near the language's counts.
constexpr double most_cost_a_letter = 34.0;

// The periods worth a keyed search: the share of equal pairs in the
// columns must come this far from random letters' towards the language's.
constexpr double least_share_of_language = 0.7;
constexpr std::size_t periods_searched = 2;

// The pairs of letters that lie in one column of a period's columns.
double pairs_within(const column_counts& columns) {
    double pairs = 0.0;
    for (const letter_counts& column : columns) {
        const double m = static_cast<double>(letter_total(column));
        pairs += m * (m - 1.0) / 2.0;
    }
    return pairs;
}

// The share of equal letters among the pairs that lie in one column of
// period d but in different columns of its multiple m: as high as the
// share within m's columns when d's columns each hold one alphabet, lower
// when each mixes the alphabets of m's.
double share_across(const period_counts& counts, int d, int m) {
    const column_counts& of_d = counts[static_cast<std::size_t>(d - 1)];
    const column_counts& of_m = counts[static_cast<std::size_t>(m - 1)];
    const double across = pairs_within(of_d) - pairs_within(of_m);
    if (across <= 0.0) {
        return 0.0;
    }
    return (equal_pair_share(of_d) * pairs_within(of_d) - equal_pair_share(of_m) * pairs_within(of_m)) / across;
}

// How far from random letters' share of equal pairs towards the language's
// the pairs across the columns of a period's multiple must come to read as
// one alphabet with the pairs within them; and a divisor's own columns, to
// be taken for the key length in its multiple's stead.
constexpr double half_way = 0.5;

// The periods to search: the shortest whose columns read as one alphabet
// and the next that is not its multiple; with none, the one whose columns
// read most so when the cipher was asked for, and none when every cipher is
// tried. A period so found is taken down to its shortest divisor that reads
// as one alphabet with it (the key length, its columns reading a little
// flatter than the language's, its multiple's columns of fewer letters
// reading as the language by chance), then up to a multiple whose columns
// read as one alphabet where the pairs across them do not (half the key
// length mixes two alphabets a column, which in a text of uneven letters may
// still read as one).
std::vector<int> likely_periods(const period_counts& counts, const key_request& asked, cipher how, int periods) {
    if (asked.period > 0) {
        return {asked.period};
    }
    const double random = 1.0 / 26.0;
    const double least = random + least_share_of_language * (asked.lang.coincidence() - random);
    const double half = random + half_way * (asked.lang.coincidence() - random);
    if (how == cipher::substitution) {
        // One alphabet: the whole text's pairs must show it, unless this is
        // the cipher asked for.
        const bool one = !counts.empty() && equal_pair_share(counts[0]) >= least;
        return one || asked.how ? std::vector<int>{1} : std::vector<int>{};
    }
    if (!asked.how && !counts.empty() && equal_pair_share(counts[0]) >= least) {
        // The whole text is one alphabet already: a substitution's, not a
        // Quagmire's, whose indicator would mix the alphabets of its columns.
        return {};
    }
    const int last = std::min(periods, static_cast<int>(counts.size()));
    const auto share = [&](int d) { return equal_pair_share(counts[static_cast<std::size_t>(d - 1)]); };
    const auto down = [&](int d) {
        for (int q = 2; q < d; ++q) {
            if (d % q == 0 && share(q) >= half && share_across(counts, q, d) >= half) {
                return q;
            }
        }
        return d;
    };
    const auto up = [&](int d) {
        for (int m = 2 * d; m <= last; m += d) {
            if (share(m) >= least && share_across(counts, d, m) < half) {
                d = m;
            }
        }
        return d;
    };
    std::vector<int> out;
    const auto explained = [&](int d) { return std::any_of(out.begin(), out.end(), [d](int p) { return d % p == 0; }); };
    int most = 0;
    double most_rate = 0.0;
    // Every cipher tried: the likeliest period alone, the searches being slow.
    const std::size_t searched = asked.how ? periods_searched : 1;
    for (int d = 2; d <= last && out.size() < searched; ++d) {
        const double rate = share(d);
        if (rate > most_rate + 1e-9) {
            most_rate = rate;
            most = d;
        }
        if (rate >= least && !explained(d)) {
            const int p = up(down(d));
            if (!explained(p)) {
                out.push_back(p);
            }
        }
    }
    if (out.empty() && most > 0 && asked.how) {
        out.push_back(up(down(most)));
    }
    return out;
}

// The freedom of the alphabets a keyed key leaves free (those not known in
// advance): each the keyword alphabets' where it was read as one (and, in a
// Quagmire, the turn it was read at, one of 26), else one of the 26! orders.
double alphabets_charge(keyed_kind kind, const keyed_hint& hint, const keyed_solution& found) {
    const double turned = kind == keyed_kind::substitution ? 0.0 : log_letters;
    const auto one = [&](const std::string& keyword) {
        return keyword.empty() ? log_alphabets : log_keyword_alphabets(keyword.size()) + turned;
    };
    switch (kind) {
    case keyed_kind::substitution:
    case keyed_kind::quagmire2:
        return hint.cipher_keyword.empty() ? one(found.cipher_keyword) : 0.0;
    case keyed_kind::quagmire1:
        return hint.plain_keyword.empty() ? one(found.plain_keyword) : 0.0;
    case keyed_kind::quagmire3:
        return hint.plain_keyword.empty() && hint.cipher_keyword.empty() ? one(found.plain_keyword) : 0.0;
    case keyed_kind::quagmire4:
        return (hint.plain_keyword.empty() ? one(found.plain_keyword) : 0.0) +
               (hint.cipher_keyword.empty() ? one(found.cipher_keyword) : 0.0);
    }
    return log_alphabets;
}

}  // namespace

double log_keyword_alphabets(std::size_t letters) {
    return std::lgamma(27.0) - std::lgamma(27.0 - static_cast<double>(letters)) +
           std::log(static_cast<double>(longest_keyword)) + std::log(2.0);
}

keyed_kind keyed_kind_of(cipher how) {
    switch (how) {
    case cipher::quagmire1:
        return keyed_kind::quagmire1;
    case cipher::quagmire2:
        return keyed_kind::quagmire2;
    case cipher::quagmire3:
        return keyed_kind::quagmire3;
    case cipher::quagmire4:
        return keyed_kind::quagmire4;
    default:
        return keyed_kind::substitution;
    }
}

keyed_answer search_keyed(std::string_view text, const period_counts& counts, const ngram_model& model,
                          const key_request& asked, cipher how, int periods) {
    keyed_answer out;
    key_answer& answer = out.answer;
    std::vector<std::uint8_t> text_letters;
    const std::size_t most = std::max<std::size_t>(keyed_letters, keyed_letters_a_column * max_periods);
    for (std::size_t i = 0; i < text.size() && text_letters.size() < most; ++i) {
        const int c = letter_of(static_cast<unsigned char>(text[i]));
        if (c >= 0) {
            text_letters.push_back(static_cast<std::uint8_t>(c));
        }
    }
    // The letters weighed, the same for every period so that their
    // evidences compare: enough for the longest period searched.
    const std::vector<int> tried = likely_periods(counts, asked, how, periods);
    const int longest = tried.empty() ? 1 : *std::max_element(tried.begin(), tried.end());
    const std::vector<std::uint8_t> letters(
        text_letters.begin(), text_letters.begin() + static_cast<std::ptrdiff_t>(std::min(
                                       text_letters.size(), std::max(keyed_letters, keyed_letters_a_column *
                                                                               static_cast<std::size_t>(longest)))));
    const std::size_t n = letters.size();
    const int last = asked.period > 0 ? asked.period : periods;
    answer.evidence.assign(static_cast<std::size_t>(std::max(last, 1)), -std::numeric_limits<double>::infinity());
    answer.random_evidence = n > 3 ? -static_cast<double>(n - 3) * log_letters : 0.0;
    if (n < 4) {
        return out;
    }
    const keyed_kind kind = keyed_kind_of(how);
    const keyed_hint hint{asked.plain_keyword, asked.cipher_keyword};
    double best_evidence = -std::numeric_limits<double>::infinity();
    for (const int d : tried) {
        if (static_cast<std::size_t>(d) > n) {
            continue;
        }
        // The search reads the letters in their order: a text read as it
        // stands gives each character a key position, which only letters
        // take here (keyed ciphers are set on letters alone).
        const keyed_solution found = solve_keyed(letters, kind, d, model, hint, static_cast<std::uint64_t>(d));
        const double log_likelihood = ngram_model::log_chance(static_cast<double>(found.cost));
        const double charge =
            alphabets_charge(kind, hint, found) + (kind == keyed_kind::substitution ? 0.0 : d * log_letters);
        double e = log_likelihood - keyed_freedom * charge;
        if (static_cast<double>(found.cost) > most_cost_a_letter * static_cast<double>(n - 3)) {
            e = std::min(e, answer.random_evidence - 1.0);  // reads as no text
        }
        answer.evidence[static_cast<std::size_t>(d - 1)] = e;
        if (e > best_evidence) {
            best_evidence = e;
            answer.best = d;
            out.solution = found;
        }
    }
    if (answer.best == 0) {
        return out;
    }
    // An indicator that repeats within itself is the key of the shorter
    // period, the text read the same.
    std::vector<std::uint8_t>& indicator = out.solution.key.indicator;
    for (int p = 1; p < answer.best && kind != keyed_kind::substitution; ++p) {
        if (answer.best % p != 0) {
            continue;
        }
        bool repeats = true;
        for (int i = p; i < answer.best && repeats; ++i) {
            repeats = indicator[static_cast<std::size_t>(i)] == indicator[static_cast<std::size_t>(i - p)];
        }
        if (repeats) {
            const double e = best_evidence + keyed_freedom * (answer.best - p) * log_letters;
            indicator.resize(static_cast<std::size_t>(p));
            answer.evidence[static_cast<std::size_t>(p - 1)] = std::max(answer.evidence[static_cast<std::size_t>(p - 1)], e);
            best_evidence = std::max(best_evidence, e);
            answer.best = p;
            break;
        }
    }
    std::vector<double> all;
    for (const double e : answer.evidence) {
        if (!std::isinf(e)) {
            all.push_back(e);
        }
    }
    all.push_back(answer.random_evidence);
    // (An alphabet read as keyword-mixed is weighed among keyword alphabets
    // alone: they are far likelier in advance than any one free order.)
    if (kind == keyed_kind::substitution && asked.period == 0) {
        answer.key_share = out.solution.cipher_keyword.empty()
                               ? substitution_share(decipher_keyed(letters, out.solution.key), model)
                               : keyword_substitution_share(letters, out.solution.cipher_keyword, model);
    }
    answer.probability = asked.period > 0 ? 1.0 : std::exp(best_evidence - log_sum_exp(all)) * answer.key_share;
    // The key as shown: the indicator; substitution's, its cipher alphabet.
    if (how == cipher::substitution) {
        for (const std::uint8_t k : out.solution.key.cipher) {
            answer.key += static_cast<char>('A' + k);
        }
    } else {
        for (const std::uint8_t k : out.solution.key.indicator) {
            answer.key += static_cast<char>('A' + k);
        }
    }
    if (asked.period > 0 || answer.probability >= least_probability) {
        answer.period = answer.best;
    }
    return out;
}

}  // namespace coincidence
