// The PC list of the file control in a temporary folder: what is listed, the
// inside-name question, and renaming files and folders.
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QFileDialog>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "datasets/dsfolder.h"
#include "instrfiles/edopen.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/mdlcmds.h"
#include "platform/dialogseam.h"
#include "instrfiles/mdl_fixture.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

const char* const kCable = "Cable Model Name,%s\nPropagation Velocity, 198000000\n1, 10, .05\n2, 100, .15\n";

class FCtlListTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        MdlSetKind(0);
        gDsFolder = dir;
        list = std::make_unique<QTreeWidget>();
        list->setColumnCount(3);
    }
    std::string Cable(const std::string& file, const std::string& inside) {
        std::string t = kCable;
        t.replace(t.find("%s"), 2, inside);
        return Write(file, t);
    }
    std::string Standard(const std::string& file, const std::string& inside) {
        std::string t = Slurp(Fixture("wcdma.zqu"));
        t.replace(t.find("WCDMA"), 5, inside);
        const std::string path = dir + "/" + file;
        FsWriteFileSafe(path, t);
        return path;
    }
    // "key=text" of every item in list order.
    std::vector<std::string> Items() {
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(FCtlItemKey(list->topLevelItem(i)) + "=" + FCtlItemText(list->topLevelItem(i)));
        return out;
    }
    QTreeWidgetItem* Item(const std::string& text) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (FCtlItemText(list->topLevelItem(i)) == text) return list->topLevelItem(i);
        return nullptr;
    }
    // Renames the item; the message shown ("" none) and whether it went through.
    std::string Rename(const std::string& from, std::string to, bool& done) {
        messages.clear();
        bool cancel = false;
        FCtlPcRename(list.get(), Item(from), to, cancel);
        done = !cancel;
        return messages.empty() ? "" : messages.front();
    }

    std::unique_ptr<QTreeWidget> list;
};

}  // namespace

TEST_F(FCtlListTest, FoldersFirstThenFilesOfTheKindByTheirNameOnDisk) {
    Cable("abc.ZQC", "abc");
    Write("Readme.txt", "hello\n");
    Write("bad.zqc", "Limit Line Name,bad\n");
    Cable("a b+c.zqc", "a b+c");
    fs::create_directory(dir + "/Sub");
    FCtlPcListFill(list.get());
    EXPECT_EQ(Items(), (std::vector<std::string>{"FSub=Sub", "a b+c.zqc=a b+c", "abc.ZQC=abc"}));
    EXPECT_TRUE(FCtlLvItemIsFolder(list->topLevelItem(0)));
    EXPECT_FALSE(FCtlLvItemIsFolder(list->topLevelItem(1)));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Date and time are the file's modification time.
    fs::last_write_time(dir + "/abc.ZQC", fs::file_time_type::clock::now());
    EXPECT_EQ(Item("abc")->text(1).size(), 8);
    EXPECT_EQ(Item("abc")->text(2).size(), 8);
}

