#include "reader.hpp"

#include "platform.hpp"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace coincidence {

namespace {

// Small enough to stay in the processor's cache between the read and the
// counting, and to cost few page faults in a short run.
constexpr std::size_t block = std::size_t{128} << 10;

// Below this size one core reads the whole file: starting a thread costs more
// than it saves.
constexpr std::int64_t split_from = std::int64_t{16} << 20;
// A large file is counted in chunks of this size, handed out one at a time
// to whichever core is free, so that a core slowed by other work holds up
// no more than one chunk.
constexpr std::uint64_t chunk = std::uint64_t{4} << 20;
// Bounds the buffers and tallies whatever the number of cores.
constexpr unsigned threads_max = 8;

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

// Counts a regular file chunk by chunk on several threads and appends the
// chunks' tallies to the text in file order. At most `window` chunks are
// taken beyond the first one not yet appended, which bounds the tallies held.
class chunked_count {
public:
    chunked_count(int fd, std::uint64_t size, unsigned threads, tally& text)
        : fd_(fd), size_(size), chunks_(std::max<std::uint64_t>(1, (size + chunk - 1) / chunk)),
          window_(4 * threads), slots_(window_), text_(text) {}

    // Runs on every thread that counts, the caller's included. A thread
    // counts into a tally of its own; the chunk next in file order goes
    // straight onto the text, any other waits in a tally that holds only its
    // totals.
    void work() {
        const std::unique_ptr<char[]> buf = buffer();
        tally mine;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            room_.wait(lock, [this] { return next_ >= chunks_ || next_ < appended_ + window_; });
            if (next_ >= chunks_) {
                return;
            }
            const std::uint64_t c = next_++;
            lock.unlock();

            mine.clear();
            int err = 0;
            count_chunk(c, buf.get(), mine, err);

            lock.lock();
            if (c < appended_) {
                continue;  // a read before this chunk failed: the text ended there
            }
            if (c == appended_) {
                append_next(mine, err);
            } else {
                std::unique_ptr<tally> waiting = take_tally();
                waiting->append(mine);
                slots_[c % window_] = slot{std::move(waiting), err};
            }
            append_ready();
        }
    }

    int error() const { return error_; }

private:
    struct slot {
        std::unique_ptr<tally> text;  // none until the chunk is counted
        int error = 0;
    };

    // Bytes [c * chunk, (c + 1) * chunk); the last chunk reads on to the end
    // of the file, taking whatever it has grown by since its size was taken.
    void count_chunk(std::uint64_t c, char* buf, tally& t, int& err) const {
        std::uint64_t at = c * chunk;
        const bool last = c + 1 == chunks_;
        const std::uint64_t end = std::min(size_, at + chunk);
        while (last || at < end) {
            const std::size_t want =
                last ? block : static_cast<std::size_t>(std::min<std::uint64_t>(block, end - at));
            const std::int64_t got = platform::read_at(fd_, buf, want, at, err);
            if (got <= 0) {
                // An error, or the end of a file that shrank while it was
                // read: the chunks after this one then hold nothing either.
                return;
            }
            t.feed(buf, static_cast<std::size_t>(got));
            at += static_cast<std::uint64_t>(got);
        }
    }

    std::unique_ptr<tally> take_tally() {
        if (spare_.empty()) {
            return std::make_unique<tally>();
        }
        std::unique_ptr<tally> t = std::move(spare_.back());
        spare_.pop_back();
        return t;
    }

    // Appends the chunk next in file order. After a failed read the text
    // ends where it failed, as when the file is read from start to finish,
    // and no further chunk is taken.
    void append_next(const tally& t, int err) {
        text_.append(t);
        ++appended_;
        if (err != 0) {
            error_ = err;
            next_ = chunks_;
            appended_ = chunks_;
        }
    }

    // Appends the waiting chunks that are next in file order.
    void append_ready() {
        while (appended_ < chunks_ && slots_[appended_ % window_].text) {
            slot& s = slots_[appended_ % window_];
            std::unique_ptr<tally> t = std::move(s.text);
            append_next(*t, s.error);
            t->clear();
            spare_.push_back(std::move(t));
        }
        room_.notify_all();
    }

    const int fd_;
    const std::uint64_t size_;
    const std::uint64_t chunks_;
    const std::uint64_t window_;

    std::mutex mutex_;
    std::condition_variable room_;
    std::uint64_t next_ = 0;      // the next chunk to take
    std::uint64_t appended_ = 0;  // chunks appended to the text so far
    std::vector<slot> slots_;     // chunk c, once counted, in slot c % window_
    std::vector<std::unique_ptr<tally>> spare_;
    tally& text_;
    int error_ = 0;
};

unsigned threads_for(std::int64_t size) {
    if (size < split_from) {
        return 1;
    }
    return std::min(std::max(1u, std::thread::hardware_concurrency()), threads_max);
}

int count_chunks(int fd, std::uint64_t size, unsigned threads, tally& text) {
    chunked_count job(fd, size, threads, text);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(&chunked_count::work, &job);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: count with those there are
        }
    }
    job.work();
    for (std::thread& t : helpers) {
        t.join();
    }
    return job.error();
}

}  // namespace

int read_file(const std::string& name, tally& text) {
    int fd = -1;
    const int err = platform::open_input(name, fd);
    if (err != 0) {
        return err;
    }
    const std::int64_t size = platform::regular_size(fd);
    const unsigned threads = threads_for(size);
    const int result = threads > 1 ? count_chunks(fd, static_cast<std::uint64_t>(size), threads, text)
                                   : count_stream(fd, text);
    platform::close_input(fd);
    return result;
}

int read_standard_input(tally& text) { return count_stream(platform::standard_input(), text); }

}  // namespace coincidence
