/*
 * Backs an editor of six marker positions with the state in gMi. MiOpen fixes the window, saves
 * the positions, then picks the rows and fills their texts; the other functions need that window.
 * Texts are shown relative to a reference marker, and MiLeave adds the same reference back before
 * it moves the marker.
 */
#include "panels/markinput.h"

#include "frame/captions.h"
#include "frame/format.h"
#include "frame/msg.h"
#include "panels/selmark.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

MarkInputState gMi;

namespace {

// kWvXUnset marks a marker without a position and is compared exactly, so it must never enter
// arithmetic.
bool HasX(double x) { return x != kWvXUnset; }

// The x a row's number is relative to: marker 1 for a delta row, the
// offset marker for a distance row; 0 when there is none with a position.
double Reference(const WvWindowRec& w, int16_t i) {
    const int32_t type = w.Markers[i].Type;
    if (type == 2 && HasX(w.Markers[1].Xval)) return w.Markers[1].Xval;
    if (type == 3) {
        const int16_t r = WvMrkrFindRef(w);
        if (r > 0 && HasX(w.Markers[r].Xval)) return w.Markers[r].Xval;
    }
    return 0;
}

// The unit is matched against texts of the current language; an unknown unit gives an empty field.
std::string Format(double v, const std::string& unit) {
    std::string u;
    if (unit == LangStr(16764)) return StrValTextTrim(v, -9, 0, "", u);
    if (unit == LangStr(16722)) return StrValTextTrim(v, -1, 0, "", u);
    if (unit == LangStr(16748)) return StrValText(v, -2, 0, "", u);
    if (unit == LangStr(16770)) return StrValText(v, -1, 0, "", u);
    return "";
}

}  // namespace

void MiOpen() {
    gMi = MarkInputState{};
    gMi.Win = WinGetActive();
    const WvWindowRec* w = WvWinRecOf(gMi.Win);
    if (!w) return;
    for (int16_t i = 1; i <= 6; ++i) gMi.Saved[i] = w->Markers[i].Xval;
    MiRows();
    MiFill();
}

void MiRows() {
    const WvWindowRec* w = WvWinRecOf(gMi.Win);
    if (!w) return;
    const bool dtf = WvIsMode6Plain(*w);
    for (int16_t i = 1; i <= 6; ++i) {
        const int32_t type = w->Markers[i].Type;
        int32_t id = 0;
        // The id also decides visibility: type 1 in row 2 gives 19613, while a type that does not
        // belong to the layout leaves 0 and hides the row.
        if (!dtf && type == 1) id = 19611 + i;
        if (!dtf && type == 2) id = 19624 + i;
        if (dtf && type == 3) id = 19630 + i;
        if (dtf && type == 4) id = 19617 + i;
        gMi.LabelId[i] = id;
        gMi.Shown[i] = id != 0;
    }
}

void MiFill() {
    const WvWindowRec* w = WvWinRecOf(gMi.Win);
    if (!w) return;
    gMi.Unit = w->ActWv > 0 ? gWvSweepRecs[w->ActWv].XUnit : std::string();
    // Every row is filled, also where a reference has no position: such a
    // row shows the marker's own x, which is what leaving it applies back.
    for (int16_t i = 1; i <= 6; ++i) {
        const double x = w->Markers[i].Xval;
        // With marker 1 at 100, a type 2 marker at 130 is shown as 30.
        gMi.Texts[i] = HasX(x) ? Format(x - Reference(*w, i), gMi.Unit) : std::string();
    }
}

bool MiLeave(int16_t row, const std::string& text) {
    WvWindowRec* w = WvWinRecOf(gMi.Win);
    // True here lets the field be left although nothing was applied.
    if (!w || row < 1 || row > 6) return true;
    double x = 0;
    if (!SmNumeric(text, x)) {
        MsgShow(14210);
        return false;
    }
    // Typing 30 in a type 2 row with marker 1 at 100 sets the marker to 130.
    x += Reference(*w, row);
    WvMrkrSetX(gMi.Win, row, x);
    WinRedraw(gMi.Win, false);
    // All rows are filled again because moving a reference changes the numbers of the rows that
    // depend on it.
    MiFill();
    return true;
}

void MiRestore() {
    WvWindowRec* w = WvWinRecOf(gMi.Win);
    if (!w) return;
    for (int16_t i = 1; i <= 6; ++i) w->Markers[i].Xval = w->MrkInstr[i].Xval;
    WinRedraw(gMi.Win, true);
    MiFill();
}

void MiCancel() {
    WvWindowRec* w = WvWinRecOf(gMi.Win);
    if (!w) return;
    for (int16_t i = 1; i <= 6; ++i) w->Markers[i].Xval = gMi.Saved[i];
    WinRedraw(gMi.Win, true);
}
