#include "analysis/key/substitution_rivals.hpp"

#include "analysis/key/keyed_alphabets.hpp"
#include "analysis/key/keyed_search.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace coincidence {

namespace {

constexpr int L = ngram_model::letters;

// The quadgram cost of plain letters, the first three read as context.
std::int64_t quadgram_cost(const std::vector<std::uint8_t>& plain, const ngram_model& model) {
    std::int64_t cost = 0;
    std::size_t q = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        q = (q * L + plain[i]) % ngram_model::table_size;
        if (i >= 3) {
            cost += model.cost(q);
        }
    }
    return cost;
}

// A reading's share among its rivals: a rival that changes at most one
// letter in fifty reads as the same text; the share is the reading's and
// theirs among all of them. Two rivals that change different letters may
// both be right: each such pair counts as a rival too (the doubts of a
// short text come several at a time), the same text when the two together
// change few enough letters.
class rival_readings {
public:
    rival_readings(const std::vector<std::uint8_t>& plain, const ngram_model& model)
        : plain_(plain), model_(model), own_(quadgram_cost(plain, model)) {}

    // A rival reading, `prior` (natural log) as likely in advance as the
    // reading.
    void add(const std::vector<std::uint8_t>& reading, double prior = 0.0) {
        std::size_t changed = 0;
        std::uint32_t letters = 0;
        for (std::size_t i = 0; i < plain_.size(); ++i) {
            if (reading[i] != plain_[i]) {
                ++changed;
                letters |= 1u << plain_[i];
            }
        }
        if (changed == 0) {
            return;
        }
        const double likelihood =
            std::exp(ngram_model::log_chance(static_cast<double>(quadgram_cost(reading, model_) - own_)));
        if (likelihood >= least_weighed) {
            rivals_.push_back({likelihood, prior, changed, letters});
        }
    }

    double share() const {
        double same = 1.0;
        double all = 1.0;
        const auto count = [&](double w, std::size_t changed) {
            all += w;
            if (changed * 50 <= plain_.size()) {
                same += w;
            }
        };
        for (std::size_t i = 0; i < rivals_.size(); ++i) {
            const rival& a = rivals_[i];
            count(a.likelihood * std::exp(a.prior), a.changed);
            for (std::size_t j = i + 1; j < rivals_.size(); ++j) {
                const rival& b = rivals_[j];
                if ((a.letters & b.letters) == 0) {
                    // (the pair as likely in advance as the less likely of the two)
                    count(a.likelihood * b.likelihood * std::exp(std::min(a.prior, b.prior)), a.changed + b.changed);
                }
            }
        }
        return same / all;
    }

private:
    // Rivals that read this much less likely than the reading move its share
    // by less than a part in a thousand even by the hundred.
    static constexpr double least_weighed = 1e-5;

    struct rival {
        double likelihood;      // its likelihood over the reading's
        double prior;           // natural log of how likely in advance, over the reading
        std::size_t changed;    // letters of the text it changes
        std::uint32_t letters;  // the reading's letters it changes, a bit each
    };

    const std::vector<std::uint8_t>& plain_;
    const ngram_model& model_;
    std::int64_t own_;
    std::vector<rival> rivals_;
};

// A near reading: the plain letters moved, each to `to[letter]` (a trade of
// two, or three taken round), and the letters it leaves as they were.
struct moved_letters {
    alphabet_order to;
    std::uint32_t present = 0;  // the reading's letters, a bit each
};

