/*
 * Hands out window numbers and keeps the entry behind each one in gWinReg. WinAlloc asks
 * WinFindSlot for a number, which comes from a matching window, a free pool index or the oldest
 * window of the kind, and then fills in the entry. WinRelease goes the other way: it frees the
 * content by kind and then marks the entry free. An entry counts as in use by its Kind alone, so
 * the lookups test that before they trust the other fields. WinInitReg has to run before the first
 * allocation, since it numbers the entries and installs the hooks.
 */
#include "windows/registry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "frame/bracket.h"
#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "frame/frmhooks.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "link/identity.h"
#include "platform/eventloop.h"
#include "platform/locale.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/screens.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/winhooks.h"

WinEntryRec gWinReg[kWinMax + 1];
int16_t gActiveWin = 0;
int16_t gLastWinId = 0;
int16_t gWinLoadNo = 0;
QWidget* gWinForm = nullptr;

namespace {

constexpr int16_t kTrue = -1;
constexpr int16_t kTraceDescrLen = 90;
constexpr int16_t kScreenDescrLen = 40;

int16_t Flag(bool b) { return b ? kTrue : 0; }

// The oldest window of a kind: the smallest creation time, the lowest number
// among equal times.
int16_t OldestOf(int16_t kind) {
    int16_t oldest = 0;
    for (int16_t n = 1; n <= kWinMax; ++n) {
        const WinEntryRec& e = gWinReg[n];
        if (e.Kind != kind) continue;
        if (oldest == 0 || e.Created < gWinReg[oldest].Created) oldest = n;
    }
    return oldest;
}

// The chain of a trace window holds exactly count sweeps, each with a curve
// of that origin.
bool SweepsMatch(int16_t win, int16_t origin, int16_t count) {
    // The count is compared first, so the walk along NextWv only has to check origins; a sweep
    // without a curve index counts as a mismatch.
    if (WvCount(win) != count) return false;
    for (int16_t s = WvWinGetFirstWv(win); s > 0; s = gWvSweepRecs[s].NextWv) {
        const int16_t i = WvGetCvIdx(s);
        if (i < 0 || gWvCurveRecs[i].Tag != origin) return false;
    }
    return true;
}

}  // namespace

// ---- lookups ---------------------------------------------------------------------

bool WinValidNo(int16_t win) { return win >= 1 && win <= kWinMax; }

bool WinInUse(int16_t win) { return WinValidNo(win) && gWinReg[win].Kind != kWinFree; }

// The range is tested before the table is read, so callers may pass a number without checking it;
// the 0 for a bad number equals kWinFree.
int16_t WinGetKind(int16_t win) { return WinInUse(win) ? gWinReg[win].Kind : 0; }

int16_t WinGetPoolIndex(int16_t win) { return WinInUse(win) ? gWinReg[win].PoolIndex : 0; }

int16_t WinNext(int16_t win) {
    // Negative numbers are treated like 0 and start the search at 1; from the last number the loop
    // does not run and the answer is 0.
    for (int16_t n = static_cast<int16_t>(std::max<int16_t>(win, 0) + 1); n <= kWinMax; ++n)
        if (WinInUse(n)) return n;
    return 0;
}

int16_t WinCount(int16_t kind) {
    int16_t c = 0;
    for (int16_t n = 1; n <= kWinMax; ++n)
        if (WinInUse(n) && (kind == 0 || gWinReg[n].Kind == kind)) ++c;
    return c;
}

// Tests the range only, so the value can still be read after WinFree, which leaves Family in
// place.
int16_t WinGetModel(int16_t win) { return WinValidNo(win) ? gWinReg[win].Family : 0; }

void WinSetModel(int16_t value, int16_t win) {
    if (WinValidNo(win)) gWinReg[win].Family = value;
}

bool WinIsEmpty(int16_t win) {
    if (win == 0) {
        for (int16_t n = 1; n <= kWinMax; ++n)
            if (!WinIsEmpty(n)) return false;
        return true;
    }
    // A number that is free or out of range counts as empty, while a screen window in use never
    // does, as only trace windows can lack sweeps.
    if (!WinInUse(win)) return true;
    return WinGetKind(win) == kWinTrace && WvWinIsEmpty(win);
}

bool WinHasSweeps(int16_t win) { return WinGetKind(win) == kWinTrace && !WvWinIsEmpty(win); }

bool WinHoldsSweeps(int16_t win) { return WinHasSweeps(win); }

void WinSelectForm(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: gWinForm = WvWinForm(win); break;
    case kWinScreen: gWinForm = ScGetForm(win); break;
    // For a free number gWinForm keeps the form selected before, so callers need a valid window
    // number before they use it.
    default: break;
    }
}

// ---- allocation and release ----------------------------------------------------------

