// Counting a ciphertext fed in pieces of any size into its totals, in one
// pass and in constant memory. The characters are gathered into a buffer and
// counted a buffer at a time per position modulo each modulus of the plan
// (moduli.hpp), in 16-bit counts that are added into the period columns
// before any can overflow, and when the totals are taken.
#ifndef COINCIDENCE_CORE_COUNTER_HPP
#define COINCIDENCE_CORE_COUNTER_HPP

#include "core/count_path.hpp"
#include "core/letters.hpp"
#include "core/moduli.hpp"
#include "core/totals.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace coincidence {

class counter {
public:
    // `fastest` takes the processor's vector instructions where it has them;
    // `portable` counts byte by byte everywhere. Both give the same totals.
    enum class path { fastest, portable };

    explicit counter(int periods = default_periods, text_mode mode = text_mode::as_read,
                     path how = path::fastest);

    // Continues the text with these bytes.
    void feed(const unsigned char* data, std::size_t size);
    void feed(const char* data, std::size_t size) { feed(reinterpret_cast<const unsigned char*>(data), size); }

    // The totals of the text fed since the counter was made or last taken
    // from; the counter then starts a new text. A UTF-8 sequence the text
    // ends inside (open()) is dropped with it.
    totals take();

    // In text_mode::letters, the start of the UTF-8 sequence that the bytes
    // fed end inside, which the next bytes fed may finish; not yet counted.
    std::string_view open() const { return fold_.open(); }

    int periods() const { return periods_; }
    // The name of the path that counts ("portable", "avx2", "avx512").
    const char* path_name() const { return path_.name; }

    // Characters gathered before they are counted. Small enough to stay in
    // the processor's cache with the counts of a modulus or two.
    static constexpr std::size_t buffer_size = std::size_t{1} << 18;

private:
    void lay_out();
    void count_buffer();
    void fold(std::size_t m);

    const count_path& path_;
    const text_mode mode_;
    const int periods_;

    letter_fold fold_;                 // the UTF-8 letters, in text_mode::letters
    std::vector<unsigned char> text_;  // characters not yet counted, and padding
    std::size_t len_ = 0;
    std::uint64_t counted_ = 0;  // characters counted before text_[0]

    // Empty until the first buffer is counted (lay_out).
    modulus_plan plan_;
    std::vector<std::vector<int>> folded_;  // per modulus: the periods taken from it
    std::vector<std::uint16_t> counts_;   // the 16-bit counts of every modulus, one after another
    std::vector<std::size_t> counts_at_;  // where each modulus's counts start
    std::vector<std::uint32_t> gained_;   // per modulus: the most any count has gained since its fold
    std::vector<std::uint64_t> columns_;  // the period columns, as in totals
};

}  // namespace coincidence

#endif
