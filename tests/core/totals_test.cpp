#include "core/totals.hpp"
#include "support/counting.hpp"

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

}  // namespace
