#include "platform/reader.hpp"

#include "platform/platform.hpp"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace coincidence {

namespace {

// Small enough to stay in the processor's cache between the read and the
// counting, and to cost few page faults in a short run.
constexpr std::size_t block = std::size_t{128} << 10;

// Below this size one core reads the whole file: starting a thread costs more
// than it saves.
constexpr std::int64_t split_from = std::int64_t{16} << 20;
// A large file is counted in chunks, handed out one at a time to whichever
// core is free, so that a core slowed by other work holds up no more than one
// chunk. Many periods make larger chunks: the counts of each chunk are added
// into its totals once, at a cost that grows with the periods.
constexpr std::uint64_t chunk_few = std::uint64_t{4} << 20;
constexpr std::uint64_t chunk_many = std::uint64_t{16} << 20;
// Bounds the buffers and counters whatever the number of cores.
constexpr unsigned threads_max = 8;
// Bounds the memory of the totals of chunks waiting for the ones before them.
constexpr std::size_t waiting_bytes = std::size_t{4} << 20;

// A block-sized buffer, left uninitialised: reading a small file touches
// only the pages it fills.
std::unique_ptr<char[]> buffer() { return std::unique_ptr<char[]>(new char[block]); }

// Feeds bytes from the current position to the end of the input, or until
// the analysis has kept all its characters.
int count_stream(int fd, analysis& into, read_to to) {
    const std::unique_ptr<char[]> buf = buffer();
    int result = 0;
    for (;;) {
        int err = 0;
        const std::int64_t got = platform::read_next(fd, buf.get(), block, err);
        if (got < 0) {
            result = err;
            break;
        }
        if (got == 0) {
            break;
        }
        into.feed(buf.get(), static_cast<std::size_t>(got));
        if (to == read_to::characters_kept && into.kept_all()) {
            break;
        }
    }
    return result;
}

// Counts a regular file chunk by chunk on several threads and appends the
// chunks' counted texts to the analysis in file order. At most `window` chunks are
// taken beyond the first one not yet appended, which bounds the totals held.
class chunked_count {
public:
    chunked_count(int fd, std::uint64_t size, unsigned threads, analysis& into)
        : fd_(fd), size_(size), periods_(counted_periods(into.options())),
          chunk_(periods_ > default_periods ? chunk_many : chunk_few),
          chunks_(std::max<std::uint64_t>(1, (size + chunk_ - 1) / chunk_)), window_(window_for(threads, periods_)),
          slots_(window_), into_(into) {}

    // Runs on every thread that counts, the caller's included, each with a
    // counter of its own. The chunk next in file order goes straight onto the
    // text; any other waits in its slot.
    void work() {
        const std::unique_ptr<char[]> buf = buffer();
        text_counter mine = into_.counting();
        const std::size_t keep = mine.keep();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            room_.wait(lock, [this] { return next_ >= chunks_ || next_ < appended_ + window_; });
            if (next_ >= chunks_) {
                return;
            }
            const std::uint64_t c = next_++;
            lock.unlock();

            slot counted;
            // Only the first chunk keeps its characters: the text's beginning.
            mine.keep(c == 0 ? keep : 0);
            counted.error = count_chunk(c, buf.get(), mine, counted.whole);
            counted.text = std::make_unique<counted_text>(mine.finish());

            lock.lock();
            if (c < appended_) {
                continue;  // the text ended before this chunk
            }
            slots_[c % window_] = std::move(counted);
            append_ready();
        }
    }

    // work(), on a thread that must not let an exception leave it: running
    // out of memory ends the whole job instead (the other threads then take
    // no more chunks), and out_of_memory() tells the caller.
    void work_or_stop() {
        try {
            work();
        } catch (const std::bad_alloc&) {
            const std::lock_guard<std::mutex> lock(mutex_);
            out_of_memory_ = true;
            next_ = chunks_;
            appended_ = chunks_;
            room_.notify_all();
        }
    }

