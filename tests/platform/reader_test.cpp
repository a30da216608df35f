// The reader over the system's own files.
#include "core/counter.hpp"
#include "platform/reader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using coincidence::text_mode;
using coincidence::totals;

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
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path dir_;
};

totals counted(const std::string& bytes, int periods = 10, text_mode mode = text_mode::as_read) {
    coincidence::counter c(periods, mode);
    c.feed(bytes.data(), bytes.size());
    return c.take();
}

void expect_same_counts(const totals& want, const totals& got) {
    ASSERT_EQ(want.size(), got.size());
    for (int d = 1; d <= want.periods(); ++d) {
        for (int head = 0; head < d; ++head) {
            ASSERT_EQ(want.column(d, head), got.column(d, head)) << "d=" << d << " head=" << head;
        }
    }
}

TEST_F(ReadFile, LargeFileCountedInPartsEqualsOneStream) {
    // Large enough to be shared out among the cores; the text is such that a
    // part boundary in the wrong place or a part joined at the wrong position
    // changes the counts.
    std::string bytes;
    bytes.reserve(40u << 20);
    std::uint64_t x = 88172645463325252ULL;
    while (bytes.size() < (40u << 20)) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const unsigned r = static_cast<unsigned>(x % 100);
        bytes += r < 90 ? static_cast<char>('A' + x / 100 % 26) : r < 97 ? '\n' : static_cast<char>(x >> 56);
    }
    const std::string path = write("large.txt", bytes);
    for (const int periods : {10, 100}) {
        totals got(periods);
        std::string head;
        ASSERT_EQ(0, coincidence::read_file(path, text_mode::as_read, got, head));
        expect_same_counts(counted(bytes, periods), got);
        EXPECT_EQ(bytes.substr(0, coincidence::head_size), head);
    }
}

TEST_F(ReadFile, EmptyFileIsNoFailure) {
    totals got;
    std::string head;
    EXPECT_EQ(0, coincidence::read_file(write("empty.txt", ""), text_mode::as_read, got, head));
    EXPECT_EQ(0u, got.size());
    EXPECT_EQ("", head);
}

TEST_F(ReadFile, BytesAsTheyStand) {
    // Ctrl-Z and carriage returns: no text-mode translation on any system.
    const std::string bytes("AB\r\nC\x1A" "D\r\n\0E", 11);
    totals got;
    std::string head;
    ASSERT_EQ(0, coincidence::read_file(write("ctrlz.txt", bytes), text_mode::as_read, got, head));
    EXPECT_EQ(7u, got.size());
    expect_same_counts(counted(bytes), got);
    EXPECT_EQ(bytes, head);
}

TEST_F(ReadFile, LettersMode) {
    const std::string bytes = "ab, C!\n\x85" "D";
    totals got;
    std::string head;
    ASSERT_EQ(0, coincidence::read_file(write("letters.txt", bytes), text_mode::letters, got, head));
    expect_same_counts(counted("ABCD"), got);
    EXPECT_EQ(bytes, head);
}

TEST_F(ReadFile, FailuresGiveTheirErrno) {
    totals got;
    std::string head;
    EXPECT_EQ(ENOENT, coincidence::read_file((dir_ / "missing.txt").string(), text_mode::as_read, got, head));
    EXPECT_EQ(EISDIR, coincidence::read_file(dir_.string(), text_mode::as_read, got, head));
    EXPECT_EQ(0u, got.size());
}

}  // namespace
