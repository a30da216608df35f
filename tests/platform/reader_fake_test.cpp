// The reader over a fake platform layer (fake_platform.cpp, linked in place
// of the system's): chunked reading that does not depend on the machine's
// cores or timing.
#include "core/counter.hpp"
#include "platform/fake_platform.hpp"
#include "platform/reader.hpp"

#include <gtest/gtest.h>

#include <new>
#include <ostream>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using coincidence::text_mode;
using coincidence::totals;

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// The totals of the virtual file's bytes [0, end), counted as one stream.
totals first_bytes(std::uint64_t end, int periods = 10) {
    coincidence::counter c(periods);
    std::vector<unsigned char> block(1 << 16);
    for (std::uint64_t at = 0; at < end;) {
        const std::size_t len = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - at));
        for (std::size_t i = 0; i < len; ++i) block[i] = fake::byte_at(at + i);
        c.feed(block.data(), len);
        at += len;
    }
    return c.take();
}

std::string head_of_file() {
    std::string head;
    for (std::uint64_t i = 0; i < coincidence::head_size; ++i) head += static_cast<char>(fake::byte_at(i));
    return head;
}

void expect_same_counts(const totals& want, const totals& got) {
    ASSERT_EQ(want.size(), got.size());
    for (int d = 1; d <= want.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(want.column(d, head), got.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

class FakeFile : public ::testing::Test {
protected:
    void SetUp() override { fake::current = fake::file{}; }
    void TearDown() override { fake::current = fake::file{}; }

    // Reads the fake file; returns the reader's result.
    int read(totals& text, std::string& head) {
        return coincidence::read_file("cipher.txt", text_mode::as_read, text, head);
    }
};

struct chunked_case {
    const char* name;
    std::uint64_t size;
    unsigned cores;
    int periods;
};

void PrintTo(const chunked_case& c, std::ostream* os) {
    *os << c.name << ": " << c.size << " bytes, " << c.cores << " cores, " << c.periods << " periods";
}

class ChunkedFile : public FakeFile, public ::testing::WithParamInterface<chunked_case> {};

TEST_P(ChunkedFile, EqualsOneStream) {
    const chunked_case& c = GetParam();
    fake::current.size = static_cast<std::int64_t>(c.size);
    fake::current.length = c.size;
    fake::current.cores = c.cores;
    totals got(c.periods);
    std::string head;
    ASSERT_EQ(0, read(got, head));
    expect_same_counts(first_bytes(c.size, c.periods), got);
    EXPECT_EQ(head_of_file(), head);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChunkedFile,
    ::testing::Values(
        // More chunks than the window of chunks held at once, on 2 cores.
        chunked_case{"more_chunks_than_any_window", 60 * MiB + 12345, 2, 10},
        chunked_case{"one_core", 17 * MiB, 1, 10},
        chunked_case{"many_cores", 24 * MiB + 1, 32, 10},
        chunked_case{"hundred_periods", 50 * MiB + 77, 2, 100}),
    [](const ::testing::TestParamInfo<chunked_case>& p) { return std::string(p.param.name); });

TEST_F(FakeFile, ChunksFinishingOutOfOrderJoinInOrder) {
    // The first chunk is held back until a read far behind it has finished:
    // the chunks after it are counted first and wait for it.
    const std::uint64_t size = 40 * MiB;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size;
    fake::current.cores = 4;
    std::mutex m;
    std::condition_variable cv;
    bool behind_done = false;
    fake::current.before_read = [&](std::uint64_t offset) {
        std::unique_lock<std::mutex> lock(m);
        if (offset == 0) {
            cv.wait_for(lock, std::chrono::seconds(10), [&] { return behind_done; });
        } else if (offset >= 12 * MiB) {
            behind_done = true;
            cv.notify_all();
        }
    };
    totals got;
    std::string head;
    ASSERT_EQ(0, read(got, head));
    EXPECT_TRUE(behind_done);
    expect_same_counts(first_bytes(size), got);
}

TEST_F(FakeFile, ReadFailingInTheMiddleEndsTheText) {
    const std::uint64_t size = 40 * MiB;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size;
    fake::current.fail_at = 21 * MiB + 999;
    totals got;
    std::string head;
    EXPECT_EQ(EIO, read(got, head));
    ASSERT_NE(fake::none, fake::current.failed_read_at);
    expect_same_counts(first_bytes(fake::current.failed_read_at), got);
    EXPECT_EQ(head_of_file(), head);
}

TEST_F(FakeFile, RunningOutOfMemoryOnAnyThreadReachesTheCaller) {
    // An exception must not leave a counting thread (that would end the
    // program with an abort): the reading stops and the caller gets it.
    const std::uint64_t size = 40 * MiB;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size;
    fake::current.cores = 4;
    for (const std::uint64_t at : {std::uint64_t{0}, 9 * MiB, 33 * MiB}) {
        fake::current.before_read = [at](std::uint64_t offset) {
            if (offset >= at && offset < at + (std::uint64_t{1} << 17)) throw std::bad_alloc();
        };
        totals got;
        std::string head;
        EXPECT_THROW(read(got, head), std::bad_alloc) << "at " << at;
    }
}

TEST_F(FakeFile, FileShrinkingWhileReadEndsAtItsNewEnd) {
    // The file shrank to `cut` after the bytes past the next chunks had
    // been read: the text ends at `cut`, with no hole.
    const std::uint64_t size = 40 * MiB;
    const std::uint64_t cut = 13 * MiB + 4321;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size;
    fake::current.hole_from = cut;
    fake::current.hole_to = cut + 5 * MiB;
    totals got;
    std::string head;
    EXPECT_EQ(0, read(got, head));
    expect_same_counts(first_bytes(cut), got);
}

TEST_F(FakeFile, FileShrunkBeforeItIsReadEndsAtItsNewEnd) {
    const std::uint64_t cut = 20 * MiB + 3;
    fake::current.size = static_cast<std::int64_t>(40 * MiB);
    fake::current.length = cut;
    totals got;
    std::string head;
    EXPECT_EQ(0, read(got, head));
    expect_same_counts(first_bytes(cut), got);
}

TEST_F(FakeFile, FileGrowingWhileReadTakesItsGrowth) {
    const std::uint64_t size = 17 * MiB;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size + 3 * MiB + 5;
    totals got;
    std::string head;
    EXPECT_EQ(0, read(got, head));
    expect_same_counts(first_bytes(size + 3 * MiB + 5), got);
}

TEST_F(FakeFile, StandardInputReadToItsEnd) {
    fake::current.size = -1;
    fake::current.length = 3 * MiB + 17;
    totals got(40);
    std::string head;
    EXPECT_EQ(0, coincidence::read_standard_input(text_mode::as_read, got, head));
    expect_same_counts(first_bytes(3 * MiB + 17, 40), got);
    EXPECT_EQ(head_of_file(), head);
}

TEST_F(FakeFile, StandardInputFailingKeepsWhatWasRead) {
    fake::current.size = -1;
    fake::current.length = 3 * MiB;
    fake::current.fail_at = MiB + 10;
    totals got;
    std::string head;
    EXPECT_EQ(EIO, coincidence::read_standard_input(text_mode::as_read, got, head));
    expect_same_counts(first_bytes(fake::current.failed_read_at), got);
}

TEST_F(FakeFile, ShortFileKeepsItsWholeHead) {
    fake::current.size = 100;
    fake::current.length = 100;
    totals got;
    std::string head;
    EXPECT_EQ(0, read(got, head));
    EXPECT_EQ(head_of_file().substr(0, 100), head);
    expect_same_counts(first_bytes(100), got);
}

}  // namespace
