// The drive and folder combo over fake volumes rooted in a temporary folder.
#include <QIcon>
#include <filesystem>
#include <tuple>

#include "datasets/cmbpc.h"
#include "datasets/dsfolder.h"
#include "datasets/fso.h"
#include "instrfiles/mdl_fixture.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// One combo item as the tests compare it: key relative to the temporary
// folder (drives and folders alike), text, image, indentation.
using Item = std::tuple<std::string, std::string, std::string, int>;

// Works on a small folder tree and a drive list that names its folders as volumes. The tests go
// through the same globals as the program: gDsFolder is the open folder, which CmbInit shows, and
// messages collects what the operator would see.
class CmbPcTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        // E gets a folder but its drive record ends in false, while N is listed with true and gets
        // no folder. The tests need both ways for a drive to be not ready.
        for (const char* f : {"C/A/B/Sub", "D/Top", "E"}) fs::create_directories(dir + "/" + f);
        FsoUseDrives({{dir + "/C", "System", "ext4", true},
                      {dir + "/D", "Stick", "vfat", true},
                      {dir + "/E", "Disc", "iso9660", false},
                      {dir + "/N", "Share", "nfs4", true}});
        combo = new CmbPcBox;
    }
    void TearDown() override {
        delete combo;
        // The drive list is shared by the whole process, so the fake volumes must not outlast the
        // test.
        FsoUseSystemDrives();
        MdlTest::TearDown();
    }
    // Strips the temporary folder only from the front; a key outside it stays whole, so a stray
    // path is visible in a failed comparison.
    std::string Rel(const std::string& key) const {
        return key.rfind(dir, 0) == 0 ? key.substr(dir.size()) : key;
    }
    // Keeps the combo's order, so comparing two of these lists also checks where each folder
    // stands.
    std::vector<Item> Items() const {
        std::vector<Item> out;
        for (int i = 0; i < combo->count(); ++i)
            out.emplace_back(Rel(CmbItemKey(combo, i)), FsPathFromQ(combo->itemText(i)),
                             combo->itemData(i, kCmbImageRole).toString().toStdString(),
                             combo->itemData(i, kCmbIndentRole).toInt());
        return out;
    }
    std::string Current() const { return Rel(CmbItemKey(combo, combo->currentIndex())); }
    std::string Tag() const { return combo->property("Tag").toString().toStdString(); }
    // Selects the item first and then calls the click handler, as a choice by the operator would.
    // A refused pick therefore has to move the selection back.
    void Pick(const std::string& rel) {
        combo->setCurrentIndex(CmbIndexOfKey(combo, dir + rel));
        CmbClick(combo);
    }

    CmbPcBox* combo = nullptr;
};


// Builds the expected drop-down: the folders open under C come directly after C and before D. The
// image follows the file system type, such as vfat giving Floppy and nfs4 giving NetDrive.
std::vector<Item> Drives(const std::string& dir, const std::vector<Item>& chainUnderC) {
    auto text = [&](const std::string& name, const char* rel) { return name + " (" + dir + rel + ")"; };
    std::vector<Item> out{{"/C", text("System", "/C"), "HardDrive", 1}};
    out.insert(out.end(), chainUnderC.begin(), chainUnderC.end());
    out.push_back({"/D", text("Stick", "/D"), "Floppy", 1});
    // A drive that is not ready shows no label, only a blank and the path in brackets.
    out.push_back({"/E", text("", "/E"), "Cdrom", 1});
    out.push_back({"/N", text("Share", "/N"), "NetDrive", 1});
    return out;
}

}  // namespace