TEST_F(FCtlListTest, LinksAreListedAsWhatTheyPointAt) {
    // A link to a device is neither a folder nor a file of the kind; a link
    // to a folder (a device folder too) is a folder one can go into.
    Cable("real.zqc", "real");
    const struct {
        const char* name;
        const char* target;
    } links[] = {{"null.zqc", "/dev/null"}, {"Null", "/dev/null"},       {"zero.zqc", "/dev/zero"},
                 {"Pts", "/dev/pts"},        {"Gone", "/no/such/folder"}};
    for (const auto& l : links) fs::create_symlink(l.target, dir + "/" + l.name);
    FCtlPcListFill(list.get());
    EXPECT_EQ(Items(), (std::vector<std::string>{"FPts=Pts", "real.zqc=real"}));
    EXPECT_TRUE(FCtlLvItemIsFolder(Item("Pts")));
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(FCtlListTest, ADifferingInsideNameIsCorrectedOnlyOnYes) {
    const std::string path = Cable("Old.zqc", "New");
    const std::string before = Slurp(path);
    answer = "BtNo";
    FCtlPcListFill(list.get());
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "The cable model name in Old.zqc does not correspond with the file name\nShould the cable "
                            "model name be corrected?"}));
    EXPECT_EQ(Slurp(path), before);
    answer = "BtYes";
    FCtlPcListFill(list.get());
    EXPECT_EQ(Items(), (std::vector<std::string>{"Old.zqc=Old"}));
    EXPECT_EQ(Slurp(path).substr(0, 23), "Cable Model Name,Old\r\n" + std::string("P"));
    messages.clear();
    FCtlPcListFill(list.get());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FCtlListTest, AStandardIsListedOnlyUnderTheSuffixOfItsType) {
    MdlSetKind(4);
    Standard("Test (CP).zqu", "Test");
    Standard("Test.zqu", "Test");
    Standard("Test (OBW).zqu", "Test");
    Standard("Other (cp).zqu", "Other");
    FCtlPcListFill(list.get());
    EXPECT_EQ(Items(), (std::vector<std::string>{"Test (CP).zqu=Test (CP)"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FCtlListTest, RenamingFiles) {
    Cable("ABC.zqc", "ABC");
    Cable("Two.zqc", "Two");
    FCtlPcListFill(list.get());
    bool done = false;

    // A case-only rename really renames, and the inside name follows.
    EXPECT_EQ(Rename("ABC", "  abc ", done), "");
    EXPECT_TRUE(done);
    EXPECT_TRUE(fs::exists(dir + "/abc.zqc"));
    EXPECT_FALSE(fs::exists(dir + "/ABC.zqc"));
    EXPECT_EQ(FCtlItemKey(Item("abc")), "abc.zqc");
    EXPECT_EQ(Slurp(dir + "/abc.zqc").substr(0, 21), "Cable Model Name,abc\r");

    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } refused[] = {
        {"Two", "   ", "You must type a name"},
        {"Two", "abc", "abc already exists"},
        {"Two", "a.b", "a.b is not a valid cable model name"},
        {"Two", "../x", "../x is not a valid cable model name"},
        {"Two", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP is not a valid cable model name"},
        {"Two", "Sub", "Sub already exists"},
    };
    fs::create_directory(dir + "/Sub.zqc");
    const std::string two = Slurp(dir + "/Two.zqc");
    for (const Case& c : refused) {
        EXPECT_EQ(Rename(c.from, c.to, done), c.message) << c.to;
        EXPECT_FALSE(done) << c.to;
        EXPECT_EQ(Slurp(dir + "/Two.zqc"), two) << c.to;
        EXPECT_EQ(FCtlItemKey(Item("Two")), "Two.zqc");
    }
    // Beside ABC.zqc another abc.zqc is a clash, never overwritten.
    Cable("ABC.zqc", "ABC");
    FCtlPcListFill(list.get());
    const std::string lower = Slurp(dir + "/abc.zqc");
    EXPECT_EQ(Rename("ABC", "abc", done), "abc already exists");
    EXPECT_FALSE(done);
    EXPECT_EQ(Slurp(dir + "/abc.zqc"), lower);
    // A file gone meanwhile refills the list without a message.
    fs::remove(dir + "/Two.zqc");
    EXPECT_EQ(Rename("Two", "Three", done), "");
    EXPECT_FALSE(done);
    EXPECT_EQ(Item("Two"), nullptr);
}

TEST_F(FCtlListTest, RenamingFoldersStaysInTheFolder) {
    fs::create_directory(dir + "/A");
    fs::create_directory(dir + "/B");
    FCtlPcListFill(list.get());
    bool done = false;
    struct Case {
        const char* to;
        const char* message;
    } refused[] = {
        {"A", "A already exists"}, {"B", "B already exists"}, {"../fctl-escape", "Error renaming folder"},
        {"/", "Error renaming folder"}, {".", "Error renaming folder"}, {"..", "Error renaming folder"},
        {"a/b", "Error renaming folder"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Rename("A", c.to, done), c.message) << c.to;
        EXPECT_FALSE(done);
        EXPECT_TRUE(fs::is_directory(dir + "/A"));
    }
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "fctl-escape"));
    EXPECT_EQ(Rename("A", "C", done), "");
    EXPECT_TRUE(done);
    EXPECT_TRUE(fs::is_directory(dir + "/C"));
    EXPECT_EQ(FCtlItemKey(Item("C")), "FC");
}

TEST_F(FCtlListTest, FolderInitFallsBackToTheCurrentFolder) {
    gFilePaths[0] = dir;
    FCtlPcFolderInit();
    EXPECT_EQ(gDsFolder, dir);
    gFilePaths[0] = dir + "/gone";
    FCtlPcFolderInit();
    EXPECT_EQ(gDsFolder, fs::current_path().string());
    gFilePaths[0].clear();
}

TEST_F(FCtlListTest, TheEditorsOpenDialogReturnsTheChosenFileOrNothing) {
    EdOpen(0);
    const std::string csv = Write("Upper.CSV", "Cable Model Name,Upper\n");
    std::string title, folder;
    QStringList filters;
    SeamSetResponder([&](QDialog* d) {
        auto* dlg = static_cast<QFileDialog*>(d);
        title = dlg->windowTitle().toStdString();
        folder = FsPathFromQ(dlg->directory().absolutePath());
        filters = dlg->nameFilters();
        // The operator types the name (the box has the focus, so selectFile
        // leaves it alone).
        auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText("Upper.CSV");
        static_cast<QDialog*>(dlg)->done(QDialog::Accepted);
    });
    EXPECT_EQ(EdOpenFileDlg(nullptr, dir), csv);
    EXPECT_EQ(title, "Open File");
    EXPECT_EQ(folder, dir);
    EXPECT_EQ(filters, EdOpenFilters());
    SeamSetResponder([](QDialog* d) { d->reject(); });
    EXPECT_EQ(EdOpenFileDlg(nullptr, dir), "");
}
