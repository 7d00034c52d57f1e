// The sweep settings dialog as the operator meets it, answered through the
// dialog seam: its texts, Close, Cancel, Escape and the close box, and the
// loop of the Select buttons over limit-line files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QToolButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <cstring>
#include <filesystem>

#include "frame/settings.h"
#include "panels/wvset.h"
#include "panels/wvsetdlg.h"
#include "platform/cp1252.h"
#include "platform/updown.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "wvset_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(ORV_TESTS_DIR) + "/windows/dialogs/fixtures/";

// Both helpers look the window up afresh on each call and return a reference into the global
// records, so a test can write through them to prepare a state as well as read the result. StgOf
// goes one step further than SweepOf, from the active sweep to the settings record it uses.
WvSweepRec& SweepOf(int16_t win) { return gWvSweepRecs[WvWinGetActWv(win)]; }
WvSettingsRec& StgOf(int16_t win) { return gWvSettingsRecs[WvGetCvIdx(WvWinGetActWv(win))]; }

// Gives -1 when the list lacks the text; passing that to setCurrentIndex would leave the list with
// no selection, so a wrong text shows up in the checks that follow.
int IndexIn(QComboBox* list, const char* text) { return list->findText(Cp1252ToQ(text)); }

class SweepSettingsDialog : public WvSetTest {
protected:
    // What a file dialog showed: its folder and the name offered.
    struct FileAsk {
        std::string folder, name, title;
    };
    // The next file dialog is answered with that file ("" cancels).
    void PickFile(const std::string& path) {
        // The answer runs only later, when the dialog comes up, so the path is captured by value.
        // Answers queue up and are used in the order they were given.
        Answer([this, path](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(f, nullptr) << d->objectName().toStdString();
            // This is the object name Qt gives the name box of its own file dialog; a native
            // dialog of the platform has no such child.
            auto* field = d->findChild<QLineEdit*>("fileNameEdit");
            // Noted before the box is filled in, so the entry holds what the program offered and
            // not what the test typed.
            asks.push_back({f->directory().absolutePath().toStdString(),
                            field ? field->text().toStdString() : "", d->windowTitle().toStdString()});
            if (path.empty()) return f->reject();
            // Typed into the name box, as the operator does.
            ASSERT_NE(field, nullptr);
            field->setText(QString::fromStdString(path));
            // QFileDialog declares accept() protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own handling of the typed name still runs.
            static_cast<QDialog*>(f)->accept();
        });
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> t;
        // The settings dialog and the file dialog are left out, which leaves the message boxes.
        // Emptying the list afterwards means a second call reports only what came up since the
        // first.
        for (const SeenDialog& d : seen)
            if (d.name != "FmWvSet" && d.name != "WvSetLimitFileDlg") t.push_back(d.text);
        seen.clear();
        return t;
    }
    std::vector<FileAsk> asks;
};

}  // namespace

TEST_F(SweepSettingsDialog, ShowsItsTextsAndCloseKeepsTheChange) {
    const int16_t win = Open(Settings(1), Curve());
    std::string caption, selLL, unitShown;
    // This body runs inside WvSetDlgOpen, while the dialog is up. The texts are copied out because
    // the form no longer exists once that call returns.
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        caption = d->windowTitle().toStdString();
        selLL = f->BtSelLL->text().toStdString();
        unitShown = f->CbUnit->currentText().toStdString();
        // isVisibleTo asks whether the control would show if the form did, so the answer doesn't
        // depend on the form being on screen already.
        EXPECT_FALSE(f->FrTrcStyle->isVisibleTo(f)) << "no trace style outside a scan";
        EXPECT_FALSE(f->CbVSWRLimit->isVisibleTo(f));
        EXPECT_EQ(d->property("helpId").toInt(), 18500);
        EXPECT_EQ(f->CbRange->property("helpId").toInt(), 18516) << "a list has its label's id";
        EXPECT_EQ(f->BtSelLL->property("helpId").toInt(), 18514);
        EXPECT_EQ(f->UdVSWRLim->property("helpId").toInt(), 18528);
        f->CbRange->setCurrentIndex(IndexIn(f->CbRange, "5 dB/div"));
        f->BtClose->click();
    });
    WvSetDlgOpen();
    EXPECT_EQ(caption, "Sweep Settings");
    EXPECT_EQ(selLL, "Select Lower\nLimit Line ...") << "on two lines of the tall button";
    EXPECT_EQ(unitShown, "dBm");
    EXPECT_EQ(StgOf(win).ScaleCode, 1);
    EXPECT_FALSE(gWvSet.Open);
    EXPECT_EQ(gFmWvSet, nullptr);
}