TEST_F(CmbPcTest, InitShowsTheCurrentFolderAloneAndTheDropDownListsDrivesAndChain) {
    gDsFolder = dir + "/C/A/B";
    CmbInit(combo);
    EXPECT_EQ(Tag(), "0");
    // The single item already has the indentation it will have in the full list: 1 for the drive
    // C, 2 for A, 3 for B.
    EXPECT_EQ(Items(), (std::vector<Item>{{"/C/A/B", "B", "OpenFolder", 3}}));
    EXPECT_EQ(FsPathFromQ(combo->toolTip()), dir + "/C/A/B");

    CmbFillDrives(combo);
    EXPECT_EQ(Tag(), "1");
    EXPECT_EQ(Items(), Drives(dir, {{"/C/A", "A", "ClosedFolder", 2}, {"/C/A/B", "B", "OpenFolder", 3}}));
    EXPECT_EQ(Current(), "/C/A/B");
    // A second drop-down lists nothing again.
    combo->removeItem(0);
    // Four drives and two folders made six items and one was removed, so five shows that nothing
    // was filled in again; a refill would give six.
    CmbFillDrives(combo);
    EXPECT_EQ(combo->count(), 5);
}

TEST_F(CmbPcTest, ARootShowsItsVolumeAndSelectsTheDriveItem) {
    gDsFolder = dir + "/D";
    CmbInit(combo);
    EXPECT_EQ(Items(), (std::vector<Item>{{"/D", "Stick (" + dir + "/D)", "HardDrive", 1}}));
    CmbFillDrives(combo);
    EXPECT_EQ(Items(), Drives(dir, {}));
    EXPECT_EQ(Current(), "/D");
    EXPECT_EQ(FsPathFromQ(combo->toolTip()), dir + "/D");
}

TEST_F(CmbPcTest, OpenAddsTheSubFolderUnderItsParent) {
    gDsFolder = dir + "/D";
    CmbInit(combo);
    CmbFolderOpen(combo, "Top");  // fills the drives first
    EXPECT_EQ(Tag(), "1");
    EXPECT_EQ(gDsFolder, dir + "/D/Top");
    // No folder is open under C, so the items run C, D, Top and the new one has index 2.
    EXPECT_EQ(Items()[2], (Item{"/D/Top", "Top", "OpenFolder", 2}));
    EXPECT_EQ(Current(), "/D/Top");

    gDsFolder = dir + "/C/A";
    CmbInit(combo);
    CmbFillDrives(combo);
    CmbFolderOpen(combo, "B");
    EXPECT_EQ(Items(), Drives(dir, {{"/C/A", "A", "ClosedFolder", 2}, {"/C/A/B", "B", "OpenFolder", 3}}));
    EXPECT_EQ(Current(), "/C/A/B");
    EXPECT_EQ(FsPathFromQ(combo->toolTip()), dir + "/C/A/B");
}

TEST_F(CmbPcTest, OpenOfAMissingOrEscapingNameKeepsTheFolder) {
    gDsFolder = dir + "/C/A";
    CmbInit(combo);
    CmbFillDrives(combo);
    const auto before = Items();
    // B/Sub exists on disk and ../A leads back to the open folder, so these two are refused for
    // not being a plain name of a subfolder.
    for (const char* name : {"gone", "..", ".", "B/Sub", "", "../A"}) {
        CmbFolderOpen(combo, name);
        EXPECT_EQ(gDsFolder, dir + "/C/A") << name;
        EXPECT_EQ(Items(), before) << name;
        EXPECT_EQ(Current(), "/C/A") << name;
    }
}

TEST_F(CmbPcTest, UpRemovesTheFolderAndSelectsItsParent) {
    gDsFolder = dir + "/C/A/B";
    CmbInit(combo);
    CmbFolderUp(combo);
    EXPECT_EQ(gDsFolder, dir + "/C/A");
    // The combo was not dropped down before, yet all drives are listed: going up fills them first.
    EXPECT_EQ(Items(), Drives(dir, {{"/C/A", "A", "OpenFolder", 2}}));
    EXPECT_EQ(Current(), "/C/A");
    CmbFolderUp(combo);
    EXPECT_EQ(gDsFolder, dir + "/C");
    EXPECT_EQ(Items(), Drives(dir, {}));
    EXPECT_EQ(Current(), "/C");
    EXPECT_TRUE(FsoIsRoot(gDsFolder));
}

