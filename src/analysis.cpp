#include "analysis.hpp"

#include "vector_count.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace coincidence {

namespace {

constexpr int cycle = 2520;  // lcm(1..10)
constexpr int wide = 360;    // lcm(8, 9, 5): every period but 7
constexpr int slots = 32;    // a hot row: 26 letters, other characters, padding
constexpr int other_slot = alphabet;

// Eight bytes are counted at once when all of them are capitals, the common
// case: the hot table has eight spare rows past its end, standing for its
// first rows, so that such a run needs no wrap-around.
constexpr int run = 8;

// A row of the hot table takes one position in every 2520, and a byte takes
// one position at most, so no 16-bit counter can overflow while fewer bytes
// than this are pending.
constexpr std::uint64_t pending_max = std::uint64_t{cycle} * 65534;

std::uint64_t load8(const unsigned char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// True when every byte of x is one of A..Z. Adding 0x80 - c to a byte below
// 0x80 sets its high bit exactly when the byte is at least c, and carries
// into no other byte.
constexpr bool all_capitals(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = ones * 0x80;
    const std::uint64_t at_least_a = x + ones * (0x80 - 'A');
    const std::uint64_t past_z = x + ones * (0x80 - 'Z' - 1);
    return (~x & at_least_a & ~past_z & highs) == highs;
}

}  // namespace

float column_value(int d, const letter_counts& a2z, std::uint64_t n) {
    if (n == 0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    double sum = 0.0;
    for (int k = 0; k < alphabet; ++k) {
        // Both factors are exact in double, so the product is the exact
        // count*(count-1) rounded once: what a 64-bit integer product
        // converted to double gives, without its overflow past 2^32.
        const double count = static_cast<double>(a2z[k]);
        sum += count * (count - 1.0);
    }
    const double dd = static_cast<double>(d);
    const double nn = static_cast<double>(n);
    return static_cast<float>(dd * (dd * sum) / nn / nn);
}

tally::tally(path how)
    : vector_(how == path::fastest && vector_count::available()), by_wide_(wide * alphabet),
      by_seven_(7 * alphabet) {}

void tally::feed(const unsigned char* data, std::size_t size) {
    if (vector_) {
        feed_vector(data, size);
        return;
    }
    while (size > 0) {
        if (pending_ + size >= pending_max) {
            settle();
        }
        const std::size_t len =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, pending_max - 1 - pending_));
        count(data, len);
        pending_ += len;
        data += len;
        size -= len;
    }
}

void tally::count(const unsigned char* data, std::size_t size) {
    // The hot table grows as far as the text reaches, so that a short text
    // neither clears nor settles rows it never uses.
    const std::size_t reach = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(cycle + run), row_ / slots + std::uint64_t{size} + run);
    if (hot_.size() < reach * slots) {
        hot_.resize(reach * slots);
    }
    std::uint16_t* const first = hot_.data();
    std::uint16_t* const past = first + cycle * slots;
    std::uint16_t* row = first + row_;
    const unsigned char* p = data;
    const unsigned char* const end = data + size;
    while (p < end) {
        if (end - p >= run && all_capitals(load8(p))) {
            for (int k = 0; k < run; ++k) {
                ++row[k * slots + (p[k] - 'A')];
            }
            p += run;
            row += run * slots;
            if (row >= past) {
                row -= cycle * slots;
            }
            continue;
        }
        const unsigned char b = *p++;
        if (is_space(b)) {
            continue;
        }
        ++row[b >= 'A' && b <= 'Z' ? b - 'A' : other_slot];
        row += slots;
        if (row == past) {
            row = first;
        }
    }
    row_ = static_cast<unsigned>(row - first);
}

void tally::feed_vector(const unsigned char* data, std::size_t size) {
    namespace vc = vector_count;
    // A short text gets a buffer of its own size; a longer one (fed in
    // larger pieces) a full run's at once, with no copying on the way.
    std::size_t reach = std::min(vc::text_capacity, text_len_ + size + vc::lanes);
    if (text_.size() < reach) {
        if (reach > vc::text_capacity / 8) {
            reach = vc::text_capacity;
        }
        text_.resize(reach);
    }
    while (size > 0) {
        const std::size_t used = vc::compact(data, size, text_.data(), text_len_);
        data += used;
        size -= used;
        if (text_len_ == vc::text_size) {
            count_vector(vc::cycles);
        }
    }
}

// Counts the first `cycles` whole cycles of text_ into letters_ and keeps
// the rest of text_ for later.
void tally::count_vector(std::size_t cycles) const {
    namespace vc = vector_count;
    if (letters_.empty()) {
        letters_.assign(alphabet * vc::row, 0);
    }
    if (runs_ == vc::runs_max) {
        fold_letters();
    }
    const auto first = static_cast<unsigned>((n_ + held_) % cycle);
    vc::count(text_.data(), static_cast<int>(cycles), first, letters_.data());
    const std::size_t done = cycles * cycle;
    std::memmove(text_.data(), text_.data() + done, text_len_ - done);
    text_len_ -= done;
    held_ += done;
    ++runs_;
}

