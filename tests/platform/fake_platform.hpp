// A platform layer for tests of the reader: one virtual file, its bytes a
// function of their offset, that can fail, shrink, grow, and hold reads back.
#ifndef COINCIDENCE_TEST_FAKE_PLATFORM_HPP
#define COINCIDENCE_TEST_FAKE_PLATFORM_HPP

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

namespace fake {

constexpr std::uint64_t none = std::numeric_limits<std::uint64_t>::max();

// The byte at `offset` of the virtual file: whitespace before
// current.blank_to, then capitals, newlines and a few other bytes.
unsigned char byte_at(std::uint64_t offset);

struct file {
    std::int64_t size = 0;             // what the reader is told (-1: not a regular file)
    std::uint64_t length = 0;          // where reads find the end
    std::uint64_t hole_from = none;    // reads in [hole_from, hole_to) find the end there too:
    std::uint64_t hole_to = none;      //   the file shrank after the later bytes were read
    std::uint64_t fail_at = none;      // a read that would take this byte fails (EIO)
    std::uint64_t blank_to = 0;        // the bytes before this offset are whitespace
    unsigned cores = 2;
    // Called before every read, with its offset (the stream's position for
    // standard input); may block.
    std::function<void(std::uint64_t)> before_read;

    // Filled in by the reads.
    std::uint64_t failed_read_at = none;  // where the failed read began
};

// The file that open_input opens (any name but "missing") and standard input.
extern file current;

}  // namespace fake

#endif
