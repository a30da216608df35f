// The totals of a ciphertext: its length n and the letter counts of every
// column of every period 1..P. A plain value: it does not know how it was
// counted, and the totals of a text can be continued by the totals of the text
// that follows it, so that parts counted apart (and at once) join in order.
#ifndef COINCIDENCE_CORE_TOTALS_HPP
#define COINCIDENCE_CORE_TOTALS_HPP

#include "core/text.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence {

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

    // The two forms of a text. A short text (short_text() of text.hpp) is
    // held as its characters, each byte one character and A..Z its letters,
    // so that it costs no more than its own size; a longer one, and one made
    // of column counts, as the letter counts of its columns only.
    // characters() is the text in the first form, empty in the second.
    enum class form { characters, columns };
    form held_as() const { return columns_.empty() ? form::characters : form::columns; }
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
