// The check that two totals hold the same text: the same length and the
// same letter counts in every column of every period.
#ifndef COINCIDENCE_TEST_SAME_COUNTS_HPP
#define COINCIDENCE_TEST_SAME_COUNTS_HPP

#include "core/totals.hpp"

#include <gtest/gtest.h>

inline void expect_same_counts(const coincidence::totals& want, const coincidence::totals& got) {
    ASSERT_EQ(want.periods(), got.periods());
    ASSERT_EQ(want.size(), got.size());
    for (int d = 1; d <= want.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(want.column(d, head), got.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

#endif