void WinInitReg() {
    for (int16_t n = 1; n <= kWinMax; ++n) {
        // The assignment frees the entry but also zeroes its Id, so the number has to be written
        // afterwards.
        gWinReg[n] = WinEntryRec{};
        gWinReg[n].Id = n;
    }
    gActiveWin = 0;
    gWinArrangeCode = -1;
    WinHooksInstall();
}

int16_t WinFindFormSlot(int16_t kind) {
    if (kind != kWinTrace && kind != kWinScreen) return 0;
    for (int16_t p = 1; p <= kWinPoolMax; ++p) {
        bool held = false;
        // An index counts as held only under the same kind: trace and screen windows can both have
        // pool index 1. Clearing Kind is therefore enough to give an index back.
        for (int16_t n = 1; n <= kWinMax && !held; ++n)
            held = gWinReg[n].Kind == kind && gWinReg[n].PoolIndex == p;
        if (!held) return p;
    }
    return 0;
}

int16_t FrmFindWin(int16_t poolIndex, int16_t kind) {
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinGetKind(w) == kind && WinGetPoolIndex(w) == poolIndex) return w;
    return 0;
}

int16_t WinTakeEntry(int16_t kind, int16_t poolIndex, int16_t origin) {
    for (int16_t n = 1; n <= kWinMax; ++n) {
        if (gWinReg[n].Kind != kWinFree) continue;
        // Setting Kind claims the entry and its pool index at once, so the next search passes over
        // both. Fields not set here keep their old values until WinAlloc fills them.
        gWinReg[n].Kind = kind;
        gWinReg[n].PoolIndex = poolIndex;
        gWinReg[n].Origin = origin;
        return n;
    }
    MsgShow(13200);
    return 0;
}

bool WinCanReuse(int16_t kind, int16_t win, int16_t origin, int16_t count) {
    if (!WinInUse(win)) return false;
    const WinEntryRec& e = gWinReg[win];
    // A window opened under another instrument family is not reused, even if kind and origin
    // agree. For trace windows the sweep count must match exactly: one with 2 sweeps is not taken
    // for 3.
    if (e.Family != gInstrFamily || e.Kind != kind || e.Origin != origin) return false;
    return kind != kWinTrace || SweepsMatch(win, origin, count);
}

int16_t WinFindSlot(int16_t kind, int16_t origin, int16_t count, bool& reuse, int16_t reuseNo) {
    if (reuse && reuseNo > 0 && WinCanReuse(kind, reuseNo, origin, count)) {
        reuse = true;
        return reuseNo;
    }
    const int16_t p = WinFindFormSlot(kind);
    if (p > 0) {
        reuse = false;
        return WinTakeEntry(kind, p, origin);
    }
    // The kind's pool is full: the oldest window may be overwritten. A new
    // series (nothing asked yet) also starts without an earlier No to All.
    const int16_t oldest = OldestOf(kind);
    if (oldest == 0) return 0;
    if (gMsgAskOnceAnswer == 0) gMsgNoAll = false;
    if (MsgAskOnce(13230) != kMsgYes) return 0;
    // Its content is lost once overwritten: unsaved changes get the save
    // prompt first, and Cancel (or a cancelled Save As) keeps the window.
    if (!WinQuerySave(oldest, false)) return 0;
    // The oldest window keeps its Kind and PoolIndex, so the new content moves into the same form.
    // Its former content is not freed here.
    reuse = false;
    return oldest;
}

int16_t WinAlloc(int16_t kind, int16_t origin, int16_t count, bool& reuse, int16_t reuseNo,
                 const WinPlaceRec& place) {
    const int16_t n = WinFindSlot(kind, origin, count, reuse, reuseNo);
    // Without a number nothing is touched: gLastWinId and gWinLoadNo still name the previous
    // window.
    if (!WinValidNo(n)) return 0;
    WinEntryRec& e = gWinReg[n];
    gLastWinId = n;
    e.Drawn = e.Resizing = e.Modified = e.ResizePending = 0;
    e.Origin = origin;
    // A reused window gets a new time as well, which makes it the newest of its kind and the last
    // to be offered for overwriting.
    e.Created = LocNowSerial();
    e.Family = gInstrFamily;
    gWinLoadNo = n;
    e.Place = place;
    e.Kind = kind;
    // A reused window keeps its title template, description and these view switches; a new or
    // overwritten one starts from the defaults, so nothing of its predecessor shows through.
    if (!reuse) {
        e.TitleTemplate = WinDefTitle();
        e.ViewDescr = e.ViewStatus = e.ViewResult = 0;
        gWinDescr[n].clear();
        e.DescrLineLen = kind == kWinTrace ? kTraceDescrLen : kScreenDescrLen;
    }
    return n;
}

void WinFree(int16_t win) {
    if (WinInUse(win)) gWinReg[win].Kind = kWinFree;
}

