#include "core/moduli.hpp"

#include <algorithm>
#include <numeric>

namespace coincidence {

namespace {

unsigned largest_prime_factor(unsigned n) {
    unsigned largest = 1;
    for (unsigned f = 2; f * f <= n; ++f) {
        while (n % f == 0) {
            largest = f;
            n /= f;
        }
    }
    return n > 1 ? n : largest;
}

// Takes the periods in order; a period that divides no modulus yet joins the
// modulus whose least common multiple with it stays within modulus_max and
// grows least (by ratio, or by value), or starts a modulus of its own.
std::vector<unsigned> cover(const std::vector<unsigned>& order, bool by_ratio) {
    std::vector<unsigned> moduli;
    for (const unsigned d : order) {
        if (std::any_of(moduli.begin(), moduli.end(), [d](unsigned m) { return m % d == 0; })) {
            continue;
        }
        std::size_t best = moduli.size();
        double best_key = 0;
        for (std::size_t i = 0; i < moduli.size(); ++i) {
            const unsigned joined = std::lcm(moduli[i], d);
            if (joined > modulus_max) {
                continue;
            }
            const double key = by_ratio ? static_cast<double>(joined) / moduli[i] : joined;
            if (best == moduli.size() || key < best_key) {
                best = i;
                best_key = key;
            }
        }
        if (best < moduli.size()) {
            moduli[best] = std::lcm(moduli[best], d);
        } else {
            moduli.push_back(d);
        }
    }
    return moduli;
}

unsigned long long sum(const std::vector<unsigned>& v) { return std::accumulate(v.begin(), v.end(), 0ULL); }

}  // namespace

modulus_plan plan_moduli(int periods) {
    // Periods with large prime factors are the hardest to place: they go
    // first, largest first.
    std::vector<unsigned> order;
    for (int d = periods; d >= 1; --d) {
        order.push_back(static_cast<unsigned>(d));
    }
    std::stable_sort(order.begin(), order.end(), [](unsigned a, unsigned b) {
        return largest_prime_factor(a) > largest_prime_factor(b);
    });
    std::vector<unsigned> moduli = cover(order, true);
    const std::vector<unsigned> other = cover(order, false);
    if (other.size() < moduli.size() || (other.size() == moduli.size() && sum(other) < sum(moduli))) {
        moduli = other;
    }
    for (unsigned& m : moduli) {
        m *= (modulus_min + m - 1) / m;
    }
    std::sort(moduli.begin(), moduli.end());

    modulus_plan plan{moduli, std::vector<int>(static_cast<std::size_t>(periods) + 1, -1)};
    for (int d = 1; d <= periods; ++d) {
        for (std::size_t i = 0; i < moduli.size(); ++i) {
            if (moduli[i] % static_cast<unsigned>(d) == 0) {
                plan.source[static_cast<std::size_t>(d)] = static_cast<int>(i);
                break;
            }
        }
    }
    return plan;
}

}  // namespace coincidence
