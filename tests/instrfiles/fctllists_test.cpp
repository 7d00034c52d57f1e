// The PC list of the file control in a temporary folder: what is listed, the
// inside-name question, and renaming files and folders.
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QFileDialog>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "datasets/dsfolder.h"
#include "instrfiles/edopen.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/mdlcmds.h"
#include "platform/dialogseam.h"
#include "instrfiles/mdl_fixture.h"
#include "platform/files.h"
#include "platform/rawfile.h"

namespace fs = std::filesystem;

namespace {

// The %s is filled by a text replace, not by a print function. The rows are numbered from 1 and
// their second column rises, as the reader demands.
const char* const kCable = "Cable Model Name,%s\nPropagation Velocity, 198000000\n1, 10, .05\n2, 100, .15\n";

// Fills a bare tree from gDsFolder for the kind set last; kind 0 is the cable model with the
// extension zqc. Questions and errors land in messages, and answer names the button that a
// question gets, so it has to be set before the call that asks.
class FCtlListTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        MdlSetKind(0);
        gDsFolder = dir;
        list = std::make_unique<QTreeWidget>();
        // The columns are name, date and time; a folder leaves the last two empty.
        list->setColumnCount(3);
    }
    // Takes the file name and the name inside separately, so that a test can make them differ.
    std::string Cable(const std::string& file, const std::string& inside) {
        std::string t = kCable;
        t.replace(t.find("%s"), 2, inside);
        return Write(file, t);
    }
    // Turns the WCDMA sample into a standard of another name. The name inside has no type suffix:
    // Test (CP).zqu holds just Test.
    std::string Standard(const std::string& file, const std::string& inside) {
        std::string t = Slurp(Fixture("wcdma.zqu"));
        t.replace(t.find("WCDMA"), 5, inside);
        const std::string path = dir + "/" + file;
        FsWriteFileSafe(path, t);
        return path;
    }
    // "key=text" of every item in list order.
    std::vector<std::string> Items() {
        // A folder's key is F and its name, a file's key is its name with the extension, as in
        // FSub=Sub and abc.ZQC=abc.
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(FCtlItemKey(list->topLevelItem(i)) + "=" + FCtlItemText(list->topLevelItem(i)));
        return out;
    }
    // Searches by the shown text and gives null if no item has it, so a caller that uses the
    // result directly needs the item to be listed.
    QTreeWidgetItem* Item(const std::string& text) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (FCtlItemText(list->topLevelItem(i)) == text) return list->topLevelItem(i);
        return nullptr;
    }
    // Renames the item; the message shown ("" none) and whether it went through.
    std::string Rename(const std::string& from, std::string to, bool& done) {
        // Drops the messages of earlier fills, so the first one left belongs to this rename.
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
    // Has the right extension but the first line of another kind and nothing behind it. It is left
    // out without a message, unlike the complete limit line file in the next test.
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
    // Only the length is checked here, eight characters as in 04/03/21 and 05:06:07; the next test
    // sets fixed times and compares the texts.
    EXPECT_EQ(Item("abc")->text(1).size(), 8);
    EXPECT_EQ(Item("abc")->text(2).size(), 8);
}

