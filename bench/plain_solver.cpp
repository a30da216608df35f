// A plain quadgram solver of Vigenère keys, the reference that
// bench/key_speed.py measures the key search's time on short texts against:
// for every period from 1 to N, from the column fit and from random keys,
// each column in turn to its likeliest letter until no column moves; the
// period whose best key reads best after a charge of ln 26 a key letter.
// Nothing else: no moves of neighbouring columns, no evidence summed over
// the key letters' doubt, no verdict against random letters. It reads the
// same built-in English model as the tool.
//
//     plain_solver [--periods N] [--starts R] FILE...
//
// Prints one line a file: NAME PERIOD KEY.
#include "analysis/ngram_model.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using coincidence::ngram_model;
constexpr int L = ngram_model::letters;

std::vector<int> letters_of_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int> out;
    for (const char c : bytes) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back(c - 'A');
        } else if (c >= 'a' && c <= 'z') {
            out.push_back(c - 'a');
        }
    }
    return out;
}

struct solved {
    long cost = 0;
    std::vector<int> key;
};

long text_cost(const std::vector<int>& cipher, const std::vector<int>& key, const std::uint8_t* costs) {
    const std::size_t d = key.size();
    long sum = 0;
    std::uint32_t q = 0;
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        const int p = (cipher[i] - key[i % d] + L) % L;
        q = (q * L + static_cast<std::uint32_t>(p)) % static_cast<std::uint32_t>(L * L * L * L);
        if (i >= 3) {
            sum += costs[q];
        }
    }
    return sum;
}

// The cost of the quadgrams ending at `ends`, the plain text as it stands.
long cost_at(const std::vector<int>& plain, const std::vector<std::size_t>& ends, const std::uint8_t* costs) {
    long sum = 0;
    for (const std::size_t e : ends) {
        sum += costs[((plain[e - 3] * L + plain[e - 2]) * L + plain[e - 1]) * L + plain[e]];
    }
    return sum;
}

solved climb(const std::vector<int>& cipher, std::vector<int> key, const std::uint8_t* costs) {
    const std::size_t d = key.size();
    // The quadgrams (by their last letter) that hold a letter of each column.
    std::vector<std::vector<std::size_t>> ends(d);
    for (std::size_t e = 3; e < cipher.size(); ++e) {
        for (std::size_t i = e - 3; i <= e; ++i) {
            std::vector<std::size_t>& column = ends[i % d];
            if (column.empty() || column.back() != e) {
                column.push_back(e);
            }
        }
    }
    std::vector<int> plain(cipher.size());
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        plain[i] = (cipher[i] - key[i % d] + L) % L;
    }
    const auto set = [&](std::size_t j, int u) {
        key[j] = u;
        for (std::size_t i = j; i < cipher.size(); i += d) {
            plain[i] = (cipher[i] - u + L) % L;
        }
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t j = 0; j < d; ++j) {
            const int was = key[j];
            int best = was;
            long best_cost = cost_at(plain, ends[j], costs);
            for (int u = 0; u < L; ++u) {
                set(j, u);
                const long c = cost_at(plain, ends[j], costs);
                if (c < best_cost) {
                    best_cost = c;
                    best = u;
                }
            }
            set(j, best);
            moved = moved || best != was;
        }
    }
    return {text_cost(cipher, key, costs), key};
}

std::vector<int> column_fit(const std::vector<int>& cipher, std::size_t d, const ngram_model& model) {
    std::vector<int> key(d, 0);
    for (std::size_t j = 0; j < d; ++j) {
        long best = -1;
        for (int u = 0; u < L; ++u) {
            long c = 0;
            for (std::size_t i = j; i < cipher.size(); i += d) {
                c += model.letter_cost((cipher[i] - u + L) % L);
            }
            if (best < 0 || c < best) {
                best = c;
                key[j] = u;
            }
        }
    }
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    int periods = 30;
    int starts = 10;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--periods") == 0 && i + 1 < argc) {
            periods = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--starts") == 0 && i + 1 < argc) {
            starts = std::atoi(argv[++i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    const ngram_model& model = coincidence::english_model();
    const std::uint8_t* costs = model.costs();
    const double charge = std::log(static_cast<double>(L)) * ngram_model::cost_scale;
    std::uint64_t state = 1;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % L);
    };
    for (const char* name : files) {
        const std::vector<int> cipher = letters_of_file(name);
        solved best;
        double best_score = 0.0;
        for (int d = 1; d <= periods && static_cast<std::size_t>(d) <= cipher.size(); ++d) {
            solved period_best = climb(cipher, column_fit(cipher, static_cast<std::size_t>(d), model), costs);
            for (int s = 1; s < starts; ++s) {
                std::vector<int> key(static_cast<std::size_t>(d));
                for (int& k : key) {
                    k = next();
                }
                solved found = climb(cipher, key, costs);
                if (found.cost < period_best.cost) {
                    period_best = found;
                }
            }
            const double score = static_cast<double>(period_best.cost) + charge * d;
            if (best.key.empty() || score < best_score) {
                best = period_best;
                best_score = score;
            }
        }
        std::string key;
        for (const int k : best.key) {
            key += static_cast<char>('A' + k);
        }
        std::printf("%s %zu %s\n", name, best.key.size(), key.c_str());
    }
    return 0;
}
