#include "analysis.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace coincidence {

namespace {

constexpr int other_slot = alphabet;  // a character outside A..Z

// The hot counter of each byte: A..Z their letter, anything else the slot of
// other characters (whitespace never reaches a counter).
constexpr std::array<std::uint8_t, 256> make_slots() {
    std::array<std::uint8_t, 256> slot{};
    for (int b = 0; b < 256; ++b) {
        slot[b] = static_cast<std::uint8_t>(b >= 'A' && b <= 'Z' ? b - 'A' : other_slot);
    }
    return slot;
}

constexpr std::array<std::uint8_t, 256> slot_of = make_slots();

// A position adds 1 to one hot counter of each table, and a row is visited
// once in every 7 positions at the most, so no 16-bit counter can overflow
// while a piece of this many bytes is counted.
constexpr std::size_t piece = 256 * 1024;
static_assert(piece / 7 + 1 < std::numeric_limits<std::uint16_t>::max(), "hot counters overflow");

// Eight bytes of text are counted at once when none of them is below 0x21
// (no whitespace among them): the hot tables have eight spare rows past the
// end, standing for their first rows, so such a run needs no wrap-around.
constexpr int run = 8;

std::uint64_t load8(const unsigned char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// True when some byte of x is below 0x21: whitespace, or a rarer control byte.
constexpr bool has_low_byte(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    return ((x - ones * 0x21) & ~x & highs) != 0;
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

tally::tally()
    : by_wide_(wide * alphabet), by_seven_(7 * alphabet), hot_wide_((wide + run) * slots),
      hot_seven_((7 + run) * slots) {}

void tally::feed(const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t len = std::min(size, piece);
        count(data, len);
        flush();
        data += len;
        size -= len;
    }
}

void tally::count(const unsigned char* data, std::size_t size) {
    std::uint16_t* const hw = hot_wide_.data();
    std::uint16_t* const hs = hot_seven_.data();
    // Offsets of the current row in each hot table.
    unsigned r = static_cast<unsigned>(n_ % wide) * slots;
    unsigned s = static_cast<unsigned>(n_ % 7) * slots;
    std::size_t i = 0;
    while (i < size) {
        if (size - i >= run && !has_low_byte(load8(data + i))) {
            for (int k = 0; k < run; ++k) {
                const unsigned c = slot_of[data[i + k]] + k * slots;
                ++hw[r + c];
                ++hs[s + c];
            }
            i += run;
            r += run * slots;
            r = r >= wide * slots ? r - wide * slots : r;
            s += (run % 7) * slots;
            s = s >= 7 * slots ? s - 7 * slots : s;
            continue;
        }
        const unsigned char b = data[i++];
        if (is_space(b)) {
            continue;
        }
        const unsigned c = slot_of[b];
        ++hw[r + c];
        ++hs[s + c];
        r += slots;
        r = r == wide * slots ? 0 : r;
        s += slots;
        s = s == 7 * slots ? 0 : s;
    }
}

void tally::flush() {
    // Fold the spare rows into the rows they stand for.
    for (int j = 0; j < run; ++j) {
        for (int k = 0; k < slots; ++k) {
            hot_wide_[static_cast<std::size_t>(j % wide) * slots + k] +=
                hot_wide_[static_cast<std::size_t>(wide + j) * slots + k];
            hot_seven_[static_cast<std::size_t>(j % 7) * slots + k] +=
                hot_seven_[static_cast<std::size_t>(7 + j) * slots + k];
        }
    }
    std::uint64_t added = 0;
    for (int j = 0; j < wide; ++j) {
        const std::uint16_t* row = &hot_wide_[static_cast<std::size_t>(j) * slots];
        for (int k = 0; k < alphabet; ++k) {
            by_wide_[static_cast<std::size_t>(j) * alphabet + k] += row[k];
            added += row[k];
        }
        added += row[other_slot];
    }
    for (int j = 0; j < 7; ++j) {
        const std::uint16_t* row = &hot_seven_[static_cast<std::size_t>(j) * slots];
        for (int k = 0; k < alphabet; ++k) {
            by_seven_[static_cast<std::size_t>(j) * alphabet + k] += row[k];
        }
    }
    std::fill(hot_wide_.begin(), hot_wide_.end(), std::uint16_t{0});
    std::fill(hot_seven_.begin(), hot_seven_.end(), std::uint16_t{0});
    n_ += added;
}

void tally::append(const tally& next) {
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
}

letter_counts tally::column(int d, int head) const {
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
