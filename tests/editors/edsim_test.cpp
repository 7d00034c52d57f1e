// A limit line from the simulated instrument: downloaded, edited, saved over
// itself, listed with its new time, shown in the viewer and uploaded again.
// Every file of the instrument, opened in its editor and saved untouched,
// keeps its values.
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <deque>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <memory>
#include <stdlib.h>

#include "datasets/dsfolder.h"
#include "editors/fmeditor.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fctlxfer.h"
#include "instrfiles/mdlcmds.h"
#include "link/sim_fixture.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Adds a scratch folder to the simulated instrument link. Each test makes the folder itself and
// stores its path in dir, so the folder's whole content goes away with the test.
class EdSimTest : public LinkSimTest {
protected:
    // The editor path, the dirty flag and the file kind are globals that outlive a test, so they
    // go back to their empty values here. dir is still empty when a test ends before making its
    // folder, and then nothing is removed. The error code keeps a failed removal from throwing.
    void TearDown() override {
        LinkSimTest::TearDown();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
        gEdPath.clear();
        gEdDirty = false;
        MdlSetKind(0);
    }
    std::string dir;
};

std::vector<std::string> Texts(QTreeWidget* l) {
    std::vector<std::string> out;
    for (int i = 0; i < l->topLevelItemCount(); ++i) out.push_back(FCtlItemText(l->topLevelItem(i)));
    return out;
}

// Returns the first row with this text, or null when the list has none. The tree owns the row, so
// look it up again after the list is refilled.
QTreeWidgetItem* Item(QTreeWidget* l, const std::string& text) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (FCtlItemText(l->topLevelItem(i)) == text) return l->topLevelItem(i);
    return nullptr;
}

