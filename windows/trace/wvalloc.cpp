/*
 * Hands out and takes back the sweep slots of trace windows and carries a window's record from
 * set-up to unloading. Each window owns four fixed slots of gWvSweepRecs, found from its pool
 * index; those in use form a chain from FirstWv through NextWv, and ActWv names the active one.
 * WvWinGet sets up in a fixed order: registry entry, WvWinInit, WvWinSetMode, a slot from WvAlloc,
 * WvInit, then the form. WvFree unlinks one sweep, WvWinFreeAll the whole chain, and WvWinUnload
 * closes the form before it releases the entry.
 */
#include "windows/trace/wvalloc.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <new>

#include "frame/ddestate.h"
#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvdrawcache.h"
#include "windows/render/wvsweep.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int16_t kTrue = -1;
// A chain never holds more than the four slots of its window; the walks
// stop there whatever the links say.
constexpr int kChainMax = kWvSweepsPerWin;

int16_t Flag(bool b) { return b ? kTrue : 0; }

// The black-and-white set that automation requests for pictures without
// colour: palette white 15, black 0 and grey 8.
void BlackAndWhite(WvWindowRec& w) {
    constexpr uint32_t white = 0xFFFFFF, black = 0, grey = 0x808080;
    w.ColBg = white;
    w.ColText = black;
    w.ColGrid = w.ColIn = w.ColLowLL = w.ColUppLL = w.ColSymbol = grey;
    w.ColC1 = w.ColC2 = w.ColNoVerdict = w.ColPass = w.ColFail = w.ColDispLine = w.ColSearchLim = w.ColWarn = black;
}

// Sets the same fields as BlackAndWhite, so whichever of the two WvWinInit picks, no colour of an
// earlier window stays in the record. A new colour field belongs in both.
void TemplateColors(WvWindowRec& w) {
    const WvWindowRec& t = gWvWinTmpl;
    w.ColBg = t.ColBg;
    w.ColText = t.ColText;
    w.ColGrid = t.ColGrid;
    w.ColIn = t.ColIn;
    w.ColLowLL = t.ColLowLL;
    w.ColUppLL = t.ColUppLL;
    w.ColC1 = t.ColC1;
    w.ColC2 = t.ColC2;
    w.ColNoVerdict = t.ColNoVerdict;
    w.ColPass = t.ColPass;
    w.ColFail = t.ColFail;
    w.ColDispLine = t.ColDispLine;
    w.ColSearchLim = t.ColSearchLim;
    w.ColWarn = t.ColWarn;
    w.ColSymbol = t.ColSymbol;
}

}  // namespace

// The slots follow from the pool index: window record 3 owns slots 9 to 12, as 4 * (3 - 1) + k
// with k from 1 to 4. Slot 0 is not handed out, which lets 0 mean "none" in FirstWv, ActWv and
// NextWv.
int16_t WvAlloc(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0 || p > kWvWinMax) return 0;
    int16_t slot = 0;
    for (int16_t k = 1; k <= kWvSweepsPerWin && slot == 0; ++k) {
        const int16_t s = static_cast<int16_t>(kWvSweepsPerWin * (p - 1) + k);
        if (!WvInUse(s)) slot = s;
    }
    if (slot == 0) return 0;
    WvSweepRec& sw = gWvSweepRecs[slot];
    sw.WinNo = win;
    sw.PoolIdx = p;
    sw.WvNo = slot;
    // WvFree leaves the old link in a freed slot; without this the chain would run on past its new
    // last sweep.
    sw.NextWv = 0;
    WvWindowRec& w = gWvWinRecs[p];
    if (w.FirstWv == 0) {
        w.FirstWv = slot;
    } else {
        int16_t last = w.FirstWv;
        for (int i = 0; i < kChainMax && gWvSweepRecs[last].NextWv > 0; ++i) last = gWvSweepRecs[last].NextWv;
        gWvSweepRecs[last].NextWv = slot;
    }
    if (w.ActWv == 0) w.ActWv = slot;
    return slot;
}

void WvInit(WvSweepRec& sweep, int16_t win, int16_t wv, bool keep) {
    if (!keep) {
        WvAssignKeepLinks(gWvSweepTmpl, sweep);
        // The colour goes by the place among the window's four slots, not by the order in the
        // chain: slot 6 gives (6 - 1) % 4 = 1, the second colour.
        sweep.Color = gDdeColor ? gWvColWv[(wv - 1) % kWvSweepsPerWin] : 0;
    }
    sweep.WinNo = win;
    sweep.PoolIdx = WinGetPoolIndex(win);
    sweep.WvNo = wv;
    sweep.RecCount = 0;
    sweep.RecCur = -1;
    sweep.RecFirst = -1;
    sweep.ZoomDepth = 0;
}

