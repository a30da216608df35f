// The reader over a fake platform layer (fake_platform.cpp, linked in place
// of the system's): chunked reading that does not depend on the machine's
// cores or timing.
#include "core/counter.hpp"
#include "platform/fake_platform.hpp"
#include "platform/reader.hpp"
#include "support/reference.hpp"
#include "support/same_counts.hpp"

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

using coincidence::counted_text;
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

// The head of the file's first `size` bytes.
std::string head_of_file(std::uint64_t size) { return reference::head_of(size, fake::byte_at); }

// What a reading gives back: the reader's result and the counted text.
struct reading {
    int status;
    counted_text text;
};

class FakeFile : public ::testing::Test {
protected:
    void SetUp() override { fake::current = fake::file{}; }
    void TearDown() override { fake::current = fake::file{}; }

    // Reads the fake file (or standard input) through an analysis.
    static reading read(int periods = 10, bool standard = false) {
        coincidence::analysis into(coincidence::analysis_options{text_mode::as_read, periods, std::nullopt});
        const int status = standard ? coincidence::read_standard_input(into)
                                    : coincidence::read_file("cipher.txt", into);
        return reading{status, into.finish_counting()};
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
    const reading got = read(c.periods);
    ASSERT_EQ(0, got.status);
    expect_same_counts(first_bytes(c.size, c.periods), got.text.text);
    EXPECT_EQ(head_of_file(c.size), got.text.head);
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

// A text that begins with more whitespace than a chunk holds: the head goes
// on past it, through the heads of the chunks counted apart, to the text.
TEST_F(FakeFile, HeadPastChunksOfWhitespace) {
    const std::uint64_t size = 40 * MiB;
    fake::current.size = static_cast<std::int64_t>(size);
    fake::current.length = size;
    fake::current.blank_to = 21 * MiB + 3;
    const reading got = read();
    ASSERT_EQ(0, got.status);
    expect_same_counts(first_bytes(size), got.text.text);
    EXPECT_EQ(head_of_file(size), got.text.head);
    EXPECT_EQ(coincidence::head_max, got.text.head.size());
}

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
    const reading got = read();
    ASSERT_EQ(0, got.status);
    EXPECT_TRUE(behind_done);
    expect_same_counts(first_bytes(size), got.text.text);
    EXPECT_EQ(head_of_file(size), got.text.head);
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
        EXPECT_THROW(read(), std::bad_alloc) << "at " << at;
    }
}

// A file (or standard input) whose reading goes wrong one way or another:
// the text is the bytes up to where it ends, with no hole, and the head its
// first bytes.
struct ending_case {
    const char* name;
    std::int64_t size;       // what the reader is told (-1: standard input)
    std::uint64_t length;    // where reads find the end
    std::uint64_t fail_at;   // a read taking this byte fails
    std::uint64_t hole_from; // reads from here find the end too (the file shrank)
    int status;              // what the reader returns
    std::uint64_t end;       // where the text ends (fake::none: where the failed read began)
};

void PrintTo(const ending_case& c, std::ostream* os) { *os << c.name; }

class EndingFile : public FakeFile, public ::testing::WithParamInterface<ending_case> {};

TEST_P(EndingFile, TextEndsWhereTheReadingEnds) {
    const ending_case& c = GetParam();
    fake::current.size = c.size;
    fake::current.length = c.length;
    fake::current.fail_at = c.fail_at;
    if (c.hole_from != fake::none) {
        fake::current.hole_from = c.hole_from;
        fake::current.hole_to = c.hole_from + 5 * MiB;
    }
    const reading got = read(10, c.size < 0);
    EXPECT_EQ(c.status, got.status);
    const std::uint64_t end = c.end != fake::none ? c.end : fake::current.failed_read_at;
    ASSERT_NE(fake::none, end);
    expect_same_counts(first_bytes(end), got.text.text);
    EXPECT_EQ(head_of_file(end), got.text.head);
}

constexpr std::uint64_t none = fake::none;

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingFile,
    ::testing::Values(
        ending_case{"read_failing_in_the_middle", 40 * MiB, 40 * MiB, 21 * MiB + 999, none, EIO, none},
        // Shrank to 13 MiB + 4321 after the bytes past the next chunks were read.
        ending_case{"shrinking_while_read", 40 * MiB, 40 * MiB, none, 13 * MiB + 4321, 0, 13 * MiB + 4321},
        ending_case{"shrunk_before_it_is_read", 40 * MiB, 20 * MiB + 3, none, none, 0, 20 * MiB + 3},
        ending_case{"growing_while_read", 17 * MiB, 20 * MiB + 5, none, none, 0, 20 * MiB + 5},
        ending_case{"short_file", 100, 100, none, none, 0, 100},
        ending_case{"standard_input_to_its_end", -1, 3 * MiB + 17, none, none, 0, 3 * MiB + 17},
        ending_case{"standard_input_failing", -1, 3 * MiB, MiB + 10, none, EIO, none}),
    [](const ::testing::TestParamInfo<ending_case>& p) { return std::string(p.param.name); });

TEST_F(FakeFile, StandardInputCountedForManyPeriods) {
    fake::current.size = -1;
    fake::current.length = 3 * MiB + 17;
    const reading got = read(40, true);
    EXPECT_EQ(0, got.status);
    expect_same_counts(first_bytes(3 * MiB + 17, 40), got.text.text);
}

}  // namespace
