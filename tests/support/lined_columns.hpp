// The columns the lining-up tests start from: the first 240 letters of the
// English passage, as numbers, counted by column at a period, and their
// neighbouring pairs.
#ifndef COINCIDENCE_TESTS_SUPPORT_LINED_COLUMNS_HPP
#define COINCIDENCE_TESTS_SUPPORT_LINED_COLUMNS_HPP

#include "analysis/key/column_alignment.hpp"
#include "support/english_passages.hpp"
#include "support/key_helpers.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lined_columns {

struct columns {
    std::vector<std::uint8_t> letters;
    std::vector<std::array<int, coincidence::keyed::L>> counts;
    coincidence::keyed::column_pairs pairs;

    explicit columns(int period) : letters(english_letters()), counts(counted(letters, period)), pairs(letters, period) {}

private:
    static std::vector<std::uint8_t> english_letters() {
        std::vector<std::uint8_t> out;
        for (const char c : key_helpers::capitals(passages::english).substr(0, 240)) {
            out.push_back(static_cast<std::uint8_t>(c - 'A'));
        }
        return out;
    }
    static std::vector<std::array<int, coincidence::keyed::L>> counted(const std::vector<std::uint8_t>& letters,
                                                                       int period) {
        std::vector<std::array<int, coincidence::keyed::L>> out(static_cast<std::size_t>(period));
        for (std::size_t i = 0; i < letters.size(); ++i) {
            out[i % static_cast<std::size_t>(period)][letters[i]] += 1;
        }
        return out;
    }
};

}  // namespace lined_columns

#endif
