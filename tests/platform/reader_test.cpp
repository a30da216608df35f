// The reader over the system's own files.
#include "core/counter.hpp"
#include "platform/reader.hpp"
#include "support/reference.hpp"
#include "support/same_counts.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using coincidence::text_mode;
using coincidence::totals;

// Gives a test its own directory of real files, made before the test body and removed with its
// contents afterwards.
class ReadFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests run at the same time do not
        // remove each other's files.
        dir_ = fs::temp_directory_path() /
               ("coincidence-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the path is handed to the reader. Binary mode keeps newlines from being
        // translated.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path dir_;
};

// The expected value for the tests below: the bytes go to one counter in a single feed, with no
// file and no parts.
totals counted(const std::string& bytes, int periods = 10, text_mode mode = text_mode::as_read) {
    coincidence::counter c(periods, mode);
    c.feed(bytes.data(), bytes.size());
    return c.take();
}

// What reading a file gives back: the reader's result and the counted text.
struct reading {
    int status;
    coincidence::counted_text text;
};

// Counting is finished even when read_file fails, so a test can look at the text left after an
// error.
reading read(const std::string& path, int periods = 10, text_mode mode = text_mode::as_read) {
    coincidence::analysis into(coincidence::analysis_options{mode, periods, std::nullopt});
    const int status = coincidence::read_file(path, into);
    return reading{status, into.finish_counting()};
}

TEST_F(ReadFile, LargeFileCountedInPartsEqualsOneStream) {
    // Large enough to be shared out among the cores; the text is such that a
    // part boundary in the wrong place or a part joined at the wrong position
    // changes the counts.
    std::string bytes;
    bytes.reserve(40u << 20);
    std::uint64_t x = 88172645463325252ULL;
    while (bytes.size() < (40u << 20)) {
        // A xorshift step: the fixed start gives the same text on each run, and it must not be 0,
        // which would stay 0.
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const unsigned r = static_cast<unsigned>(x % 100);
        // The remainder by 100 picks the kind of byte, 90 in 100 being capitals and 7 newlines;
        // the letter comes from the quotient, so it is not tied to that choice.
        bytes += r < 90 ? static_cast<char>('A' + x / 100 % 26) : r < 97 ? '\n' : static_cast<char>(x >> 56);
    }
    const std::string path = write("large.txt", bytes);
    for (const int periods : {10, 100}) {
        const reading got = read(path, periods);
        ASSERT_EQ(0, got.status);
        expect_same_counts(counted(bytes, periods), got.text.text);
        EXPECT_EQ(reference::head_of(bytes), got.text.head);
    }
}

TEST_F(ReadFile, EmptyFileIsNoFailure) {
    const reading got = read(write("empty.txt", ""));
    EXPECT_EQ(0, got.status);
    EXPECT_EQ(0u, got.text.text.size());
    EXPECT_EQ("", got.text.head);
}

TEST_F(ReadFile, BytesAsTheyStand) {
    // Ctrl-Z and carriage returns: no text-mode translation on any system.
    const std::string bytes("AB\r\nC\x1A" "D\r\n\0E", 11);
    // The length 11 is given because the text holds a zero byte, and the literal is split after
    // \x1A because D would be read as another hex digit.
    const reading got = read(write("ctrlz.txt", bytes));
    ASSERT_EQ(0, got.status);
    // Of the 11 bytes the two carriage returns and two newlines are not counted, leaving 7; the
    // head drops the newlines alone and has 9.
    EXPECT_EQ(7u, got.text.text.size());
    expect_same_counts(counted(bytes), got.text.text);
    EXPECT_EQ(std::string("AB\rC\x1A" "D\r\0E", 9), got.text.head);
}

TEST_F(ReadFile, LettersMode) {
    const std::string bytes = "ab, C!\n\x85" "D";
    const reading got = read(write("letters.txt", bytes), 10, text_mode::letters);
    ASSERT_EQ(0, got.status);
    // The expected counts come from the four capitals read as they stand, while the head is still
    // taken from the unfiltered bytes.
    expect_same_counts(counted("ABCD"), got.text.text);
    EXPECT_EQ(reference::head_of(bytes), got.text.head);
}

TEST_F(ReadFile, FailuresGiveTheirErrno) {
    const reading missing = read((dir_ / "missing.txt").string());
    EXPECT_EQ(ENOENT, missing.status);
    EXPECT_EQ(0u, missing.text.text.size());
    // The directory itself exists since SetUp, so opening or reading it has to fail as a
    // directory, not as a missing name.
    EXPECT_EQ(EISDIR, read(dir_.string()).status);
}

}  // namespace
