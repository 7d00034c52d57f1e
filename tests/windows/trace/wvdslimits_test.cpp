// The limit lines of a dataset read from the PC: where they are looked for,
// the folder browser and the question when one is missing, and names that
// must never become a path.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "app/qtapp_fixture.h"
#include "decode/stgrec.h"
#include "files/mdlfile.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "windows/trace/wvlimits.h"

namespace fs = std::filesystem;

namespace {

// The one conversion, %s, takes the name written inside the file. The two points are 1000 Hz at
// -10 dBm and 2000 Hz at -20 dBm, so a line read whole has Count 2.
const char kLine[] = "Limit Line Name,%s\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1, 1000,-10\r\n2, 2000,-20\r\n";

// Gives a test its own temporary folder and answers the dialogs that Load raises from two queues,
// picks and answers. Dialogs are logged in shown in the order they open, so a test checks both
// their number and their text. Index 0 of lines and folders is the lower line, index 1 the upper.
class DsLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/orvllXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        FsOverrideFolders(dir, dir, dir);
        PrfDiscard(dir + "/Orvista.ini");
        // A global that Load reads and writes; a folder left by an earlier test would be searched
        // here too.
        gDsLlPath.clear();
        settings = WvSettingsRec{};
        // A file dialog takes the next pick, and an empty pick or an empty queue cancels it.
        // Another dialog gets the next answer, or BtNo when none is left. The entry is logged
        // before the dialog is closed, so cancelled ones count too.
        SeamSetResponder([this](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d)) {
                shown.push_back("browse: " + f->windowTitle().toStdString() + " at " +
                                f->directory().absolutePath().toStdString());
                const std::string pick = picks.empty() ? "" : picks.front();
                if (!picks.empty()) picks.pop_front();
                if (pick.empty()) return f->reject();
                f->setDirectory(QString::fromStdString(pick));
                // QFileDialog declares accept() protected, so it is called through the base class,
                // where it is public; being virtual, it still runs the file dialog's own version.
                return static_cast<QDialog*>(f)->accept();
            }
            shown.push_back(SeamDialogText(d));
            const std::string button = answers.empty() ? "BtNo" : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (auto* b = d->findChild<QPushButton*>(QString::fromStdString(button)); b && b->isVisible()) b->click();
        });
    }
    void TearDown() override {
        // The responder captures this, so it has to go before the fixture is destroyed.
        SeamSetResponder({});
        FsOverrideFolders("", "", "");
        gDsLlPath.clear();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }

    std::string Folder(const std::string& name) {
        fs::create_directories(dir + "/" + name);
        return dir + "/" + name;
    }
    // The file name and the name inside the file are given separately, so a test can tell which of
    // two files with the same name was read.
    void Put(const std::string& folder, const std::string& file, const std::string& lineName) {
        char text[512];
        std::snprintf(text, sizeof text, kLine, lineName.c_str());
        std::ofstream(folder + "/" + file, std::ios::binary) << text;
    }
    void Lower(const std::string& name) {
        settings.LowerLimitOn = 1;
        StgFixSet(settings.LowerLimitName, name);
    }
    void Upper(const std::string& name) {
        settings.UpperLimitOn = 1;
        StgFixSet(settings.UpperLimitName, name);
    }
    bool Load() { return FCtlDsLimitLinesLoad(settings, lines, folders, nullptr); }

    std::string dir;
    WvSettingsRec settings{};
    InstrFileRec lines[2];
    // Starts with a value no test expects, so an empty string afterwards proves that Load cleared
    // it.
    std::string folders[2] = {"x", "x"};
    std::vector<std::string> shown;
    std::deque<std::string> picks;    // folders the browser picks, "" cancels
    std::deque<std::string> answers;  // buttons the questions are answered with
};

TEST_F(DsLimitsTest, NeitherLineOn) {
    // A line that is switched off keeps its old record; its folder is still cleared.
    lines[0].Name = "kept";
    EXPECT_TRUE(Load());
    EXPECT_EQ(lines[0].Name, "kept");
    EXPECT_EQ(folders[0], "");
    EXPECT_EQ(folders[1], "");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(gFileKind, kFileLimit);
}

TEST_F(DsLimitsTest, FoundInTheLimitLineFolderThenInTheLastOne) {
    const std::string ll = Folder("Limit Lines");
    Put(ll, "LOW 1.zql", "LOW 1");
    Put(ll, "UP.ZQL", "UP");  // the extension in any case
    // The leading blank is not part of the name: LOW 1.zql is found and no dialog opens.
    Lower(" LOW 1");
    Upper("UP");
    ASSERT_TRUE(Load());
    EXPECT_EQ(lines[0].Name, "LOW 1");
    EXPECT_EQ(lines[0].Count, 2);
    EXPECT_EQ(lines[0].YUnit, 22);
    EXPECT_EQ(lines[1].Name, "UP");
    EXPECT_EQ(folders[0], ll);
    EXPECT_EQ(folders[1], ll);
    EXPECT_EQ(gDsLlPath, ll);
    EXPECT_TRUE(shown.empty());

    // Only the upper line on, looked for where the last one was found.
    const std::string other = Folder("other");
    Put(other, "UP.zql", "UP2");
    // UP.ZQL still exists in the Limit Lines folder. Getting UP2 shows that the folder of the last
    // find is searched first.
    gDsLlPath = other;
    settings = WvSettingsRec{};
    Upper("UP");
    // The first Load left two points here, and a line that is off is not cleared by Load, so a
    // stale Count would hide whether it was read.
    lines[0] = InstrFileRec{};
    ASSERT_TRUE(Load());
    EXPECT_EQ(lines[1].Name, "UP2");
    EXPECT_EQ(lines[0].Count, 0);
    EXPECT_EQ(folders[0], "");
    EXPECT_EQ(folders[1], other);
}

