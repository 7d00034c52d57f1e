// The measurement mode selection and the description options, answered
// through the dialog seam.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../screen_fixture.h"
#include "../win_fixture.h"
#include "frame/descbox.h"
#include "panels/fmdescr.h"
#include "panels/fmselmm.h"
#include "panels/windlgs.h"
#include "platform/updown.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// Sets up windows in one measurement sub-mode, which is held twice: in the settings record of the
// sweep and in the window record. The tests compare both, since a choice in the dialog has to
// change them together.
class ModeDialog : public WinTest {
protected:
    // Sub goes into the settings before OpenTrace, so that the window opens on them, and into the
    // window record afterwards, since that record exists only once the window is open.
    int16_t Receiver(uint8_t sub) {
        WvSettingsRec s = Settings(-1);
        WvSetMeasSub(s, sub);
        const int16_t win = OpenTrace(s, Curve());
        EXPECT_GT(win, 0);
        WvWinRecOf(win)->Sub = sub;
        WinActivate(win);
        return win;
    }
    // Clears the modified mark of each open window before the base class tears down, whatever the
    // test left behind. WinNext(0) starts the walk and a result of 0 ends it.
    void TearDown() override {
        for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
        WinTest::TearDown();
    }
};

// Follows the active sweep to its settings record, so the answer is independent of the Sub field
// in the window record.
uint8_t SweepSub(int16_t win) {
    return WvGetMeasSub(gWvSettingsRecs[WvGetCvIdx(WvWinGetActWv(win))]);
}

}  // namespace

TEST_F(ModeDialog, OpeningSelectsTheShownDiagramWithoutAChoice) {
    const int16_t win = Receiver(1);
    // Both flags start at the opposite of what is expected, so the test fails if the answer never
    // runs.
    bool constellation = false, changed = true;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmSelMM*>(d);
        constellation = f->BtMeasMode[1]->isChecked();
        changed = gSelMm.Changed;
        f->BtClose->click();
    });
    EXPECT_EQ(FmSelMMShow(win), 0);
    EXPECT_TRUE(constellation);
    EXPECT_FALSE(changed);
    EXPECT_EQ(SweepSub(win), 1);
}

TEST_F(ModeDialog, CancelTakesTheChoiceBackCloseKeepsTheLast) {
    struct Case {
        // Also steers the test: the row called "close box keeps" ends with d->close() in place of
        // the Close button, so renaming it changes what is tested.
        const char* name;
        std::vector<int> clicks;
        bool cancel;
        uint8_t expected;
    };
    const Case cases[] = {
        {"switch then cancel", {1}, true, 0},
        {"back and forth then close", {1, 0, 1}, false, 1},
        {"back and forth then cancel", {1, 0, 1}, true, 0},
        {"close box keeps", {1}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t win = Receiver(0);
        // No row clicks mode 9, so an answer that did not run shows up in the comparison with the
        // last click.
        uint8_t during = 9;
        Answer([&](QDialog* d) {
            auto* f = static_cast<FmSelMM*>(d);
            for (int i : c.clicks) f->BtMeasMode[i]->click();
            // Read while the dialog is still open; after Cancel the sweep is back at 0 and the
            // live change could no longer be seen.
            during = SweepSub(win);
            if (c.cancel)
                f->BtCancel->click();
            else if (std::string(c.name) == "close box keeps")
                d->close();
            else
                f->BtClose->click();
        });
        FmSelMMShow(win);
        EXPECT_EQ(during, c.clicks.back()) << "the window follows at once";
        EXPECT_EQ(SweepSub(win), c.expected);
        EXPECT_EQ(WvWinRecOf(win)->Sub, c.expected);
        WinClose(win);
    }
}

namespace {

class DescrDialog : public ScreenTest {
protected:
    // Opens an ordinary trace window and makes it active, because DescrShowDlg takes no window
    // number.
    int16_t Trace() {
        const int16_t win = OpenTrace(Settings(0), Curve());
        EXPECT_GT(win, 0);
        WinActivate(win);
        return win;
    }
    // Types into the box and presses the button; the messages seen.
    static void Type(FmDescr* f, const std::string& text, QPushButton* button) {
        f->Tb->setText(QString::fromStdString(text));
        button->click();
    }
    void TearDown() override {
        for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
        ScreenTest::TearDown();
    }
};

}  // namespace

TEST_F(DescrDialog, TheLimitsOfTheWindowKindAreKept) {
    struct Case {
        bool screen;
        const char* typed;
        bool refused;
        // Read for accepted rows only; a refused row is compared with the length found before the
        // dialog opened.
        int16_t kept;
    };
    // Both ends of a range are allowed: 60 and 110 pass, 59 and 111 do not. Halves go to the even
    // neighbour, so 60.5 becomes 60 and 61.5 becomes 62. A bare screen has the range 30 to 60,
    // which is why 61 is refused there.
    const Case cases[] = {
        {false, "59", true, 0},    {false, "111", true, 0}, {false, "60", false, 60},
        {false, "110", false, 110}, {false, "abc", true, 0}, {false, "60.5", false, 60},
        {false, "61.5", false, 62}, {true, "61", true, 0},   {true, "30", false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int16_t win = c.screen ? OpenBareScreen() : Trace();
        ASSERT_GT(win, 0);
        WinActivate(win);
        const int16_t before = gWinReg[win].DescrLineLen;
        Answer([&](QDialog* d) {
            auto* f = static_cast<FmDescr*>(d);
            Type(f, c.typed, f->BtClose);
            // An accepted number closes the dialog. After a refusal it is still open, and Cancel
            // has to end it before DescrShowDlg can return.
            if (d->isVisible()) f->BtCancel->click();
        });
        DescrShowDlg();
        std::vector<std::string> texts;
        // Empty entries are dropped so that the count covers real messages. Texts must not carry
        // messages over from an earlier row, or the counts below would be wrong.
        for (const std::string& t : Texts())
            if (!t.empty()) texts.push_back(t);
        if (c.refused) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.screen ? "You must specify a number between 30 and 60."
                                         : "You must specify a number between 60 and 110.");
            EXPECT_EQ(gWinReg[win].DescrLineLen, before);
        } else {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(gWinReg[win].DescrLineLen, c.kept);
        }
        WinClose(win);
    }
}

