// The key searches' random numbers: a small, fixed generator, so that the
// same text and seed give the same answer on every machine.
#ifndef COINCIDENCE_ANALYSIS_KEY_SEARCH_RANDOM_HPP
#define COINCIDENCE_ANALYSIS_KEY_SEARCH_RANDOM_HPP

#include <cstdint>

namespace coincidence {

class random_source {
public:
    explicit random_source(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>((next() >> 11) % n); }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

}  // namespace coincidence

#endif
