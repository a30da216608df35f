/*
 * Keeps a text's letter counts in one of two forms: the characters themselves while it is short,
 * or the counts of every column of every period. Appending stays with the characters as long as
 * the joined length allows, then spread() recounts them into columns. Whether columns_ is empty
 * tells the forms apart, and n_, the length so far, decides which column the next character falls
 * in.
 */
#include "core/totals.hpp"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace coincidence {

namespace {

// A caller's mistake: an exception where the build has them, else the end of
// the program (the WebAssembly build, whose callers check what they pass).
[[noreturn]] void refuse(const char* what) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument(what);
#else
    (void)what;
    std::abort();
#endif
}

}  // namespace

totals::totals(int periods) : periods_(periods) {
    if (periods < 1 || periods > max_periods) {
        refuse("periods out of range");
    }
}

totals totals::from_columns(int periods, std::uint64_t n, std::vector<std::uint64_t> columns) {
    totals t(periods);
    if (columns.size() != columns_size(periods)) {
        refuse("column counts of the wrong size");
    }
    t.n_ = n;
    t.columns_ = std::move(columns);
    return t;
}

letter_counts totals::column(int d, int head) const {
    letter_counts a2z{};
    if (!columns_.empty()) {
        const std::uint64_t* from = &columns_[column_index(d, head)];
        for (int k = 0; k < alphabet; ++k) {
            a2z[k] = from[k];
        }
        return a2z;
    }
    // Column `head` holds every d-th character: for d = 3 and head = 1, positions 1, 4, 7 and so
    // on.
    for (std::size_t i = static_cast<std::size_t>(head); i < chars_.size(); i += static_cast<std::size_t>(d)) {
        const int k = letter_of(chars_[i]);
        if (k >= 0) {
            ++a2z[k];
        }
    }
    return a2z;
}

void totals::spread() {
    if (!columns_.empty()) {
        return;
    }
    // With columns_ filled first, append_characters below counts instead of storing the characters
    // again, and its own call of spread() returns at once.
    columns_.assign(columns_size(periods_), 0);
    const std::vector<unsigned char> chars = std::move(chars_);
    chars_.clear();
    // The characters are counted again from position 0, and append_characters adds their length
    // back.
    n_ = 0;
    append_characters(chars.data(), chars.size());
}

void totals::append_characters(const unsigned char* chars, std::size_t len) {
    if (columns_.empty() && short_text(n_ + len)) {
        chars_.insert(chars_.end(), chars, chars + len);
        n_ += len;
        return;
    }
    spread();
    for (int d = 1; d <= periods_; ++d) {
        std::uint64_t* const first = &columns_[column_index(d, 0)];
        // Needs the length before this append: with n_ = 7 and d = 3 the first new character falls
        // in column 1.
        auto head = static_cast<int>(n_ % static_cast<std::uint64_t>(d));
        for (std::size_t i = 0; i < len; ++i) {
            const int k = letter_of(chars[i]);
            if (k >= 0) {
                ++first[head * alphabet + k];
            }
            head = head + 1 == d ? 0 : head + 1;
        }
    }
    n_ += len;
}

void totals::append(const totals& next) {
    if (next.periods_ != periods_) {
        refuse("totals of different periods");
    }
    // The steps below would change the very data they read, so a text appended to itself is read
    // from a copy.
    if (&next == this) {
        const totals copy = next;
        append(copy);
        return;
    }
    if (next.columns_.empty()) {
        append_characters(next.chars_.data(), next.chars_.size());
        return;
    }
    spread();
    // Column h of period d in `next` is column (n + h) mod d of the joined text.
    for (int d = 1; d <= periods_; ++d) {
        std::uint64_t* const to = &columns_[column_index(d, 0)];
        const std::uint64_t* const from = &next.columns_[column_index(d, 0)];
        const auto shift = static_cast<int>(n_ % static_cast<std::uint64_t>(d));
        for (int h = 0; h < d; ++h) {
            // With n_ = 7 and d = 3 the shift is 1, so column 2 of `next` wraps to column 0.
            const int at = (h + shift) % d;
            for (int k = 0; k < alphabet; ++k) {
                to[at * alphabet + k] += from[h * alphabet + k];
            }
        }
    }
    n_ += next.n_;
}

}  // namespace coincidence