    int error() const { return error_; }
    bool out_of_memory() const { return out_of_memory_; }
private:
    struct slot {
        std::unique_ptr<counted_text> text;  // none until the chunk is counted
        int error = 0;
        bool whole = true;  // every byte of the chunk was read
    };

    static std::uint64_t window_for(unsigned threads, int periods) {
        const std::size_t bytes = totals::columns_size(periods) * sizeof(std::uint64_t);
        return std::clamp<std::uint64_t>(waiting_bytes / bytes, threads + 1, 4 * threads);
    }

    // Bytes [c * chunk, (c + 1) * chunk); the last chunk reads on to the end
    // of the file, taking whatever it has grown by since its size was taken.
    // Returns 0 or the errno value of a failed read; `whole` turns false when
    // the chunk ends before its end (a failed read, or a file that shrank).
    int count_chunk(std::uint64_t c, char* buf, text_counter& count, bool& whole) {
        std::uint64_t at = c * chunk_;
        const bool last = c + 1 == chunks_;
        const std::uint64_t end = std::min(size_, at + chunk_);
        while (last || at < end) {
            const std::size_t want =
                last ? block : static_cast<std::size_t>(std::min<std::uint64_t>(block, end - at));
            int err = 0;
            const std::int64_t got = platform::read_at(fd_, buf, want, at, err);
            if (got <= 0) {
                whole = last && got == 0;
                return got < 0 ? err : 0;
            }
            count.feed(buf, static_cast<std::size_t>(got));
            at += static_cast<std::uint64_t>(got);
        }
        return 0;
    }

    // Appends the counted chunks that are next in file order. A chunk that
    // ends short ends the text, as when the file is read from start to
    // finish: no chunk after it is taken or appended.
    void append_ready() {
        while (appended_ < chunks_ && slots_[appended_ % window_].text) {
            slot s = std::move(slots_[appended_ % window_]);
            into_.append(*s.text);
            ++appended_;
            if (!s.whole) {
                error_ = s.error;
                next_ = chunks_;
                appended_ = chunks_;
            }
        }
        room_.notify_all();
    }

    const int fd_;
    const std::uint64_t size_;
    const int periods_;
    const std::uint64_t chunk_;
    const std::uint64_t chunks_;
    const std::uint64_t window_;

    std::mutex mutex_;
    std::condition_variable room_;
    std::uint64_t next_ = 0;      // the next chunk to take
    std::uint64_t appended_ = 0;  // chunks appended to the text so far
    std::vector<slot> slots_;     // chunk c, once counted, in slot c % window_
    analysis& into_;
    int error_ = 0;
    bool out_of_memory_ = false;
};

unsigned threads_for(std::int64_t size) {
    if (size < split_from) {
        return 1;
    }
    return std::min(std::max(1u, platform::cores()), threads_max);
}

int count_chunks(int fd, std::uint64_t size, unsigned threads, analysis& into) {
    chunked_count job(fd, size, threads, into);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(&chunked_count::work_or_stop, &job);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: count with those there are
        }
    }
    job.work_or_stop();
    for (std::thread& t : helpers) {
        t.join();
    }
    if (job.out_of_memory()) {
        throw std::bad_alloc();
    }
    return job.error();
}

}  // namespace

int read_file(const std::string& name, analysis& into, read_to to) {
    // A name with a NUL byte in it names no file; it must not open the file
    // named by the bytes before the NUL.
    if (name.find('\0') != std::string::npos) {
        return ENOENT;
    }
    int fd = -1;
    const int err = platform::open_input(name, fd);
    if (err != 0) {
        return err;
    }
    const std::int64_t size = platform::regular_size(fd);
    // The whole text kept for deciphering is read in order, on one thread.
    const unsigned threads = to == read_to::end && !into.options().whole ? threads_for(size) : 1;
    const int result = threads > 1 ? count_chunks(fd, static_cast<std::uint64_t>(size), threads, into)
                                   : count_stream(fd, into, to);
    platform::close_input(fd);
    return result;
}

int read_standard_input(analysis& into, read_to to) {
    return count_stream(platform::standard_input(), into, to);
}

}  // namespace coincidence
