// Helpers of the counting tests: both counting ways, a text counted whole or
// in parts, random texts, and the checks against the plain computation.
#ifndef COINCIDENCE_TEST_COUNTING_HPP
#define COINCIDENCE_TEST_COUNTING_HPP

#include "core/counter.hpp"
#include "core/table.hpp"
#include "support/reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace counting {

using coincidence::counter;
using coincidence::table;
using coincidence::text_mode;
using coincidence::totals;

inline const counter::path both_paths[] = {counter::path::fastest, counter::path::portable};

inline std::string path_name(counter::path how) { return how == counter::path::fastest ? "fastest" : "portable"; }

inline totals count_text(const std::string& text, int periods = 10, text_mode mode = text_mode::as_read,
                  counter::path how = counter::path::fastest) {
    counter c(periods, mode, how);
    c.feed(text.data(), text.size());
    return c.take();
}

// Every column's counts and n as the plain walk over the text finds them.
inline void expect_counts(const std::string& bytes, text_mode mode, const totals& got, const std::string& what) {
    const std::string text = reference::text_of(bytes, mode);
    ASSERT_EQ(text.size(), got.size()) << what;
    for (int d = 1; d <= got.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(reference::column(text, d, head), got.column(d, head)) << what << " d=" << d << " head=" << head;
        }
    }
}

// Same value in every cell, bit for bit (any not-a-number matches any).
inline void expect_same_table(const table& want, const table& got, const std::string& what) {
    ASSERT_EQ(want.periods(), got.periods());
    for (int d = 1; d <= want.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            const float w = want.value(d, head);
            const float g = got.value(d, head);
            if (std::isnan(w)) {
                ASSERT_TRUE(std::isnan(g)) << what << " d=" << d << " head=" << head;
            } else {
                ASSERT_EQ(0, std::memcmp(&w, &g, sizeof w))
                    << what << " d=" << d << " head=" << head << ": want " << w << ", got " << g;
            }
        }
    }
}

inline std::string random_text(std::mt19937_64& rng, std::size_t length) {
    // Mostly capitals, with lower case, whitespace, NEL and NBSP, NUL and
    // high bytes mixed in, in runs so that both the whole-vector and the
    // byte-wise steps of the compaction are taken.
    static const std::string others = std::string(" \t\n\v\f\r\x85\xA0\0", 9);
    std::string s;
    s.reserve(length);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<std::size_t> other(0, others.size() - 1);
    while (s.size() < length) {
        const int k = kind(rng);
        if (k < 80) {
            s += static_cast<char>('A' + letter(rng) % (k < 40 ? 5 : 26));
        } else if (k < 86) {
            s += static_cast<char>('a' + letter(rng));
        } else if (k < 96) {
            s += others[other(rng)];
        } else if (k < 98) {
            // A letter with a diacritic (two bytes of UTF-8).
            const std::string group = reference::base_groups[any(rng) % std::size(reference::base_groups)].letters;
            s += group.substr(any(rng) % (group.size() / 2) * 2, 2);
        } else {
            s += static_cast<char>(any(rng));
        }
    }
    return s;
}

// Counts text in parts joined by append, each part fed in random pieces.
// Totals join as they stand: no cut falls before a byte that continues a
// UTF-8 sequence (a letter cut in two is counted_text's to join).
inline totals count_in_parts(const std::string& text, std::mt19937_64& rng, int parts, int periods, text_mode mode,
                      counter::path how) {
    std::vector<std::size_t> cuts = {0, text.size()};
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    for (int i = 1; i < parts; ++i) {
        std::size_t cut = at(rng);
        while (cut < text.size() && static_cast<unsigned char>(text[cut]) >= 0x80 &&
               static_cast<unsigned char>(text[cut]) <= 0xBF) {
            ++cut;
        }
        cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    totals whole(periods);
    counter part(periods, mode, how);  // taken from after each part: one counter serves all
    for (std::size_t p = 0; p + 1 < cuts.size(); ++p) {
        std::size_t i = cuts[p];
        while (i < cuts[p + 1]) {
            std::uniform_int_distribution<std::size_t> piece(1, 1 + (cuts[p + 1] - i) / 2);
            const std::size_t len = std::min(piece(rng), cuts[p + 1] - i);
            part.feed(text.data() + i, len);
            i += len;
        }
        whole.append(part.take());
    }
    return whole;
}

}  // namespace counting

#endif
