#include "analysis/key/keyed_alphabets.hpp"

#include "analysis/key/alphabet_order_ops.hpp"
#include "analysis/key/keyed_kinds.hpp"

#include <array>

namespace coincidence {

using keyed::L;
using keyed::letters_text;
using keyed::places_of;
using keyed::wrap;

alphabet_order straight_alphabet() {
    alphabet_order order{};
    for (int c = 0; c < L; ++c) {
        order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    return order;
}

alphabet_order keyword_alphabet(std::string_view keyword) {
    alphabet_order order{};
    std::array<bool, L> used{};
    std::size_t at = 0;
    const auto put = [&](int c) {
        // Skipping letters already used keeps `at` within the 26 places, however long the keyword
        // is.
        if (!used[static_cast<std::size_t>(c)]) {
            used[static_cast<std::size_t>(c)] = true;
            order[at++] = static_cast<std::uint8_t>(c);
        }
    };
    for (const char ch : keyword) {
        if (ch >= 'A' && ch <= 'Z') {
            put(ch - 'A');
        } else if (ch >= 'a' && ch <= 'z') {
            put(ch - 'a');
        }
    }
    // Offers every letter, and put() drops those the keyword used, so the order ends full: "Hello"
    // gives HELO, then ABCDFG and so on.
    for (int c = 0; c < L; ++c) {
        put(c);
    }
    return order;
}

std::optional<std::string> keyword_of(const alphabet_order& order) {
    if (!keyed::is_permutation_of_letters(order)) {
        return std::nullopt;
    }
    // The longest run in alphabetical order that ends the alphabet: its
    // letters are exactly those the part before it leaves out, so that part
    // is the shortest keyword.
    std::size_t start = L - 1;
    // A keyword's own tail can join the run, so the word returned may be shorter than the one
    // used: "BA" makes BACD..Z, which comes back as "B".
    while (start > 0 && order[start - 1] < order[start]) {
        --start;
    }
    if (start > longest_keyword) {
        return std::nullopt;
    }
    return letters_text(order, start);
}

std::optional<std::size_t> shortest_keyword_agreeing(const alphabet_order& order, std::uint32_t plain_letters) {
    const auto fixed = [plain_letters](int p) { return ((plain_letters >> p) & 1u) != 0; };
    // The cipher letters that the fixed plain letters take; the others are
    // free to stand anywhere the fixed ones leave.
    std::array<bool, L> taken{};
    for (int p = 0; p < L; ++p) {
        if (fixed(p)) {
            taken[order[static_cast<std::size_t>(p)]] = true;
        }
    }
    const auto free_between = [&taken](int from, int to) {
        int n = 0;
        for (int c = from; c < to; ++c) {
            n += taken[static_cast<std::size_t>(c)] ? 0 : 1;
        }
        return n;
    };
    for (std::size_t k = 0; k <= longest_keyword; ++k) {
        // A keyword of k letters: the first k places hold its letters, the
        // rest the other letters in order. A fixed letter c at a place p from
        // k on has p - k letters of the rest below it, so the keyword holds
        // c - (p - k) letters below c: those of the fixed places before k and
        // a number of free ones, which must grow by no more than the free
        // letters between one fixed letter of the rest and the next, and come
        // to the keyword's free places in all.
        std::array<bool, L> in_keyword{};
        int keyword_free = static_cast<int>(k);
        for (std::size_t p = 0; p < k; ++p) {
            if (fixed(static_cast<int>(p))) {
                in_keyword[order[p]] = true;
                --keyword_free;
            }
        }
        bool fits = true;
        int below = 0;       // free keyword letters below `last`
        int last = 0;        // the fixed letter of the rest before, plus one
        std::size_t at = k;  // its place
        std::array<int, L> place_of{};
        place_of.fill(-1);
        for (std::size_t p = k; p < static_cast<std::size_t>(L); ++p) {
            if (fixed(static_cast<int>(p))) {
                place_of[order[p]] = static_cast<int>(p);
            }
        }
        int fixed_below = 0;  // fixed keyword letters below c
        for (int c = 0; c < L && fits; ++c) {
            if (place_of[static_cast<std::size_t>(c)] >= 0) {
                const auto p = static_cast<std::size_t>(place_of[static_cast<std::size_t>(c)]);
                const int needed = c - static_cast<int>(p - k) - fixed_below;
                fits = p >= at && needed >= below && needed - below <= free_between(last, c);
                below = needed;
                last = c + 1;
                at = p;
            }
            fixed_below += in_keyword[static_cast<std::size_t>(c)] ? 1 : 0;
        }
        if (fits && keyword_free >= below && keyword_free - below <= free_between(last, L)) {
            return k;
        }
    }
    return std::nullopt;
}

keyed_hint keywords_given(keyed_kind kind, const keyed_hint& hint) {
    keyed_hint words = hint;
    if (kind == keyed_kind::quagmire3) {
        // When both fields are filled the plain one wins.
        words.plain_keyword = words.cipher_keyword = hint.plain_keyword.empty() ? hint.cipher_keyword : hint.plain_keyword;
    }
    return words;
}

std::optional<keyed_key> known_alphabets(keyed_kind kind, const keyed_hint& hint) {
    const keyed_hint words = keywords_given(kind, hint);
    const std::string& plain_word = words.plain_keyword;
    const std::string& cipher_word = words.cipher_keyword;
    const auto [plain_keyed, cipher_keyed] = keyed::keyed_alphabets_of(kind);
    // Only an alphabet the kind keys needs its word; a word given for a straight one is ignored.
    if ((plain_keyed && plain_word.empty()) || (cipher_keyed && cipher_word.empty())) {
        return std::nullopt;
    }
    keyed_key key;
    key.plain = plain_keyed ? keyword_alphabet(plain_word) : straight_alphabet();
    key.cipher = cipher_keyed ? keyword_alphabet(cipher_word) : straight_alphabet();
    // The indicator is still empty, so decipher_keyed returns letters unchanged under this key
    // until it is filled.
    return key;
}

std::vector<std::uint8_t> decipher_keyed(const std::vector<std::uint8_t>& letters, const keyed_key& key) {
    // Also keeps the period from being zero in the remainder below.
    if (key.indicator.empty()) {
        return letters;
    }
    const alphabet_order in_cipher = places_of(key.cipher);
    std::vector<std::uint8_t> out(letters.size());
    const std::size_t period = key.indicator.size();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int k = in_cipher[key.indicator[i % period] % L];
        // With straight alphabets and indicator D (3), cipher A (0) has place 0 - 3, which wraps
        // to 23, plain X.
        out[i] = key.plain[wrap(in_cipher[letters[i] % L] - k)];
    }
    return out;
}

std::vector<std::uint8_t> encipher_keyed(const std::vector<std::uint8_t>& plain, const keyed_key& key) {
    if (key.indicator.empty()) {
        return plain;
    }
    const alphabet_order in_cipher = places_of(key.cipher);
    const alphabet_order in_plain = places_of(key.plain);
    std::vector<std::uint8_t> out(plain.size());
    const std::size_t period = key.indicator.size();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int k = in_cipher[key.indicator[i % period] % L];
        // The same example backwards: X is at 23, and 3 + 23 = 26 wraps to 0, cipher A.
        out[i] = key.cipher[wrap(k + in_plain[plain[i] % L])];
    }
    return out;
}

}  // namespace coincidence
