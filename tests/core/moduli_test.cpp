/*
 * Checks plans of moduli for 1 to 100 periods: the moduli keep within their limits, and source
 * leads from a period d to the index of a modulus that d divides.
 */
#include "core/moduli.hpp"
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
            // Stops the test on a negative index, which the cast below would turn into a huge
            // subscript.
            ASSERT_GE(i, 0) << periods << " d=" << d;
            EXPECT_EQ(0u, plan.moduli[static_cast<std::size_t>(i)] % static_cast<unsigned>(d))
                << periods << " d=" << d;
        }
    }
    // 2520 = 8 * 9 * 5 * 7 is the least number that 1 to 10 all divide.
    EXPECT_EQ(std::vector<unsigned>{2520}, coincidence::plan_moduli(10).moduli);
    EXPECT_LE(coincidence::plan_moduli(100).moduli.size(), 18u);
}

}  // namespace