TEST_F(SweepSettingsDialog, CancelEscapeAndTheCloseBoxPutTheSweepBack) {
    enum How { kCancel, kEscape, kCloseBox };
    for (How how : {kCancel, kEscape, kCloseBox}) {
        SCOPED_TRACE(how == kCancel ? "Cancel" : how == kEscape ? "Escape" : "close box");
        const int16_t win = Open(Settings(1), Curve());
        const SweepImage before = ImageOf(win);
        // Starts at a value the list choice can't give here, so the check for 2 also fails if the
        // dialog never came up.
        uint8_t during = 0;
        Answer([&](QDialog* d) {
            auto* f = static_cast<FmWvSet*>(d);
            f->CbRange->setCurrentIndex(IndexIn(f->CbRange, "2 dB/div"));
            during = StgOf(win).ScaleCode;
            if (how == kCancel) f->BtCancel->click();
            if (how == kEscape) {
                // Sent to the list and not to the form: Qt passes a key the control ignores on to
                // its parents, which is the way a real Escape takes to the dialog.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(f->CbRange, &esc);
            }
            if (how == kCloseBox) d->close();
        });
        WvSetDlgOpen();
        EXPECT_EQ(during, 2) << "the window follows at once";
        EXPECT_TRUE(Messages().empty()) << "no file dialog, no message";
        const SweepImage after = ImageOf(win);
        EXPECT_TRUE(before == after) << FirstDifference(before, after);
        WinClose(win);
    }
}

TEST_F(SweepSettingsDialog, TheVswrRowOfASmithChartAndItsArrows) {
    WvSettingsRec s = Settings(2, 1e9, 2e9, 3);
    s.RefUnit = 25;
    s.TgScalarTransCal = s.TgVectorTransCal = 2;
    s.TgVectorReflCal = 1;
    const int16_t win = Open(s, Curve());
    // 1 is the unchecked state and 2 the checked one: the limit box starts out disabled, and
    // ticking the option leaves 2 in the record after Close.
    SweepOf(win).VswrCheck = 1;
    SweepOf(win).VswrLimit = 2;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        EXPECT_TRUE(f->TxVSWRLim->isVisibleTo(f));
        EXPECT_FALSE(f->TxVSWRLim->isEnabled()) << "the limit is off";
        EXPECT_FALSE(f->CbLowLimit->isVisibleTo(f));
        f->CbVSWRLimit->setChecked(true);
        EXPECT_TRUE(f->TxVSWRLim->isEnabled());
        f->TxVSWRLim->setText("4.995");
        // setText doesn't emit textEdited, which Qt keeps for typing by the user, so the signal is
        // sent by hand.
        emit f->TxVSWRLim->textEdited(f->TxVSWRLim->text());
        // One click takes 4.995 to 5.00, and the record then holds exactly 5.
        f->UdVSWRLim->Up->click();
        EXPECT_EQ(f->TxVSWRLim->text(), "5.00");
        f->BtClose->click();
    });
    WvSetDlgOpen();
    EXPECT_EQ(SweepOf(win).VswrCheck, 2);
    EXPECT_EQ(SweepOf(win).VswrLimit, 5);
}

