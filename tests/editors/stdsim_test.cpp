// A standard from the instrument, edited and sent back.
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "datasets/dsfolder.h"
#include "editors/fmstd.h"
#include "files/mdlfile.h"
#include "frame/edval.h"
#include "instrfiles/edopen.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fctlxfer.h"
#include "instrfiles/mdlcmds.h"
#include "link/sim_fixture.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Runs the tests against the simulator with a fresh temporary folder as gDsFolder. Dialogs are
// answered by the responder set in SetUp: a test queues button names in answers, and sets onEditor
// when it wants to work the editor itself.
class StdSimTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        char tmpl[] = "/tmp/orvedsimXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        gDsFolder = dir;
        // The object name decides. FmConnect is left alone, the editor goes to onEditor, and the
        // folder browser gets dir and is accepted. What remains is taken as a message: its text is
        // recorded and one button is pressed.
        SeamSetResponder([this](QDialog* d) {
            if (d->objectName() == "FmConnect") return;
            if (d->objectName() == "FmStdsEditor") {
                if (onEditor) onEditor(d);
                return;
            }
            if (d->objectName() == "GnlBrowseFolder") {
                d->findChild<QLineEdit*>("fileNameEdit")->setText(FsPathToQ(dir));
                d->done(QDialog::Accepted);
                return;
            }
            messages.push_back(SeamDialogText(d));
            // An empty queue presses BtNo, so a replace question the test did not expect is
            // declined. The answer is popped before the click, so a dialog opened by that click
            // already gets the next one.
            const std::string b = answers.empty() ? "BtNo" : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (auto* btn = d->findChild<QPushButton*>(QString::fromStdString(b)); btn && btn->isVisible()) btn->click();
        });
    }
    void TearDown() override {
        LinkSimTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
        // These globals outlive the fixture, so a path, dirty flag or kind left here would carry
        // over into the next test of the same process.
        gEdPath.clear();
        gEdDirty = false;
        MdlSetKind(0);
    }
    // Selects by the shown text, such as "CN1 (CN)", after dropping the earlier selection. A text
    // that matches no item leaves nothing selected.
    static void Select(QTreeWidget* l, const std::string& text) {
        l->clearSelection();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (FCtlItemText(l->topLevelItem(i)) == text) l->topLevelItem(i)->setSelected(true);
    }
    std::string dir;
    // Object names of the buttons to press, front first, one for each message dialog.
    std::deque<std::string> answers;
    std::function<void(QDialog*)> onEditor;  // while the editor is up
};

// Splits at commas without regard to quotes, so a quoted name or description must hold no comma or
// the later indices shift.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    return out;
}

TEST_F(StdSimTest, ACarrierNoiseStandardFromTheInstrumentGoesBackWithItsNewSweepTime) {
    Connect();
    sim.Ctl(
        "file-add 4 'CN1',2026,1,2,3,4,5,'catv', 10, 0, 3, 1, 9, 0, .2, 0, 8000000, 4, 5000000, 22, 1, 0, 0, "
        "0, 1, 0, 9, 0, 2, 1, 0, 5, 4750000, 4000000, 1, 2750000, 0");
    MdlSetKind(4);
    auto instr = std::make_unique<QTreeWidget>(), pc = std::make_unique<QTreeWidget>();
    FCtlInstrListFill(instr.get());
    FCtlPcListFill(pc.get());
    Select(instr.get(), "CN1 (CN)");
    FCtlDownload(instr.get(), pc.get());
    // The file is named after the list text, suffix in brackets included, plus ".zqu".
    const std::string path = dir + "/CN1 (CN).zqu";
    ASSERT_TRUE(fs::exists(path));

    // The editor as EdOpen(4) starts it.
    gEdKind = 4;
    gEdExt = ".zqu";
    gEdPath = path;
    {
        // The inner block destroys the form before the upload begins, so the upload works from the
        // saved file.
        FmStdsEditor f;
        f.FormLoad();
        ASSERT_EQ(f.Tb("TbSWT1")->text(), "0.2");
        // Typed with a decimal comma on purpose: it must pass the entry check and arrive at the
        // instrument as 0.5.
        f.Tb("TbSWT1")->setText("0,5");
        ASSERT_TRUE(f.EntryCheck(f.Tb("TbSWT1")));
        answers = {"BtYes"};  // replace the downloaded file
        ASSERT_TRUE(f.Save());
    }
    MdlSetKind(4);
    // Filled again after the save, so the selection is made in a list that shows the folder as it
    // is now.
    FCtlPcListFill(pc.get());
    Select(pc.get(), "CN1 (CN)");
    answers = {"BtYes"};  // replace the instrument's standard
    FCtlUpload(pc.get(), instr.get());
    // Indices follow the record sent above: 'CN1' is 0, the six date numbers are 1 to 6, 'catv' is
    // 7 and the type 10 is 8. The sweep time .2 is therefore 14.
    const std::vector<std::string> f = Fields(CtlValue(sim.Ctl("file-text 4 CN1 10")));
    // Name, date, description, type, then the carrier / noise fields in the
    // instrument's order: the sweep time of block 1 is the sixth.
    ASSERT_GT(f.size(), 20u);
    EXPECT_EQ(f[0], "'CN1'");
    // Numbers are compared through EdVal, so a different spelling of the same value, such as .5
    // and 0.5, does not matter.
    EXPECT_EQ(EdVal(f[8]), 10);
    EXPECT_EQ(EdVal(f[13]), 0);    // sweep time not automatic
    EXPECT_EQ(EdVal(f[14]), 0.5);  // the new sweep time
    EXPECT_EQ(EdVal(f[16]), 8000000);
    EXPECT_EQ(EdVal(f[18]), 5000000);
    EXPECT_EQ(EdVal(f[10]), 3);    // the resolution bandwidth and detector as they were
    EXPECT_EQ(EdVal(f[17]), 4);
    // Sent as 2 and still 2: the edit of block 1 must not reach block 2.
    EXPECT_EQ(EdVal(f[28]), 2);    // block 2's sweep time
    EXPECT_EQ(EdVal(f[32]), 4750000);
}

