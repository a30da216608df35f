#include "analysis/key/keyed_search.hpp"

#include "analysis/key.hpp"
#include "analysis/key/keyed_periods.hpp"
#include "analysis/key/substitution_rivals.hpp"
#include "analysis/log_sum.hpp"
#include "core/text.hpp"

#include <algorithm>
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

// Whether the plain alphabet is searched on its own (not given, not the
// cipher alphabet itself nor the straight one).
bool plain_free(keyed_kind kind, const keyed_hint& hint) {
    return (kind == keyed_kind::quagmire1 || kind == keyed_kind::quagmire4) && hint.plain_keyword.empty();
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
    } else if (plain_free(kind, hint) && out.solution.plain_keyword.empty() && asked.period == 0) {
        // A free plain alphabet's two letters swapped trade those letters
        // throughout the text, as a substitution's do: its reading weighed
        // among those rivals.
        answer.key_share =
            free_plain_alphabet_share(decipher_keyed(letters, out.solution.key), out.solution.key.plain, model);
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
