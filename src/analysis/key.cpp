#include "analysis/key.hpp"
#include "analysis/log_sum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

constexpr int letters = alphabet;

// Natural logarithms of the language's letter shares, a share of 1 in 10000
// given to every letter so that a letter the language never showed does not
// rule a column out.
std::array<double, alphabet> log_shares(const language& lang) {
    constexpr double floor = 1e-4;
    std::array<double, alphabet> w{};
    for (int k = 0; k < letters; ++k) {
        w[k] = std::log((lang.frequency[k] + floor) / (1.0 + letters * floor));
    }
    return w;
}

// The log-likelihood of a column's letters as plain letters of the language
// seen through a substitution: plain = (sign * cipher + offset) mod 26.
// sign = -1 gives the reflections (Beaufort), +1 the shifts (the others).
double column_fit(const letter_counts& counts, const std::array<double, alphabet>& w, int sign,
                  int offset) {
    double sum = 0.0;
    for (int c = 0; c < letters; ++c) {
        if (counts[c] != 0) {
            sum += static_cast<double>(counts[c]) * w[mod26(sign * c + offset)];
        }
    }
    return sum;
}

// How much better a column reads as one alphabet of the language than as
// random letters: the log of the ratio of the two likelihoods, the one
// alphabet averaged over the 52 substitutions of the family (26 shifts, 26
// reflections), as equally likely in advance. Averaging, not taking the best,
// charges every column for the freedom of its key letter, so that a multiple
// of the key length (more columns, each as good) scores below the key length
// itself.
double column_log_odds(const letter_counts& counts, const std::array<double, alphabet>& w) {
    std::vector<double> fits;
    fits.reserve(2 * letters);
    for (int offset = 0; offset < letters; ++offset) {
        fits.push_back(column_fit(counts, w, +1, offset));
        fits.push_back(column_fit(counts, w, -1, offset));
    }
    const double m = static_cast<double>(letter_total(counts));
    return log_sum_exp(fits) - std::log(2.0 * letters) + m * std::log(double{letters});
}

// The fit to the language of the text a period's best substitutions give,
// per letter, on the scale where the language's own text scores 1 and random
// letters 0 (in expectation): the mean log-likelihood ratio against random
// letters, over the language's own mean (its divergence from uniform).
double fit_of_best_key(const column_counts& columns, const std::array<double, alphabet>& w,
                       const language& lang) {
    double sum = 0.0;
    double m = 0.0;
    for (const letter_counts& counts : columns) {
        double best = -std::numeric_limits<double>::infinity();
        for (int offset = 0; offset < letters; ++offset) {
            best = std::max({best, column_fit(counts, w, +1, offset), column_fit(counts, w, -1, offset)});
        }
        sum += best;
        m += static_cast<double>(letter_total(counts));
    }
    if (m == 0.0) {
        return 0.0;
    }
    double own = 0.0;
    for (int k = 0; k < letters; ++k) {
        own += lang.frequency[k] * w[k];
    }
    const double uniform = -std::log(double{letters});
    return (sum / m - uniform) / (own - uniform);
}

// The share of pairs of equal letters within a period's columns, and its
// distance from random letters (see sigma_above_random).
struct coincidences {
    double rate = 0.0;
    double sigma = 0.0;
};

coincidences pair_coincidences(const column_counts& columns) {
    const auto [pairs, equal] = pairs_within(columns);
    if (pairs == 0.0) {
        return {};
    }
    const double q = 1.0 / letters;
    return {equal / pairs, (equal - pairs * q) / std::sqrt(pairs * q * (1.0 - q))};
}

// A winning period must beat all other hypotheses together (the other
// periods and random letters) by this log-odds; its best key must bring the
// text at least this close to the language (on the scale of
// fit_of_best_key); and the share of equal pairs in its columns must lie at
// least this far from random letters' towards the language's expected
// coincidence (a column of one alphabet gives the language's in
// expectation). Set on bench/verdict.py.
constexpr double min_log_odds = 2.0;
constexpr double min_fit = 0.5;
constexpr double min_share_of_language = 0.25;

// Letters a column needs for a period to be worth scanning.
constexpr double letters_per_column = 15.0;

// How many standard deviations the whole text's share of equal pairs may lie
// short of what a key of the longest length worth scanning would leave.
constexpr double longer_key_margin = 3.0;

// Whether a key of at most `longest` letters could explain the coincidences
// of the whole text (period 1, its one column). Under such a key two
// positions fall in one alphabet with chance at least about 1/longest, so the
// share of equal pairs lies above random letters' by at least
// (kappa - 1/26) / longest, kappa the language's expected coincidence: in
// standard deviations of random letters, as sigma_above_random counts them.
// A long text of random bytes lies clearly short of that, and a longer scan
// would show it nothing.
bool longer_key_fits(const column_counts& whole, int longest, const language& lang) {
    const double m = static_cast<double>(letter_total(whole[0]));
    const double pairs = m * (m - 1.0) / 2.0;
    const double q = 1.0 / letters;
    const double least = (lang.coincidence() - q) / longest * std::sqrt(pairs / (q * (1.0 - q)));
    return pair_coincidences(whole).sigma >= least - longer_key_margin;
}

}  // namespace