// Copies the whole record and then puts back the destination's own seven link and record fields. A
// new field that ties a sweep to its window or records must be added here, or a copy would point
// at the source's.
void WvAssignKeepLinks(const WvSweepRec& src, WvSweepRec& dst) {
    WvSweepRec copy = src;
    copy.WinNo = dst.WinNo;
    copy.PoolIdx = dst.PoolIdx;
    copy.WvNo = dst.WvNo;
    copy.NextWv = dst.NextWv;
    copy.RecCount = dst.RecCount;
    copy.RecCur = dst.RecCur;
    copy.RecFirst = dst.RecFirst;
    dst = copy;
}

void WvFree(int16_t wv) {
    WvSweepRec* sw = WvSweepOf(wv);
    if (!sw) return;
    // Read before the slot is cleared, because the table rebuild at the end still needs the window
    // number.
    const int16_t win = sw->WinNo;
    if (WvInUse(wv)) {
        if (sw->RecFirst >= 0 && sw->RecFirst < kWvSweepMax) WvRegCvFree(gWvCurveRecs[sw->RecFirst]);
        sw->WinNo = 0;
        sw->RecFirst = -1;
        sw->RecCount = 0;
        const int16_t p = sw->PoolIdx;
        if (p >= 1 && p <= kWvWinMax) {
            WvWindowRec& w = gWvWinRecs[p];
            if (w.FirstWv == wv) {
                w.FirstWv = sw->NextWv;
            } else {
                int16_t s = w.FirstWv;
                for (int i = 0; i < kChainMax && s > 0; ++i, s = gWvSweepRecs[s].NextWv) {
                    if (gWvSweepRecs[s].NextWv == wv) {
                        // With the chain 5, 6, 7, freeing 6 makes 5 point to 7. The freed slot's
                        // own NextWv stays as it was.
                        gWvSweepRecs[s].NextWv = sw->NextWv;
                        break;
                    }
                }
            }
            // The head of the chain, not the freed sweep's successor.
            if (w.ActWv == wv) w.ActWv = w.FirstWv;
        }
    }
    WvTscWinBuild(win);
}

void WvWinFreeAll(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0 || p > kWvWinMax) return;
    WvDrawCacheDrop(p);
    int16_t s = gWvWinRecs[p].FirstWv;
    for (int i = 0; i < kChainMax && s > 0; ++i) {
        // Fetched before the free, so that the walk does not depend on what WvFree leaves in the
        // slot.
        const int16_t next = gWvSweepRecs[s].NextWv;
        WvFree(s);
        s = next;
    }
}

void WvWinInit(WvWindowRec& rec, int16_t win, bool reuse) {
    WvWinFreeAll(win);
    // A chain left over from a window that is gone counts for nothing.
    rec.FirstWv = rec.ActWv = 0;
    rec.WinNo = win;
    rec.PoolIdx = WinGetPoolIndex(win);
    WinEntryRec& e = gWinReg[win];
    // A reused window keeps its colours, fonts, mode, markers and search limits; only its chain
    // has been emptied and its numbers set anew.
    if (reuse) {
        if (e.ViewCursors == 1) e.ViewCursors = kTrue;
        return;
    }
    e.ViewTrace = Flag(gWvDefViewTrace);
    e.ViewStatus = Flag(gWvDefViewStatus);
    e.ViewCursors = Flag(gWvDefViewCursors);
    e.ViewDisplay = Flag(gWvDefViewDisplay);
    for (int f = 1; f <= kWvFonts; ++f) rec.Fonts[f] = gWvWinTmpl.Fonts[f];
    rec.ViewAllYscales = gWvWinTmpl.ViewAllYscales;
    rec.ShowXGrid = gWvWinTmpl.ShowXGrid;
    rec.ShowYGrid = gWvWinTmpl.ShowYGrid;
    if (gDdeColor)
        TemplateColors(rec);
    else
        BlackAndWhite(rec);
    // Mode 0 has to stand here before WvWinSetMode runs, since that replaces no other mode.
    rec.Mode = 0;
    for (int m = 1; m <= kWvMarkers; ++m) {
        rec.Markers[m].Drawn = 0;
        rec.Markers[m].Xval = kWvXUnset;
        rec.Markers[m].Type = 0;
        rec.MrkInstr[m] = WvMrkInstrRec{};
    }
    rec.MrkFormat = rec.MrkFormat2 = 3;
    rec.Z0 = rec.Z0b = 50;
    rec.NdbOn = rec.NdbOn2 = 0;
    rec.NdbLevel = rec.NdbLevel2 = -3;
    rec.SearchLimOn = 0;
    rec.SearchStart = rec.SearchStop = kWvXUnset;
    rec.SmithZoomed = 0;
    rec.SmithZoom = 1;
    rec.SmithPanX = rec.SmithPanY = 0;
}

