// The coincidence analysis: letter counts of a ciphertext per period and
// column, and the coincidence table computed from them. Pure computation, no
// I/O: the console front feeds it bytes, tests and benchmarks drive it alike.
#ifndef COINCIDENCE_ANALYSIS_HPP
#define COINCIDENCE_ANALYSIS_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coincidence {

constexpr int max_period = 10;
constexpr int alphabet = 26;

// One count per capital letter A..Z of one column.
using letter_counts = std::array<std::uint64_t, alphabet>;

// ic[d - 1][head] is the value of column `head` of period `d`; row d - 1 holds
// d used cells, the others stay 0.
using table = std::array<std::array<float, max_period>, max_period>;

// The six whitespace bytes of the classic locale, whatever the current locale:
// space, \t, \n, \v, \f, \r. Every other byte is a ciphertext character.
constexpr bool is_space(unsigned char b) {
    return b == ' ' || (b >= '\t' && b <= '\r');
}

// The coincidence value of one column of period d:
// d * (d * sum) / n / n in double arithmetic, sum = the sum of count*(count-1)
// over the 26 letters, rounded to float. n is the length of the whole text
// (every non-whitespace character). An empty text gives not-a-number.
float column_value(int d, const letter_counts& a2z, std::uint64_t n);

// Letter counts of a text fed to it in pieces, kept so that every column of
// every period 1..10 can be read off at the end. A position matters only
// modulo 2520, the least common multiple of 1..10: the bytes are counted per
// position modulo 2520, and those counts are kept, in 64 bits, per position
// modulo 360 (which serves every period but 7) and modulo 7.
//
// The text may be fed in pieces of any size; a tally of a later part of the
// text can be appended to the tally of the part before it, so that parts can
// be counted apart (and at once) and joined in order.
class tally {
public:
    // How the bytes are counted: `fastest` takes the processor's vector
    // instructions where it has them; `portable` counts byte by byte
    // everywhere. Both give the same counts.
    enum class path { fastest, portable };

    explicit tally(path how = path::fastest);

    // Continues the text with these bytes. Whitespace is dropped, every other
    // byte is one character; bytes outside A..Z count in size() but have no
    // letter counter.
    void feed(const unsigned char* data, std::size_t size);
    void feed(const char* data, std::size_t size) {
        feed(reinterpret_cast<const unsigned char*>(data), size);
    }

    // Continues the text with the text that `next` counted.
    void append(const tally& next);

    // Back to an empty text, keeping the storage for the next one.
    void clear();

    // The number of characters so far (n).
    std::uint64_t size() const;

    // The letter counts of column `head` (0 <= head < d) of period d (1..10).
    letter_counts column(int d, int head) const;

private:
    void count(const unsigned char* data, std::size_t size);
    void feed_vector(const unsigned char* data, std::size_t size);
    void count_vector(std::size_t cycles) const;
    // Moves the counts of the latest positions into the totals.
    void settle() const;
    void settle_vector() const;
    void fold_letters() const;

    // Counts of the latest positions, in 16 bits to keep them close to the
    // processor; moved into the totals before any can overflow, and whenever
    // the counts are read. Reading them is no change of the text, hence
    // mutable.
    mutable std::vector<std::uint16_t> hot_;  // [position % 2520][byte class]
    mutable std::uint64_t pending_ = 0;        // bytes counted into hot_
    unsigned row_ = 0;                         // offset of the next position's row in hot_

    // The vector path: the text compacted (whitespace dropped) until it fills
    // 64 cycles of 2520 positions, then counted per letter and position.
    bool vector_ = false;
    mutable std::vector<unsigned char> text_;       // from position n_ + held_ on
    mutable std::size_t text_len_ = 0;
    mutable std::vector<std::uint16_t> letters_;    // [letter][position % 2520, spare]
    mutable std::uint64_t held_ = 0;                // positions in letters_
    mutable int runs_ = 0;                          // counts added to letters_

    mutable std::uint64_t n_ = 0;              // positions in the totals
    mutable std::vector<std::uint64_t> by_wide_;   // [position % 360][letter]
    mutable std::vector<std::uint64_t> by_seven_;  // [position % 7][letter]
};

// The whole table: the value of every column of every period 1..10.
table coincidence_table(const tally& text);

}  // namespace coincidence

#endif
