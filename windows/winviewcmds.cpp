/*
 * Carries out the view, zoom, arrange, close and marker key commands on measurement windows. A
 * menu command takes the active window and passes it to a toggle, which negates what the matching
 * getter reports and hands the result to a setter. The setter stores the switch and redraws the
 * window unless it is minimized. Most commands run between StatCmdBegin and StatCmdEnd, which must
 * stay paired; the zoom commands finish with StatBusyEnd instead.
 */
#include "windows/winviewcmds.h"

#include <QPlainTextEdit>
#include <QWidget>

#include "frame/bracket.h"
#include "frame/descbox.h"
#include "frame/proj.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/scale/scl.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvpools.h"

namespace {

// Switches are stored as -1 or 0, while the getters test for nonzero.
constexpr int16_t kTrue = -1;

int16_t Flag(bool b) { return b ? kTrue : 0; }

void RedrawShown(int16_t win) {
    // A minimized window only has its switch stored, without a redraw.
    if (!WinIsMinimized(win)) WinRedraw(win, true);
}

// Stores a registry view switch; a trace window rebuilds its text tables.
void ShowSwitch(int16_t WinEntryRec::*field, bool flag, int16_t win, bool* traceDefault) {
    // Callers check win first, since it indexes the registry here without a test. The switch is
    // stored before the tables are rebuilt because WvTscStatusOn and WvTscTraceOn read it from the
    // registry.
    gWinReg[win].*field = Flag(flag);
    if (WinGetKind(win) == kWinTrace) {
        WvTscWinBuild(win);
        // The choice made for a trace window is also kept in the global default; for a screen
        // window that default stays as it was.
        if (traceDefault) *traceDefault = flag;
    }
    RedrawShown(win);
}

// A command on the active window inside the command bracket.
template <class F>
void OnActive(F f) {
    StatCmdBegin();
    // The active window is looked up once, inside the bracket, and f works on that number even if
    // the activation changes meanwhile.
    f(WinGetActive());
    StatCmdEnd();
}

}  // namespace

// ---- setters and toggles -------------------------------------------------------------

void WinShowStatus(bool flag, int16_t win) {
    if (WinValidNo(win)) ShowSwitch(&WinEntryRec::ViewStatus, flag, win, &gWvDefViewStatus);
}

void WinShowTrace(bool flag, int16_t win) {
    if (WinInUse(win)) ShowSwitch(&WinEntryRec::ViewTrace, flag, win, &gWvDefViewTrace);
}

void WinShowDisplay(bool flag, int16_t win) {
    if (WinValidNo(win)) ShowSwitch(&WinEntryRec::ViewDisplay, flag, win, &gWvDefViewDisplay);
}

void WinShowGrid(bool flag, int16_t win) {
    if (!WinValidNo(win)) return;
    if (WvWindowRec* w = WvWinRecOf(win)) {
        w->ShowXGrid = w->ShowYGrid = Flag(flag);
        // The template record takes the same setting as the window, so the two grid switches agree
        // in both places.
        gWvWinTmpl.ShowXGrid = gWvWinTmpl.ShowYGrid = Flag(flag);
    }
    RedrawShown(win);
}

void WinShowDescr(bool flag, int16_t win) {
    if (!WinValidNo(win)) return;
    if (flag && WinIsMaximized(win)) {
        // The text is emptied in the box and in gWinDescr alike, so the two do not differ
        // afterwards. Without a form or a box only the stored text is cleared.
        if (auto* box = WinFormOf(win) ? WinFormOf(win)->findChild<QPlainTextEdit*>("TbDescription") : nullptr)
            box->clear();
        gWinDescr[win].clear();
    }
    gWinReg[win].ViewDescr = Flag(flag);
    RedrawShown(win);
}

void WinShowResult(bool flag, int16_t win) {
    if (!WinValidNo(win)) return;
    gWinReg[win].ViewResult = Flag(flag);
    RedrawShown(win);
}

void WinShowPassFail(bool flag, int16_t win) {
    if (!WinValidNo(win)) return;
    gWinReg[win].ViewPassFail = Flag(flag);
    RedrawShown(win);
}