TEST_F(SweepSettingsDialog, TheFileLoopOffersTheRefusedFileAgainUntilOneFits) {
    const std::string ll = dir + "/mine";
    fs::create_directories(ll);
    for (const char* f : {"floor_ft.zql", "burst_s.zql", "phase_deg.zql", "floor_m_dbm.zql"})
        fs::copy_file(kFixtures + f, ll + "/" + f);
    // This folder is a global that outlives a single dialog; with it empty, the first file dialog
    // falls back to the limit-line folder of the ini file.
    gWvSetLastLlFolder.clear();
    WvSettingsRec s = Settings(6);
    s.DtfDispKind = 0;  // distance to fault, in metres
    s.DistUnit = 27;
    const int16_t win = Open(s, Curve(10, 10, 0, 100.0 / 300));
    WvWinRecOf(win)->Sub = 0;
    size_t linearBefore = 0, linearAfter = 0;
    bool boxChecked = false;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        linearBefore = f->CbRange->findText("lin 0 - 100%") >= 0;
        // The click returns only when the whole loop is over, after four file dialogs and three
        // message boxes, so the box and the list read below show the final state.
        f->BtSelLL->click();
        boxChecked = f->CbLowLimit->isChecked();
        linearAfter = f->CbRange->findText("lin 0 - 100%") >= 0;
        f->BtClose->click();
    });
    // Queued behind the answer to the settings dialog and used up during its click on Select. Each
    // refused file needs a Press for its message before the next file dialog can come; the fourth
    // file fits and needs none.
    PickFile(ll + "/floor_ft.zql");   // feet: the reader refuses it
    Press(1);
    PickFile(ll + "/burst_s.zql");    // x in seconds
    Press(1);
    PickFile(ll + "/phase_deg.zql");  // y in degrees
    Press(1);
    PickFile(ll + "/floor_m_dbm.zql");
    WvSetDlgOpen();
    ASSERT_EQ(asks.size(), 4u);
    EXPECT_EQ(asks[0].title, "File Open");
    // Both paths are resolved first, so a symbolic link or a different spelling of the same folder
    // doesn't count as a difference.
    EXPECT_EQ(fs::weakly_canonical(asks[0].folder), fs::weakly_canonical(IniGetKindPath(IniFileName(), 1)))
        << "the first dialog of a run starts in the limit-line folder";
    EXPECT_EQ(asks[0].name, "") << "no line yet";
    for (size_t i = 1; i < asks.size(); ++i) EXPECT_EQ(fs::weakly_canonical(asks[i].folder), fs::weakly_canonical(ll));
    EXPECT_EQ(asks[1].name, "floor_ft.zql");
    EXPECT_EQ(asks[2].name, "burst_s.zql");
    EXPECT_EQ(asks[3].name, "phase_deg.zql");
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("floor_ft.zql"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "The X unit of the limit line doesn't match the unit of the measurement.");
    EXPECT_EQ(shown[2], "The Y unit of the limit line doesn't match the unit of the measurement.");
    EXPECT_EQ(StgOf(win).LowerLimitOn, 255);
    // The name field is 16 characters filled up with blanks, so the length is given explicitly: 7
    // characters of name and 9 blanks.
    EXPECT_EQ(std::string(StgOf(win).LowerLimitName, 16), "FLOOR M         ");
    EXPECT_EQ(SweepOf(win).LowLLCheck, 2);
    EXPECT_TRUE(boxChecked);
    EXPECT_TRUE(linearBefore);
    EXPECT_FALSE(linearAfter) << "a checked limit line takes the linear range away";
    EXPECT_EQ(fs::weakly_canonical(gWvSetLastLlFolder), fs::weakly_canonical(ll));

    // The next opening starts in that folder, with the line's file name;
    // cancelling leaves everything as it was.
    const SweepImage before = ImageOf(win);
    // Left with Close, which keeps changes; Cancel would put the sweep back anyway and hide a
    // change made by the abandoned file dialog.
    Answer([](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        f->BtSelLL->click();
        f->BtClose->click();
    });
    PickFile("");
    WvSetDlgOpen();
    ASSERT_EQ(asks.size(), 5u);
    EXPECT_EQ(fs::weakly_canonical(asks[4].folder), fs::weakly_canonical(ll));
    // The name offered is built from the stored line name, with its blanks trimmed and the
    // extension added, and not from the file picked before, floor_m_dbm.zql.
    EXPECT_EQ(asks[4].name, "FLOOR M.zql");
    const SweepImage after = ImageOf(win);
    EXPECT_TRUE(before == after) << FirstDifference(before, after);
}

TEST_F(SweepSettingsDialog, ALineNameThatLeavesTheFolderIsNotOffered) {
    struct Case {
        const char* name;
        const char* offered;
    };
    // A plain name gets the extension, while one with a slash or made of two dots leaves the name
    // box empty.
    const Case cases[] = {{"UP", "UP.zql"}, {"../../x", ""}, {"a/b", ""}, {"..", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t win = Open(Settings(1), Curve());
        WvSettingsRec& s = StgOf(win);
        // Blanks first, then the name without its terminating zero, as the record stores it: "UP"
        // is followed by 14 blanks. The longest name here has 7 characters, well within the 16.
        std::memset(s.UpperLimitName, ' ', 16);
        std::memcpy(s.UpperLimitName, c.name, std::strlen(c.name));
        s.UpperLimitOn = 1;
        Answer([](QDialog* d) {
            auto* f = static_cast<FmWvSet*>(d);
            f->BtSelUL->click();
            f->BtCancel->click();
        });
        PickFile("");
        WvSetDlgOpen();
        ASSERT_FALSE(asks.empty());
        EXPECT_EQ(asks.back().name, c.offered);
        WinClose(win);
    }
}

TEST_F(SweepSettingsDialog, NothingOpensWithoutASweep) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    ASSERT_GT(win, 0);
    // The window itself stays open and active, so only the lack of a sweep can keep the dialog
    // from opening.
    WvWinRecOf(win)->ActWv = 0;  // a window whose sweep is gone
    WinActivate(win);
    WvSetDlgOpen();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(gWvSet.Open);
    // Called with the dialog closed and no sweep in the window; the test only asks that it
    // returns.
    WvSetCheck(kWsCbLowLimit, true);  // nothing to act on
    WvWinRecOf(win)->ActWv = WvWinGetFirstWv(win);
}