// Which files are listed depends on the whole file, not its first line: a
// file whose name line is right but whose rows are damaged, however far
// into it, stays out. Every row, with its date and time, and every message.
TEST_F(FCtlListTest, TheListShowsTheFilesThatReadWholeWithTheirDates) {
    const std::string head = "Cable Model Name,%s\nPropagation Velocity, 198000000\n";
    auto cable = [&](const std::string& file, const std::string& inside, const std::string& rest) {
        std::string t = head;
        t.replace(t.find("%s"), 2, inside);
        return Write(file, t + rest);
    };
    // The twenty rows run from 1, 10 to 20, 200. The long text pushes what follows it 6000
    // characters into the file, so a reader that looks only at the start would miss damage there.
    std::string twenty, longText(6000, 'a');
    for (int i = 1; i <= 20; ++i) twenty += std::to_string(i) + ", " + std::to_string(i * 10) + ", .5\n";
    // Valid.
    cable("good.zqc", "good", "1, 10, .05\n2, 100, .15\n");
    // The names differ only in case, which raises no question; the list shows the spelling on
    // disk.
    cable("Upper.ZQC", "upper", "1, 10, .05\n");
    // No rows at all is still a valid cable model.
    cable("norows.zqc", "norows", "");
    cable("twenty.zqc", "twenty", twenty);
    // Reading ends at the blank line, so the text after it does no harm.
    cable("tail.zqc", "tail", "1, 10, .05\n\nwhatever follows a blank line\n");
    cable("long.zqc", "long", "1, 10, .05\n");
    Write("long.zqc", "Cable Model Name,long\nDescription," + longText + "\nPropagation Velocity, 2E8\n1, 10, .05\n");
    // Semicolons separate the values as well as commas do.
    Write("semi.zqc", "Cable Model Name;semi\nPropagation Velocity; 198000000\n1; 10; .05\n");
    // Damaged: each only somewhere past its name line.
    cable("rownum.zqc", "rownum", "1, 10, .05\n3, 100, .15\n");
    cable("range.zqc", "range", "1, 7000, .05\n");
    // The second row lacks its third value.
    cable("cut.zqc", "cut", "1, 10, .05\n2, 100\n");
    // Twenty rows are accepted above, and one more keeps the file out.
    cable("many.zqc", "many", twenty + "21, 300, .5\n");
    // The second column falls from 100 to 10.
    cable("falls.zqc", "falls", "1, 100, .05\n2, 10, .15\n");
    // The row is a good one, so the velocity alone keeps this file out.
    Write("slow.zqc", "Cable Model Name,slow\nPropagation Velocity, 499999\n1, 10, .05\n");
    // Missing rows are allowed, so it is the apostrophe in the description that keeps this file
    // out.
    Write("quote.zqc", "Cable Model Name,quote\nDescription,it's\nPropagation Velocity, 2E8\n");
    Write("longbad.zqc", "Cable Model Name,longbad\nDescription," + longText + "\nPropagation Velocity, 2E8\n1, x\n");
    Write("lf.zqc", "");
    // Goes through a binary stream to get bare line feeds, which keep the file out although its
    // lines are otherwise good.
    std::ofstream(dir + "/lf.zqc", std::ios::binary) << "Cable Model Name,lf\nPropagation Velocity, 2E8\n1, 10, .05\n";
    Write("empty.zqc", "");
    // The length is given because the zero byte in front would otherwise end the text at once; 9
    // bytes reach to the end of the second line.
    std::ofstream(dir + "/binary.zqc", std::ios::binary) << std::string("\x00\xff\r\n\x01,\x02\r\n\r\n", 9);
    // Misnamed inside (the question is answered No), or named against the rule.
    cable("Old.zqc", "New", "1, 10, .05\n");
    cable("bad!.zqc", "bad!", "1, 10, .05\n");
    // The name has sixteen characters, which is too long. Like the one before it, it is passed
    // over without a message.
    cable("sixteen_chars_xx.zqc", "sixteen_chars_xx", "1, 10, .05\n");
    // Foreign: another kind inside, or another extension.
    Write("lim.zqc", "Limit Line Name,lim\nX-unit,MHz\nX-scaling,Absolute\nY-unit,dBm\n1, 10, -20\n");
    // Holds a cable model under the transducer extension. It goes unnoticed while cables are
    // listed and brings the error once the kind is 2.
    cable("other.zqt", "other", "1, 10, .05\n");
    Write("Readme.txt", "hello\n");
    fs::create_directory(dir + "/Sub.zqc");
    // Runs after the last write, because writing to a file would set its time anew.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) { ASSERT_TRUE(FsSetWriteTimeLocal(e.path().string(), 2021, 3, 4, 5, 6, 7)); }
    // One file gets a different time, which shows that each row has the date of its own file.
    ASSERT_TRUE(FsSetWriteTimeLocal(dir + "/good.zqc", 1999, 12, 31, 23, 59, 58));

    answer = "BtNo";
    FCtlPcListFill(list.get());
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = list->topLevelItem(i);
        rows.push_back(FCtlItemKey(it) + "|" + it->text(0).toStdString() + "|" + it->text(1).toStdString() + "|" +
                       it->text(2).toStdString());
        EXPECT_FALSE(it->isSelected()) << rows.back();
    }
    // The folder comes first, then the files in byte order, where capitals precede small letters:
    // Upper stands before good.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "FSub.zqc|Sub.zqc||",
                        "Upper.ZQC|Upper|04/03/21|05:06:07",
                        "good.zqc|good|31/12/99|23:59:58",
                        "long.zqc|long|04/03/21|05:06:07",
                        "norows.zqc|norows|04/03/21|05:06:07",
                        "semi.zqc|semi|04/03/21|05:06:07",
                        "tail.zqc|tail|04/03/21|05:06:07",
                        "twenty.zqc|twenty|04/03/21|05:06:07",
                    }));
    EXPECT_EQ(list->currentItem(), nullptr);
    // Only these two files bring a message; the damaged ones are left out silently.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "The cable model name in Old.zqc does not correspond with the file name\nShould the cable "
                            "model name be corrected?",
                            "Error: Found a limit line file while expecting a cable model file"}));

    // A 300-point transducer is far longer than its first lines: one broken
    // value in its last row keeps it out.
    MdlSetKind(2);
    std::string points;
    for (int i = 1; i <= 300; ++i) points += std::to_string(i) + ", " + std::to_string(i * 1000) + ", 1.5\n";
    Write("t300.zqt", "Transducer Name,t300\nUnit,dB\n" + points);
    std::string broken = points;
    // Changes the last row from 300, 300000, 1.5 to 300, 300000, 1.5, 2, which is one value too
    // many.
    broken.replace(broken.rfind("1.5"), 3, "1.5, 2");
    Write("t300bad.zqt", "Transducer Name,t300bad\nUnit,dB\n" + broken);
    messages.clear();
    FCtlPcListFill(list.get());
    // The cable files have gone with the change of kind, but the folder stays, as folders are
    // listed whatever their name ends in.
    EXPECT_EQ(Items(), (std::vector<std::string>{"FSub.zqc=Sub.zqc", "t300.zqt=t300"}));
    EXPECT_EQ(messages,
              std::vector<std::string>{"Error: Found a cable model file while expecting a transducer factor file"});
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
    // A link is made whether or not its target exists, so Gone points nowhere. Opening zero.zqc as
    // a file would be a trap, since /dev/zero never comes to an end.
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
    // The corrected first line takes 20 characters and its line end 2; the 23rd is the P of the
    // next line, so nothing was lost or added between them.
    EXPECT_EQ(Slurp(path).substr(0, 23), "Cable Model Name,Old\r\n" + std::string("P"));
    messages.clear();
    // The correction is in the file now, so a second fill has nothing to ask.
    FCtlPcListFill(list.get());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FCtlListTest, AStandardIsListedOnlyUnderTheSuffixOfItsType) {
    MdlSetKind(4);
    // Only this name fits the type of the sample. No suffix, the suffix of another type and the
    // right one in small letters are all left out, without a message.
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
    // The blanks typed around the name are not part of the new file name.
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
    // Made after the list was filled, so no item stands for it; the clash with Sub must be found
    // on disk.
    fs::create_directory(dir + "/Sub.zqc");
    const std::string two = Slurp(dir + "/Two.zqc");
    for (const Case& c : refused) {
        EXPECT_EQ(Rename(c.from, c.to, done), c.message) << c.to;
        EXPECT_FALSE(done) << c.to;
        // A refused rename must leave the name inside the file alone too, not only the file name.
        EXPECT_EQ(Slurp(dir + "/Two.zqc"), two) << c.to;
        EXPECT_EQ(FCtlItemKey(Item("Two")), "Two.zqc");
    }
    // Beside ABC.zqc another abc.zqc is a clash, never overwritten.
    Cable("ABC.zqc", "ABC");
    // The new ABC needs an item of its own before it can be renamed.
    FCtlPcListFill(list.get());
    const std::string lower = Slurp(dir + "/abc.zqc");
    EXPECT_EQ(Rename("ABC", "abc", done), "abc already exists");
    EXPECT_FALSE(done);
    EXPECT_EQ(Slurp(dir + "/abc.zqc"), lower);
    // A file gone meanwhile refills the list without a message.
    fs::remove(dir + "/Two.zqc");
    EXPECT_EQ(Rename("Two", "Three", done), "");
    EXPECT_FALSE(done);
    // The refill has dropped the item whose file is gone.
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
    // Each round looks up A again, so a refusal has to leave the item in the list as well as the
    // folder on disk. Typing the unchanged name A counts as a clash.
    for (const Case& c : refused) {
        EXPECT_EQ(Rename("A", c.to, done), c.message) << c.to;
        EXPECT_FALSE(done);
        EXPECT_TRUE(fs::is_directory(dir + "/A"));
    }
    // This is where ../fctl-escape would have put the folder, beside the temporary one.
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
    // A stored path that no longer exists gives way to the working directory of the process.
    gFilePaths[0] = dir + "/gone";
    FCtlPcFolderInit();
    EXPECT_EQ(gDsFolder, fs::current_path().string());
    // The stored paths are global, so a later test would otherwise start with this one.
    gFilePaths[0].clear();
}

TEST_F(FCtlListTest, TheEditorsOpenDialogReturnsTheChosenFileOrNothing) {
    EdOpen(0);
    const std::string csv = Write("Upper.CSV", "Cable Model Name,Upper\n");
    // The responder fills these by reference while the dialog is open; they are compared after it
    // has closed.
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
        // A failed assertion here leaves only the responder, not the whole test.
        ASSERT_NE(edit, nullptr);
        edit->setText("Upper.CSV");
        // QFileDialog makes done protected, so the call goes through QDialog, where it is public;
        // being virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(dlg)->done(QDialog::Accepted);
    });
    EXPECT_EQ(EdOpenFileDlg(nullptr, dir), csv);
    EXPECT_EQ(title, "Open File");
    EXPECT_EQ(folder, dir);
    EXPECT_EQ(filters, EdOpenFilters());
    // Takes the place of the first responder and cancels, which must give an empty path.
    SeamSetResponder([](QDialog* d) { d->reject(); });
    EXPECT_EQ(EdOpenFileDlg(nullptr, dir), "");
}
