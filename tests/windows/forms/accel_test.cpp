// The menu accelerators and the frame's keys pressed as an operator presses
// them: real key events on whatever has the focus in the main window, with
// a trace window, a screen window, the dataset viewer or no window at all.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWhatsThis>
#include <vector>

#include "app/menus.h"
#include "app/mfmain.h"
#include "datasets/fmdsviewer.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"
#include "windows/trace/wvpools.h"
#include "windows/win_fixture.h"
#include "windows/winviewcmds.h"

namespace {

std::vector<MnItem> gRan;

class AccelTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        // The program's own start: menus, toolbar and the keyboard filter.
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        gRan.clear();
        gMnRunHook = [](MnItem item) { gRan.push_back(item); };
        gMfMain->activateWindow();
        DoEvents();
    }
    void TearDown() override {
        gMnRunHook = nullptr;
        if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
        WinTest::TearDown();
    }

    // Every item that has a shortcut, its top menu and itself enabled, so
    // that only the way the key travels decides whether its command runs.
    static void EnableAll() {
        for (const MnItemDef& d : kMnItems)
            if (QAction* a = MnAction(d.item)) a->setEnabled(true);
    }

    // Presses each accelerator on the focus widget; the commands that ran,
    // one list per accelerator.
    static std::vector<std::pair<const MnItemDef*, std::vector<MnItem>>> PressAll(QWidget* target) {
        std::vector<std::pair<const MnItemDef*, std::vector<MnItem>>> out;
        for (const MnItemDef& d : kMnItems) {
            if (!d.shortcut[0]) continue;
            EnableAll();
            gRan.clear();
            const QKeyCombination key = QKeySequence(QString::fromLatin1(d.shortcut))[0];
            QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QTest::keyClick(to, key.key(), key.keyboardModifiers());
            if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
            out.emplace_back(&d, gRan);
        }
        return out;
    }

    static void ExpectEachRanOnce(QWidget* target) {
        for (const auto& [d, ran] : PressAll(target)) {
            SCOPED_TRACE(std::string(d->name) + " " + d->shortcut);
            EXPECT_EQ(ran, std::vector<MnItem>{d->item});
        }
    }

    int16_t Trace() {
        const int16_t win = OpenTrace(Settings(1), Curve());
        EXPECT_GT(win, 0);
        return win;
    }

    // The Esc key stops a running series from that widget; Ctrl+C copies the
    // active window when copy is expected.
    static void FrameKeys(QWidget* focus, bool copies) {
        focus->setFocus();
        DoEvents();
        gStopState = 1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(gStopState, 2);
        gStopState = 0;
        QApplication::clipboard()->clear();
        gMnRunHook = nullptr;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        gMnRunHook = [](MnItem item) { gRan.push_back(item); };
        EXPECT_EQ(!QApplication::clipboard()->image().isNull(), copies);
    }
};

}  // namespace

TEST_F(AccelTest, EveryAcceleratorRunsItsCommandWithoutAWindow) {
    gMfMain->MdiClient->setFocus();
    DoEvents();
    ExpectEachRanOnce(gMfMain->MdiClient);
}

TEST_F(AccelTest, EveryAcceleratorRunsItsCommandWhileATraceWindowHasTheFocus) {
    const int16_t win = Trace();
    MfWv* form = WvWinForm(win);
    ASSERT_NE(form, nullptr);
    form->PbGraph->setFocus();
    DoEvents();
    ASSERT_EQ(QApplication::focusWidget(), form->PbGraph);
    ExpectEachRanOnce(form->PbGraph);
}

TEST_F(AccelTest, EveryAcceleratorRunsItsCommandWhileAScreenWindowHasTheFocus) {
    const int16_t win = OpenBareScreen();
    ASSERT_GT(win, 0);
    MfSc* form = ScFormOf(win);
    form->PbGraph->setFocus();
    DoEvents();
    ASSERT_EQ(QApplication::focusWidget(), form->PbGraph);
    ExpectEachRanOnce(form->PbGraph);
}

TEST_F(AccelTest, NoMenuCommandRunsBehindTheOpenViewer) {
    // The viewer is a dialog: while it is open the frame's commands wait.
    Trace();
    bool shown = false;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmDsViewer*>(d);
        ASSERT_NE(f, nullptr);
        shown = true;
        f->PbGraph->setFocus();
        DoEvents();
        for (const auto& [item, ran] : PressAll(f->PbGraph)) {
            SCOPED_TRACE(item->name);
            // What's This belongs to the keyboard filter and works in every
            // dialog.
            if (item->item == kMnHelpWhatsThis)
                EXPECT_EQ(ran, std::vector<MnItem>{kMnHelpWhatsThis});
            else
                EXPECT_TRUE(ran.empty());
        }
    });
    DsVwFormShow(gMfMain);
    EXPECT_TRUE(shown);
}

TEST_F(AccelTest, EscStopsAndCtrlCCopiesFromEveryKindOfWindow) {
    {
        SCOPED_TRACE("trace graph");
        FrameKeys(WvWinForm(Trace())->PbGraph, true);
    }
    {
        SCOPED_TRACE("screen graph");
        FrameKeys(ScFormOf(OpenBareScreen())->PbGraph, true);
    }
    {
        SCOPED_TRACE("toolbar");
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w)) WinClose(w);
        DoEvents();
        gMfMain->PbToolbar->setFocusPolicy(Qt::StrongFocus);
        FrameKeys(gMfMain->PbToolbar, false);
    }
}

// The description box is a text box inside the main window: a key an enabled
// menu item holds is the menu's there too (Ctrl+A is View Trace Information
// in a trace window, not the box's select-all); keys no enabled item holds,
// and plain typing, stay the box's.
TEST_F(AccelTest, MenuKeysReachTheMenuFromTheDescriptionBox) {
    struct Case {
        const char* kind;
        int16_t win;
        bool traceItem;  // View Trace Information is enabled for this kind
    };
    const int16_t trace = Trace();
    const int16_t screen = OpenBareScreen();
    ASSERT_GT(screen, 0);
    for (const Case& c : {Case{"trace", trace, true}, Case{"screen", screen, false}}) {
        SCOPED_TRACE(c.kind);
        WinActivate(c.win);
        WinCmdViewDescr();
        DoEvents();
        QPlainTextEdit* box = c.traceItem ? WvWinForm(c.win)->TbDescription : ScFormOf(c.win)->TbDescription;
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        DoEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(MnAction(kMnViewTrace)->isEnabled(), c.traceItem);
        gRan.clear();
        QTest::keyClicks(box, "Ab1");
        EXPECT_EQ(box->toPlainText(), "Ab1");
        EXPECT_TRUE(gRan.empty());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(gRan, c.traceItem ? std::vector<MnItem>{kMnViewTrace} : std::vector<MnItem>{});
        EXPECT_EQ(box->textCursor().hasSelection(), !c.traceItem);
        // Every accelerator, each enabled; the focus may move with a command.
        box->setFocus();
        DoEvents();
        ExpectEachRanOnce(box);
    }
}
