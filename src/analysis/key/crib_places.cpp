#include "analysis/key/crib_places.hpp"

#include "analysis/key/periodic_key.hpp"
#include "analysis/log_sum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;

// The key value under which each letter of each row deciphers to each plain
// letter: [(row * 26 + letter) * 26 + plain], -1 when none does.
std::vector<int> values_for(const column_alphabets& abc) {
    std::vector<int> value(static_cast<std::size_t>(abc.rows * L * L), -1);
    for (int row = 0; row < abc.rows; ++row) {
        for (int k = abc.keys; k-- > 0;) {
            for (int c = 0; c < L; ++c) {
                value[static_cast<std::size_t>((row * L + c) * L + abc.decipher(row, k, c))] = k;
            }
        }
    }
    return value;
}

// Where the crib first stands in plain letters.
std::optional<std::size_t> crib_in(const std::vector<std::uint8_t>& plain, const crib_letters& crib) {
    if (crib.empty() || crib.size() > plain.size()) {
        return std::nullopt;
    }
    const auto at = std::search(plain.begin(), plain.end(), crib.begin(), crib.end());
    if (at == plain.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - plain.begin());
}

}  // namespace

std::vector<crib_place> crib_places(const searched_text& text, const column_alphabets& abc, const crib_letters& crib,
                                    int d) {
    std::vector<crib_place> places;
    const std::size_t n = text.letter.size();
    if (crib.empty() || crib.size() > n) {
        return places;
    }
    const std::vector<int> value = values_for(abc);
    std::vector<int> asked(static_cast<std::size_t>(d), -1);
    for (std::size_t at = 0; at + crib.size() <= n; ++at) {
        std::fill(asked.begin(), asked.end(), -1);
        crib_place place;
        place.at = at;
        bool fits = true;
        for (std::size_t t = 0; t < crib.size() && fits; ++t) {
            const std::size_t i = at + t;
            const int j = static_cast<int>(text.position[i] % static_cast<std::uint32_t>(d));
            const int row = text.row.empty() ? 0 : text.row[i];
            const int u = value[static_cast<std::size_t>((row * L + text.letter[i]) * L + crib[t])];
            int& a = asked[static_cast<std::size_t>(j)];
            if (u < 0) {
                fits = false;
            } else if (a < 0) {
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

// The text's letters deciphered with `shifts`.
std::vector<std::uint8_t> deciphered_letters(const searched_text& text, const column_alphabets& abc, int d,
                                             const std::vector<std::uint8_t>& shifts) {
    std::vector<std::uint8_t> plain(text.letter.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<std::uint8_t>(abc.decipher(text.row.empty() ? 0 : text.row[i],
                                                          shifts[text.position[i] % static_cast<std::uint32_t>(d)],
                                                          text.letter[i]));
    }
    return plain;
}

// Where the crib stands in the text's letters deciphered with `shifts`.
std::optional<std::size_t> crib_found(const searched_text& text, const column_alphabets& abc,
                                      const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts) {
    if (crib.empty() || crib.size() > text.letter.size()) {
        return std::nullopt;
    }
    return crib_in(deciphered_letters(text, abc, d, shifts), crib);
}

// The log chance the model gives the crib's letters where they stand in
// the text deciphered with `shifts` (each read after the letters before it,
// as the text's chance reads it; the first three of the text are context).
double crib_log_chance(const searched_text& text, const column_alphabets& abc, const ngram_model& model,
                       const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts) {
    const std::vector<std::uint8_t> plain = deciphered_letters(text, abc, d, shifts);
    const std::optional<std::size_t> at = crib_in(plain, crib);
    if (!at) {
        return 0.0;
    }
    double chance = 0.0;
    for (std::size_t i = std::max<std::size_t>(*at, 3); i < *at + crib.size(); ++i) {
        const std::size_t q = ((static_cast<std::size_t>(plain[i - 3]) * L + plain[i - 2]) * L + plain[i - 1]) * L + plain[i];
        chance += ngram_model::log_chance(model.cost(q));
    }
    return chance;
}

// How many places the crib could as well stand at as at `found`, where the
// key deciphers it (1: that place stands out among all those it fits). Each
// place is weighed by what setting the crib's columns there would do to the
// text's chance, the other columns as the key has them (each column's change
// weighed apart from the others'); those at least a hundredth as likely as
// the likeliest count, and a place that does not hold most of the chance
// among them all is not told from the others.
std::size_t crib_standing(const searched_text& text, const column_alphabets& abc, const ngram_model& model,
                          const crib_letters& crib, int d, const std::vector<std::uint8_t>& shifts, std::size_t found) {
    const std::vector<crib_place> places = crib_places(text, abc, crib, d);
    period_search search(text, abc, model, d);
    search.set_shifts(shifts);
    std::vector<column_totals> change(static_cast<std::size_t>(d));
    for (int j = 0; j < d; ++j) {
        column_totals& c = change[static_cast<std::size_t>(j)];
        search.column_costs(j, c);
        const std::int64_t now = c[shifts[static_cast<std::size_t>(j)]];
        for (std::int64_t& x : c) {
            x -= now;
        }
    }
    std::vector<double> chance;
    chance.reserve(places.size());
    double at_found = -std::numeric_limits<double>::infinity();
    for (const crib_place& place : places) {
        std::int64_t delta = 0;
        for (const auto& [j, u] : place.fixed) {
            delta += change[static_cast<std::size_t>(j)][u];
        }
        chance.push_back(ngram_model::log_chance(static_cast<double>(delta)));
        if (place.at == found) {
            at_found = chance.back();
        }
    }
    if (chance.empty()) {
        return 1;
    }
    const double likeliest = *std::max_element(chance.begin(), chance.end());
    const std::size_t near = static_cast<std::size_t>(std::count_if(
        chance.begin(), chance.end(), [&](double c) { return c >= likeliest - std::log(100.0); }));
    if (std::exp(at_found - log_sum_exp(chance)) >= least_probability) {
        return 1;
    }
    return std::max<std::size_t>(near, 2);
}

}  // namespace coincidence
