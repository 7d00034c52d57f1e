// Commands on the active window: marker moves by the arrow keys, copying the
// picture to the clipboard, deleting and copying sweeps, the view toggles.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frame/bracket.h"
#include "frame/descbox.h"
#include "frame/msg.h"
#include "platform/picturebox.h"
#include "win_fixture.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "windows/winclip.h"
#include "windows/winviewcmds.h"

namespace {

// Puts the clipboard hook back after each test, also when an assertion ended the test early.
class Commands : public WinTest {
protected:
    void TearDown() override {
        gWinClipPut = savedPut;
        WinTest::TearDown();
    }
    // Initialized when the fixture is constructed, before any test body can replace the hook, so
    // it holds the function to go back to.
    bool (*savedPut)(const QImage&) = gWinClipPut;
};

TEST_F(Commands, ArrowKeysStepTheMarkerThatTheShiftStatePicks) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    ASSERT_TRUE(WinGetViewCursors(win));
    WvWindowRec& w = *WvWinRecOf(win);
    const WvCurveRec& cv = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    // Point 150 is the middle of points 0 to 300: 1e9 + 150 * (1e9 / 300) is 1.5e9. Markers
    // starting there can move 30 points either way without meeting an end.
    const double mid = cv.X0 + 150 * cv.XStep;
    // The points each marker moved since they all stood at point 150.
    auto moved = [&](int16_t m) { return int(std::lround((w.Markers[m].Xval - mid) / cv.XStep)); };
    struct Case {
        // In the rows that move, the marker is the shift state plus one: 0 picks marker 1 and 5
        // picks marker 6. Left and Right step one point; Up and Down step 30, which is one of the
        // 10 divisions of a 300-step curve.
        int16_t key, shift;
        int16_t marker, step;  // marker 0: no step asked
    } const cases[] = {
        {38, 2, 3, 30},  // Ctrl+Up
        {37, 0, 1, -1},  {39, 1, 2, 1},   {40, 5, 6, -30}, {38, 4, 5, 30},
        {37, 6, 0, 0},   // Ctrl+Alt: no marker
        {36, 0, 0, 0},   // Home: no step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " shift " << c.shift);
        // All six markers go back to the middle before each key, so that the check after it also
        // shows the other five did not move.
        for (int16_t m = 1; m <= 6; ++m) {
            w.Markers[m].Type = 1;
            w.Markers[m].Xval = mid;
        }
        WinKeyMoveMarker(win, c.key, c.shift);
        for (int16_t m = 1; m <= 6; ++m) EXPECT_EQ(moved(m), m == c.marker ? c.step : 0) << "marker " << m;
    }
    // A channel scan passes over points without a valid level: with none
    // valid the marker stays.
    const int16_t scan = OpenTrace(Settings(9), Curve());
    // Fill writes no levels into the curve, which is how this scan comes to have no valid point.
    WvWindowRec& ws = *WvWinRecOf(scan);
    ws.Markers[1].Type = 1;
    ws.Markers[1].Xval = mid;
    WinKeyMoveMarker(scan, 39, 0);
    EXPECT_EQ(ws.Markers[1].Xval, mid);
    // Nothing while a command runs or with the readout off.
    w.Markers[1].Xval = mid;
    // Each condition is tried alone: gReady is set back to -1 before the readout is switched off,
    // so one cannot hide a failure of the other.
    gReady = 0;
    WinKeyMoveMarker(win, 39, 0);
    gReady = -1;
    gWinReg[win].ViewCursors = 0;
    WinKeyMoveMarker(win, 39, 0);
    EXPECT_EQ(moved(1), 0);
}

TEST_F(Commands, CopyGraphicsLeavesTheWindowsPictureOnTheClipboard) {
    const int16_t win = OpenFromSim("analyzer");
    ASSERT_NE(win, 0);
    WinActivate(win);
    // Emptied first, so that the image read back can only come from the command.
    QGuiApplication::clipboard()->clear();
    WinCmdCopyGraph();
    const QImage got = QGuiApplication::clipboard()->image();
    const QImage& graph = WvWinForm(win)->PbGraph->Image();
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got.size(), graph.size());
    // The clipboard may hold another pixel format, so the picture is converted to that format
    // before the pixels are compared.
    EXPECT_TRUE(got == graph.convertToFormat(got.format()));
    // Between the grid lines near the middle: the background.
    int background = 0;
    // Samples 12 pixels on a diagonal, 3 to 14 away from the centre. One of background colour is
    // enough, since the trace or a marker may cross some of them.
    for (int d = 0; d < 12; ++d)
        background += QColor(got.pixel(graph.width() / 2 + 3 + d, graph.height() / 2 + 3 + d)) == QColor(0, 0, 0xA0);
    EXPECT_GT(background, 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(StatGetBusy(), 0);
}