// The readings a few plain letters apart from `plain`: two of its letters
// traded (one perhaps absent from it) and three taken round (at least two of
// them in it; with one, the reading is a trade's), each weighed among its
// rivals `prior_of` it (natural log, over the reading's) as likely in advance.
// A short text's letters seen once or twice are what it leaves in doubt,
// often several together.
template <typename Prior>
void add_near_readings(rival_readings& rivals, const std::vector<std::uint8_t>& plain, const Prior& prior_of) {
    std::uint32_t present = 0;
    for (const std::uint8_t p : plain) {
        present |= 1u << p;
    }
    const auto in = [present](int x) { return ((present >> x) & 1u) != 0; };
    std::vector<std::uint8_t> rival(plain.size());
    moved_letters moved{straight_alphabet(), 0};
    const auto weigh = [&](std::initializer_list<int> letters) {
        std::uint32_t now = present;
        for (const int x : letters) {
            now &= ~(1u << x);
        }
        for (const int x : letters) {
            if (in(x)) {
                now |= 1u << moved.to[static_cast<std::size_t>(x)];
            }
        }
        moved.present = now;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            rival[i] = moved.to[plain[i]];
        }
        rivals.add(rival, prior_of(moved));
    };
    for (int x = 0; x < L; ++x) {
        for (int y = x + 1; y < L; ++y) {
            if (!in(x) && !in(y)) {
                continue;
            }
            moved.to[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(y);
            moved.to[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(x);
            weigh({x, y});
            for (int z = y + 1; z < L; ++z) {
                if (in(x) + in(y) + in(z) < 2) {
                    continue;
                }
                // x to y to z to x, and the other way round
                moved.to[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(y);
                moved.to[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(z);
                moved.to[static_cast<std::size_t>(z)] = static_cast<std::uint8_t>(x);
                weigh({x, y, z});
                moved.to[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(z);
                moved.to[static_cast<std::size_t>(z)] = static_cast<std::uint8_t>(y);
                moved.to[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(x);
                weigh({x, y, z});
                moved.to[static_cast<std::size_t>(z)] = static_cast<std::uint8_t>(z);
            }
            moved.to[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
            moved.to[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(y);
        }
    }
}

}  // namespace

// A substitution's reading among its nearest rivals, as likely in advance as
// it (a free alphabet's letters moved are as free). A reading with a few
// common-enough letters about as likely moved is no claim to the text.
double substitution_share(const std::vector<std::uint8_t>& plain, const ngram_model& model) {
    rival_readings rivals(plain, model);
    add_near_readings(rivals, plain, [](const moved_letters&) { return 0.0; });
    return rivals.share();
}

// A Quagmire's reading under a free plain alphabet (`order`, place by place)
// among its rivals: a trade of plain letters is the same trade in the plain
// alphabet. A rival whose plain alphabet a keyword writes (at the letters
// the text holds, at some turn) is likelier in advance, as the search takes a keyword
// alphabet to be: a free alphabet one trade from a keyword's is a search
// that read a short text's rarer letters the model's way.
double free_plain_alphabet_share(const std::vector<std::uint8_t>& plain, const alphabet_order& order,
                                 const ngram_model& model) {
    rival_readings rivals(plain, model);
    add_near_readings(rivals, plain, [&](const moved_letters& moved) {
        // (at any turn: a Quagmire's indicator takes up the plain
        // alphabet's turn)
        // (the places whose letter the reading holds fixed, the others
        // free: the alphabet read place by place)
        alphabet_order rival{};
        for (int t = 0; t < L; ++t) {
            std::uint32_t held = 0;
            for (int i = 0; i < L; ++i) {
                rival[static_cast<std::size_t>(i)] = moved.to[order[static_cast<std::size_t>((i + t) % L)]];
                held |= ((moved.present >> rival[static_cast<std::size_t>(i)]) & 1u) << i;
            }
            if (shortest_keyword_agreeing(rival, held)) {
                return keyword_alphabet_advantage;
            }
        }
        return 0.0;
    });
    return rivals.share();
}

// A keyword-mixed substitution's reading among the readings of the keywords
// one letter away (a letter of the keyword changed: the rarer letters of a
// short text are where a keyword letter is in doubt), and of its letters
// moved a few at a time. A reading so moved is as likely in advance as the
// shortest keyword alphabet that writes it (the letters the text lacks free
// to stand anywhere), charged as the search's keyword alphabet is against
// the reading's own; one that no keyword alphabet writes, as much less
// likely as the search takes a keyword alphabet to be likelier (one that
// reads far better than the keyword's shows a search fallen short).
double keyword_substitution_share(const std::vector<std::uint8_t>& letters, const std::string& keyword, const ngram_model& model) {
    keyed_key key{straight_alphabet(), keyword_alphabet(keyword), {}};
    key.indicator = {key.cipher[0]};
    const std::vector<std::uint8_t> plain = decipher_keyed(letters, key);
    rival_readings rivals(plain, model);
    std::vector<alphabet_order> seen{key.cipher};
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string word = keyword;
            word[i] = c;
            key.cipher = keyword_alphabet(word);
            if (std::find(seen.begin(), seen.end(), key.cipher) != seen.end()) {
                continue;
            }
            seen.push_back(key.cipher);
            key.indicator = {key.cipher[0]};
            rivals.add(decipher_keyed(letters, key));
        }
    }
    const alphabet_order& found = seen.front();
    std::uint32_t present = 0;
    for (const std::uint8_t p : plain) {
        present |= 1u << p;
    }
    const double own = log_keyword_alphabets(shortest_keyword_agreeing(found, present).value_or(keyword.size()));
    add_near_readings(rivals, plain, [&](const moved_letters& moved) {
        // the cipher letter of plain p now deciphers as moved.to[p]
        alphabet_order order{};
        for (int p = 0; p < L; ++p) {
            order[moved.to[static_cast<std::size_t>(p)]] = found[static_cast<std::size_t>(p)];
        }
        const std::optional<std::size_t> word = shortest_keyword_agreeing(order, moved.present);
        return word ? std::max(-keyword_alphabet_advantage, keyed_freedom * (own - log_keyword_alphabets(*word)))
                    : -keyword_alphabet_advantage;
    });
    return rivals.share();
}

}  // namespace coincidence
