// Whole-file and head reads: regular files only, opened without waiting,
// and a bound that refuses a larger file before its content is held.
#include "platform/rawfile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Exercises the whole-file, head and single-byte file helpers on real files, pipes, a directory
// and a device. Each test gets its own temporary directory: SetUp creates it, Put fills it and
// returns the path to read, and TearDown removes it with its content. The tests then compare the
// returned status, the bytes and, where asked for, the errno value or modification time.
class RawFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/orvrawXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // With an error code passed in, a failed removal is not thrown out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a test reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir;
};

TEST_F(RawFile, WholeReadsTakeRegularFilesUpToTheirBound) {
    const std::string ten = Put("ten", "0123456789");
    const std::string empty = Put("empty", "");
    const std::string pipe = dir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string sparse = Put("sparse", "");
    // Extends the file to 3 GiB without writing data. The cast comes before the shift because 3 <<
    // 30 is 3221225472, more than a 32-bit int holds.
    ASSERT_EQ(::truncate(sparse.c_str(), off_t(int64_t(3) << 30)), 0);
    // The bound is inclusive: ten bytes pass with max 10 and give EFBIG with 9. NotRegular reports
    // error 0, and a path below a regular file counts as Missing.
    const struct {
        std::string path;
        int64_t max;
        FsReadStatus status;
        std::string bytes;
        int err;
    } cases[] = {
        {ten, 10, FsReadStatus::Ok, "0123456789", 0},
        {ten, 1 << 20, FsReadStatus::Ok, "0123456789", 0},
        {ten, 9, FsReadStatus::TooLarge, "", EFBIG},
        {empty, 0, FsReadStatus::Ok, "", 0},
        {sparse, int64_t(1) << 20, FsReadStatus::TooLarge, "", EFBIG},
        // Nobody writes to the pipe: a blocking open would wait for good.
        {pipe, 1 << 20, FsReadStatus::NotRegular, "", 0},
        {dir, 1 << 20, FsReadStatus::NotRegular, "", 0},
        {"/dev/null", 1 << 20, FsReadStatus::NotRegular, "", 0},
        {dir + "/missing", 1 << 20, FsReadStatus::Missing, "", ENOENT},
        {ten + "/below", 1 << 20, FsReadStatus::Missing, "", ENOTDIR},
    };
    for (const auto& c : cases) {
        // Stale values go in, so the checks also prove that a refused read empties the text and a
        // good one sets the error to 0.
        std::string text = "old";
        int err = -1;
        EXPECT_EQ(FsReadWhole(c.path, c.max, text, &err), c.status) << c.path << " " << c.max;
        EXPECT_EQ(text, c.bytes) << c.path;
        EXPECT_EQ(err, c.err) << c.path;
        std::vector<uint8_t> bytes{1, 2};
        EXPECT_EQ(FsReadWhole(c.path, c.max, bytes), c.status) << c.path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.path;
    }
    // Root reads a file despite mode 0, so the EACCES case holds only for other users.
    if (::geteuid() != 0) {
        ::chmod(ten.c_str(), 0);
        int err = 0;
        std::string text;
        EXPECT_EQ(FsReadWhole(ten, 100, text, &err), FsReadStatus::Failed);
        EXPECT_EQ(err, EACCES);
    }
}

TEST_F(RawFile, AWholeReadTellsTheTimeOfTheFileItRead) {
    const std::string ten = Put("ten", "0123456789");
    ASSERT_TRUE(FsSetWriteTimeLocal(ten, 2021, 3, 4, 5, 6, 7));
    struct stat st {};
    ASSERT_EQ(::stat(ten.c_str(), &st), 0);
    std::string text;
    int64_t modified = -1;
    EXPECT_EQ(FsReadWhole(ten, 100, text, nullptr, &modified), FsReadStatus::Ok);
    EXPECT_EQ(modified, int64_t(st.st_mtime));
    // The variable still holds the time from the read before, so 0 shows that a failed read resets
    // it.
    EXPECT_EQ(FsReadWhole(dir + "/missing", 100, text, nullptr, &modified), FsReadStatus::Missing);
    EXPECT_EQ(modified, 0);
    // A file that tells no size is read to its end all the same.
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(expected.size(), 0u);
    EXPECT_EQ(FsReadWhole("/proc/self/mounts", 1 << 20, text), FsReadStatus::Ok);
    EXPECT_EQ(text, expected);
}

TEST_F(RawFile, HeadReadsAndInPlaceWritesRefuseAPipe) {
    const std::string pipe = dir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<uint8_t> head{1};
    EXPECT_FALSE(FsReadHead(pipe, 11, head));
    EXPECT_TRUE(head.empty());
    EXPECT_FALSE(FsWriteByteAt(pipe, 0, 'x'));
    const std::string file = Put("file", "abcdef");
    ASSERT_TRUE(FsReadHead(file, 3, head));
    EXPECT_EQ(std::string(head.begin(), head.end()), "abc");
    ASSERT_TRUE(FsWriteByteAt(file, 1, 'B'));
    // A limit beyond the end still succeeds and gives all six bytes; offset 1 was the second byte,
    // and the rest stayed.
    ASSERT_TRUE(FsReadHead(file, 100, head));
    EXPECT_EQ(std::string(head.begin(), head.end()), "aBcdef");
}

}  // namespace
