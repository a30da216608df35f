/*
 * Answers the platform calls from the virtual file described by current, with bytes computed from
 * their offsets, so no data is stored. Reads by offset and reads of the stream both end in
 * fake::read; the stream adds a position, which opening a file or standard input sets back to 0.
 */
#include "platform/fake_platform.hpp"

#include "platform/platform.hpp"

#include <algorithm>
#include <cerrno>

namespace fake {

file current;

unsigned char byte_at(std::uint64_t offset) {
    if (offset < current.blank_to) {
        return " \t\n\r\n"[offset % 5];
    }
    std::uint64_t h = (offset + 1) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    const unsigned r = static_cast<unsigned>(h % 100);
    return r < 90 ? static_cast<unsigned char>('A' + h / 100 % 26) : r < 97 ? '\n' : static_cast<unsigned char>(h >> 56);
}

namespace {

std::mutex mutex;
std::uint64_t stream_at = 0;  // the position of standard input

std::int64_t read(void* buf, std::size_t len, std::uint64_t offset, int& err) {
    // Runs before the lock is taken, so a hook that blocks one read does not hold up reads on
    // other threads.
    if (current.before_read) {
        current.before_read(offset);
    }
    std::lock_guard<std::mutex> lock(mutex);
    // A read of 64 bytes at 64 covers [64, 128) and fails whole for fail_at 100; one at 128
    // succeeds.
    if (current.fail_at != none && offset <= current.fail_at && current.fail_at < offset + len) {
        current.failed_read_at = offset;
        err = EIO;
        return -1;
    }
    std::uint64_t end = std::min<std::uint64_t>(current.length, offset + len);
    // With a hole of [100, 200), 50 bytes asked at 80 give 20, at 150 give none, and at 200 are
    // unaffected.
    if (current.hole_from != none && offset < current.hole_to && end > current.hole_from) {
        end = offset < current.hole_from ? current.hole_from : offset;
    }
    auto* out = static_cast<unsigned char*>(buf);
    for (std::uint64_t at = offset; at < end; ++at) {
        *out++ = byte_at(at);
    }
    // Past the file's length end is below offset, and the unsigned difference would wrap.
    return end > offset ? static_cast<std::int64_t>(end - offset) : 0;
}

}  // namespace

}  // namespace fake

namespace coincidence {
namespace platform {

int open_input(const std::string& name, int& fd) {
    if (name == "missing") {
        return ENOENT;
    }
    fd = 3;
    fake::stream_at = 0;
    return 0;
}

void close_input(int) {}

int standard_input() {
    fake::stream_at = 0;
    return 0;
}

std::int64_t regular_size(int) { return fake::current.size; }

std::int64_t read_next(int, void* buf, std::size_t len, int& err) {
    const std::int64_t got = fake::read(buf, len, fake::stream_at, err);
    if (got > 0) {
        fake::stream_at += static_cast<std::uint64_t>(got);
    }
    return got;
}

std::int64_t read_at(int, void* buf, std::size_t len, std::uint64_t offset, int& err) {
    return fake::read(buf, len, offset, err);
}

unsigned cores() { return fake::current.cores; }

}  // namespace platform
}  // namespace coincidence