void WvWinSetMode(WvWindowRec& rec, int8_t mode, uint8_t sub) {
    if (rec.Mode != 0) {
        // Only a request for mode 0 clears an existing mode, and only once the window has no
        // sweeps; any other request leaves it as it is.
        if (WvCount(rec.WinNo) == 0 && mode == 0) rec.Mode = 0, rec.Sub = 0;
    } else {
        rec.Mode = mode;
        rec.Sub = sub;
        // A record not yet tied to a window has number 0 and no registry entry to set the cursor
        // flag in.
        if (rec.WinNo > 0) {
            gWinReg[rec.WinNo].ViewCursors = Flag(WinCanMarker(rec.WinNo) || WinIs3gpp(rec.WinNo));
            rec.ShowXGrid = rec.ShowYGrid = Flag(WinCanGrid(rec.WinNo));
        }
    }
    WvTscColumnsBuild(rec);
}

int16_t WvWinGet(int16_t allocMode, int8_t mode, uint8_t sub, const WinPlaceRec& place, bool& reuse,
                 int16_t reuseNo, int16_t count) {
    int16_t win = 0;
    try {
        win = WinAlloc(kWinTrace, allocMode, count, reuse, reuseNo, place);
        if (!WinValidNo(win)) return 0;
        WvWindowRec& rec = gWvWinRecs[WinGetPoolIndex(win)];
        WvWinInit(rec, win, reuse);
        WvWinSetMode(rec, mode, sub);
        const int16_t wv = rec.FirstWv > 0 ? rec.FirstWv : WvAlloc(win);
        // On reuse the slot still holds its former scaling and colour, because WvFree clears only
        // the window number and the record range; passing reuse as keep carries them over to the
        // incoming sweep.
        WvInit(gWvSweepRecs[wv], win, wv, reuse);
        MfWvLoad(WvWinForm(win));
        return win;
    } catch (const std::bad_alloc&) {
        WinCloseOnError(win, "WvWinGet", 7);
    } catch (...) {
        WinCloseOnError(win, "WvWinGet", 5);
    }
    return 0;
}

void WvSetActive(int16_t wv) {
    if (!WvInUse(wv)) return;
    const WvSweepRec& sw = gWvSweepRecs[wv];
    WvWindowRec& w = gWvWinRecs[sw.PoolIdx];
    if (w.ActWv == wv) return;
    w.ActWv = wv;
    WinRedraw(sw.WinNo, true);
}

void WvWinShow(int16_t win) {
    MfWv* form = WvWinForm(win);
    if (!form) return;
    if (!WinIsMaximized(win)) {
        DescrSetFont(win, 0);
    } else if (form->TbDescription->isVisible()) {
        // A maximized window repaints its description box this way.
        form->TbDescription->setEnabled(false);
        form->TbDescription->setEnabled(true);
    }
    DescrLayout(win);
    FrmLayoutGraph(form, win);
    WvDraw(win, true);
}

void WvWinUnload(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (WinGetKind(win) != kWinTrace || p <= 0 || p > kWvWinMax) return;
    if (MfWv* form = gWvForms[p].data()) {
        // Set before the close, so that it already holds while the form handles the close request,
        // and taken back below if that is refused.
        form->Unloading = true;
        QWidget* frame = MdiChildOf(form);
        const bool closed = frame ? frame->close() : form->close();
        if (!closed) {
            // The unload was refused (a dialog is open, or the save prompt
            // was cancelled): the window stays, and so does its entry.
            form->Unloading = false;
            return;
        }
    }
    // Checked again because closing the form may already have released the entry; releasing it
    // blindly could hit one that no longer belongs to this window.
    if (WinGetKind(win) == kWinTrace && WinGetPoolIndex(win) == p) WinRelease(win);
}
