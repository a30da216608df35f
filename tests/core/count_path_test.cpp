// Each counting path alone against the plain definition of its two steps
// (the checks themselves in count_path_checks.hpp).
#include "core/count_path.hpp"
#include "core/count_path_checks.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace coincidence {

// A counting path prints by its name (found by argument-dependent lookup).
void PrintTo(const count_path* path, std::ostream* os) { *os << path->name; }

}  // namespace coincidence

namespace {

using coincidence::count_path;

std::vector<const count_path*> paths() {
    std::vector<const count_path*> all = coincidence::vector_paths();
    all.push_back(&coincidence::portable_path());
    return all;
}

class CountPath : public ::testing::TestWithParam<const count_path*> {};

TEST_P(CountPath, CountsEveryLetterAtItsPosition) {
    EXPECT_EQ("", count_path_checks::counts_every_letter_at_its_position(*GetParam()));
}

TEST_P(CountPath, CompactsAsTheTextIsRead) {
    EXPECT_EQ("", count_path_checks::compacts_as_the_text_is_read(*GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Paths, CountPath, ::testing::ValuesIn(paths()),
                         [](const ::testing::TestParamInfo<const count_path*>& p) {
                             return std::string(p.param->name);
                         });

}  // namespace
