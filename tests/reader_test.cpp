/*
 * Checks that reading a file into a tally counts the same as feeding its bytes from memory. A test
 * writes its bytes into a directory of its own, reads them back through read_file, and compares
 * the result, column by column, with a tally fed in one call. read_file returns an errno, 0 for
 * success.
 */
#include "reader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using coincidence::tally;

class ReadFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("coincidence-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path goes back to the caller. Writing by size keeps NUL bytes.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path dir_;
};

void expect_same_counts(const tally& want, const tally& got) {
    ASSERT_EQ(want.size(), got.size());
    for (int d = 1; d <= coincidence::max_period; ++d) {
        for (int head = 0; head < d; ++head) {
            EXPECT_EQ(want.column(d, head), got.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

TEST_F(ReadFile, LargeFileCountedInPartsEqualsOneStream) {
    // Large enough to be shared out among the cores; the text is such that a
    // part boundary in the wrong place or a part joined at the wrong position
    // changes the counts.
    std::string bytes;
    bytes.reserve(40u << 20);
    // A fixed nonzero start gives the same text on every run; from 0 the shifts would yield 0 for
    // ever.
    std::uint64_t x = 88172645463325252ULL;
    while (bytes.size() < (40u << 20)) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const unsigned r = static_cast<unsigned>(x % 100);
        // About 90% capitals, 7% line feeds, 3% arbitrary bytes. Dividing by 100 first takes the
        // letter from digits that r did not use: x = 12345 gives r = 45 and 123 % 26 = 19, a 'T'.
        bytes += r < 90 ? static_cast<char>('A' + x / 100 % 26) : r < 97 ? '\n' : static_cast<char>(x >> 56);
    }
    const std::string path = write("large.txt", bytes);
    tally want;
    want.feed(bytes.data(), bytes.size());
    tally got;
    ASSERT_EQ(0, coincidence::read_file(path, got));
    expect_same_counts(want, got);
}

TEST_F(ReadFile, EmptyFileIsNoFailure) {
    tally got;
    EXPECT_EQ(0, coincidence::read_file(write("empty.txt", ""), got));
    EXPECT_EQ(0u, got.size());
}

TEST_F(ReadFile, BytesAsTheyStand) {
    // Ctrl-Z and carriage returns: no text-mode translation on any system.
    const std::string bytes("AB\r\nC\x1A" "D\r\n\0E", 11);
    tally want;
    want.feed(bytes.data(), bytes.size());
    tally got;
    ASSERT_EQ(0, coincidence::read_file(write("ctrlz.txt", bytes), got));
    // Eleven bytes less two CR LF pairs: Ctrl-Z and NUL count as characters, whitespace does not.
    EXPECT_EQ(7u, got.size());
    expect_same_counts(want, got);
}

TEST_F(ReadFile, FailuresGiveTheirErrno) {
    tally got;
    EXPECT_EQ(ENOENT, coincidence::read_file((dir_ / "missing.txt").string(), got));
    EXPECT_EQ(EISDIR, coincidence::read_file(dir_.string(), got));
    EXPECT_EQ(0u, got.size());
}

}  // namespace
