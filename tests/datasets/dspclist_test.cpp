// The PC dataset list in a private folder: what a fill lists and asks, lock
// and preset marks in the files, deleting into the trash or for good, new
// folders, renaming (also when the new file cannot be written) and free
// names.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "datasets/ds_fixture.h"
#include "datasets/dsheader.h"
#include "datasets/dslists.h"
#include "datasets/dslists_fixture.h"
#include "datasets/hex_fixture.h"
#include "frame/gnl.h"

namespace fs = std::filesystem;

namespace {

// Runs the list operations against real files and compares both sides afterwards: the bytes and
// names on disk, and the text, key and icon of the items. A test writes its files, fills the list,
// selects items or makes one current, and then calls the operation, which works on what the last
// fill listed. Messages go to a scripted responder that takes its replies from a queue and records
// the texts, so a test can also prove that nothing was asked. The shift key is a global flag that
// decides how a delete works, and it is cleared after each test.
class DsPcListTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // From here on a message ends up in answers.texts and its reply is taken from
        // answers.queue, so a test that expects questions has to fill the queue before it calls
        // the operation.
        SeamSetResponder(answers.Responder());
        list = DsMakeList();
    }
    // Undoes SetUp in reverse: the list goes before the base class clears up. The shift flag is
    // global and would otherwise make deletes in a later test permanent.
    void TearDown() override {
        gShiftDown = false;
        list.reset();
        DsTest::TearDown();
    }
    // The flag letter of a dataset file (the byte behind "'" of field 9).
    char FlagOf(const std::string& file) {
        // Counts commas up to the eighth, which ends field 8; the next byte is the opening quote
        // and the one after it the letter. Commas inside quoted fields count too, so the dataset
        // names used here must not contain one. A file with fewer than eight commas gives '?'.
        const ByteBuf b = Get(file);
        int commas = 0;
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i] == ',' && ++commas == 8) return char(b[i + 2]);
        return '?';
    }
    // Finds the item by the text it shows. Two files whose names differ only in case show the same
    // text, so a test with such twins has to tell its items apart by key instead.
    std::string Key(const std::string& text) { return DsLvKey(DsListItem(list.get(), text)).toStdString(); }
    std::string Icon(const std::string& text) { return DsLvIcon(DsListItem(list.get(), text)).toStdString(); }

    DsAnswers answers;
    std::unique_ptr<QTreeWidget> list;
};

// Makes every file write past a few bytes fail while it lives (the superuser
// too is bound by it).
struct WritesFail {
    rlimit old{};
    WritesFail() {
        // By default this signal ends the process when a write passes the size limit. Ignored, it
        // lets the write return an error instead, which is the failure the test wants.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        rlimit small = old;
        // Sixteen bytes still go through, so a writer can create the file and begin it before the
        // error comes.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~WritesFail() { setrlimit(RLIMIT_FSIZE, &old); }
};

}  // namespace

