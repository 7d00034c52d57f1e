// A folder held open: its names sorted into folders and regular files (a
// link as what it points at), and its files read by name through it.
#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/rawfile.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and removes it with its contents afterwards.
class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/orvfolderXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }
    // name may lead into a subfolder, as in sub/inner, but that folder must exist first: a stream
    // that cannot open its file writes nothing and raises no error here.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string dir;
};

// A folder yields its entries in no fixed order, so lists are sorted before they are compared.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(Folder, ListsFoldersAndRegularFilesALinkAsItsTarget) {
    Put("plain", "1");
    Put(".hidden", "2");
    // Only the entries . and .. themselves may be left out of a listing; a name that merely begins
    // with dots has to appear.
    Put("..dots", "3");
    fs::create_directory(dir + "/sub");
    fs::create_directory(dir + "/.subhidden");
    fs::create_symlink("plain", dir + "/tofile");
    fs::create_symlink("sub", dir + "/todir");
    // A link to nothing and a pipe are neither folder nor regular file, so both must be missing
    // from the two lists.
    fs::create_symlink("nowhere", dir + "/dangling");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    FsFolder f;
    ASSERT_TRUE(FsFolderOpen(f, dir));
    std::vector<std::string> folders, files;
    EXPECT_TRUE(FsFolderList(f, folders, files));
    EXPECT_EQ(Sorted(folders), (std::vector<std::string>{".subhidden", "sub", "todir"}));
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"..dots", ".hidden", "plain", "tofile"}));
    // Listed again, the folder gives its names again from the start.
    folders.clear();
    files.clear();
    EXPECT_TRUE(FsFolderList(f, folders, files));
    EXPECT_EQ(files.size(), 4u);
}

TEST_F(Folder, OnlyAFolderOpens) {
    Put("plain", "1");
    fs::create_symlink(".", dir + "/self");
    const struct {
        std::string path;
        bool opens;
    } cases[] = {
        {dir, true},
        {dir + "/self", true},
        {dir + "/plain", false},
        {dir + "/missing", false},
        {"", false},
    };
    for (const auto& c : cases) {
        FsFolder f;
        EXPECT_EQ(FsFolderOpen(f, c.path), c.opens) << c.path;
        // A failed open must also leave fd negative, and listing such a folder has to fail.
        EXPECT_EQ(f.fd >= 0, c.opens) << c.path;
        std::vector<std::string> folders, files;
        if (!c.opens) {
            EXPECT_FALSE(FsFolderList(f, folders, files)) << c.path;
        }
    }
}

TEST_F(Folder, ItsFilesAreReadByNameAsByTheirPath) {
    // Exactly 10 bytes, so the limits 10 and 9 below fall on either side of its size.
    Put("ten", "0123456789");
    Put("big", std::string(100, 'x'));
    fs::create_directory(dir + "/sub");
    Put("sub/inner", "abc");
    fs::create_symlink("ten", dir + "/link");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    ASSERT_TRUE(FsSetWriteTimeLocal(dir + "/ten", 2021, 3, 4, 5, 6, 7));
    FsFolder f;
    ASSERT_TRUE(FsFolderOpen(f, dir));
    // One buffer through all the reads, as a listing keeps it: what a
    // longer file left in it never shows in a shorter one's text.
    std::string buffer;
    // The pipe has no writer, so a plain blocking open for reading would hang the test. ten/below
    // looks for a name beneath a regular file.
    for (const char* name : {"big", "ten", "link", "sub/inner", "missing", "sub", "pipe", "ten/below"}) {
        for (int64_t max : {int64_t(1) << 20, int64_t(10), int64_t(9)}) {
            std::string want;
            int wantErr = -1, err = -1;
            int64_t wantTime = -1, time = -1;
            // Reading by full path is the yardstick: status, text, error and time must agree for
            // each name and limit. Both sides start at -1, so a value that only one of the two
            // functions sets shows up as a difference.
            const FsReadStatus expected = FsReadWhole(dir + "/" + name, max, want, &wantErr, &wantTime);
            EXPECT_EQ(FsReadWholeAt(f.fd, name, max, buffer, &err, &time), expected) << name << " " << max;
            EXPECT_EQ(buffer, want) << name << " " << max;
            EXPECT_EQ(err, wantErr) << name << " " << max;
            EXPECT_EQ(time, wantTime) << name << " " << max;
        }
    }
}

}  // namespace