TEST_F(DsLimitsTest, MissingFileOpensTheBrowserAtOnce) {
    const std::string picked = Folder("picked");
    Put(picked, "LOW.zql", "LOW");
    Put(picked, "UP.zql", "UP");
    Lower("LOW");
    Upper("UP");
    // One pick for two missing lines: a second browser would find the queue empty, be cancelled
    // and make Load fail.
    picks = {picked};
    ASSERT_TRUE(Load());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "browse: Locate Limit Line Folder at " + dir);
    EXPECT_EQ(folders[0], picked);
    // The folder chosen for the lower line is where the upper one is found.
    EXPECT_EQ(folders[1], picked);
    EXPECT_EQ(gDsLlPath, picked);
}

TEST_F(DsLimitsTest, BrowserCancelledLeavesTheLineUnread) {
    Lower("LOW");
    picks = {""};
    EXPECT_FALSE(Load());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(lines[0].Count, 0);
    EXPECT_EQ(folders[0], "");
    EXPECT_EQ(gDsLlPath, "");
}

TEST_F(DsLimitsTest, LaterMissesAskFirst) {
    const std::string empty = Folder("empty"), good = Folder("good");
    Put(good, "LOW.zql", "LOW");
    Lower("LOW");
    // Browse to a folder without the file, then Yes and the right folder.
    picks = {empty, good};
    // The expected order is browser, question, browser. The second browser opens at the folder
    // picked last, not at the starting one.
    answers = {"BtYes"};
    ASSERT_TRUE(Load());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[1].find("The file LOW.zql could not be found in folder " + empty), std::string::npos)
        << shown[1];
    EXPECT_EQ(shown[2], "browse: Locate Limit Line Folder at " + empty);
    EXPECT_EQ(folders[0], good);

    // No ends the line; the folder picked last is remembered all the same.
    shown.clear();
    // A picked folder is remembered, so without this LOW.zql would be found in good and no dialog
    // would open.
    gDsLlPath.clear();
    lines[0] = InstrFileRec{};
    picks = {empty};
    answers = {"BtNo"};
    EXPECT_FALSE(Load());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(gDsLlPath, empty);
    EXPECT_EQ(lines[0].Count, 0);
}

TEST_F(DsLimitsTest, AFileThatFailsPartWayLeavesNoHalfLine) {
    const std::string ll = Folder("Limit Lines");
    // The header and the first point are well formed; the second point has x 0 after x 1. The
    // failure thus comes when part of the line has already been read, and neither name nor points
    // may remain.
    std::ofstream(ll + "/LOW.zql", std::ios::binary)
        << "Limit Line Name,LOW\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1, 1, 1\r\n2, 0, 1\r\n";
    Lower("LOW");
    picks = {""};
    EXPECT_FALSE(Load());
    EXPECT_EQ(lines[0].Count, 0);
    EXPECT_EQ(lines[0].Name, "");
    EXPECT_EQ(shown.size(), 1u);  // the line error itself is not shown
}

TEST_F(DsLimitsTest, AnotherKindIsReportedBeforeTheBrowser) {
    const std::string ll = Folder("Limit Lines");
    std::ofstream(ll + "/LOW.zql", std::ios::binary) << "Cable Model Name,LOW\r\nPropagation Velocity, 2E8\r\n\r\n";
    Lower("LOW");
    picks = {""};
    EXPECT_FALSE(Load());
    ASSERT_EQ(shown.size(), 2u);
    // The wrong kind is reported first, and then the line is treated like a missing one, so the
    // browser still follows.
    EXPECT_EQ(shown[0], "Error: Found a cable model file while expecting a limit line file");
    EXPECT_EQ(shown[1].rfind("browse: ", 0), 0u);
}

TEST_F(DsLimitsTest, NamesThatCouldLeaveTheFolderAreNeverLookedUp) {
    // Files the bad names would reach if they were used as paths.
    const std::string inner = Folder("ll/inner");
    Put(dir + "/ll", "x.zql", "x");
    Put(inner, "b.zql", "b");
    Put(dir + "/ll", "..zql", "dots");
    const struct {
        const char* what;
        // The explicit length 3 keeps the NUL and the y; built from the literal alone, the string
        // would end at x.
        std::string name;
    } cases[] = {{"parent", "../x"}, {"sub-folder", "inner/b"}, {"dots", "."},
                 {"dots inside", "a..b"}, {"control character", "x\x01"},
                 {"NUL inside", std::string("x\0y", 3)}, {"line end", "x\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gDsLlPath = inner;
        settings = WvSettingsRec{};
        Lower(c.name);
        lines[0] = InstrFileRec{};
        shown.clear();
        const bool ok = Load();
        if (c.name == ".") {  // ". + .zql" stays inside the folder: a plain name
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(lines[0].Count, 0);
        EXPECT_EQ(folders[0], "");
        // A refused name raises no dialog, unlike a missing file. The streamed shown.front() is
        // evaluated only when the check fails, and then shown has an entry.
        EXPECT_TRUE(shown.empty()) << shown.front();
        EXPECT_EQ(gDsLlPath, inner);
    }
    // Blank and NUL padding around a name is no part of it.
    settings = WvSettingsRec{};
    settings.LowerLimitOn = 1;
    // The loop left gDsLlPath at inner, which holds b.zql. The field is filled byte by byte here
    // to have NUL padding up to 16 bytes.
    std::memcpy(settings.LowerLimitName, "b\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_TRUE(Load());
    EXPECT_EQ(lines[0].Name, "b");
}

}  // namespace