TEST_F(CmbPcTest, PickingItemsMovesAndRemovesTheFoldersLeft) {
    struct Case {
        const char* pick;
        const char* folder;
        std::vector<Item> chain;
    };
    // Picking a folder or drive of the open chain drops what lies deeper, and picking another
    // drive drops the whole chain.
    const Case cases[] = {
        {"/C/A", "/C/A", {{"/C/A", "A", "OpenFolder", 2}}},
        {"/C", "/C", {}},
        {"/D", "/D", {}},
        {"/N", "/C/A/B", {{"/C/A", "A", "ClosedFolder", 2}, {"/C/A/B", "B", "OpenFolder", 3}}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir + "/N");
        gDsFolder = dir + "/C/A/B";
        // Brings the combo back to one item and Tag to 0; with the Tag of the previous case still
        // 1, the next call would list nothing.
        CmbInit(combo);
        CmbFillDrives(combo);
        Pick(c.pick);
        EXPECT_EQ(gDsFolder, dir + c.folder) << c.pick;
        EXPECT_EQ(Items(), Drives(dir, c.chain)) << c.pick;
        EXPECT_EQ(Current(), c.folder) << c.pick;
    }
    // Only the share that has gone away was refused.
    EXPECT_EQ(messages, (std::vector<std::string>{"Drive not ready"}));
}

TEST_F(CmbPcTest, ADriveNotReadyIsRefusedAndEverythingStays) {
    gDsFolder = dir + "/C/A/B";
    CmbInit(combo);
    CmbFillDrives(combo);
    const auto before = Items();
    Pick("/E");
    EXPECT_EQ(messages, (std::vector<std::string>{"Drive not ready"}));
    EXPECT_EQ(gDsFolder, dir + "/C/A/B");
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(Current(), "/C/A/B");
}

TEST_F(CmbPcTest, AFolderOnNoListedDriveKeepsAnItem) {
    fs::create_directories(dir + "/Z/Y");
    gDsFolder = dir + "/Z/Y";
    CmbInit(combo);
    CmbFillDrives(combo);
    EXPECT_EQ(Current(), "/Z/Y");
    // Four drives and the open folder make five; its parent Z gets no item until the combo goes up
    // to it.
    EXPECT_EQ(combo->count(), 5);
    CmbFolderUp(combo);
    EXPECT_EQ(gDsFolder, dir + "/Z");
    EXPECT_EQ(Current(), "/Z");
}

TEST(Fso, DrivesAndFolders) {
    FsoUseDrives({{"/", "root", "ext4", true}, {"/media/usb", "data", "vfat", true}});
    FsoDrive d;
    ASSERT_TRUE(FsoDriveOf("/media/usb/x", d));
    EXPECT_EQ(d.Path, "/media/usb");
    // Shares its first letters with /media/usb but is not inside it, so a match must end at a
    // whole folder name.
    ASSERT_TRUE(FsoDriveOf("/media/usbx", d));
    EXPECT_EQ(d.Path, "/");
    EXPECT_EQ(FsoDriveText({"/media/usb", "data", "vfat", true}), "data (/media/usb)");
    EXPECT_EQ(FsoDriveText({"/media/usb", "data", "vfat", false}), " (/media/usb)");
    // A drive counts as 1 and each folder below it adds 1: usb, x, y give 3, and so do the root,
    // home, u.
    EXPECT_EQ(FsoDepth("/media/usb/x/y"), 3);
    EXPECT_EQ(FsoDepth("/home/u"), 3);
    // The parent of a drive's root is that root itself, so going up stops there.
    EXPECT_EQ(FsoParent("/media/usb"), "/media/usb");
    EXPECT_EQ(FsoParent("/home"), "/");
    EXPECT_EQ(FsoName("/home/u"), "u");
    EXPECT_EQ(FsoNormal("/home/u/../v/"), "/home/v");
    FsoUseSystemDrives();
    // The real volume list holds no kernel file system and has the root.
    for (const FsoDrive& v : gFso.Drives()) {
        EXPECT_NE(v.FsType, "proc");
        EXPECT_NE(v.FsType, "sysfs");
        // rfind with position 0 gives 0 only if the path begins with /proc.
        EXPECT_NE(v.Path.rfind("/proc", 0), 0u);
    }
    EXPECT_TRUE(FsoDriveOf("/", d));
}