TEST_F(DsPcListTest, FillListsDatasetsUnderTheirNamesOnDisk) {
    Put("TEST001.zqd", DsMinimalFile("TEST.001"));
    // A file name in capitals is accepted, and the item's key keeps that spelling, because later
    // operations need the exact name on disk.
    Put("CAPS001.ZQD", DsMinimalFile("CAPS.001", 13, 'Y'));
    Put("X.zqd", DsMinimalFile("X.001"));               // no dataset name derives from it
    // The reverse of the next file: here the name fits but the content is no dataset, there the
    // content fits but the extension does not. Both are left out without a question.
    Put("NOTDS001.zqd", Bytes("not a dataset"));
    Put("OTHER001.txt", DsMinimalFile("OTHER.001"));
    Put("SEVEN001.zqd", DsMinimalFile("SEVEN.001", 7, 'P'));
    Put("SIX001.zqd", DsMinimalFile("SIX.001", 6, 'R'));
    // A flag letter outside the known ones is shown as restricted, as the icon table below expects
    // for Q.001.
    Put("Q001.zqd", DsMinimalFile("Q.001", 13, 'q'));
    fs::create_directory(dir + "/Sub");
    DsPcListFill(list.get());
    std::vector<std::string> texts = DsListTexts(list.get());
    // The order in which a folder yields its entries is not fixed, so the texts are sorted before
    // they are compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"CAPS.001", "Q.001", "SEVEN.001", "SIX.001", "Sub", "TEST.001"}));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Sub");  // folders first
    EXPECT_TRUE(DsLvItemIsFolder(DsListItem(list.get(), "Sub")));
    // A folder's key is its name with an F behind it, while a dataset's key is its plain file
    // name.
    EXPECT_EQ(Key("Sub"), "SubF");
    const struct {
        const char* text;
        const char* key;
        const char* icon;
    } rows[] = {{"TEST.001", "TEST001.zqd", "File"},     {"CAPS.001", "CAPS001.ZQD", "LockedFile"},
                {"SEVEN.001", "SEVEN001.zqd", "PresetFile"}, {"SIX.001", "SIX001.zqd", "RestrictedFile"},
                {"Q.001", "Q001.zqd", "RestrictedFile"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Key(r.text), r.key);
        EXPECT_FALSE(DsLvItemIsFolder(DsListItem(list.get(), r.text)));
        EXPECT_EQ(Icon(r.text), r.icon);
    }
    QTreeWidgetItem* test = DsListItem(list.get(), "TEST.001");
    EXPECT_EQ(test->text(1), "01/12/26");
    EXPECT_EQ(test->text(2), "10:00:00");
    EXPECT_EQ(list->currentItem(), nullptr);
    // An empty record shows that the unusable files were passed over silently.
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(DsPcListTest, AMismatchedNameIsCorrectedOnlyWhenTheUserSaysYes) {
    // The dataset name in the header is not the one the file name gives.
    const HexFixture bad = HexFixtureNamed("bad-block.hex");  // names BADB.001; a block with a wrong checksum
    Put("OTHER001.zqd", bad.bytes);
    Put("A001.zqd", DsMinimalFile("B.001"));
    // One reply for each mismatched file. Answering no keeps both out of the list and leaves their
    // bytes alone.
    answers.queue = {"BtNo", "BtNo"};
    DsPcListFill(list.get());
    EXPECT_TRUE(DsListTexts(list.get()).empty());
    // Has to stop the test on a wrong count, because the next line reads the first text.
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_NE(answers.texts[0].find("does not correspond with the file name"), std::string::npos);
    EXPECT_EQ(Get("OTHER001.zqd"), bad.bytes);

    answers.texts.clear();
    answers.queue = {"BtYes", "BtYes"};
    DsPcListFill(list.get());
    std::vector<std::string> texts = DsListTexts(list.get());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A.001", "OTHER.001"}));
    // Only the name field changed; the damaged block is kept byte for byte.
    ByteBuf expected = Bytes("'OTHER.001'");
    // The old quoted name takes 10 bytes and the new one 11, so the corrected file is one byte
    // longer. Everything behind the name is taken from the original, which shows that the bad
    // checksum was neither repaired nor a reason to refuse.
    expected.insert(expected.end(), bad.bytes.begin() + std::string("'BADB.001'").size(), bad.bytes.end());
    EXPECT_EQ(Get("OTHER001.zqd"), expected);
    EXPECT_EQ(Get("A001.zqd"), DsMinimalFile("A.001"));
    TakeMessages();
}

TEST_F(DsPcListTest, LinksAreListedAsWhatTheyPointAt) {
    // A link to a device is neither a folder nor a dataset; a link to a
    // folder (a device folder too) is a folder one can go into.
    Put("REAL001.zqd", DsMinimalFile("REAL.001"));
    fs::create_directory(dir + "/Sub");
    // NULL001 and ZERO001 have names that would pass as datasets, so the kind of the target has to
    // decide. Reading /dev/zero to its end would never finish. Gone points at nothing and must not
    // appear at all.
    const struct {
        const char* name;
        const char* target;
    } links[] = {{"NULL001.zqd", "/dev/null"}, {"Null", "/dev/null"},  {"ZERO001.zqd", "/dev/zero"},
                 {"Pts", "/dev/pts"},           {"Gone", "/no/such/folder"},
                 {"SubLink", "Sub"}};
    for (const auto& l : links) fs::create_symlink(l.target, dir + "/" + l.name);
    DsPcListFill(list.get());
    std::vector<std::string> folders, files;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        (DsLvItemIsFolder(item) ? folders : files).push_back(item->text(0).toStdString());
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"Pts", "Sub", "SubLink"}));
    EXPECT_EQ(files, (std::vector<std::string>{"REAL.001"}));
}

