// The vector path of the counting (x86-64 processors with AVX2), used by the
// tally when the processor has it. Internal to the analysis.
#ifndef COINCIDENCE_VECTOR_COUNT_HPP
#define COINCIDENCE_VECTOR_COUNT_HPP

#include <cstddef>
#include <cstdint>

namespace coincidence {
namespace vector_count {

constexpr int cycle = 2520;     // positions per cycle: lcm(1..10)
constexpr int cycles = 64;      // cycles counted in one go
constexpr int lanes = 32;       // positions a vector holds
// A counted run of `cycles` cycles reads up to `lanes` bytes past its end.
constexpr std::size_t text_size = std::size_t{cycle} * cycles;
constexpr std::size_t text_capacity = text_size + lanes;
// A row of the counts per letter: one per position in the cycle, and `lanes`
// spare ones past the end that stand for the first ones.
constexpr std::size_t row = cycle + lanes;
// Each run adds at most `cycles` to a count: the 16-bit counts hold this
// many runs.
constexpr int runs_max = 1000;

// True when the processor (and the system) can run the functions below.
bool available();

// Copies the non-whitespace bytes of data[0, size) to text[len, ...) until
// `size` bytes are read or text holds text_size bytes; returns the bytes read
// and advances len.
std::size_t compact(const unsigned char* data, std::size_t size, unsigned char* text,
                    std::size_t& len);

// Adds the letters of text[0, n * cycle), whose first byte is at position
// `first` of the cycle, to counts[letter * row + position], A..Z only;
// 0 < n <= cycles. Reads up to `lanes` bytes past the end.
void count(const unsigned char* text, int n, unsigned first, std::uint16_t* counts);

}  // namespace vector_count
}  // namespace coincidence

#endif