// Moves letters_ into the totals.
void tally::fold_letters() const {
    namespace vc = vector_count;
    if (!letters_.empty() && held_ > 0) {
        for (int k = 0; k < alphabet; ++k) {
            const std::uint16_t* counts = &letters_[static_cast<std::size_t>(k) * vc::row];
            std::uint64_t* const to_wide = &by_wide_[static_cast<std::size_t>(k)];
            std::uint64_t* const to_seven = &by_seven_[static_cast<std::size_t>(k)];
            // Position j of the row (j modulo 2520; a multiple of 360 and
            // of 7) falls on w modulo 360 and s modulo 7, both counted along
            // instead of divided out.
            std::size_t w = 0;
            std::size_t s = 0;
            for (std::size_t j = 0; j < vc::row; ++j) {
                to_wide[w * alphabet] += counts[j];
                to_seven[s * alphabet] += counts[j];
                w = w + 1 == wide ? 0 : w + 1;
                s = s + 1 == 7 ? 0 : s + 1;
            }
        }
        std::fill(letters_.begin(), letters_.end(), std::uint16_t{0});
    }
    n_ += held_;
    held_ = 0;
    runs_ = 0;
}

// Moves letters_ and what is left in text_ into the totals.
void tally::settle_vector() const {
    fold_letters();
    auto at = static_cast<std::size_t>(n_ % cycle);
    for (std::size_t i = 0; i < text_len_; ++i) {
        const unsigned char b = text_[i];
        if (b >= 'A' && b <= 'Z') {
            by_wide_[at % wide * alphabet + (b - 'A')] += 1;
            by_seven_[at % 7 * alphabet + (b - 'A')] += 1;
        }
        at = at + 1 == cycle ? 0 : at + 1;
    }
    n_ += text_len_;
    text_len_ = 0;
}

void tally::settle() const {
    if (vector_) {
        if (text_len_ >= cycle) {
            count_vector(text_len_ / cycle);
        }
        settle_vector();
        return;
    }
    if (pending_ == 0) {
        return;
    }
    std::uint64_t added = 0;
    const auto rows = static_cast<int>(hot_.size() / slots);
    for (int j = 0; j < rows; ++j) {
        const std::uint16_t* counts = &hot_[static_cast<std::size_t>(j) * slots];
        std::uint64_t* to_wide = &by_wide_[static_cast<std::size_t>(j % wide) * alphabet];
        std::uint64_t* to_seven = &by_seven_[static_cast<std::size_t>(j % 7) * alphabet];
        for (int k = 0; k < alphabet; ++k) {
            to_wide[k] += counts[k];
            to_seven[k] += counts[k];
            added += counts[k];
        }
        added += counts[other_slot];
    }
    std::fill(hot_.begin(), hot_.end(), std::uint16_t{0});
    n_ += added;
    pending_ = 0;
}

std::uint64_t tally::size() const {
    settle();
    return n_;
}

void tally::append(const tally& next) {
    if (&next == this) {
        const tally copy = next;
        append(copy);
        return;
    }
    settle();
    next.settle();
    // Position j of `next` is position n_ + j of the joined text.
    const auto shift_wide = static_cast<int>(n_ % wide);
    for (int j = 0; j < wide; ++j) {
        const int to = (j + shift_wide) % wide;
        for (int k = 0; k < alphabet; ++k) {
            by_wide_[static_cast<std::size_t>(to) * alphabet + k] +=
                next.by_wide_[static_cast<std::size_t>(j) * alphabet + k];
        }
    }
    const auto shift_seven = static_cast<int>(n_ % 7);
    for (int j = 0; j < 7; ++j) {
        const int to = (j + shift_seven) % 7;
        for (int k = 0; k < alphabet; ++k) {
            by_seven_[static_cast<std::size_t>(to) * alphabet + k] +=
                next.by_seven_[static_cast<std::size_t>(j) * alphabet + k];
        }
    }
    n_ += next.n_;
    row_ = static_cast<unsigned>(n_ % cycle) * slots;
}

void tally::clear() {
    std::fill(hot_.begin(), hot_.end(), std::uint16_t{0});
    std::fill(letters_.begin(), letters_.end(), std::uint16_t{0});
    text_len_ = 0;
    held_ = 0;
    runs_ = 0;
    std::fill(by_wide_.begin(), by_wide_.end(), std::uint64_t{0});
    std::fill(by_seven_.begin(), by_seven_.end(), std::uint64_t{0});
    pending_ = 0;
    row_ = 0;
    n_ = 0;
}

letter_counts tally::column(int d, int head) const {
    settle();
    letter_counts a2z{};
    const std::vector<std::uint64_t>& rows = d == 7 ? by_seven_ : by_wide_;
    const int modulus = d == 7 ? 7 : wide;
    for (int j = head; j < modulus; j += d) {
        for (int k = 0; k < alphabet; ++k) {
            a2z[k] += rows[static_cast<std::size_t>(j) * alphabet + k];
        }
    }
    return a2z;
}

table coincidence_table(const tally& text) {
    table ic{};
    for (int d = 1; d <= max_period; ++d) {
        for (int head = 0; head < d; ++head) {
            ic[d - 1][head] = column_value(d, text.column(d, head), text.size());
        }
    }
    return ic;
}

}  // namespace coincidence
