/*
 * Answers what a measurement window shows and which view commands apply to it, without changing
 * anything. The getters combine the stored switches, from the registry or the trace window's
 * record, with conditions such as maximized or a Smith chart. The predicates judge by window kind
 * and by the mode, sub-kind and TG sub-mode that TraceFacts collects. Some getters ask a predicate
 * first, so a switch can be stored as on and still be reported as off.
 */
#include "windows/winview.h"

#include <algorithm>

#include "frame/ddestate.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/scale/scl.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// The mode, sub-kind and TG sub-mode of a trace window, false for anything
// else.
bool TraceFacts(int16_t win, int8_t& mode, uint8_t& sub, uint8_t& tg) {
    // On false the three outputs are left unset, so callers read them only after a true result.
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    mode = w->Mode;
    sub = w->Sub;
    tg = WvWinGetTgSub(win);
    return true;
}

bool IsSmith(int16_t win) { return WvWinGetTgSub(win) == kWvTgSmith; }

}  // namespace

// ---- view getters ------------------------------------------------------------------

bool WinGetViewStatus(int16_t win) {
    // The stored switch is untouched by these conditions and counts again once they have passed.
    if (gDdeBusy || !WinInUse(win) || !WinCanStatus(win)) return false;
    return gWinReg[win].ViewStatus != 0;
}

bool WinGetViewTrace(int16_t win) { return WinInUse(win) && gWinReg[win].ViewTrace != 0; }

bool WinGetViewCursors(int16_t win) { return WinInUse(win) && gWinReg[win].ViewCursors != 0; }

bool WinGetViewDisplay(int16_t win) {
    if (!WinInUse(win) || IsSmith(win) || !WinCanDisplay(win)) return false;
    return gWinReg[win].ViewDisplay != 0;
}

bool WinGetViewGrid(int16_t win) {
    if (!WinInUse(win)) return false;
    // Tested before WinCanGrid, so neither that predicate nor the two grid switches matter for a
    // Smith chart.
    if (IsSmith(win)) return true;
    if (!WinCanGrid(win)) return false;
    const WvWindowRec* w = WvWinRecOf(win);
    // One switch alone counts as no grid, so WinToggleGrid then turns both on.
    return w && w->ShowXGrid && w->ShowYGrid;
}

bool WinGetViewDescr(int16_t win) {
    return WinInUse(win) && !WinIsMaximized(win) && gWinReg[win].ViewDescr != 0;
}

bool WinGetViewResult(int16_t win) { return WinValidNo(win) && gWinReg[win].ViewResult != 0; }

bool WinGetViewPassFail(int16_t win) { return WinValidNo(win) && gWinReg[win].ViewPassFail != 0; }

// ---- text tables -------------------------------------------------------------------

bool WvTscTraceOn(const WvWindowRec& w) {
    return w.Mode != 0 && WinValidNo(w.WinNo) && gWinReg[w.WinNo].ViewTrace != 0;
}

// Reads the stored switch directly: unlike in WinGetViewStatus, gDdeBusy and WinCanStatus have no
// say here.
bool WvTscStatusOn(const WvWindowRec& w) { return WinValidNo(w.WinNo) && gWinReg[w.WinNo].ViewStatus != 0; }

bool WvTscMarkersOn(const WvWindowRec& w) {
    if (!WinValidNo(w.WinNo) || gWinReg[w.WinNo].ViewCursors == 0) return false;
    int16_t lines = 0;
    if (w.Mode == 12) {
        // The sweep with the most entries sets the line count: sweeps with 3 and 5 entries give 5.
        // A NextWv of 0 or less ends the chain.
        for (int16_t s = w.FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) lines = std::max(lines, Wv3gEntryCount(s));
    } else {
        lines = WvMrkrCount(w);
    }
    return lines > 0;
}

// ---- enabling predicates ---------------------------------------------------------------

bool WinCanMarker(int16_t win) {
    int8_t mode;
    uint8_t sub, tg;
    return TraceFacts(win, mode, sub, tg) && WvIsTraceMode(mode, sub, tg);
}

bool WinCanMarkerEdit(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    return w && WvMrkrCount(*w) > 0;
}

bool WinCanMeasMode(int16_t win) {
    const int16_t i = WvGetCvIdx(WvWinGetActWv(win));
    // The index is tested before it is used, as a negative one stands for no curve settings.
    return WvWinRecOf(win) && i >= 0 && WvIsDigitalTv(gWvSettingsRecs[i]);
}

bool WinCanDisplay(int16_t win) {
    int8_t mode;
    uint8_t sub, tg;
    if (!TraceFacts(win, mode, sub, tg)) return false;
    switch (mode) {
    case 1: case 4: case 5: case 6: case 7: case 10: case 11: case -6: case -7: case -8: case -9:
        return true;
    // In mode 2 the TG sub-mode decides; the VVM and Smith sub-modes have no display line.
    case 2: return tg != kWvTgVvm && tg != kWvTgSmith;
    default: return false;
    }
}

bool WinCanResult(int16_t win) {
    int8_t mode;
    uint8_t sub, tg;
    if (!TraceFacts(win, mode, sub, tg)) return false;
    switch (mode) {
    case 4: case 5: case 7: case 10: case 11: case -5: case -6: case -7: case -8: case -9:
        return true;
    case 2:
        // Within mode 2, sub-modes 1 and 2 have a result regardless of NdbOn, sub-mode 0 follows
        // the rule of mode 1, and the others have none.
        if (tg == 1 || tg == 2) return true;
        if (tg != 0) return false;
        [[fallthrough]];
    case 1: {
        // The n-dB-down result of the active sweep's curve.
        const WvWindowRec* w = WvWinRecOf(win);
        // The record needs no null test here, because TraceFacts has already found it for this
        // window.
        return WvGetCvIdx(w->ActWv) >= 0 && w->NdbOn != 0;
    }
    default: return false;
    }
}

bool WinCanPassFail(int16_t win) { return WvWinRecOf(win) && WvHasVerdict(win); }

bool WinCanStatus(int16_t win) {
    if (!WinInUse(win)) return false;
    const int16_t kind = WinGetKind(win);
    // Only screen windows lose the status by being maximized; a trace window of family 1 keeps it.
    if (kind == kWinScreen && WinIsMaximized(win)) return false;
    if (gWinReg[win].Family != 1) return false;
    return kind == kWinTrace || (kind == kWinScreen && gWinReg[win].Origin == kWinOriginInstr);
}

bool WinCanTrace(int16_t win) { return WinGetKind(win) == kWinTrace; }

bool WinCanGrid(int16_t win) { return WinCanMarker(win); }

bool WinCanZoomIn(int16_t win) { return WinCanMarker(win) && SclCanZoomIn(win); }

bool WinCanZoomOut(int16_t win) { return WinCanMarker(win) && SclCanZoomOut(win); }

bool WinCanZoomReset(int16_t win) { return WinCanMarker(win) && SclIsZoomed(win); }

bool WinIs3gpp(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    return w && w->Mode == 12;
}
