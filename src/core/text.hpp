// The vocabulary of the text that every layer speaks: the alphabet, which
// bytes are letters and whitespace, how the bytes of a file become the
// characters of the text, the periods a table may have, and the bound under
// which a text is kept as its characters. Constants and tiny predicates only.
#ifndef COINCIDENCE_CORE_TEXT_HPP
#define COINCIDENCE_CORE_TEXT_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence {

// The letters counted: the capitals A..Z.
constexpr int alphabet = 26;

// The periods of a table: 1..periods, periods from 1 to max_periods.
constexpr int default_periods = 10;
constexpr int max_periods = 100;

// The six whitespace bytes of the classic locale, whatever the current locale:
// space, \t, \n, \v, \f, \r.
constexpr bool is_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// The number of a capital letter (A = 0 .. Z = 25), -1 for any other byte.
constexpr int letter_of(unsigned char b) { return b >= 'A' && b <= 'Z' ? b - 'A' : -1; }
constexpr bool is_letter(unsigned char b) { return letter_of(b) >= 0; }

// a..z to A..Z, and A..Z as they are; other bytes change too (bit 5 is
// cleared), but no byte that is not an ASCII letter becomes one.
constexpr unsigned char fold_case(unsigned char b) { return static_cast<unsigned char>(b & 0xDF); }

// How the bytes of a file become the characters of the text.
// as_read: the six whitespace bytes are dropped; every other byte is a
//   character, and only A..Z are letters.
// letters: only the letters are characters: the ASCII ones, a..z counted as
//   A..Z, and the UTF-8 letters with diacritics of base_letters (utf8.hpp),
//   each counted as its base capitals (é as E, ß as S S); every other byte is
//   dropped, the bytes of a sequence that is not well formed too.
enum class text_mode { as_read, letters };

// One count per capital letter A..Z of one column.
using letter_counts = std::array<std::uint64_t, alphabet>;

// The letter counts of the columns of one period, column `head` at [head].
using column_counts = std::vector<letter_counts>;
// The columns of periods 1..P: [d - 1][head], d columns for period d.
using period_counts = std::vector<column_counts>;

// The number of letters a column's counts hold.
constexpr std::uint64_t letter_total(const letter_counts& counts) {
    std::uint64_t total = 0;
    for (const std::uint64_t c : counts) {
        total += c;
    }
    return total;
}

// A text of at most this many characters is kept as its characters, which
// cost no more than its size; a longer one as the letter counts of its columns.
constexpr std::size_t short_text_max = 4096;
constexpr bool short_text(std::uint64_t characters) { return characters <= short_text_max; }

// The bytes of a text's beginning kept for the preview of its deciphering,
// each run of whitespace as its first byte (see counted_text): at least 2048
// bytes that are not whitespace, more than the preview shows.
constexpr std::size_t head_max = 4096;

// The columns of periods 1, 2, ... numbered in order: column `head` of
// period d is column number d(d-1)/2 + head.
constexpr std::size_t column_number(int d, int head) {
    return static_cast<std::size_t>(d) * static_cast<std::size_t>(d - 1) / 2 + static_cast<std::size_t>(head);
}

}  // namespace coincidence

#endif
