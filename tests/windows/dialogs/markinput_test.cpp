// The marker editor: rows and names, numbers relative to their reference
// by x unit, typed positions taken back, Restore and Cancel; the form
// answered through the dialog seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "panels/fmmarkinput.h"
#include "panels/markinput.h"
#include "panels/windlgs.h"
#include "selmark_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

// Stands for a marker without a position; the editor must not show it as a number or use it as a
// reference.
constexpr double kNo = kWvXUnset;
const char* const kNotNumeric = "Only numeric input allowed in this field";

class MarkInput : public MarkerWinTest {
protected:
    // 0 .. 3000 Hz in steps of 10 Hz.
    int16_t Hz(const int32_t (&types)[7], const double (&x)[7]) {
        const int16_t win = Open(1, "Hz", 0, 10);
        // Entry n belongs to marker n and entry 0 is a filler, as the editor's rows run from 1 to
        // 6. Type 0 leaves a row hidden.
        SetMarkers(win, types, x);
        return win;
    }
    static WvWindowRec& W(int16_t win) { return *WvWinRecOf(win); }
    // Counts whole-text matches, so a message reported twice counts as two.
    int Count(const char* text) {
        const std::vector<std::string> t = Texts();
        return int(std::count(t.begin(), t.end(), text));
    }
};

// Type 2 shows its distance from marker 1, but the record keeps the absolute x: 1500 - 1000 shows
// as 500, and typing 200 stores 1000 + 200 = 1200.
TEST_F(MarkInput, DeltaRowIsRelativeToMarkerOne) {
    const int16_t win = Hz({0, 1, 0, 2, 0, 0, 0}, {0, 1000, 0, 1500, 0, 0, 0});
    MiOpen();
    EXPECT_EQ(gMi.LabelId[1], 19612);
    EXPECT_EQ(gMi.LabelId[3], 19627);
    EXPECT_FALSE(gMi.Shown[2]);
    EXPECT_EQ(gMi.Texts[1], "1000");
    EXPECT_EQ(gMi.Texts[3], "500");
    EXPECT_EQ(gMi.Unit, "Hz");
    EXPECT_TRUE(MiLeave(3, "200"));
    EXPECT_DOUBLE_EQ(W(win).Markers[3].Xval, 1200);
    EXPECT_EQ(gMi.Texts[3], "200");
    EXPECT_TRUE(MiLeave(1, "5000"));  // beyond the span: its end
    EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 3000);
    EXPECT_EQ(gMi.Texts[1], "3000");
    // Moving the reference leaves the delta marker at 1200, so only its text changes: 1200 - 3000
    // = -1800.
    EXPECT_EQ(gMi.Texts[3], "-1800");
    // A refused entry returns false, gives one message and leaves the stored position alone.
    EXPECT_FALSE(MiLeave(1, "abc"));
    EXPECT_EQ(Count(kNotNumeric), 1);
    EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 3000);
}

