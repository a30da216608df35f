#include "analysis/key/column_alignment.hpp"

namespace coincidence::keyed {

void column_alignment::best_shift(std::size_t j) {
    put(j, -1);
    // The column's counts by place, twice over, so that no sum wraps.
    std::array<int, 2 * L> by_place{};
    for (int y = 0; y < L; ++y) {
        by_place[static_cast<std::size_t>(y)] = by_place[static_cast<std::size_t>(y + L)] =
            (*counts_)[j][cipher_[static_cast<std::size_t>(y)]];
    }
    int best = 0;
    std::int64_t best_dot = -1;
    for (int u = 0; u < L; ++u) {
        std::int64_t dot = 0;
        for (int x = 0; x < L; ++x) {
            dot += merged_[static_cast<std::size_t>(x)] * by_place[static_cast<std::size_t>(x + u)];
        }
        if (dot > best_dot) {
            best_dot = dot;
            best = u;
        }
    }
    shift_[j] = static_cast<std::uint8_t>(best);
    put(j, 1);
}

void column_alignment::line_up_all(int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t j = 0; j < counts_->size(); ++j) {
            best_shift(j);
        }
    }
}

void column_alignment::put(std::size_t j, int sign) {
    for (int y = 0; y < L; ++y) {
        const int n = (*counts_)[j][cipher_[static_cast<std::size_t>(y)]];
        if (n != 0) {
            add(wrap(y - shift_[j]), sign * n);
        }
    }
}

void column_alignment::merge() {
    merged_.fill(0);
    score_ = 0;
    for (std::size_t j = 0; j < counts_->size(); ++j) {
        put(j, 1);
    }
}

}  // namespace coincidence::keyed