TEST_F(DsPcListTest, LockAndPresetChangeEligibleItemsAndOnlyTheirFlagLetter) {
    // The four letters stand in the order of the file table below. The files start as N, Y, P and
    // R: setting the preset turns N and Y into P and gives PPPR, while removing it turns only P
    // back into N and gives NYNR. R stays in each case.
    struct Case {
        bool preset, on;
        const char* flags;  // the letters of PLAIN, LOCKED, PRE, RES afterwards
    } cases[] = {
        {false, true, "YYPR"},   // lock: the plain one only
        {false, false, "NNPR"},  // unlock: the locked one only
        {true, true, "PPPR"},    // preset: plain and locked, both unlocked
        {true, false, "NYNR"},   // remove preset: the preset one only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset ? "preset " : "lock ") + (c.on ? "on" : "off"));
        // Written anew for each case, so that no case starts from the letters the one before it
        // left.
        Put("PLAIN001.zqd", DsMinimalFile("PLAIN.001", 13, 'N'));
        Put("LOCKED001.zqd", DsMinimalFile("LOCKED.001", 13, 'Y'));
        Put("PRE001.zqd", DsMinimalFile("PRE.001", 13, 'P'));
        Put("RES001.zqd", DsMinimalFile("RES.001", 13, 'R'));
        DsPcListFill(list.get());
        // Selecting everything leaves it to the operation to pick the items it may change.
        DsLvSelectAll(list.get());
        c.preset ? DsPcPreset(list.get(), c.on) : DsPcLock(list.get(), c.on);
        const char* files[] = {"PLAIN001.zqd", "LOCKED001.zqd", "PRE001.zqd", "RES001.zqd"};
        const char* names[] = {"PLAIN.001", "LOCKED.001", "PRE.001", "RES.001"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(FlagOf(files[i]), c.flags[i]) << files[i];
            // Comparing with a whole file built with the expected letter catches a change to any
            // other byte, which FlagOf alone would miss.
            ByteBuf expected = DsMinimalFile(names[i], 13, c.flags[i]);
            EXPECT_EQ(Get(files[i]), expected) << files[i];
            // The header is read back from disk and the list is not filled again, so the icon
            // matches only if the operation itself updated the item.
            DsHeaderRec h;
            ASSERT_TRUE(DsFileReadHeader(PathOf(files[i]), h));
            EXPECT_EQ(Icon(names[i]), DsLvIconOf(h)) << names[i];
        }
    }
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(DsPcListTest, TwinsThatDifferInCaseAreEachTheirOwnFile) {
    Put("TWIN001.zqd", DsMinimalFile("TWIN.001"));
    Put("TWIN001.ZQD", DsMinimalFile("TWIN.001"));
    DsPcListFill(list.get());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // Both items show TWIN.001, so only the key can select one of them. The test needs a file
        // system that tells upper and lower case apart; elsewhere the second file would replace
        // the first.
        item->setSelected(DsLvKey(item) == "TWIN001.ZQD");
    }
    DsPcLock(list.get(), true);
    EXPECT_EQ(FlagOf("TWIN001.ZQD"), 'Y');
    EXPECT_EQ(FlagOf("TWIN001.zqd"), 'N');
}

