#include "core/counter.hpp"
#include "support/counting.hpp"
#include "support/same_counts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace counting;
using coincidence::letter_counts;

// ---------------------------------------------------------------------------
// Against the plain per-column computation, on texts past every buffer, fed in
// pieces and parts of random sizes, for numbers of periods up to 100.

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
    expect_same_counts(want, got);
}

}  // namespace