TEST_F(StdSimTest, ABandwidthAndDetectorTheEditorDoesNotListGoBackAsTheInstrumentSentThem) {
    Connect();
    // Channel power, resolution bandwidth code 15 (3 MHz), detector 9
    // (Average): neither is in the editor's lists.
    sim.Ctl("file-add 4 'WIDE',2026,1,2,3,4,5,'wide', 4, 0, 15, 1, 9, 3840000, 1, -1, 9, 1, 0, 22, 0");
    MdlSetKind(4);
    auto instr = std::make_unique<QTreeWidget>(), pc = std::make_unique<QTreeWidget>();
    FCtlInstrListFill(instr.get());
    FCtlPcListFill(pc.get());
    Select(instr.get(), "WIDE (CP)");
    FCtlDownload(instr.get(), pc.get());
    const std::string path = dir + "/WIDE (CP).zqu";
    ASSERT_TRUE(fs::exists(path));

    std::string rbw, det;
    // Runs while EdOpen has the editor up. It reads the two lists before changing anything, and
    // edits just the description, so the bandwidth and detector go through the save untouched.
    onEditor = [&](QDialog* d) {
        rbw = d->findChild<QComboBox*>("CbRBW1")->currentText().toStdString();
        det = d->findChild<QComboBox*>("CbTrcDet1")->currentText().toStdString();
        auto* descr = d->findChild<QLineEdit*>("TbDescr");
        descr->setFocus();
        QTest::keyClicks(descr, " rbw");
        // Queued before the click on BtSave, because the replace question comes up while that
        // click is being handled.
        answers = {"BtYes"};  // replace the downloaded file
        QTest::mouseClick(d->findChild<QPushButton*>("BtSave"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>("BtClose"), Qt::LeftButton);
    };
    gEdPath = path;
    EdOpen(4);
    // The handler refers to locals of this test, so it is dropped as soon as the editor is done.
    onEditor = {};
    EXPECT_EQ(rbw, "3 MHz");
    EXPECT_EQ(det, "Average");

    MdlSetKind(4);
    FCtlPcListFill(pc.get());
    Select(pc.get(), "WIDE (CP)");
    answers = {"BtYes"};  // replace the instrument's standard
    FCtlUpload(pc.get(), instr.get());
    const std::vector<std::string> f = Fields(CtlValue(sim.Ctl("file-text 4 WIDE 4")));
    // Name, date, description, type, then the power fields in the
    // instrument's order.
    ASSERT_GT(f.size(), 16u);
    EXPECT_EQ(f[7], "'wide rbw'");
    EXPECT_EQ(EdVal(f[8]), 4);
    // Codes 15 and 9 must come back as sent, not replaced by an entry of the editor's lists. Index
    // 16 is the detector; the 9 at index 12 of the sent record is another field.
    EXPECT_EQ(EdVal(f[10]), 15);
    EXPECT_EQ(EdVal(f[16]), 9);
}

}  // namespace
