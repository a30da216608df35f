// The totals of a ciphertext: its length n and the letter counts of every
// column of every period 1..P. A plain value: it does not know how it was
// counted, and the totals of a text can be continued by the totals of the text
// that follows it, so that parts counted apart (and at once) join in order.
#ifndef COINCIDENCE_CORE_TOTALS_HPP
#define COINCIDENCE_CORE_TOTALS_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence {

constexpr int alphabet = 26;
constexpr int default_periods = 10;
constexpr int max_periods = 100;

// One count per capital letter A..Z of one column.
using letter_counts = std::array<std::uint64_t, alphabet>;

// How the bytes of a file become the characters of the text.
// as_read: the six whitespace bytes of the classic locale (space, \t, \n,
//   \v, \f, \r) are dropped; every other byte is a character, and only A..Z
//   are letters.
// letters: only the ASCII letters are characters, a..z counted as A..Z;
//   every other byte is dropped.
enum class text_mode { as_read, letters };

// The columns of periods 1, 2, ... numbered in order: column `head` of
// period d is column number d(d-1)/2 + head.
constexpr std::size_t column_number(int d, int head) {
    return static_cast<std::size_t>(d) * static_cast<std::size_t>(d - 1) / 2 + static_cast<std::size_t>(head);
}

class totals {
public:
    explicit totals(int periods = default_periods);

    // Totals made of column counts laid out as column_index() says, and n.
    static totals from_columns(int periods, std::uint64_t n, std::vector<std::uint64_t> columns);

    int periods() const { return periods_; }

    // n: the number of characters of the text.
    std::uint64_t size() const { return n_; }

    // The letter counts of column `head` (0 <= head < d) of period d
    // (1 <= d <= periods()).
    letter_counts column(int d, int head) const;

    // A short text is held as its characters (each byte one character, A..Z
    // its letters), so that it costs no more than its own size; past
    // `short_max` characters, and when made of column counts, a text is held
    // as its counts only. characters() is the text while short_text()
    // holds, and empty otherwise.
    static constexpr std::size_t short_max = 4096;
    bool short_text() const { return columns_.empty(); }
    const std::vector<unsigned char>& characters() const { return chars_; }

    // Continues the text with the text that `next` counted (of as many
    // periods).
    void append(const totals& next);

    // Continues the text with these characters: each byte is one character,
    // A..Z are its letters.
    void append_characters(const unsigned char* chars, std::size_t len);

    // Where column `head` of period d starts in the column counts: columns of
    // period 1, then 2, ..., `alphabet` counts each.
    static std::size_t column_index(int d, int head) { return column_number(d, head) * alphabet; }
    static std::size_t columns_size(int periods) { return column_index(periods + 1, 0); }

private:
    void spread();

    int periods_;
    std::uint64_t n_ = 0;
    std::vector<unsigned char> chars_;      // the text itself, while columns_ is empty
    std::vector<std::uint64_t> columns_;    // [column_index(d, head) + letter]
};

}  // namespace coincidence

#endif
