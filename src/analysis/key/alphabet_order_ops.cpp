/*
 * Small operations on an alphabet held as 26 letter numbers in order, each returning a new value
 * and leaving its arguments alone. Places run around the end through wrap, so turning and
 * decimating need no bounds of their own.
 */
#include "analysis/key/alphabet_order_ops.hpp"

namespace coincidence::keyed {

alphabet_order places_of(const alphabet_order& order) {
    alphabet_order places{};
    for (int t = 0; t < L; ++t) {
        places[order[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(t);
    }
    return places;
}

bool is_permutation_of_letters(const alphabet_order& order) {
    std::array<bool, L> seen{};
    for (const std::uint8_t c : order) {
        // The range test comes first because seen[c] would be read out of bounds for a larger c.
        if (c >= L || seen[c]) {
            return false;
        }
        seen[c] = true;
    }
    return true;
}

alphabet_order rotated(const alphabet_order& order, int r) {
    alphabet_order out{};
    for (int t = 0; t < L; ++t) {
        out[static_cast<std::size_t>(t)] = order[wrap(t + r)];
    }
    return out;
}

alphabet_order decimated(const alphabet_order& order, int k) {
    alphabet_order out{};
    for (int t = 0; t < L; ++t) {
        // A k sharing a factor with 26 would repeat letters: k = 2 visits only 13 places, each
        // twice.
        out[static_cast<std::size_t>(t)] = order[wrap(t * k)];
    }
    return out;
}

// For k = 3 the result is 9, as 27 % 26 = 1; a k without an inverse gives 1.
int inverse_mod_26(int k) {
    for (int v = 1; v < L; ++v) {
        if ((v * k) % L == 1) {
            return v;
        }
    }
    return 1;
}

std::string letters_text(const alphabet_order& order, std::size_t count) {
    std::string out;
    for (std::size_t t = 0; t < count; ++t) {
        out += static_cast<char>('A' + order[t]);
    }
    return out;
}

int shared_pairs(const alphabet_order& a, const alphabet_order& b) {
    std::array<std::uint8_t, L> next{};
    for (int t = 0; t + 1 < L; ++t) {
        // Stored plus one so that 0 means no follower, as for a's last letter. An alphabet shares
        // 25 pairs with itself and 24 with itself turned by one place.
        next[a[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(a[static_cast<std::size_t>(t + 1)] + 1);
    }
    int shared = 0;
    for (int t = 0; t + 1 < L; ++t) {
        shared += next[b[static_cast<std::size_t>(t)]] == b[static_cast<std::size_t>(t + 1)] + 1 ? 1 : 0;
    }
    return shared;
}

}  // namespace coincidence::keyed
