/*
 * Checks which leftover temporary files and folders are removed and which must stay, first by name
 * alone and then on disk by age, kind and lock. The fixture gives its tests a fresh folder under
 * /tmp and deletes it afterwards, and Make fills that folder with entries whose change time is set
 * back. The sweeps are judged by the count they return and by what is still there, so the entries
 * that must survive matter as much as the one that goes.
 */
#include "platform/litter.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Listed in lower case without the dot; the name test also accepts them in capitals, as in
// ".target.BMP.Ab12Cd".
const std::vector<std::string> kKinds = {"zqs", "bmp", "ini"};

class Litter : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/litter_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file (or folder) last changed hours ago.
    std::string Make(const std::string& name, double hours, bool folder = false) {
        const std::string p = dir + "/" + name;
        // An existing folder is left as it is, so a second call with the same name just resets its
        // time.
        if (folder)
            fs::create_directory(p);
        else
            std::ofstream(p) << "half a picture";
        const time_t then = std::time(nullptr) - time_t(hours * 3600);
        struct timespec t[2] = {{then, 0}, {then, 0}};
        // The time is set last, since writing the file would make it new again. 25 hours become
        // 90000 seconds before now.
        utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW);
        return p;
    }
    std::string dir;
};

TEST(LitterNames, OnlyTheSafeWritersNamesOfOurKinds) {
    // An accepted name is a dot, a file name ending in one of the kinds, another dot and exactly
    // six letters or digits. Five, seven or a hyphen among them fail, and so does ".bmp.Ab12Cd",
    // which has nothing before its extension.
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".target.bmp.Ab12Cd", true},     {".Orvista.ini.x9Y8z7", true},  {".Sweep 0001 (1.2.26).ZQS.aaaaaa", true},
        {".target.BMP.Ab12Cd", true},     {"target.bmp.Ab12Cd", false},   {".target.bmp.Ab12C", false},
        {".target.bmp.Ab12Cde", false},   {".target.bmp.Ab-2Cd", false},  {".bashrc.backup", false},
        {".notes.doc.Ab12Cd", false},     {"..bmp.Ab12Cd", false},        {".bmp.Ab12Cd", false},
        {".target.bmp", false},           {".x.zqs.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FsIsSafeTempName(c.name, kKinds), c.ours) << c.name;
}

TEST_F(Litter, OldTemporaryFilesGoEverythingElseStays) {
    const std::string stale = Make(".trace.bmp.Ab12Cd", 25);
    const std::string fresh = Make(".trace.bmp.Zz99Yy", 1);      // a save may still be writing it
    const std::string user = Make(".bashrc.backup", 100);          // not a name we give
    const std::string other = Make(".report.doc.Ab12Cd", 100);     // not a kind we save
    const std::string target = Make("trace.bmp", 100);
    const std::string folder = Make(".dir.zqs.Qq11Ww", 100, true); // only plain files
    const std::string linkTo = Make("elsewhere.zqs", 100);
    const std::string link = dir + "/.link.zqs.Ll22Kk";
    fs::create_symlink(linkTo, link);

    EXPECT_EQ(FsRemoveStaleTemps(dir, kKinds), 1);
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& p : {fresh, user, other, target, folder, linkTo}) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_symlink(link));
    // A folder that does not exist counts as nothing removed.
    EXPECT_EQ(FsRemoveStaleTemps(dir + "/missing", kKinds), 0);
}

TEST_F(Litter, OldPrivateFoldersGoUnlessARunningInstanceHoldsThem) {
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    setenv("TMPDIR", dir.c_str(), 1);
    const std::string dead = Make("orvista-Ab12Cd", 48, true);
    Make("orvista-Ab12Cd/picture.bmp", 48);
    Make("orvista-Ab12Cd", 48, true);  // the file made the folder new again
    const std::string living = Make("orvista-Xy34Zw", 48, true);
    const std::string young = Make("orvista-Mn56Op", 2, true);
    // "notours" has seven characters where the other folders have six, so its age does not matter.
    const std::string foreign = Make("orvista-notours", 48, true);
    // The running instance's lock, as the program takes it on its folder.
    const int fd = ::open(living.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // flock belongs to this open descriptor, so a second open of the folder meets the lock even
    // within the same process. The descriptor must stay open until the sweep has run, as closing
    // it gives the lock up.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(FsRemoveStaleTempFolders(), 1);
    EXPECT_FALSE(fs::exists(dead));
    for (const std::string& p : {living, young, foreign}) EXPECT_TRUE(fs::exists(p)) << p;
    ::close(fd);
    if (saved)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