TEST_F(EdSimTest, DownloadEditSaveOverItselfViewAndUpload) {
    char tmpl[] = "/tmp/orvedsimXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Set before the lists are filled and the download starts, because the downloaded file is
    // expected in this folder.
    gDsFolder = dir;
    Connect();
    MdlSetKind(kFileLimit);
    auto instr = std::make_unique<QTreeWidget>();
    auto pc = std::make_unique<QTreeWidget>();
    FCtlInstrListFill(instr.get());
    FCtlPcListFill(pc.get());
    ASSERT_NE(Item(instr.get(), "GSM_MASK"), nullptr);
    Item(instr.get(), "GSM_MASK")->setSelected(true);
    FCtlDownload(instr.get(), pc.get());
    const std::string path = dir + "/GSM_MASK.zql";
    ASSERT_TRUE(fs::exists(path));
    // Taken before the edit, as the later check wants a strictly newer time on the same path.
    const QDateTime downloaded = QFileInfo(FsPathToQ(path)).lastModified();
    TakeMessages();

    std::deque<std::string> answers = {"BtYes"};  // the overwrite question
    bool viewerShown = false;
    std::vector<std::string> shown;
    // The editor, the folder browser, the viewer and the overwrite question all come to this one
    // responder, which tells them apart by type or object name. Clicks made in the editor's branch
    // lead to the other branches.
    SeamSetResponder([&](QDialog* d) {
        if (auto* e = dynamic_cast<FmEditor*>(d)) {
            EXPECT_EQ(e->TbName->text(), "GSM_MASK");
            EXPECT_EQ(e->TbCol2[1]->text(), "-20");
            e->TbCol2[1]->setText("-15");
            // Setting the text from code does not leave the box, so Leave is called to run what a
            // user moving on would trigger.
            e->Leave(e->TbCol2[1]);
            e->BtView->click();
            e->BtSave->click();
            EXPECT_FALSE(gEdDirty);
            e->BtClose->click();
            return;
        }
        if (d->objectName() == "GnlBrowseFolder") {
            // The same folder the file was opened from, so the save meets the existing
            // GSM_MASK.zql and has to ask before replacing it.
            static_cast<QFileDialog*>(d)->setDirectory(FsPathToQ(dir));
            d->done(QDialog::Accepted);
            return;
        }
        if (d->objectName() == "FmDsViewer") {
            viewerShown = true;
            return;
        }
        shown.push_back(SeamDialogText(d));
        // With the answers used up, a further question gets No. It is still recorded, so the count
        // of one after the edit fails on an unexpected dialog.
        const std::string b = answers.empty() ? "BtNo" : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (auto* btn = d->findChild<QPushButton*>(QString::fromStdString(b)); btn && btn->isVisible()) btn->click();
    });
    FCtlEditFile(path, nullptr);
    EXPECT_TRUE(viewerShown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Overwrite"), std::string::npos) << shown[0];
    EXPECT_EQ(gEdPath, "");

    InstrFileRec rec;
    int16_t line = 0;
    // Read back from disk, not from the form: index 1 is the second point, the one changed from
    // -20 to -15 in TbCol2[1].
    ASSERT_TRUE(MdlRead(path, rec, line, false));
    EXPECT_EQ(rec.Count, 4);
    EXPECT_EQ(rec.Y[1], -15);
    // Filled again so that the list picks up the file's new time, which column 2 shows as time of
    // day.
    FCtlPcListFill(pc.get());
    ASSERT_NE(Item(pc.get(), "GSM_MASK"), nullptr);
    EXPECT_GT(QFileInfo(FsPathToQ(path)).lastModified(), downloaded);
    const QString listed = Item(pc.get(), "GSM_MASK")->text(2);
    EXPECT_EQ(listed, QFileInfo(FsPathToQ(path)).lastModified().toString("HH:mm:ss"));

    answers = {"BtYes"};  // replace it on the instrument
    shown.clear();
    // Leaves GSM_MASK as the only selected row, so only that file is uploaded.
    pc->clearSelection();
    Item(pc.get(), "GSM_MASK")->setSelected(true);
    FCtlUpload(pc.get(), instr.get());
    // Asks the simulator for the text it holds, so the check does not depend on the program's own
    // lists.
    const std::string text = CtlValue(sim.Ctl("file-text 1 GSM_MASK"));
    EXPECT_NE(text.find("-15"), std::string::npos) << text;
    // The responder refers to locals of this test, so it is taken out before they go.
    SeamSetResponder({});
}

TEST_F(EdSimTest, EveryInstrumentFileSavedUntouchedKeepsItsValues) {
    char tmpl[] = "/tmp/orvedsimXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Saves go to a folder of their own. The downloaded files stay as they were for the
    // comparison, and no overwrite question comes up.
    const std::string out = dir + "/out";
    fs::create_directory(out);
    Connect();
    std::vector<std::string> shown;
    SeamSetResponder([&](QDialog* d) {
        const QString name = d->objectName();
        if (name == "FmEditor" || name == "FmCTEdit" || name == "FmEditorTransducer" || name == "FmStdsEditor") {
            d->findChild<QPushButton*>("BtSave")->click();
            d->findChild<QPushButton*>("BtClose")->click();
            return;
        }
        if (name == "GnlBrowseFolder") {
            static_cast<QFileDialog*>(d)->setDirectory(FsPathToQ(out));
            d->done(QDialog::Accepted);
            return;
        }
        shown.push_back(SeamDialogText(d));
        // No is preferred, and Ok serves for messages without a visible No. Either way the text is
        // already in shown, which must be empty at the end.
        auto* b = d->findChild<QPushButton*>("BtNo");
        if (!b || !b->isVisible()) b = d->findChild<QPushButton*>("BtOk");
        if (b && b->isVisible()) b->click();
    });
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // What the standards editor stores for a value it does not use: the
    // manual reference of a carrier-to-noise standard whose reference is
    // measured.
    const std::vector<std::pair<std::string, std::string>> unused = {{"Manual Reference,-20", "Manual Reference, 0"}};
    // Relies on the file kinds being consecutive numbers from cable to standard. Each kind
    // downloads into its own folder, named by its number.
    for (int16_t kind = kFileCable; kind <= kFileStandard; ++kind) {
        SCOPED_TRACE(kind);
        const std::string in = dir + "/" + std::to_string(kind);
        fs::create_directory(in);
        gDsFolder = in;
        MdlSetKind(kind);
        auto instr = std::make_unique<QTreeWidget>();
        auto pc = std::make_unique<QTreeWidget>();
        FCtlInstrListFill(instr.get());
        FCtlPcListFill(pc.get());
        ASSERT_GT(instr->topLevelItemCount(), 0);
        for (int i = 0; i < instr->topLevelItemCount(); ++i) instr->topLevelItem(i)->setSelected(true);
        FCtlDownload(instr.get(), pc.get());
        for (const auto& e : fs::directory_iterator(in)) {
            SCOPED_TRACE(e.path().filename().string());
            // Read before the editor opens, so it is the text as downloaded.
            std::string want = slurp(e.path());
            gEdPath = e.path().string();
            EdOpen(kind);
            std::vector<fs::path> saved;
            for (const auto& s : fs::directory_iterator(out)) saved.push_back(s.path());
            // One save must give exactly one file. It is removed after the comparison, so the next
            // save starts from an empty folder.
            ASSERT_EQ(saved.size(), 1u);
            for (const auto& [from, to] : unused)
                if (kind == kFileStandard && want.find(from) != std::string::npos)
                    want.replace(want.find(from), from.size(), to);
            EXPECT_EQ(slurp(saved[0]), want);
            fs::remove(saved[0]);
        }
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
    SeamSetResponder({});
}

}  // namespace