// Under uniform random letters, each of the m(m-1)/2 pairs of positions in a
// column of m letters holds equal letters with chance q = 1/26. Two pairs
// that share a position hold equal letters together only when all three
// letters agree, with chance 1/26^2 = q*q: the pair indicators are pairwise
// independent (disjoint pairs trivially so), so the variance of their sum is
// the sum of their variances, q(1-q) each. Columns are independent of one
// another. Hence, with M = sum over columns of m(m-1)/2 and T the pairs of
// equal letters: E[T] = M q, Var[T] = M q (1-q), exactly.
double sigma_above_random(const column_counts& columns) { return pair_coincidences(columns).sigma; }

double equal_pair_share(const column_counts& columns) { return pair_coincidences(columns).rate; }

letter_pairs pairs_within(const column_counts& columns) {
    letter_pairs out;
    for (const letter_counts& counts : columns) {
        const double m = static_cast<double>(letter_total(counts));
        out.pairs += m * (m - 1.0) / 2.0;
        for (const std::uint64_t c : counts) {
            const double f = static_cast<double>(c);
            out.equal += f * (f - 1.0) / 2.0;
        }
    }
    return out;
}

key_length find_key_length(const period_counts& counts, const language& lang) {
    key_length verdict;
    const int scanned = static_cast<int>(counts.size());
    if (scanned == 0) {
        return verdict;
    }
    const std::array<double, alphabet> w = log_shares(lang);
    std::vector<double> score(counts.size(), 0.0);
    int best = 0;
    for (int d = 1; d <= scanned; ++d) {
        for (const letter_counts& column : counts[d - 1]) {
            score[d - 1] += column_log_odds(column, w);
        }
        if (score[d - 1] > score[best]) {
            best = d - 1;
        }
    }
    // Random letters score 0 on this scale.
    std::vector<double> others{0.0};
    for (int d = 0; d < scanned; ++d) {
        if (d != best) {
            others.push_back(score[d]);
        }
    }
    const double odds = score[best] - log_sum_exp(others);
    const coincidences pairs = pair_coincidences(counts[best]);
    const double random_rate = 1.0 / letters;
    if (odds >= min_log_odds && fit_of_best_key(counts[best], w, lang) >= min_fit &&
        pairs.rate - random_rate >= min_share_of_language * (lang.coincidence() - random_rate)) {
        verdict.period = best + 1;
        verdict.log_odds = odds;
        verdict.sigma = pairs.sigma;
        return verdict;
    }
    const double text_letters = static_cast<double>(letter_total(counts[0][0]));
    const int worth = static_cast<int>(std::min<double>(max_periods, text_letters / letters_per_column));
    if (worth > scanned && longer_key_fits(counts[0], worth, lang)) {
        verdict.try_periods = worth;
    }
    return verdict;
}

std::string find_key(const column_counts& columns, cipher how, const language& lang) {
    const std::array<double, alphabet> w = log_shares(lang);
    const cipher_family& family = family_of(how);
    std::string key;
    for (const letter_counts& counts : columns) {
        if (letter_total(counts) == 0 || family.kind != key_kind::shifts) {
            key += '?';  // nothing to read a key value from
            continue;
        }
        int best = 0;
        double best_fit = -std::numeric_limits<double>::infinity();
        for (int k = 0; k < family.keys; ++k) {
            double fit = 0.0;
            for (int c = 0; c < letters; ++c) {
                if (counts[c] != 0) {
                    fit += static_cast<double>(counts[c]) * w[decipher_letter(how, c, k)];
                }
            }
            if (fit > best_fit) {
                best_fit = fit;
                best = k;
            }
        }
        key += key_char(how, best);
    }
    return key;
}

key_outcome analyse_key(const period_counts& counts, cipher how, const language& lang, int period) {
    key_outcome outcome;
    outcome.how = how;
    outcome.scanned = static_cast<int>(counts.size());
    if (period > 0) {
        outcome.given = true;
        outcome.period = period;
        outcome.sigma = sigma_above_random(counts[period - 1]);
    } else {
        const key_length verdict = find_key_length(counts, lang);
        outcome.period = verdict.period;
        outcome.sigma = verdict.sigma;
        outcome.try_periods = verdict.try_periods;
    }
    if (outcome.period > 0) {
        outcome.key = find_key(counts[outcome.period - 1], how, lang);
    }
    return outcome;
}

}  // namespace coincidence
