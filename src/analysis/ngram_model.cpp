#include "analysis/ngram_model.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;

std::uint8_t to_cost(double chance) {
    const double cost = std::round(-std::log(chance) * ngram_model::cost_scale);
    return static_cast<std::uint8_t>(std::clamp(cost, 0.0, 255.0));
}

// 26 to the power k, k = 0..4.
constexpr std::array<std::size_t, ngram_model::max_order + 1> powers{1, L, L * L, L * L * L, L * L * L * L};
std::size_t power(int k) { return powers[static_cast<std::size_t>(k)]; }

// Counts of the sequences of k letters, k = 1..4, the sequence (w1..wk) at
// index w1*26^(k-1) + ... + wk.
struct sequence_counts {
    std::array<std::vector<double>, ngram_model::max_order + 1> raw;
};

sequence_counts count_sequences(std::string_view letters) {
    sequence_counts counts;
    for (int k = 1; k <= ngram_model::max_order; ++k) {
        counts.raw[static_cast<std::size_t>(k)].assign(power(k), 0.0);
    }
    // The letters in a row before the current one (at most 3) and their index.
    int run = 0;
    std::size_t window = 0;
    for (const char ch : letters) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= L) {
            run = 0;
            window = 0;
            continue;
        }
        window = (window * L + b) % power(ngram_model::max_order);
        run = std::min(run + 1, ngram_model::max_order);
        for (int k = 1; k <= run; ++k) {
            counts.raw[static_cast<std::size_t>(k)][window % power(k)] += 1.0;
        }
    }
    return counts;
}

// The counts interpolated Kneser-Ney works on at level k of a model of
// order n: the raw counts at the top level, below it the continuation counts
// (in how many distinct contexts a letter x the sequence follows).
std::vector<double> level_counts(const sequence_counts& counts, int k, int n) {
    if (k == n) {
        return counts.raw[static_cast<std::size_t>(k)];
    }
    const std::vector<double>& longer = counts.raw[static_cast<std::size_t>(k + 1)];
    std::vector<double> continuation(power(k), 0.0);
    const std::size_t size = power(k);
    for (std::size_t i = 0; i < longer.size(); ++i) {
        if (longer[i] > 0.0) {
            continuation[i % size] += 1.0;
        }
    }
    return continuation;
}

// The discount of one level from its counts of counts: n1 / (n1 + 2 n2).
double discount(const std::vector<double>& counts) {
    double n1 = 0.0;
    double n2 = 0.0;
    for (const double c : counts) {
        n1 += c == 1.0 ? 1.0 : 0.0;
        n2 += c == 2.0 ? 1.0 : 0.0;
    }
    if (n1 == 0.0 || n2 == 0.0) {
        return 0.5;
    }
    return n1 / (n1 + 2.0 * n2);
}

}  // namespace

ngram_model::ngram_model() : costs_(table_size, to_cost(1.0 / letters)) {
    unigram_.fill(to_cost(1.0 / letters));
}

ngram_model::ngram_model(const std::uint8_t* table, const std::uint8_t* unigram, int order)
    : costs_(table, table + table_size), order_(order) {
    std::copy(unigram, unigram + letters, unigram_.begin());
}

int supported_order(std::uint64_t letters) {
    int order = 0;
    for (int k = 1; k <= ngram_model::max_order; ++k) {
        if (letters >= min_letters_for_order[static_cast<std::size_t>(k)]) {
            order = k;
        }
    }
    return letters == 0 ? 0 : order;
}

std::optional<ngram_model> learn_model(std::string_view letters, int order) {
    const sequence_counts counts = count_sequences(letters);
    double total = 0.0;
    for (const double c : counts.raw[1]) {
        total += c;
    }
    const int n = std::min({order, ngram_model::max_order,
                            supported_order(static_cast<std::uint64_t>(total))});
    if (n < 1) {
        return std::nullopt;
    }
    // chance[k][h * 26 + w]: the chance of w after the k-1 letters h.
    std::array<std::vector<double>, ngram_model::max_order + 1> chance;
    chance[0].assign(1, 1.0 / L);  // level 0: uniform
    for (int k = 1; k <= n; ++k) {
        const std::vector<double> c = level_counts(counts, k, n);
        const double d = discount(c);
        const std::vector<double>& lower = chance[static_cast<std::size_t>(k - 1)];
        std::vector<double>& level = chance[static_cast<std::size_t>(k)];
        level.assign(power(k), 0.0);
        const std::size_t contexts = power(k - 1);
        const std::size_t shorter = k >= 2 ? power(k - 2) : 1;
        for (std::size_t h = 0; h < contexts; ++h) {
            double sum = 0.0;
            double kinds = 0.0;
            for (int w = 0; w < L; ++w) {
                const double x = c[h * L + static_cast<std::size_t>(w)];
                sum += x;
                kinds += x > 0.0 ? 1.0 : 0.0;
            }
            // The context less its first letter, at the level below.
            const std::size_t tail = k == 1 ? 0 : (h % shorter) * L;
            for (int w = 0; w < L; ++w) {
                const std::size_t at = h * L + static_cast<std::size_t>(w);
                const double below = lower[k == 1 ? 0 : tail + static_cast<std::size_t>(w)];
                level[at] = sum == 0.0 ? below
                                       : std::max(c[at] - d, 0.0) / sum + d * kinds / sum * below;
            }
        }
    }
    // The letters alone by their own shares (Kneser-Ney's lowest level counts
    // contexts, not letters), half a letter added to each.
    std::array<std::uint8_t, L> unigram{};
    for (int w = 0; w < L; ++w) {
        unigram[static_cast<std::size_t>(w)] =
            to_cost((counts.raw[1][static_cast<std::size_t>(w)] + 0.5) / (total + 0.5 * L));
    }
    // A lower order looks only at the last n letters of each quadgram.
    const std::vector<double>& top = chance[static_cast<std::size_t>(n)];
    std::vector<std::uint8_t> table(ngram_model::table_size);
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = to_cost(top[i % top.size()]);
    }
    return ngram_model(table.data(), unigram.data(), n);
}

std::optional<ngram_model> learn_model_from_text(std::string_view text, int order) {
    std::string letters;
    letters.reserve(text.size());
    for (const char ch : text) {
        if (ch >= 'A' && ch <= 'Z') {
            letters += static_cast<char>(ch - 'A');
        } else if (ch >= 'a' && ch <= 'z') {
            letters += static_cast<char>(ch - 'a');
        }
    }
    return learn_model(letters, order);
}

}  // namespace coincidence
