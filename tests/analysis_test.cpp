#include "analysis.hpp"
#include "reference.hpp"
#include "report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using coincidence::letter_counts;
using coincidence::max_period;
using coincidence::table;
using coincidence::tally;

tally count_text(const std::string& text, tally::path how = tally::path::fastest) {
    tally t(how);
    t.feed(text.data(), text.size());
    return t;
}

const tally::path both_paths[] = {tally::path::fastest, tally::path::portable};

std::string path_name(tally::path how) { return how == tally::path::fastest ? "fastest" : "portable"; }

// Same value in every used cell, bit for bit (any not-a-number matches any).
void expect_same_table(const table& want, const table& got, const std::string& what) {
    for (int d = 1; d <= max_period; ++d) {
        for (int head = 0; head < d; ++head) {
            const float w = want[d - 1][head];
            const float g = got[d - 1][head];
            if (std::isnan(w)) {
                EXPECT_TRUE(std::isnan(g)) << what << " d=" << d << " head=" << head;
            } else {
                EXPECT_EQ(0, std::memcmp(&w, &g, sizeof w))
                    << what << " d=" << d << " head=" << head << ": want " << w << ", got " << g;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Worked examples: a text and every line of its report.

struct example {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// `head` followed by the blocks of periods from..10 whose values and
// averages are all `value`.
std::vector<std::string> with_uniform_blocks(std::vector<std::string> head, const std::string& value,
                                             int from) {
    for (int d = from; d <= 10; ++d) {
        head.push_back("d=" + std::to_string(d) + ":avr=" + value + " ");
        std::string values;
        for (int i = 0; i < d; ++i) values += value + " ";
        head.push_back(values);
    }
    return head;
}

std::vector<std::string> lines_abab() {
    return with_uniform_blocks({"d=1:avr=0.25 ", "0.25 ", "d=2:avr=0.5 ", "0.5 0.5 "}, "0", 3);
}

std::vector<std::string> lines_abc_times_four() {
    return {"d=1:avr=0.25 ",  "0.25 ",
            "d=2:avr=0.166667 ", "0.166667 0.166667 ",
            "d=3:avr=0.75 ",  "0.75 0.75 0.75 ",
            "d=4:avr=0 ",     "0 0 0 0 ",
            "d=5:avr=0 ",     "0 0 0 0 0 ",
            "d=6:avr=0.5 ",   "0.5 0.5 0.5 0.5 0.5 0.5 ",
            "d=7:avr=0 ",     "0 0 0 0 0 0 0 ",
            "d=8:avr=0 ",     "0 0 0 0 0 0 0 0 ",
            "d=9:avr=0.375 ", "1.125 1.125 1.125 0 0 0 0 0 0 ",
            "d=10:avr=0 ",    "0 0 0 0 0 0 0 0 0 0 "};
}

std::vector<std::string> lines_nan() { return with_uniform_blocks({}, "nan", 1); }

std::vector<std::string> lines_three_letters() {
    // n = 3: periods 3..10 have at most one character per column.
    return with_uniform_blocks({"d=1:avr=0.666667 ", "0.666667 ", "d=2:avr=0.444444 ", "0.888889 0 "}, "0", 3);
}

class WorkedExample : public ::testing::TestWithParam<example> {};

TEST_P(WorkedExample, ReportLines) {
    const example& e = GetParam();
    for (const tally::path how : both_paths) {
        const std::vector<std::string> got =
            coincidence::report_lines(coincidence::coincidence_table(count_text(e.text, how)));
        ASSERT_EQ(got.size(), 20u);
        for (std::size_t i = 0; i < e.lines.size(); ++i) {
            EXPECT_EQ(e.lines[i], got[i]) << path_name(how) << ", line " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WorkedExample,
    ::testing::Values(
        example{"ABAB", "ABAB", lines_abab()},
        example{"ABAB_spread_by_whitespace", " A\tB\r\nA \v\fB\n", lines_abab()},
        example{"ABC_four_times", "ABCABCABCABC", lines_abc_times_four()},
        example{"one_letter_five_times", "AAAAA", {"d=1:avr=0.8 ", "0.8 ", "d=2:avr=0.64 ", "0.96 0.32 "}},
        example{"AAA", "AAA", lines_three_letters()},
        example{"empty", "", lines_nan()},
        example{"only_whitespace", " \t\r\n\v\f  \n", lines_nan()},
        // Characters outside A..Z count in n but have no counter: 3 A of 5.
        example{"NUL_and_high_bytes", std::string("A\0A\xFF" "A", 5), {"d=1:avr=0.24 ", "0.24 "}},
        // Lower-case letters are not capitals: one A and B each, n = 4.
        example{"lower_case_not_folded", "AaBb", {"d=1:avr=0 ", "0 "}},
        // 2 A of n = 1000: 2/10^6 shows in scientific notation.
        example{"tiny_value", "AA" + std::string(998, '.'), {"d=1:avr=2e-06 ", "2e-06 "}}),
    [](const ::testing::TestParamInfo<example>& p) { return std::string(p.param.name); });

TEST(Tally, WhitespaceTakesNoPosition) {
    const tally t = count_text("AB CD\nEF");
    EXPECT_EQ(t.size(), 6u);
    expect_same_table(coincidence::coincidence_table(count_text("ABCDEF")),
                      coincidence::coincidence_table(t), "ABCDEF");
}

TEST(Tally, AppendedToItself) {
    tally t = count_text("ABCDEFGHIJKLM");
    t.append(t);
    expect_same_table(coincidence::coincidence_table(count_text("ABCDEFGHIJKLMABCDEFGHIJKLM")),
                      coincidence::coincidence_table(t), "doubled");
}

// ---------------------------------------------------------------------------
// Against the plain per-column computation, on texts past every buffer and
// fed in pieces and parts of random sizes.

std::string random_text(std::mt19937_64& rng, std::size_t length) {
    // Mostly capitals, with whitespace, other printable bytes, NUL and high
    // bytes mixed in, in runs so that both the fast and the byte-wise paths
    // of the counting are taken.
    static const std::string spaces = " \t\n\v\f\r";
    std::string s;
    s.reserve(length);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> space(0, 5);
    while (s.size() < length) {
        const int k = kind(rng);
        if (k < 85) {
            s += static_cast<char>('A' + letter(rng) % (k < 40 ? 5 : 26));
        } else if (k < 95) {
            s += spaces[static_cast<std::size_t>(space(rng))];
        } else {
            s += static_cast<char>(any(rng));
        }
    }
    return s;
}

// Counts text in parts joined by append, each part fed in random pieces.
tally count_in_parts(const std::string& text, std::mt19937_64& rng, int parts, tally::path how) {
    std::vector<std::size_t> cuts = {0, text.size()};
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    for (int i = 1; i < parts; ++i) cuts.push_back(at(rng));
    std::sort(cuts.begin(), cuts.end());
    tally whole(how);
    for (std::size_t p = 0; p + 1 < cuts.size(); ++p) {
        tally part(how);
        std::size_t i = cuts[p];
        while (i < cuts[p + 1]) {
            std::uniform_int_distribution<std::size_t> piece(1, 1 + (cuts[p + 1] - i) / 2);
            const std::size_t len = std::min(piece(rng), cuts[p + 1] - i);
            part.feed(text.data() + i, len);
            i += len;
            if (rng() % 8 == 0) {
                (void)part.size();  // reading the counts settles them mid-text
            }
        }
        whole.append(part);
    }
    return whole;
}

TEST(Tally, MatchesPlainComputationOnRandomTexts) {
    std::mt19937_64 rng(20261215);
    const std::size_t lengths[] = {1,    2,    7,     9,     359,    360,    361,
                                   1001, 2520, 2521,  5000,  70000,  161280, 161281,
                                   300000, 700000};
    for (const std::size_t length : lengths) {
        const std::string text = random_text(rng, length);
        const table want = reference::coincidence_table(text);
        for (const tally::path how : both_paths) {
            const std::string what = path_name(how) + ", length " + std::to_string(length);
            expect_same_table(want, coincidence::coincidence_table(count_text(text, how)), what + ", whole");
            for (const int parts : {1, 2, 5}) {
                expect_same_table(want, coincidence::coincidence_table(count_in_parts(text, rng, parts, how)),
                                  what + ", " + std::to_string(parts) + " parts");
            }
        }
    }
}

TEST(Tally, LongRunOfOneLetterKeepsCounting) {
    const std::string text(3 * 1000 * 1000, 'Q');
    for (const tally::path how : both_paths) {
        expect_same_table(reference::coincidence_table(text),
                          coincidence::coincidence_table(count_text(text, how)), path_name(how));
    }
}

TEST(Tally, TextPastTheShortCountersLimits) {
    // Over 180 MiB, more than either path keeps in its 16-bit counters before it
    // moves them into the totals, and nearly all of it one letter, so that
    // single counters come near their limit. A piece whose length is a
    // multiple of 2520 fed over and over: every count is that many times the
    // piece's own.
    std::mt19937_64 rng(99);
    std::string piece = random_text(rng, 1 << 20);
    piece.erase(std::remove_if(piece.begin(), piece.end(),
                               [](char c) { return coincidence::is_space(static_cast<unsigned char>(c)); }),
                piece.end());
    piece.resize(piece.size() / 2520 * 2520);
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (i % 20 != 0) piece[i] = 'Q';
    }
    const tally once = count_text(piece, tally::path::portable);
    const int times = 200;
    for (const tally::path how : both_paths) {
        tally t(how);
        for (int i = 0; i < times; ++i) t.feed(piece.data(), piece.size());
        ASSERT_EQ(once.size() * times, t.size()) << path_name(how);
        for (int d = 1; d <= max_period; ++d) {
            for (int head = 0; head < d; ++head) {
                letter_counts want = once.column(d, head);
                for (auto& c : want) c *= times;
                EXPECT_EQ(want, t.column(d, head)) << path_name(how) << " d=" << d << " head=" << head;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Counts past 2^32.

TEST(ColumnValue, CountsPastTwoToThe32) {
    // 5e9 * (5e9 - 1) overflows 64 bits; the value must not.
    letter_counts a2z{};
    a2z[0] = 5000000000ULL;
    a2z[1] = 3000000000ULL;
    const std::uint64_t n = 8000001000ULL;
    for (int d = 1; d <= max_period; ++d) {
        long double sum = 0;
        for (const std::uint64_t c : a2z) sum += static_cast<long double>(c) * static_cast<long double>(c) - c;
        const long double want = static_cast<long double>(d) * d * sum / n / n;
        EXPECT_FLOAT_EQ(static_cast<float>(want), coincidence::column_value(d, a2z, n)) << "d=" << d;
    }
}

TEST(Tally, TextOfEightBillionCharacters) {
    // The alphabet repeated: its length is a multiple of 26 and of 2520, so
    // in the text doubled 13 times every column of period d holds each
    // letter it can hold exactly N / lcm(d, 26) times.
    std::string base;
    while (base.size() < 32760u * 32) base += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    tally t = count_text(base);
    for (int i = 0; i < 13; ++i) {
        t.append(t);
    }
    const std::uint64_t n = std::uint64_t{32760} * 32 << 13;
    ASSERT_EQ(t.size(), n);
    for (int d = 1; d <= max_period; ++d) {
        const int g = std::gcd(d, 26);
        const std::uint64_t per = n / static_cast<std::uint64_t>(d / g * 26);
        for (int head = 0; head < d; ++head) {
            letter_counts want{};
            for (int k = 0; k < 26; ++k) want[k] = (head - k) % g == 0 ? per : 0;
            EXPECT_EQ(want, t.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

}  // namespace