TEST_F(DsPcListTest, DeleteGoesToTheTrashUnlessShiftIsHeld) {
    const std::string trash = dir + "/.xdg";
    fs::create_directories(trash);
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be usable once setenv has changed the
    // variable. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string saved = oldXdg ? oldXdg : "";
    // The desktop trash lies in the Trash folder below this directory, with the removed items
    // under files. Pointing it into the test folder keeps the user's own trash out of the test.
    setenv("XDG_DATA_HOME", trash.c_str(), 1);
    Put("ONE001.zqd", DsMinimalFile("ONE.001"));
    Put("TWO001.zqd", DsMinimalFile("TWO.001"));
    fs::create_directories(dir + "/Folder/inner");
    DsPcListFill(list.get());
    DsSelect(list.get(), {"ONE.001", "Folder"});
    gShiftDown = false;
    DsPcItemsDelete(list.get());
    EXPECT_FALSE(fs::exists(PathOf("ONE001.zqd")));
    EXPECT_FALSE(fs::exists(dir + "/Folder"));
    EXPECT_TRUE(fs::exists(trash + "/Trash/files/ONE001.zqd"));
    EXPECT_TRUE(fs::exists(trash + "/Trash/files/Folder/inner"));
    // Filled again so that the list reflects what is left before the second selection.
    DsPcListFill(list.get());
    DsSelect(list.get(), {"TWO.001"});
    gShiftDown = true;
    DsPcItemsDelete(list.get());
    EXPECT_FALSE(fs::exists(PathOf("TWO001.zqd")));
    EXPECT_FALSE(fs::exists(trash + "/Trash/files/TWO001.zqd"));
    // An unset variable is not the same as an empty one, so it is removed again rather than set to
    // nothing.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(trash);
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(DsPcListTest, DeleteStopsAtAVanishedItemAndKeepsReadOnlyOnes) {
    gShiftDown = true;
    for (const char* n : {"A", "B", "C"}) Put(std::string(n) + "001.zqd", DsMinimalFile(std::string(n) + ".001"));
    DsPcListFill(list.get());
    DsLvSelectAll(list.get());
    // Happens after the fill, so the list still holds an item whose file is gone.
    fs::remove(PathOf("B001.zqd"));  // removed outside the program
    DsPcItemsDelete(list.get());
    // The list's order is the folder's: whatever came before B is gone,
    // whatever came after it stays.
    const std::vector<std::string> order = DsListTexts(list.get());
    // With the order A, B, C the index b is 1: A must be gone because 0 > 1 is false, and C must
    // still exist because 2 > 1 is true. B itself is skipped, as the test removed its file.
    const size_t b = std::find(order.begin(), order.end(), "B.001") - order.begin();
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string file = order[i].substr(0, 1) + "001.zqd";
        if (i != b) { EXPECT_EQ(fs::exists(PathOf(file)), i > b) << file; }
    }

    Put("RO001.zqd", DsMinimalFile("RO.001"));
    Put("RW001.zqd", DsMinimalFile("RW.001"));
    // On POSIX systems removing a file depends on the rights of its folder, not on its own mode.
    // The file would therefore go unless the delete looks at the mode itself.
    chmod(PathOf("RO001.zqd").c_str(), 0444);
    DsPcListFill(list.get());
    DsLvSelectAll(list.get());
    DsPcItemsDelete(list.get());
    EXPECT_TRUE(fs::exists(PathOf("RO001.zqd")));
    EXPECT_FALSE(fs::exists(PathOf("RW001.zqd")));
    // Unlike a vanished file, a read-only one does not stop the delete, since RW001 has to go
    // whatever the order. The texts were not cleared since the start, so this also shows that the
    // vanished file raised no message.
    EXPECT_EQ(answers.texts, (std::vector<std::string>{"RO001.zqd is read only"}));
    chmod(PathOf("RO001.zqd").c_str(), 0644);
}

