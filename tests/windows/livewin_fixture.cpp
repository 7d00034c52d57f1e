/*
 * Drives the program's own main window and window registry, then reads the outcome back from curve
 * slots and from a grab of the screen. The searches walk window numbers upwards from 1, so both
 * sweep methods return the lowest-numbered trace window, which is the new one only if none was
 * open before.
 */
#include "livewin_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTest>

#include "app/menus.h"
#include "app/mfmain.h"
#include "frame/proj.h"
#include "link/transfer.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"

void CloseAllWins() {
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w)) {
            WinSetModified(false, w);
            WinClose(w);
        }
}

int16_t FirstTraceWin() {
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w) && WinGetKind(w) == kWinTrace) return w;
    return 0;
}

int TraceWinCount() {
    int n = 0;
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w) && WinGetKind(w) == kWinTrace) ++n;
    return n;
}

// The slot is const, so a copy of its handle is locked and the same copy unlocked. The index is
// not checked: i must lie within the slot's samples.
int32_t SlotSample(const WvCurveSlotRec& slot, int i) {
    GenElems h = slot.SmpBuf;
    const auto* p = static_cast<const int32_t*>(GenElemsLock(&h));
    const int32_t v = p ? p[i] : 0;
    GenElemsUnlock(&h);
    return v;
}

int ShownPixels(const PictureBox* graph, uint32_t colour, QRect r) {
    const QImage mdi = gMfMain->MdiClient->grab().toImage();
    if (r.isNull()) r = graph->rect();
    // The rectangle arrives in graph coordinates. With the graph at (100, 50), its point (0, 0)
    // becomes (100, 50); clipping keeps pixel() inside the grabbed image.
    r = r.translated(graph->mapTo(gMfMain->MdiClient, QPoint(0, 0))).intersected(mdi.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = mdi.pixel(x, y);
            // Red goes in the lowest byte, so yellow (255, 255, 0) compares as 0x00FFFF.
            n += (uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16)) == colour;
        }
    return n;
}

void LiveWinTest::SetUp() {
    LinkSimTest::SetUp();
    MfMainDestroy();
    MfMainCreate();
    WinInitReg();
    WvInitGlobals();
}

void LiveWinTest::TearDown() {
    // Windows close while the main window and the link fixture still exist.
    CloseAllWins();
    InstrTraceBlksFree();
    gStarted = 0;  // a test may have started the program
    MfMainDestroy();
    LinkSimTest::TearDown();
}

int16_t LiveWinTest::SweepFrom(const std::string& state, const std::vector<std::string>& args) {
    Connect(args);
    EXPECT_EQ(sim.Ctl("settings " + state), "ok");
    WvCmdDispWvs(false);
    return FirstTraceWin();
}

int16_t LiveWinTest::SweepByKey(const std::string& state, const std::string& firmware,
                                const std::vector<std::string>& controls) {
    Connect({"--settings", state, "--firmware", firmware});
    for (const std::string& c : controls) EXPECT_EQ(sim.Ctl(c), "ok") << c;
    MnRefresh();
    gMfMain->activateWindow();
    QApplication::setActiveWindow(gMfMain);
    DoEvents();
    QTest::keyClick(gMfMain, Qt::Key_W, Qt::ControlModifier);
    DoEvents();
    return FirstTraceWin();
}

void LiveWinTest::AnswerInTurn() {
    SeamSetResponder([this](QDialog* d) {
        if (answers.empty()) return;
        auto a = answers.front();
        // Removed before it runs, so a dialog opened by this answer takes the next one.
        answers.pop_front();
        a(d);
    });
}
