#include "core/counter.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace coincidence {

namespace {

constexpr std::uint32_t count_max = std::numeric_limits<std::uint16_t>::max();

// The bounds of the contract in count_path.hpp.
static_assert((counter::buffer_size + modulus_min - 1) / modulus_min <= count_max,
              "one buffer cannot overflow a freshly folded count");

// Adds row[j] into to[(j mod d) * alphabet] for every j < len (at most
// modulus_max + spare_rows). The row is first added up lane by lane over
// blocks whose width is a multiple of d, so that lane i always falls in
// column i mod d: wide adds, which the compiler turns into vector ones, then
// a few lanes into the columns.
void add_by_column(const std::uint16_t* row, std::size_t len, std::size_t d, std::uint64_t* to) {
    constexpr std::size_t width_min = 64;
    static_assert((modulus_max + spare_rows + width_min - 1) / width_min * std::uint64_t{count_max} <=
                      std::numeric_limits<std::uint32_t>::max(),
                  "a lane sums at most 80 counts");
    std::array<std::uint32_t, width_min + max_periods> lanes{};  // each the sum of at most 80 counts
    const std::size_t width = (width_min + d - 1) / d * d;
    for (std::size_t j = 0; j < len; j += width) {
        const std::size_t n = std::min(width, len - j);
        for (std::size_t i = 0; i < n; ++i) {
            lanes[i] += row[j + i];
        }
    }
    std::size_t head = 0;
    for (std::size_t i = 0; i < width; ++i) {
        to[head * alphabet] += lanes[i];
        head = head + 1 == d ? 0 : head + 1;
    }
}

const count_path& choose(counter::path how) {
    if (how == counter::path::fastest) {
        const std::vector<const count_path*> vector = vector_paths();
        if (!vector.empty()) {
            return *vector.front();
        }
    }
    return portable_path();
}

}  // namespace

counter::counter(int periods, text_mode mode, path how)
    : path_(choose(how)), mode_(mode), periods_(totals(periods).periods()) {}

// The moduli and their counts, made when the first buffer is counted: a
// short text goes into its totals without them.
void counter::lay_out() {
    plan_ = plan_moduli(periods_);
    folded_.assign(plan_.moduli.size(), {});
    for (int d = 1; d <= periods_; ++d) {
        folded_[static_cast<std::size_t>(plan_.source[static_cast<std::size_t>(d)])].push_back(d);
    }
    std::size_t at = 0;
    for (const unsigned m : plan_.moduli) {
        counts_at_.push_back(at);
        at += (m + spare_rows) * alphabet;
    }
    counts_.assign(at, 0);
    gained_.assign(plan_.moduli.size(), 0);
}

void counter::feed(const unsigned char* data, std::size_t size) {
    const bool letters = mode_ == text_mode::letters;
    while (size > 0) {
        // A short text gets a buffer of its own size; a longer one the whole
        // buffer at once. A byte makes at most one character, but the end of
        // a sequence begun before makes up to fold_most.
        std::size_t reach = std::min(buffer_size, len_ + size + (letters ? fold_most : 0));
        if (reach > buffer_size / 8) {
            reach = buffer_size;
        }
        if (text_.size() < reach + text_padding) {
            text_.resize(reach + text_padding);
        }
        const std::size_t used = letters ? compact_letters(path_.compact, fold_, data, size, text_.data(), reach, len_)
                                         : path_.compact(data, size, mode_, text_.data(), reach, len_);
        data += used;
        size -= used;
        // Nothing read: the buffer is full, or too nearly for the letters of
        // the next character.
        if (len_ == buffer_size || used == 0) {
            count_buffer();
        }
    }
}

void counter::count_buffer() {
    if (len_ == 0) {
        return;
    }
    if (counts_.empty()) {
        lay_out();
    }
    if (columns_.empty()) {
        columns_.assign(totals::columns_size(periods_), 0);
    }
    // The compaction leaves bytes past the characters; the paths read up to
    // text_padding of them and must find no letter there.
    std::memset(text_.data() + len_, 0, text_padding);
    for (std::size_t m = 0; m < plan_.moduli.size(); ++m) {
        const unsigned modulus = plan_.moduli[m];
        const auto gain = static_cast<std::uint32_t>((len_ + modulus - 1) / modulus);
        if (gained_[m] + gain > count_max) {
            fold(m);
        }
        path_.count(text_.data(), len_, static_cast<unsigned>(counted_ % modulus), modulus,
                    counts_.data() + counts_at_[m]);
        gained_[m] += gain;
    }
    counted_ += len_;
    len_ = 0;
}

// Adds the counts of modulus m into the columns of the periods taken from
// it: row j (position j modulo M, or j - M for a spare row) falls in column j
// modulo d of period d, since d divides M.
void counter::fold(std::size_t m) {
    if (gained_[m] == 0) {
        return;
    }
    const std::size_t stride = plan_.moduli[m] + spare_rows;
    std::uint16_t* const counts = counts_.data() + counts_at_[m];
    for (const int d : folded_[m]) {
        std::uint64_t* const columns = columns_.data() + totals::column_index(d, 0);
        for (int k = 0; k < alphabet; ++k) {
            add_by_column(counts + static_cast<std::size_t>(k) * stride, stride, static_cast<std::size_t>(d),
                          columns + k);
        }
    }
    std::fill(counts, counts + stride * alphabet, std::uint16_t{0});
    gained_[m] = 0;
}

totals counter::take() {
    totals text(periods_);
    // A short text goes into its totals as its characters, without touching
    // any counts: a short file costs only its own size.
    if (counts_.empty() && short_text(len_)) {
        text.append_characters(text_.data(), len_);
    } else {
        count_buffer();
        for (std::size_t m = 0; m < plan_.moduli.size(); ++m) {
            fold(m);
        }
        if (columns_.empty()) {
            columns_.assign(totals::columns_size(periods_), 0);
        }
        text = totals::from_columns(periods_, counted_, std::move(columns_));
        columns_.clear();
    }
    len_ = 0;
    counted_ = 0;
    fold_.clear();
    return text;
}

}  // namespace coincidence