TEST_F(DsPcListTest, NewFolderTakesTheFirstFreeName) {
    // The first name has no number and counting begins at 2. A plain file blocks a name just as a
    // folder does, as the last case shows.
    struct Case {
        std::vector<std::string> folders, files;
        const char* expected;
    } cases[] = {
        {{}, {}, "New Folder"},
        {{"New Folder", "New Folder (2)"}, {}, "New Folder (3)"},
        {{}, {"New Folder"}, "New Folder (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& f : c.folders) fs::create_directory(dir + "/" + f);
        for (const auto& f : c.files) std::ofstream(dir + "/" + f) << "x";
        DsPcListFill(list.get());
        DsPcFolderNew(list.get());
        EXPECT_TRUE(fs::is_directory(dir + "/" + c.expected));
        // The list is not filled again after the call, so the new item must have been added,
        // selected and made current by the operation itself.
        QTreeWidgetItem* item = list->currentItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0).toStdString(), c.expected);
        EXPECT_TRUE(item->isSelected());
        EXPECT_TRUE(DsLvItemIsFolder(item));
    }
}

TEST_F(DsPcListTest, RenameEdgeCases) {
    // Blanks around the typed name are dropped, and a name without an extension gets the first
    // free number: MYSET becomes MYSET.000, but Sub becomes Sub.001. A clash is found whatever the
    // case, yet a dataset may change the case of its own name. Any entry under the resulting file
    // name counts as a clash, even a folder such as FOLD001.zqd.
    struct Case {
        const char* from;     // the item's text
        const char* typed;
        bool cancel;
        const char* message;  // "" none
        const char* shown;    // the text afterwards
        const char* file;     // the file that holds the dataset afterwards ("" for folders)
    } cases[] = {
        {"TEST.001", "  MYSET ", false, "", "MYSET.000", "MYSET000.zqd"},
        {"TEST.001", "MYSET.5", true, "MYSET.5 is not a valid dataset name", "TEST.001", "TEST001.zqd"},
        {"TEST.001", "OTHER.002", true, "OTHER.002 already exists", "TEST.001", "TEST001.zqd"},
        {"TEST.001", "other.002", true, "other.002 already exists", "TEST.001", "TEST001.zqd"},
        {"TEST.001", "test.001", false, "", "test.001", "test001.zqd"},
        {"TEST.001", "   ", true, "You must type a name", "TEST.001", "TEST001.zqd"},
        {"TEST.001", "Sub", false, "", "Sub.001", "Sub001.zqd"},  // Sub.000 is a folder
        {"TEST.001", "FOLD.001", true, "FOLD.001 already exists", "TEST.001", "TEST001.zqd"},
        {"Sub", "Sub", true, "Sub already exists", "Sub", ""},
        {"Sub", "a/b", true, "Error renaming folder", "Sub", ""},
        {"Sub", "..", true, "Error renaming folder", "Sub", ""},
        {"Sub", "Fresh", false, "", "Fresh", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> '" + c.typed + "'");
        // Each case begins with the same five entries, since the one before it may have renamed
        // some of them.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        Put("TEST001.zqd", DsMinimalFile("TEST.001"));
        Put("OTHER002.zqd", DsMinimalFile("OTHER.002"));
        fs::create_directory(dir + "/Sub");
        fs::create_directory(dir + "/Sub.000");
        fs::create_directory(dir + "/FOLD001.zqd");
        DsPcListFill(list.get());
        list->setCurrentItem(DsListItem(list.get(), c.from));
        answers.texts.clear();
        std::string text = c.typed;
        bool cancel = false;
        DsPcRename(list.get(), text, cancel);
        // The flag tells the caller that the rename was refused, and it goes together with a
        // message in these cases.
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(answers.texts, std::string(c.message).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.message});
        ASSERT_NE(DsListItem(list.get(), c.shown), nullptr);
        if (*c.file) {
            EXPECT_EQ(Key(c.shown), c.file);
            std::vector<std::string> zqd;
            // Gathers the regular .zqd files apart from the bystander OTHER002. Exactly one may
            // remain, so a rename that left the old file beside the new one fails here. The folder
            // FOLD001.zqd is not a regular file and does not count.
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().extension() == ".zqd" && e.path().filename() != "OTHER002.zqd")
                    zqd.push_back(e.path().filename().string());
            EXPECT_EQ(zqd, std::vector<std::string>{c.file});
            DsHeaderRec h;
            ASSERT_TRUE(DsFileReadHeader(PathOf(c.file), h));
            // The name inside the header has to follow the file name, in the case the user typed;
            // otherwise the next fill would find a mismatch.
            EXPECT_EQ(h.Name, c.shown);
        } else {
            EXPECT_TRUE(fs::is_directory(dir + "/" + c.shown));
            EXPECT_EQ(Key(c.shown), std::string(c.shown) + "F");
        }
    }
}

