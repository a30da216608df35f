// Each counting path alone against the plain definition of its two steps.
#include "core/count_path.hpp"
#include "support/reference.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace coincidence {

// A counting path prints by its name (found by argument-dependent lookup).
void PrintTo(const count_path* path, std::ostream* os) { *os << path->name; }

}  // namespace coincidence

namespace {

using coincidence::count_path;
using coincidence::text_mode;

std::vector<const count_path*> paths() {
    std::vector<const count_path*> all = coincidence::vector_paths();
    all.push_back(&coincidence::portable_path());
    return all;
}

class CountPath : public ::testing::TestWithParam<const count_path*> {};

TEST_P(CountPath, CountsEveryLetterAtItsPosition) {
    const count_path& path = *GetParam();
    std::mt19937_64 rng(11);
    for (const unsigned modulus : {1u, 5u, 63u, 64u, 65u, 128u, 2520u, 5040u}) {
        for (const std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{5000},
                                      std::size_t{70000}}) {
            std::vector<unsigned char> text(len + coincidence::text_padding, 0);
            for (std::size_t i = 0; i < len; ++i) {
                const unsigned r = static_cast<unsigned>(rng() % 40);
                text[i] = static_cast<unsigned char>(r < 26 ? 'A' + r : r < 30 ? 'Z' + 1 + r : '@' - r);
            }
            const auto first = static_cast<unsigned>(rng() % modulus);
            const std::size_t stride = modulus + coincidence::spare_rows;
            std::vector<std::uint16_t> counts(stride * coincidence::alphabet, 0);
            path.count(text.data(), len, first, modulus, counts.data());

            std::vector<unsigned> want(std::size_t{modulus} * coincidence::alphabet, 0);
            for (std::size_t i = 0; i < len; ++i) {
                if (text[i] >= 'A' && text[i] <= 'Z') {
                    ++want[(text[i] - 'A') * std::size_t{modulus} + (first + i) % modulus];
                }
            }
            std::vector<unsigned> got(want.size(), 0);
            for (int k = 0; k < coincidence::alphabet; ++k) {
                for (std::size_t row = 0; row < stride; ++row) {
                    got[k * std::size_t{modulus} + row % modulus] += counts[k * stride + row];
                }
            }
            ASSERT_EQ(want, got) << path.name << " modulus " << modulus << " length " << len;
        }
    }
}

TEST_P(CountPath, CompactsAsTheTextIsRead) {
    const count_path& path = *GetParam();
    std::mt19937_64 rng(12);
    for (const text_mode mode : {text_mode::as_read, text_mode::letters}) {
        for (int round = 0; round < 50; ++round) {
            std::string data(rng() % 3000, '\0');
            for (char& c : data) {
                const unsigned r = static_cast<unsigned>(rng() % 8);
                c = static_cast<char>(r < 4 ? 'A' + rng() % 58 : r < 6 ? " \t\n\v\f\r"[rng() % 6] : rng() % 256);
            }
            const std::size_t room = 1 + rng() % 2500;
            std::vector<unsigned char> text(room + coincidence::text_padding);
            std::size_t len = 0;
            const std::size_t used = path.compact(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                                  mode, text.data(), room, len);
            const std::string want = reference::text_of(data.substr(0, used), mode);
            ASSERT_EQ(want, std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(len)))
                << path.name << " round " << round;
            // It stops only when the text is full or the data used up.
            ASSERT_TRUE(used == data.size() || len == room) << path.name << " round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CountPath, ::testing::ValuesIn(paths()),
                         [](const ::testing::TestParamInfo<const count_path*>& p) {
                             return std::string(p.param->name);
                         });

}  // namespace