void WinToggleStatus(int16_t win) {
    // The value negated is the one in effect, not the stored one: where the getter reports false
    // because the status is not offered, the toggle stores on.
    if (WinInUse(win)) WinShowStatus(!WinGetViewStatus(win), win);
}
void WinToggleTrace(int16_t win) {
    if (WinInUse(win)) WinShowTrace(!WinGetViewTrace(win), win);
}
void WinToggleDisplay(int16_t win) {
    if (WinInUse(win)) WinShowDisplay(!WinGetViewDisplay(win), win);
}
void WinToggleGrid(int16_t win) {
    // For a Smith chart the getter is true whatever is stored, so each toggle stores both switches
    // as off.
    if (WinInUse(win)) WinShowGrid(!WinGetViewGrid(win), win);
}
void WinToggleDescr(int16_t win) {
    if (WinValidNo(win)) WinShowDescr(!WinGetViewDescr(win), win);
}
void WinToggleResult(int16_t win) {
    if (WinValidNo(win)) WinShowResult(!WinGetViewResult(win), win);
}
void WinTogglePassFail(int16_t win) {
    if (WinValidNo(win)) WinShowPassFail(!WinGetViewPassFail(win), win);
}

// ---- commands ----------------------------------------------------------------

void MnKeyUp(int16_t keyCode, int16_t shift) {
    if (keyCode == 27)
        MnStopRequest();
    else if (keyCode == 67 && shift == 2)
        WinCmdCopyGraph();
}

void WinCmdCopyGraph() { OnActive(WinCopyToClipboard); }
void WinCmdViewDisplay() { OnActive(WinToggleDisplay); }
void WinCmdViewStatus() { OnActive(WinToggleStatus); }
void WinCmdViewTrace() { OnActive(WinToggleTrace); }
void WinCmdViewDescr() { OnActive(WinToggleDescr); }
void WinCmdViewResult() { OnActive(WinToggleResult); }
void WinCmdViewPassFail() { OnActive(WinTogglePassFail); }
void WinCmdViewGrid() { OnActive(WinToggleGrid); }

// The zoom commands run outside the bracket.
void WinCmdZoomIn() {
    const int16_t a = WinGetActive();
    if (WinInUse(a)) SclZoomIn(a, true);
    // Runs even when no window was in use, so the busy display is ended on either path.
    StatBusyEnd();
}

void WinCmdZoomOut() {
    SclZoomOut(WinGetActive(), false);
    StatBusyEnd();
}

void WinCmdZoomReset() {
    // Calls the same function as WinCmdZoomOut, with true in place of false as the only
    // difference.
    SclZoomOut(WinGetActive(), true);
    StatBusyEnd();
}

void WinCmdArrange(int16_t code) {
    StatCmdBegin();
    WinArrange(code);
    StatCmdEnd();
}

void WinCmdDefSize() { OnActive(WinDefSize); }

void WinCmdClose() {
    StatCmdBegin();
    const int16_t a = WinGetActive();
    // The following window is fetched while this one is still open, as the search starts from its
    // number.
    const int16_t next = WinNext(a);
    // When WinQuerySave returns false the window stays open and the activation does not change.
    if (WinValidNo(a) && WinQuerySave(a, true)) {
        WinClose(a);
        WinActivate(next);
    }
    StatCmdEnd();
}

void WinCmdCloseAll() {
    StatCmdBegin();
    WinCloseAll();
    StatCmdEnd();
}

// ---- keys ----------------------------------------------------------------------

void WinKeyMoveMarker(int16_t win, int16_t keyCode, int16_t shift) {
    // Markers move by key only while the project is idle and the cursor view is switched on.
    if (!ProjIsIdle() || !WinValidNo(win) || !WinGetViewCursors(win)) return;
    int16_t step;
    switch (keyCode) {
    case 37: step = -1; break;
    case 39: step = 1; break;
    case 40: step = -30; break;
    case 38: step = 30; break;
    default: return;
    }
    // The shift state selects the marker: 0 moves marker 1, 2 moves marker 3 and 5 moves marker 6.
    // Any other state is ignored.
    if (shift < 0 || shift > 5) return;
    WinMoveMarker(win, static_cast<int16_t>(shift + 1), step);
}

void WinMoveMarker(int16_t win, int16_t marker, int16_t step) {
    const WvWindowRec* w = WvWinRecOf(win);
    // The last argument is true in mode 9 only; without a trace record it is false.
    WvMrkrStep(win, marker, step, w && w->Mode == 9);
}