TEST_F(DsPcListTest, ARenameThatCannotWriteLeavesTheOldFileAsItWas) {
    Put("TEST001.zqd", DsMinimalFile("TEST.001"));
    DsPcListFill(list.get());
    list->setCurrentItem(DsListItem(list.get(), "TEST.001"));
    // The second name differs from the old one only in case, which the clash check lets through,
    // so both kinds of rename must survive a failed write.
    for (const char* typed : {"NEW.001", "test.001"}) {
        SCOPED_TRACE(typed);
        std::string text = typed;
        bool cancel = false;
        {
            // Lives in its own block so that the size limit is lifted again before the checks run.
            WritesFail fail;
            DsPcRename(list.get(), text, cancel);
        }
        EXPECT_TRUE(cancel);
        // Neither a half-written new file nor a temporary one may be left behind.
        EXPECT_EQ(Files(), std::vector<std::string>{"TEST001.zqd"});
        EXPECT_EQ(Get("TEST001.zqd"), DsMinimalFile("TEST.001"));
        EXPECT_EQ(Key("TEST.001"), "TEST001.zqd");
    }
    TakeMessages();
}

TEST_F(DsPcListTest, FreeNamesSkipFilesAndFoldersAndNeverPass999) {
    Put("Active000.zqd", DsMinimalFile("Active.000"));
    Put("ACTIVE001.ZQD", DsMinimalFile("ACTIVE.001"));
    fs::create_directory(dir + "/Active.002");
    // Numbers 000 and 001 are taken by files, the second one in capitals, and 002 by a folder
    // under the dotted name, so 003 is the first free one.
    EXPECT_EQ(DsActiveName("Active"), "Active.003");
    // A name that already has its number comes back unchanged, with no search.
    EXPECT_EQ(DsActiveName("Given.042"), "Given.042");
    // Takes all thousand numbers from 000 to 999, after which the search has nothing to offer and
    // returns an empty name.
    for (int n = 0; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "F.%03d", n);
        fs::create_directory(dir + "/" + name);
    }
    EXPECT_EQ(DsActiveName("F"), "");
    // A rename to the stem alone then names the last number as taken.
    DsPcListFill(list.get());
    list->setCurrentItem(DsListItem(list.get(), "Active.000"));
    std::string text = "F";
    bool cancel = false;
    DsPcRename(list.get(), text, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(answers.texts, std::vector<std::string>{"F.999 already exists"});
}

TEST_F(DsPcListTest, SortingAColumnTwiceReversesIt) {
    Put("B001.zqd", DsMinimalFile("B.001"));
    Put("A001.zqd", DsMinimalFile("A.001"));
    Put("C001.zqd", DsMinimalFile("C.001"));
    DsPcListFill(list.get());
    DsLvSort(list.get(), 0);
    EXPECT_EQ(DsListTexts(list.get()), (std::vector<std::string>{"A.001", "B.001", "C.001"}));
    DsLvSort(list.get(), 0);
    EXPECT_EQ(DsListTexts(list.get()), (std::vector<std::string>{"C.001", "B.001", "A.001"}));
    // Going to another column forgets the direction. Column 0 was last sorted downwards, yet it
    // starts upwards again when chosen anew.
    DsLvSort(list.get(), 1);
    EXPECT_EQ(list->sortColumn(), 1);
    DsLvSort(list.get(), 0);
    EXPECT_EQ(DsListTexts(list.get()), (std::vector<std::string>{"A.001", "B.001", "C.001"}));
}