TEST_F(MarkInput, DistanceRowsInMetresAndFeet) {
    struct Case {
        const char* unit;
        const char* offset;
        const char* distance;
    } cases[] = {{"m", "3.50", "6.50"}, {"ft", "3.5", "6.5"}};
    for (const Case& c : cases) {
        const int16_t win = Open(6, c.unit, 0, 0.1);
        // Type 4 is the reference for type 3: 10 - 3.5 = 6.5, with two decimals in metres and one
        // in feet.
        SetMarkers(win, {0, 0, 4, 0, 3, 0, 0}, {0, 0, 3.5, 0, 10, 0, 0});
        MiOpen();
        EXPECT_EQ(gMi.LabelId[2], 19619) << "Offset marker 2";
        EXPECT_EQ(gMi.LabelId[4], 19634) << "Distance 4 (D4)";
        EXPECT_EQ(gMi.Texts[2], c.offset);
        EXPECT_EQ(gMi.Texts[4], c.distance);
        EXPECT_TRUE(MiLeave(4, "1"));
        // The typed distance is added to the offset marker, 3.5 + 1 = 4.5.
        EXPECT_NEAR(W(win).Markers[4].Xval, 4.5, 1e-9);
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(MarkInput, RowsWithoutAReferencePositionShowTheirOwnX) {
    // Marker 1 has no position: the delta row shows its own x.
    int16_t win = Hz({0, 1, 2, 0, 0, 0, 0}, {0, kNo, 700, 0, 0, 0, 0});
    MiOpen();
    EXPECT_EQ(gMi.Texts[2], "700");
    // Without a reference the typed number is taken as the absolute x too, so display and entry
    // stay consistent.
    EXPECT_TRUE(MiLeave(2, "800"));
    EXPECT_DOUBLE_EQ(W(win).Markers[2].Xval, 800);
    WinClose(win);
    // The offset marker has none: every row is still filled.
    win = Open(6, "m", 0, 0.1);
    SetMarkers(win, {0, 3, 4, 3, 0, 3, 0}, {0, 2, kNo, 4, 0, 6, 0});
    MiOpen();
    EXPECT_EQ(gMi.Texts[1], "2.00");
    EXPECT_EQ(gMi.Texts[3], "4.00");
    EXPECT_EQ(gMi.Texts[5], "6.00");
    // The offset marker's own row stays empty, while the rows that depend on it fall back to their
    // own x.
    EXPECT_EQ(gMi.Texts[2], "");
}

TEST_F(MarkInput, TimeAxisDropsTrailingZeros) {
    const int16_t win = Open(1, "s", 0, 0.001);
    // 0.0125 lies between two sweep points 0.001 apart and is still shown unrounded; the delta is
    // 0.1 - 0.0125 = 0.0875.
    SetMarkers(win, {0, 1, 2, 0, 0, 0, 0}, {0, 0.0125, 0.1, 0, 0, 0, 0});
    MiOpen();
    EXPECT_EQ(gMi.Texts[1], "0.0125");
    EXPECT_EQ(gMi.Texts[2], "0.0875");
}

// ---- the form ----------------------------------------------------------------------

class MarkInputForm : public MarkInput {
protected:
    int16_t Show(int16_t win, std::function<void(FmMarkInput*)> check) {
        WinActivate(win);
        // The answer is queued before the form opens. Each check has to end by closing the form,
        // and the cast relies on the marker editor being the next dialog to come up.
        Answer([check](QDialog* d) { check(static_cast<FmMarkInput*>(d)); });
        return FmMarkInputShow(win);
    }
};

TEST_F(MarkInputForm, RestoreThenCancelEndsAtTheOpeningPositions) {
    const int16_t win = Hz({0, 1, 2, 0, 0, 0, 0}, {0, 1000, 1500, 0, 0, 0, 0});
    W(win).Markers[1].Xval = 2000;  // moved since the sweep came
    Show(win, [&](FmMarkInput* f) {
        EXPECT_EQ(f->windowTitle(), "Marker Editor");
        EXPECT_EQ(f->LbMark[2]->text(), "Delta 2 (D2)");
        EXPECT_EQ(f->TbMark[2]->text(), "-500");
        EXPECT_EQ(f->LbUnit[2]->text(), "Hz");
        EXPECT_FALSE(f->TbMark[3]->isVisibleTo(f));
        // Restore goes back to the positions set with the sweep, not to those at opening: marker 1
        // returns to 1000 and the delta turns from -500 into 1500 - 1000 = 500.
        f->BtDef->click();
        EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 1000);
        EXPECT_EQ(f->TbMark[2]->text(), "500");
        // Cancel undoes the Restore as well, which brings marker 1 back to the 2000 it had when
        // the form opened.
        f->BtCancel->click();
    });
    EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 2000);
    EXPECT_DOUBLE_EQ(W(win).Markers[2].Xval, 1500);
}

TEST_F(MarkInputForm, CloseWithTwoBadFieldsStaysOpen) {
    const int16_t win = Hz({0, 1, 1, 1, 0, 0, 0}, {0, 1000, 1200, 1400, 0, 0, 0});
    bool open = false;
    Show(win, [&](FmMarkInput* f) {
        f->TbMark[1]->setText("x");
        f->TbMark[2]->setText("1300");
        f->TbMark[3]->setText("y");
        f->BtClose->click();
        // Read between the two clicks, since the second one closes the form.
        open = f->isVisible();
        EXPECT_DOUBLE_EQ(W(win).Markers[2].Xval, 1300) << "good fields are applied";
        f->TbMark[1]->setText("1100");
        f->TbMark[3]->setText("1500");
        f->BtClose->click();
    });
    EXPECT_TRUE(open);
    // One message for each bad field of the first attempt; the corrected second attempt adds none.
    EXPECT_EQ(Count(kNotNumeric), 2);
    EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 1100);
    EXPECT_DOUBLE_EQ(W(win).Markers[3].Xval, 1500);
}

TEST_F(MarkInputForm, NoMarkerOnHidesEveryRowAndClosesAtOnce) {
    const int16_t win = Hz({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    bool closed = false;
    Show(win, [&](FmMarkInput* f) {
        for (int i = 1; i <= 6; ++i) EXPECT_FALSE(f->TbMark[i]->isVisibleTo(f));
        f->BtClose->click();
        closed = !f->isVisible();
    });
    EXPECT_TRUE(closed);
}

TEST_F(MarkInputForm, LeavingABadFieldKeepsTheFocusThere) {
    const int16_t win = Hz({0, 1, 1, 0, 0, 0, 0}, {0, 1000, 1200, 0, 0, 0, 0});
    Show(win, [&](FmMarkInput* f) {
        f->activateWindow();
        f->TbMark[1]->setFocus();
        QApplication::processEvents();
        f->TbMark[1]->setText("bad");
        f->TbMark[2]->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        // Qt reports no focus widget when no window of the application is active, so the focus is
        // compared only if there is one.
        if (QApplication::focusWidget()) { EXPECT_EQ(QApplication::focusWidget(), f->TbMark[1]); }
        f->BtCancel->click();
    });
    // The bad text is reported once on leaving the field; neither the returning focus nor Cancel
    // reports it again.
    EXPECT_EQ(Count(kNotNumeric), 1);
    EXPECT_DOUBLE_EQ(W(win).Markers[1].Xval, 1000);
}

}  // namespace
