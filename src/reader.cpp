#include "reader.hpp"

#include "platform.hpp"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace coincidence {

namespace {

// Small enough to stay in the processor's cache between the read and the
// counting, and to cost few page faults in a short run.
constexpr std::size_t block = std::size_t{128} << 10;

// Below this size one core reads the whole file: starting a thread costs more
// than it saves. Each further core takes a share of at least part_min bytes.
constexpr std::int64_t split_from = std::int64_t{16} << 20;
constexpr std::int64_t part_min = std::int64_t{8} << 20;
// Bounds the buffers (one block each) whatever the number of cores.
constexpr unsigned parts_max = 8;

// A block-sized buffer, left uninitialised: reading a small file touches
// only the pages it fills.
std::unique_ptr<char[]> buffer() { return std::unique_ptr<char[]>(new char[block]); }

// Counts bytes from the current position to the end of the file.
int count_stream(int fd, tally& text) {
    const std::unique_ptr<char[]> buf = buffer();
    for (;;) {
        int err = 0;
        const std::int64_t got = platform::read_next(fd, buf.get(), block, err);
        if (got < 0) {
            return err;
        }
        if (got == 0) {
            return 0;
        }
        text.feed(buf.get(), static_cast<std::size_t>(got));
    }
}

// One share of a regular file: bytes [begin, end), or from begin to the end of
// the file when `open_end` is set (the last share also takes whatever the file
// has grown by since its size was taken).
struct part {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool open_end = false;
    tally* text = nullptr;
    int error = 0;
};

void count_part(int fd, part& p) {
    const std::unique_ptr<char[]> buf = buffer();
    std::uint64_t at = p.begin;
    while (p.open_end || at < p.end) {
        std::size_t want = block;
        if (!p.open_end) {
            want = static_cast<std::size_t>(std::min<std::uint64_t>(want, p.end - at));
        }
        const std::int64_t got = platform::read_at(fd, buf.get(), want, at, p.error);
        if (got <= 0) {
            // An error, or the end of a file that shrank while it was read:
            // the parts after this one then hold nothing either.
            return;
        }
        p.text->feed(buf.get(), static_cast<std::size_t>(got));
        at += static_cast<std::uint64_t>(got);
    }
}

unsigned parts_for(std::int64_t size) {
    if (size < split_from) {
        return 1;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto by_size = static_cast<unsigned>(std::min<std::int64_t>(size / part_min, parts_max));
    return std::max(1u, std::min({cores, by_size, parts_max}));
}

int count_parts(int fd, std::uint64_t size, unsigned count, tally& text) {
    // The first part goes straight into `text`, the others into tallies of
    // their own, appended to it in order.
    std::vector<tally> later(count - 1);
    std::vector<part> parts(count);
    for (unsigned i = 0; i < count; ++i) {
        parts[i].begin = size * i / count;
        parts[i].end = size * (i + 1) / count;
        parts[i].text = i == 0 ? &text : &later[i - 1];
    }
    parts.back().open_end = true;

    std::vector<std::thread> threads;
    std::vector<unsigned> here{0};  // parts this thread counts itself
    for (unsigned i = 1; i < count; ++i) {
        try {
            threads.emplace_back(count_part, fd, std::ref(parts[i]));
        } catch (const std::system_error&) {
            here.push_back(i);  // no thread to be had: count it here
        }
    }
    for (const unsigned i : here) {
        count_part(fd, parts[i]);
    }
    for (std::thread& t : threads) {
        t.join();
    }

    // Join the parts in file order. After a failed read the text ends at the
    // failure, as if the file had been read from start to finish.
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0) {
            text.append(*parts[i].text);
        }
        if (parts[i].error != 0) {
            return parts[i].error;
        }
    }
    return 0;
}

}  // namespace

int read_file(const std::string& name, tally& text) {
    int fd = -1;
    const int err = platform::open_input(name, fd);
    if (err != 0) {
        return err;
    }
    const std::int64_t size = platform::regular_size(fd);
    const unsigned count = parts_for(size);
    const int result = count > 1 ? count_parts(fd, static_cast<std::uint64_t>(size), count, text)
                                 : count_stream(fd, text);
    platform::close_input(fd);
    return result;
}

}  // namespace coincidence