TEST_F(DescrDialog, DefaultSetsTheNumberOnlyApplyThenCancelPutsEverythingBack) {
    const int16_t win = Trace();
    gWinReg[win].DescrLineLen = 100;
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line " + std::to_string(i) + "\r\n";
    gWinDescr[win] = text;
    // The text was written straight into gWinDescr, so the box in the window has to be brought
    // into line with it.
    DescrSetText(win);
    int16_t afterDefault = 0, afterApply = 0;
    std::string storedDuring;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmDescr*>(d);
        EXPECT_EQ(f->Tb->text(), "100");
        f->BtDefault->click();
        EXPECT_EQ(f->Tb->text(), "90");
        afterDefault = gWinReg[win].DescrLineLen;
        Type(f, "60", f->BtApply);
        afterApply = gWinReg[win].DescrLineLen;
        // Taken between Apply and Cancel, the one moment that tells whether Apply touches the
        // stored text.
        storedDuring = gWinDescr[win];
        f->BtCancel->click();
    });
    DescrShowDlg();
    EXPECT_EQ(afterDefault, 100) << "Default applies nothing";
    EXPECT_EQ(afterApply, 60);
    EXPECT_EQ(storedDuring, text) << "the stored text waits for Close";
    EXPECT_EQ(gWinReg[win].DescrLineLen, 100);
    EXPECT_EQ(gWinDescr[win], text);
    EXPECT_FALSE(gDescrDlgOpen);
}

TEST_F(DescrDialog, CloseCutsTheStoredTextToTenLinesAndTheCloseBoxTakesBack) {
    const int16_t win = Trace();
    gWinReg[win].DescrLineLen = 90;
    const std::string longText(700, 'x');  // 12 lines of 60, 8 of 90
    gWinDescr[win] = longText;
    DescrSetText(win);
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmDescr*>(d);
        Type(f, "60", f->BtApply);
        // The title bar acts like Cancel here and undoes the applied 60, whereas in the mode
        // dialog above it keeps the choice.
        d->close();
    });
    DescrShowDlg();
    EXPECT_EQ(gWinReg[win].DescrLineLen, 90) << "closed from the title bar";
    EXPECT_EQ(gWinDescr[win], longText);
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmDescr*>(d);
        Type(f, "60", f->BtClose);
    });
    DescrShowDlg();
    EXPECT_EQ(gWinReg[win].DescrLineLen, 60);
    // Ten lines of 60 characters are 600, so the last 100 of the 700 are cut off.
    EXPECT_EQ(gWinDescr[win], std::string(600, 'x'));
}

TEST_F(DescrDialog, TheArrowsStepFromTheTypedNumberWithinTheRange) {
    // Declared before the arrows, so it is destroyed after the object that was given its address.
    QLineEdit box;
    UpDownBox arrows(&box, nullptr);
    arrows.SetRange(60, 110);
    arrows.SetValue(90);
    // Written past the arrows, whose own value is still 90. A step to 110 proves that they read
    // the box first, and the second step stops at the upper limit.
    box.setText("109");
    arrows.Step(1);
    EXPECT_EQ(box.text(), "110");
    arrows.Step(1);
    EXPECT_EQ(box.text(), "110");
    // Not a number, so the step starts from the last good value: 110 - 1 = 109.
    box.setText("junk");
    arrows.Step(-1);
    EXPECT_EQ(box.text(), "109") << "from the last value";
    arrows.SetValue(20);
    EXPECT_EQ(arrows.Value(), 60);
}

TEST_F(DescrDialog, AStoredTextOfMoreThanTenLinesPutBackIntoTheBoxDoesNotRecurse) {
    const int16_t win = Trace();
    // Twelve lines stored directly, two more than the box takes. If putting the text back set off
    // the same refusal again, DescrSetText would never return. The stored text has to stay whole,
    // as only the dialog's Close shortens it.
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line " + std::to_string(i) + "\r\n";
    gWinDescr[win] = text;
    DescrSetText(win);  // the box refuses the eleventh line and puts the stored text back
    EXPECT_EQ(gWinDescr[win], text);
}
