// Dragging a sweep out of a trace window, with the targets played by the
// test through the graphs' Qt drag events: the press that starts the drag
// and the state it leaves, the data built only on request, which windows
// offer a drop where, the shift on the source window, and drops that copy,
// arrive too late for a full window or land on the background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>

#include "../dd/dd_fixture.h"
#include "app/mfmain.h"
#include "frame/bracket.h"
#include "platform/picturebox.h"
#include "sweep_fixture.h"
#include "windows/ddformats.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_drag.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

// The target's part in the drag, set by a test. Play hands it the running drag and returns the
// effect it reports, and an empty function counts as effect 0, a drag that ended without a drop.
std::function<uint32_t(QDrag*)> gPlay;
uint32_t Play(QDrag* drag) { return gPlay ? gPlay(drag) : 0; }

// Copy and move are both allowed by the events, so the action that comes back is the graph's own
// choice.
constexpr Qt::DropActions kBoth = Qt::CopyAction | Qt::MoveAction;

// Serves for press and release. Qt's held buttons describe the state after the event, so a release
// names the left button but holds none.
void Press(QWidget* w, QEvent::Type t, QPoint p) {
    QMouseEvent ev(t, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                   t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// The action a graph offers for the data at the point; IgnoreAction when it
// refuses.
Qt::DropAction Over(QWidget* g, const QMimeData* data, QPoint p) {
    QDragEnterEvent enter(p, kBoth, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &enter);
    // A refused enter ends the hover, as in Qt, where a widget that ignores the enter gets no
    // moves. The enter says whether the data is welcome, the move which action holds at the point.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(p, kBoth, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    // The leave ends the hover so the next one starts afresh. The answer is read from the move
    // event, which the leave does not touch.
    QDragLeaveEvent leave;
    QApplication::sendEvent(g, &leave);
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

// A drop follows the moves that brought the drag there.
Qt::DropAction Drop(QWidget* g, const QMimeData* data, QPoint p) {
    // Unlike Over, this does not stop when the enter or move is refused. The drop is sent
    // regardless, which lets a test deliver one to a window that is already full.
    QDragEnterEvent enter(p, kBoth, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &enter);
    QDragMoveEvent move(p, kBoth, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    QDropEvent drop(QPointF(p), kBoth, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Data from another program: the analyzer format with a test payload.
QMimeData* Foreign(int16_t wv) {
    // The caller owns the result. The payload is stored at once under the first registered format
    // and there is no text format beside it, unlike the data of a drag begun here.
    auto* data = new QMimeData;
    const ByteBuf p = DdTestPayload(wv);
    data->setData(QString::fromStdString(DdFormats()[0]),
                  QByteArray(reinterpret_cast<const char*>(p.data()), qsizetype(p.size())));
    return data;
}

class SweepDrag : public SweepTest {
protected:
    void SetUp() override {
        SweepTest::SetUp();
        DdRegisterFormats();
        // With Play as the runner no system drag loop starts. The target's part runs inside the
        // press event, so its results are ready when Press returns.
        gMfWvDragRunner = Play;
        // Status help shows while the program is the active application.
        QApplication::setActiveWindow(gMfMain);
    }
    void TearDown() override {
        // The functions the tests store here capture their locals by reference, and those are gone
        // once the test body has ended.
        gPlay = nullptr;
        SweepTest::TearDown();
    }
    MfWv* Form(int16_t win) { return gWvForms[WinGetPoolIndex(win)]; }
    MfWvMouseRec& Mouse(int16_t win) { return MfWvMouseOf(Form(win)); }
    // The middle of the plot rectangle in graph coordinates, not the middle of the whole graph.
    QPoint Centre(int16_t win) {
        const WvWindowRec& w = Win(win);
        return {(w.RcCurves.left + w.RcCurves.right) / 2, (w.RcCurves.top + w.RcCurves.bottom) / 2};
    }
    // An analyzer window whose one flat curve runs through the middle; the
    // point of the curve at the test column.
    int16_t FlatWindow(QPoint& on) {
        const int16_t win = Analyzer();
        const int16_t a = Win(win).ActWv;
        // The display line can be dragged with the mouse too. It is switched off so that a press
        // in the middle of the plot meets the curve.
        gWinReg[win].ViewDisplay = 0;
        Flat(a, 0, Middle(win, a));
        on = {Xpix(win, a, kSweepColumn), Ypix(win, a, 0)};
        return win;
    }
};

}  // namespace

TEST_F(SweepDrag, APressOnASweepMakesItActiveAndDragsIt) {
    QPoint onA;
    const int16_t win = FlatWindow(onA);
    const int16_t a = Win(win).ActWv;
    const int16_t b = AddSweep(win, rt::Sim("13", "analyzer"));
    ASSERT_GT(b, 0);
    WvWindowRec& w = Win(win);
    // The second curve lies 20 pixels above the first, as rows count downwards, so a press at onB
    // can tell the two apart.
    Flat(b, 0, LevelAt(win, a, Sample(a, kSweepColumn), onA.y() - 20));
    const QPoint onB(onA.x(), Ypix(win, b, 0));
    // The first sweep is made active again, so that finding b active during the drag proves the
    // press changed it.
    w.ActWv = a;
    CurveOf(b).Label = "Beta";
    struct {
        // The starting values differ from the expected ones, so the checks below fail if the drag
        // never ran.
        int16_t state = -1, source = 0, active = 0;
        QStringList formats;
        std::string help;
        bool lazy = false;
        ByteBuf header;
    } seen;
    // A marker that building the payload overwrites. If it is still there when the drag starts,
    // nothing has been built yet.
    gDdPayload = {0xAA};
    gPlay = [&](QDrag* d) {
        seen.state = Mouse(win).GraphMouseState;
        seen.source = Mouse(win).DragSourceWin;
        seen.active = w.ActWv;
        seen.formats = d->mimeData()->formats();
        seen.help = StatPanelText(1);
        seen.lazy = gDdPayload == ByteBuf{0xAA};
        // Asking for the first format is what makes the data build its payload. The copy of the
        // header is capped at the payload's size, so a short one fails the check instead of being
        // read past its end.
        d->mimeData()->data(seen.formats.value(0));
        seen.header = ByteBuf(gDdPayload.begin(), gDdPayload.begin() + std::min<size_t>(2, gDdPayload.size()));
        return 0u;
    };
    PictureBox* g = Graph(win);
    Press(g, QEvent::MouseButtonPress, onB);
    EXPECT_EQ(seen.state, 3);
    EXPECT_EQ(seen.source, win);
    EXPECT_EQ(seen.active, b) << "the pressed sweep became active first";
    EXPECT_EQ(seen.formats, QStringList({QString::fromStdString(DdFormats()[0]), "text/plain"}));
    EXPECT_EQ(seen.help, " Drag sweep Beta.");
    EXPECT_TRUE(seen.lazy) << "no payload before a target asks";
    EXPECT_EQ(seen.header, ByteBuf({0x00, 0x0F})) << "the payload once asked";
    EXPECT_EQ(Mouse(win).GraphMouseState, 4) << "the release may never come";
    EXPECT_EQ(Mouse(win).DragSourceWin, -1);
    // The feedback the source shows for what the target offers.
    MfWvDragFeedback(win, kDdEffectCopy);
    EXPECT_EQ(StatPanelText(1), " Drop sweep Beta.");
    // The scroll effect stands for a shift inside the source window, so the help goes back from
    // Drop to Drag.
    MfWvDragFeedback(win, kDdEffectScroll);
    EXPECT_EQ(StatPanelText(1), " Drag sweep Beta.");
    // The next press starts afresh: away from the curves it opens a zoom box.
    gPlay = nullptr;
    // 60 pixels above the upper curve and 80 above the lower one.
    const QPoint away(onA.x(), onB.y() - 60);
    Press(g, QEvent::MouseButtonPress, away);
    EXPECT_EQ(Mouse(win).GraphMouseState, 1);
    Press(g, QEvent::MouseButtonRelease, away);
}

TEST_F(SweepDrag, WhereAndWhereToADropIsOffered) {
    QPoint on;
    const int16_t src = FlatWindow(on);
    const int16_t other = Analyzer();
    const int16_t full = Analyzer();
    // A new analyzer window holds one sweep, so three more make the four that fill it.
    for (int i = 0; i < 3; ++i) ASSERT_GT(AddSweep(full, rt::Sim("13", "analyzer")), 0);
    const int16_t zero = Analyzer();
    Win(zero).Sub = 1;  // zero span
    const int16_t empty = Analyzer();
    WvWinFreeAll(empty);
    ASSERT_TRUE(WinIsEmpty(empty));
    // The drag's data is made directly, without a press, so the mouse state a press would leave is
    // filled in by hand below.
    std::unique_ptr<QMimeData> data(MfWvDragData(src));
    QMimeData text;
    text.setText("plain text");
    // As while the drag runs.
    Mouse(src).DragSourceWin = src;
    Mouse(src).PressPoint[0] = on.x();
    Mouse(src).PressPoint[1] = on.y();
    // The margin below the plot is inclusive: 8 rows past the bottom still takes the drop, 9 does
    // not.
    const int32_t below = Win(other).RcCurves.bottom;
    struct Case {
        const char* what;
        int16_t win;
        QPoint at;
        const QMimeData* data;
        Qt::DropAction want;
    } const cases[] = {
        {"another analyzer window", other, Centre(other), data.get(), Qt::CopyAction},
        {"8 px below its plot", other, {Centre(other).x(), below + 8}, data.get(), Qt::CopyAction},
        {"9 px below its plot", other, {Centre(other).x(), below + 9}, data.get(), Qt::IgnoreAction},
        {"a window of four sweeps", full, Centre(full), data.get(), Qt::IgnoreAction},
        {"a zero-span window", zero, Centre(zero), data.get(), Qt::IgnoreAction},
        {"an empty window", empty, Centre(empty), data.get(), Qt::CopyAction},
        {"plain text", other, Centre(other), &text, Qt::IgnoreAction},
        {"the source: a move", src, Centre(src), data.get(), Qt::MoveAction},
        {"the source, outside its plot", src, {Centre(src).x(), Win(src).RcCurves.bottom + 9}, data.get(),
         Qt::IgnoreAction},
    };
    for (const Case& c : cases) EXPECT_EQ(Over(Graph(c.win), c.data, c.at), c.want) << c.what;
    // Back to the value a finished drag leaves.
    Mouse(src).DragSourceWin = -1;
}

TEST_F(SweepDrag, ADropOnItsOwnWindowShiftsTheYScaleAndNeverCopies) {
    QPoint on;
    const int16_t win = FlatWindow(on);
    const int16_t wv = Win(win).ActWv;
    const double ref = gWvSweepRecs[wv].YRef;
    double previewed = 0;
    gPlay = [&](QDrag* d) {
        PictureBox* g = Graph(win);
        // 40 pixels below the press, in the same column, so the shift is purely vertical.
        const QPoint down(on.x(), on.y() + 40);
        EXPECT_EQ(Over(g, d->mimeData(), down), Qt::MoveAction);
        previewed = gWvSweepRecs[wv].YRef;
        // A move is reported to the source as the scroll effect, and any other outcome as 0.
        return uint32_t(Drop(g, d->mimeData(), down) == Qt::MoveAction ? kDdEffectScroll : 0);
    };
    Press(Graph(win), QEvent::MouseButtonPress, on);
    EXPECT_EQ(previewed, ref) << "the preview stores nothing";
    EXPECT_GT(gWvSweepRecs[wv].YRef, ref) << "dragged down: the curve falls, the reference rises";
    EXPECT_EQ(WvCount(win), 1);
}

TEST_F(SweepDrag, DropsCopyUntilTheWindowIsFull) {
    const int16_t src = Analyzer();
    const int16_t target = Analyzer();
    // One sweep plus two makes three, leaving room for exactly one copy.
    for (int i = 0; i < 2; ++i) ASSERT_GT(AddSweep(target, rt::Sim("13", "analyzer")), 0);
    std::unique_ptr<QMimeData> data(Foreign(Win(src).ActWv));
    EXPECT_EQ(Drop(Graph(target), data.get(), Centre(target)), Qt::CopyAction);
    ASSERT_EQ(WvCount(target), 4);
    EXPECT_EQ(Win(target).ActWv, Chain(Win(target)).back()) << "the copy is the active sweep";
    EXPECT_EQ(WvCount(src), 1);
    // A drop that still arrives at the full window is told why it fails.
    std::string text;
    // Set before the drop, because the message appears while the drop is being handled. The text
    // of its labels is gathered for the check below.
    Answer([&](QDialog* d) {
        for (const QLabel* l : d->findChildren<QLabel*>()) text += l->text().toStdString();
    });
    // The returned action is not looked at; the unchanged count and the message are what matter.
    Drop(Graph(target), data.get(), Centre(target));
    EXPECT_EQ(WvCount(target), 4);
    EXPECT_NE(text.find("Maximum of 4 sweeps per window."), std::string::npos) << text;
}

TEST_F(SweepDrag, ABackgroundDropOpensAWindowWithTheSourceViews) {
    const int16_t src = Analyzer();
    gWinReg[src].ViewResult = -1;
    gWinReg[src].ViewPassFail = -1;
    std::unique_ptr<QMimeData> data(Foreign(Win(src).ActWv));
    // No graph lies under a background drop, so the frame's functions are called directly, first
    // for the offer and then for the drop.
    EXPECT_EQ(MfDragOverEffect(data.get(), 1, false), 1);
    EXPECT_EQ(MfDragDrop(data.get()), 1);
    int16_t fresh = 0;
    // WinNext(0) gives the first window and 0 ends the walk. The one that is not the source is the
    // new window, and fresh stays 0 if none was opened.
    for (int16_t w = WinNext(0); w != 0; w = WinNext(w))
        if (w != src) fresh = w;
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(WvCount(fresh), 1);
    EXPECT_TRUE(gWinReg[fresh].ViewResult);
    EXPECT_TRUE(gWinReg[fresh].ViewPassFail);
}