TEST_F(Commands, APictureTheClipboardWillNotTakeShows13050) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    WinActivate(win);
    // The hook is a plain function pointer, so the lambda cannot capture anything. It leaves the
    // clipboard empty and reports failure, as a clipboard that refuses the picture would.
    gWinClipPut = [](const QImage&) {
        QGuiApplication::clipboard()->clear();
        return false;
    };
    WinCmdCopyGraph();
    ASSERT_EQ(Texts(), std::vector<std::string>{"Insufficient Clip Memory."});
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(Commands, TheDeleteKeyAsksTheMenuItemDoesNot) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    AddSweep(win, Settings(1), Curve());
    WinActivate(win);
    Press(kMsgNo);
    // The argument selects whether to ask: true is the Delete key, false the menu item.
    WvCmdDelWv(true);
    ASSERT_EQ(Texts(), std::vector<std::string>{"Delete active sweep?"});
    EXPECT_EQ(WvCount(win), 2);
    Press(kMsgYes);
    WvCmdDelWv(true);
    EXPECT_EQ(WvCount(win), 1);
    WvCmdDelWv(false);
    EXPECT_EQ(WvCount(win), 0);
    // The one text belongs to the Yes further up. The deletion just made without asking added
    // none, and reading the texts empties the list for the last check.
    EXPECT_TRUE(Texts().size() == 1);
    WvCmdDelWv(false);  // nothing left: nothing happens
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Commands, CopySweepCopiesTheActiveSweepIntoTheChosenWindow) {
    const int16_t a = OpenTrace(Settings(1), Curve());
    // Start equals stop, which makes this window incompatible with the frequency span of the sweep
    // to be copied.
    const int16_t b = OpenTrace(Settings(1, 1e9, 1e9), Curve());  // zero span: no target
    const int16_t c = OpenTrace(Settings(1, 5e8, 9e8), Curve());
    WinActivate(a);
    std::vector<std::string> rows;
    // Runs while the dialog is open: it notes the rows of the second list, the possible targets,
    // and then confirms with the selection as the dialog made it.
    Answer([&rows](QDialog* d) {
        auto* list = d->findChildren<QListWidget*>()[1];
        for (int r = 0; r < list->count(); ++r) rows.push_back(list->item(r)->text().toStdString());
        d->findChild<QPushButton*>("BtOk")->click();
    });
    WvCmdCopyWv();
    EXPECT_EQ(rows.size(), 1u) << "only the compatible window is offered";
    EXPECT_EQ(WvCount(a), 1);
    EXPECT_EQ(WvCount(b), 1);
    EXPECT_EQ(WvCount(c), 2);
    // The copy is chained behind the window's own first sweep and does not replace it.
    EXPECT_EQ(gWvSweepRecs[WvWinGetFirstWv(c)].NextWv, 10);
}

TEST_F(Commands, ViewTogglesOfTheActiveWindow) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    WinActivate(win);
    // The trace view is compared with its earlier state, whereas the checks below rely on the
    // defaults of a new window: grid on, result, pass/fail and description off.
    const bool trace = WinGetViewTrace(win);
    WinCmdViewTrace();
    EXPECT_NE(WinGetViewTrace(win), trace);
    WinCmdViewGrid();
    EXPECT_FALSE(WinGetViewGrid(win));
    // The toggle reaches the window template as well as the window, so both have to be checked.
    EXPECT_FALSE(gWvWinTmpl.ShowXGrid);
    WinCmdViewGrid();
    EXPECT_TRUE(WinGetViewGrid(win));
    WinCmdViewResult();
    EXPECT_TRUE(WinGetViewResult(win));
    WinCmdViewPassFail();
    EXPECT_TRUE(WinGetViewPassFail(win));
    WinCmdViewDescr();
    EXPECT_TRUE(WinGetViewDescr(win));
    EXPECT_TRUE(WvWinForm(win)->TbDescription->isVisible());
    WinCmdViewDescr();
    EXPECT_FALSE(WvWinForm(win)->TbDescription->isVisible());
}

}  // namespace