void WinRelease(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace:
        // The content goes first, while the entry still carries its kind; after WinFree the number
        // answers as free.
        WvWinFreeAll(win);
        WinFree(win);
        // Counted after WinFree, or the window would still count itself and the transfer counter
        // would not be reset with the last trace window.
        if (WinCount(kWinTrace) == 0) MultCountReset();
        break;
    case kWinScreen:
        ScRecFree(win);
        WinFree(win);
        break;
    default: break;
    }
}

void WinClose(int16_t win) {
    if (WinGetPoolIndex(win) <= 0) return;
    // The query-unload hook refuses closes while a command runs; this one is
    // the program's own.
    const int16_t ready = StatSetReady(-1);
    if (WinGetKind(win) == kWinTrace)
        WvWinUnload(win);
    else
        ScClose(win);
    // Puts the former state back, so a command that is still running goes on refusing other
    // closes.
    StatSetReady(ready);
}

void WinCloseOnError(int16_t win, const std::string& procedure, int32_t errorNumber) {
    WinClose(win);
    if (errorNumber == 7)
        MsgNoMemory();
    else
        MsgProgramFailure(procedure, errorNumber);
}

void WinCloseNoMem(int16_t win) {
    WinClose(win);
    MsgNoMemory();
}

// ---- active window -----------------------------------------------------------------

int16_t WinGetActive() { return gActiveWin; }

void WinSetActive(int16_t win) { gActiveWin = win; }

void WinActivate(int16_t win) {
    WinSetActive(win);
    FrmRefresh();
}

void WinDeactivate() {
    WinSetActive(0);
    FrmRefresh();
}

void WinFocus(int16_t win) {
    // With no active window the number stays 0 and the range test below ends the call.
    if (win == 0) win = WinGetActive();
    if (!WinValidNo(win)) return;
    QWidget* form = WinFormOf(win);
    if (!form) return;
    if (QMdiSubWindow* sub = MdiChildOf(form)) {
        if (gFrmMain && gFrmMain->MdiClient) gFrmMain->MdiClient->setActiveSubWindow(sub);
    }
    // Comes after the subwindow is activated, because activation can itself move the focus.
    form->setFocus();
}

void WinBringToFront(int16_t win) {
    // Nothing is raised while a dialog or another program has the activation, so the window order
    // does not change behind it.
    if (!WinInUse(win) || !WinMainActive()) return;
    QMdiSubWindow* sub = MdiChildOf(WinFormOf(win));
    if (!sub) return;
    sub->raise();
    DoEvents();
}

bool WinMainActive() {
    QWidget* active = QApplication::activeWindow();
    return active && active == gFrmMain;
}

bool WinAppActive() { return WinMainActive() || DlgIsActive(); }

const bool kWinFrmHooks = [] {
    gFrmAppActiveHook = WinAppActive;
    return true;
}();

// ---- flags ---------------------------------------------------------------------------

bool WinIsModified(int16_t win) {
    if (win == 0) {
        for (int16_t n = 1; n <= kWinMax; ++n)
            if (WinInUse(n) && gWinReg[n].Modified) return true;
        return false;
    }
    return WinInUse(win) && gWinReg[win].Modified != 0;
}

void WinSetModified(bool flag, int16_t win) {
    if (win == 0) {
        // Free entries are marked too, without effect: WinIsModified skips them and WinAlloc
        // clears the flag.
        for (int16_t n = 1; n <= kWinMax; ++n) gWinReg[n].Modified = Flag(flag);
    } else if (WinValidNo(win)) {
        gWinReg[win].Modified = Flag(flag);
    }
}

bool WinIsDrawn(int16_t win) { return WinValidNo(win) && gWinReg[win].Drawn != 0; }

void WinSetDrawn(bool flag, int16_t win) {
    if (WinValidNo(win)) gWinReg[win].Drawn = Flag(flag);
}

bool WinDrawNew(int16_t win) {
    // The flag is set before drawing and stays set even when the redraw answers false.
    WinSetDrawn(true, win);
    return WinRedraw(win, true);
}

bool WinRedraw(int16_t win, bool rebuild) {
    switch (WinGetKind(win)) {
    case kWinTrace: return WvDraw(win, rebuild);
    // Screen windows have no rebuild variant, so the argument matters for trace windows only.
    case kWinScreen: return ScDraw(win);
    default: return false;
    }
}

void WinInitViewResult(int16_t win, bool flag) {
    if (WinValidNo(win)) gWinReg[win].ViewResult = Flag(flag);
}

void WinInitViewPassFail(int16_t win, uint8_t flag) {
    // Any non-zero value is stored as -1, so a 1 passed in reads back as -1.
    if (WinValidNo(win)) gWinReg[win].ViewPassFail = Flag(flag != 0);
}
