#include "analysis/key/keyed_periods.hpp"

#include "analysis/key.hpp"

#include <algorithm>

namespace coincidence {

namespace {

// The periods worth a keyed search: the share of equal pairs in the
// columns must come this far from random letters' towards the language's.
constexpr double least_share_of_language = 0.7;
constexpr std::size_t periods_searched = 2;

// The share of equal letters among the pairs that lie in one column of
// period d but in different columns of its multiple m: as high as the
// share within m's columns when d's columns each hold one alphabet, lower
// when each mixes the alphabets of m's.
double share_across(const period_counts& counts, int d, int m) {
    const letter_pairs of_d = pairs_within(counts[static_cast<std::size_t>(d - 1)]);
    const letter_pairs of_m = pairs_within(counts[static_cast<std::size_t>(m - 1)]);
    const double across = of_d.pairs - of_m.pairs;
    if (across <= 0.0) {
        return 0.0;
    }
    return (of_d.equal - of_m.equal) / across;
}

// How far from random letters' share of equal pairs towards the language's
// the pairs across the columns of a period's multiple must come to read as
// one alphabet with the pairs within them; and a divisor's own columns, to
// be taken for the key length in its multiple's stead.
constexpr double half_way = 0.5;

}  // namespace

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


}  // namespace coincidence
