#include "core/table.hpp"
#include "core/counter.hpp"
#include "support/reference.hpp"
#include "report/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using coincidence::counter;
using coincidence::letter_counts;
using coincidence::table;
using coincidence::text_mode;
using coincidence::totals;

const counter::path both_paths[] = {counter::path::fastest, counter::path::portable};

std::string path_name(counter::path how) { return how == counter::path::fastest ? "fastest" : "portable"; }

totals count_text(const std::string& text, int periods = 10, text_mode mode = text_mode::as_read,
                  counter::path how = counter::path::fastest) {
    counter c(periods, mode, how);
    c.feed(text.data(), text.size());
    return c.take();
}

// Every column's counts and n as the plain walk over the text finds them.
void expect_counts(const std::string& bytes, text_mode mode, const totals& got, const std::string& what) {
    const std::string text = reference::text_of(bytes, mode);
    ASSERT_EQ(text.size(), got.size()) << what;
    for (int d = 1; d <= got.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(reference::column(text, d, head), got.column(d, head)) << what << " d=" << d << " head=" << head;
        }
    }
}

// Same value in every cell, bit for bit (any not-a-number matches any).
void expect_same_table(const table& want, const table& got, const std::string& what) {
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

// ---------------------------------------------------------------------------
// Worked examples: a text and every line of its report.

struct example {
    const char* name;
    std::string text;
    text_mode mode;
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

void PrintTo(const example& e, std::ostream* os) { *os << e.name; }

class WorkedExample : public ::testing::TestWithParam<example> {};

TEST_P(WorkedExample, ReportLines) {
    const example& e = GetParam();
    for (const counter::path how : both_paths) {
        const std::vector<std::string> got =
            coincidence::report_lines(coincidence::coincidence_table(count_text(e.text, 10, e.mode, how)));
        ASSERT_EQ(got.size(), 20u);
        for (std::size_t i = 0; i < e.lines.size(); ++i) {
            EXPECT_EQ(e.lines[i], got[i]) << path_name(how) << ", line " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WorkedExample,
    ::testing::Values(
        example{"ABAB", "ABAB", text_mode::as_read, lines_abab()},
        example{"ABAB_spread_by_whitespace", " A\tB\r\nA \v\fB\n", text_mode::as_read, lines_abab()},
        example{"ABC_four_times", "ABCABCABCABC", text_mode::as_read, lines_abc_times_four()},
        example{"one_letter_five_times", "AAAAA", text_mode::as_read, {"d=1:avr=0.8 ", "0.8 ", "d=2:avr=0.64 ", "0.96 0.32 "}},
        example{"AAA", "AAA", text_mode::as_read, lines_three_letters()},
        example{"empty", "", text_mode::as_read, lines_nan()},
        example{"only_whitespace", " \t\r\n\v\f  \n", text_mode::as_read, lines_nan()},
        // Characters outside A..Z count in n but have no counter: 3 A of 5.
        example{"NUL_and_high_bytes", std::string("A\0A\xFF" "A", 5), text_mode::as_read, {"d=1:avr=0.24 ", "0.24 "}},
        // Lower-case letters are not capitals: one A and B each, n = 4.
        example{"lower_case_not_folded", "AaBb", text_mode::as_read, {"d=1:avr=0 ", "0 "}},
        // 0x85 and 0xA0 are whitespace in some locales, characters here: n = 4.
        example{"NEL_and_NBSP_are_characters", "A\x85\xA0" "A", text_mode::as_read, {"d=1:avr=0.125 ", "0.125 "}},
        // The average is a float sum: summed in double, period 5 would show
        // 0.561224 instead.
        example{"average_summed_in_float", "BBABBBBABBBBAA", text_mode::as_read,
                {"d=1:avr=0.520408 ", "0.520408 ", "d=2:avr=0.44898 ", "0.44898 0.44898 ", "d=3:avr=0.397959 ",
                 "0.55102 0.367347 0.27551 ", "d=4:avr=0.326531 ", "0.489796 0.489796 0.163265 0.163265 ",
                 "d=5:avr=0.561225 ", "0.765306 0.765306 0.765306 0.255102 0.255102 "}},
        // 2 A of n = 1000: 2/10^6 shows in scientific notation.
        example{"tiny_value", "AA" + std::string(998, '.'), text_mode::as_read, {"d=1:avr=2e-06 ", "2e-06 "}},
        // Letters: a..z are A..Z, every other byte is dropped: ABAB.
        example{"letters_fold_and_drop", "a1-b\x85\xA0 A\xC1\xE1" "b!", text_mode::letters, lines_abab()},
        example{"letters_none", "123 \x85\xA0\xC1\xE1[`{@", text_mode::letters, lines_nan()}),
    [](const ::testing::TestParamInfo<example>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Against the plain per-column computation, on texts past every buffer, fed in
// pieces and parts of random sizes, for numbers of periods up to 100.

std::string random_text(std::mt19937_64& rng, std::size_t length) {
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
        } else {
            s += static_cast<char>(any(rng));
        }
    }
    return s;
}

// Counts text in parts joined by append, each part fed in random pieces.
totals count_in_parts(const std::string& text, std::mt19937_64& rng, int parts, int periods, text_mode mode,
                      counter::path how) {
    std::vector<std::size_t> cuts = {0, text.size()};
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    for (int i = 1; i < parts; ++i) cuts.push_back(at(rng));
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

struct random_case {
    int periods;
    text_mode mode;
};

void PrintTo(const random_case& c, std::ostream* os) {
    *os << c.periods << " periods, " << (c.mode == text_mode::letters ? "letters" : "as read");
}

class MatchesPlainComputation : public ::testing::TestWithParam<random_case> {};

TEST_P(MatchesPlainComputation, OnRandomTexts) {
    const random_case& c = GetParam();
    std::mt19937_64 rng(20261215u + static_cast<unsigned>(c.periods));
    const std::size_t lengths[] = {1, 7, 130, 4095, 4097, 5040, 70000, 262143, 262145, 700000};
    for (const std::size_t length : lengths) {
        const std::string text = random_text(rng, length);
        for (const counter::path how : both_paths) {
            const std::string what = path_name(how) + ", length " + std::to_string(length);
            const totals whole = count_text(text, c.periods, c.mode, how);
            expect_counts(text, c.mode, whole, what + ", whole");
            expect_same_table(reference::coincidence_table(text, c.periods, c.mode),
                              coincidence::coincidence_table(whole), what);
            for (const int parts : {2, 5}) {
                expect_counts(text, c.mode, count_in_parts(text, rng, parts, c.periods, c.mode, how),
                              what + ", " + std::to_string(parts) + " parts");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, MatchesPlainComputation,
                         ::testing::Values(random_case{1, text_mode::as_read}, random_case{10, text_mode::as_read},
                                           random_case{10, text_mode::letters}, random_case{11, text_mode::as_read},
                                           random_case{37, text_mode::letters}, random_case{100, text_mode::as_read},
                                           random_case{100, text_mode::letters}),
                         [](const ::testing::TestParamInfo<random_case>& p) {
                             return std::to_string(p.param.periods) +
                                    (p.param.mode == text_mode::letters ? "_letters" : "_as_read");
                         });

TEST(Counter, PeriodsOneToTenAreTheSameWhateverThePeriods) {
    std::mt19937_64 rng(7);
    const std::string text = random_text(rng, 300000);
    const table ten = coincidence::coincidence_table(count_text(text, 10));
    const table hundred = coincidence::coincidence_table(count_text(text, 100));
    for (int d = 1; d <= 10; ++d) {
        for (int head = 0; head < d; ++head) {
            const float a = ten.value(d, head);
            const float b = hundred.value(d, head);
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << "d=" << d << " head=" << head;
        }
    }
}

TEST(Counter, FedAfterTakingStartsANewText) {
    for (const counter::path how : both_paths) {
        counter c(12, text_mode::as_read, how);
        const std::string first(300000, 'B');
        c.feed(first.data(), first.size());
        (void)c.take();
        const std::string second = "XYZ" + std::string(300000, 'Q');
        c.feed(second.data(), second.size());
        expect_counts(second, text_mode::as_read, c.take(), path_name(how));
    }
}

TEST(Counter, PieceShorterThanAModulusFedPastTheShortCountsLimit) {
    // Two periods are counted modulo 128: a buffer of 2^18 capitals adds
    // exactly 2048 to each count of its letter, and 32 buffers would reach
    // 65536, one past what 16 bits hold. Short pieces, so that nothing lines
    // up with a buffer or a modulus.
    const std::string piece(100, 'Q');
    const std::size_t pieces = (std::size_t{33} << 18) / piece.size() + 7;
    for (const counter::path how : both_paths) {
        counter c(2, text_mode::as_read, how);
        for (std::size_t i = 0; i < pieces; ++i) c.feed(piece.data(), piece.size());
        const totals t = c.take();
        const std::uint64_t n = pieces * piece.size();
        ASSERT_EQ(n, t.size()) << path_name(how);
        EXPECT_EQ(n, t.column(1, 0)[16]) << path_name(how);
        EXPECT_EQ((n + 1) / 2, t.column(2, 0)[16]) << path_name(how);
        EXPECT_EQ(n / 2, t.column(2, 1)[16]) << path_name(how);
    }
}

TEST(Counter, LongTextAtHundredPeriods) {
    // Over 100 MiB, nearly all one letter, so that the 16-bit counts of the
    // smaller moduli are added into the columns many times over. The same
    // text fed again and again must give what the totals of one copy give
    // appended as often.
    std::mt19937_64 rng(99);
    std::string piece = random_text(rng, 1 << 20);
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (i % 20 != 0) piece[i] = 'Q';
    }
    const int times = 120;
    counter c(100);
    for (int i = 0; i < times; ++i) c.feed(piece.data(), piece.size());
    const totals got = c.take();
    const totals once = count_text(piece, 100, text_mode::as_read, counter::path::portable);
    totals want(100);
    for (int i = 0; i < times; ++i) want.append(once);
    ASSERT_EQ(want.size(), got.size());
    for (int d = 1; d <= 100; ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(want.column(d, head), got.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

// ---------------------------------------------------------------------------
// Totals: a plain value, appended in order.

TEST(Totals, AppendedToItself) {
    totals t = count_text("ABCDEFGHIJKLM", 30);
    t.append(t);
    expect_counts("ABCDEFGHIJKLMABCDEFGHIJKLM", text_mode::as_read, t, "doubled");
}

TEST(Totals, AppendedThenAppendedAgain) {
    // Short and long totals in every order: the joined text's columns.
    std::mt19937_64 rng(3);
    const std::string parts[] = {random_text(rng, 100), random_text(rng, 9000), random_text(rng, 3),
                                 random_text(rng, 300000), random_text(rng, 5000)};
    totals whole(23);
    std::string text;
    for (const std::string& p : parts) {
        whole.append(count_text(p, 23));
        text += p;
        expect_counts(text, text_mode::as_read, whole, "after " + std::to_string(text.size()) + " bytes");
    }
}

TEST(Totals, TextOfEightBillionCharacters) {
    // The alphabet repeated to 32760 * 32 characters, a multiple of 26 and
    // of 2520: in the text doubled 13 times every column of period d holds each letter
    // it can hold exactly N / lcm(d, 26) times.
    std::string base;
    while (base.size() < 32760u * 32) base += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    totals t = count_text(base);
    for (int i = 0; i < 13; ++i) {
        t.append(t);
    }
    const std::uint64_t n = std::uint64_t{32760} * 32 << 13;
    ASSERT_EQ(t.size(), n);
    for (int d = 1; d <= 10; ++d) {
        const int g = std::gcd(d, 26);
        const std::uint64_t per = n / static_cast<std::uint64_t>(d / g * 26);
        for (int head = 0; head < d; ++head) {
            letter_counts want{};
            for (int k = 0; k < 26; ++k) want[k] = (head - k) % g == 0 ? per : 0;
            EXPECT_EQ(want, t.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

TEST(ColumnValue, CountsPastTwoToThe32) {
    // 5e9 * (5e9 - 1) overflows 64 bits; the value must not.
    letter_counts a2z{};
    a2z[0] = 5000000000ULL;
    a2z[1] = 3000000000ULL;
    const std::uint64_t n = 8000001000ULL;
    for (int d = 1; d <= 100; d += 9) {
        long double sum = 0;
        for (const std::uint64_t c : a2z) sum += static_cast<long double>(c) * static_cast<long double>(c) - c;
        const long double want = static_cast<long double>(d) * d * sum / n / n;
        EXPECT_FLOAT_EQ(static_cast<float>(want), coincidence::column_value(d, a2z, n)) << "d=" << d;
    }
}

// ---------------------------------------------------------------------------
// The plan of moduli.

TEST(PlanModuli, EveryPeriodDividesItsModulus) {
    for (int periods = 1; periods <= 100; ++periods) {
        const coincidence::modulus_plan plan = coincidence::plan_moduli(periods);
        for (const unsigned m : plan.moduli) {
            EXPECT_GE(m, coincidence::modulus_min) << periods;
            EXPECT_LE(m, coincidence::modulus_max) << periods;
        }
        for (int d = 1; d <= periods; ++d) {
            const int i = plan.source[static_cast<std::size_t>(d)];
            ASSERT_GE(i, 0) << periods << " d=" << d;
            EXPECT_EQ(0u, plan.moduli[static_cast<std::size_t>(i)] % static_cast<unsigned>(d))
                << periods << " d=" << d;
        }
    }
    EXPECT_EQ(std::vector<unsigned>{2520}, coincidence::plan_moduli(10).moduli);
    EXPECT_LE(coincidence::plan_moduli(100).moduli.size(), 18u);
}

}  // namespace
