// The window save file reader: header, placement, the window part and the
// sweep chain into a new trace window.
#include <cmath>
#include <filesystem>

#include "export/zqs.h"
#include "export/zqsfile.h"
#include "export/zqsstream.h"
#include "files/edfile.h"
#include "frame/ddestate.h"
#include "frame/descbox.h"
#include "frame/filesvc.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/dynlib.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "windows/wincmds.h"
#include "windows/winviewcmds.h"

namespace {

// Colours are stored as signed 32-bit values; the cast keeps the bits, so -1 becomes 0xFFFFFFFF.
void GetColour(int16_t file, uint32_t& c) {
    int32_t v = 0;
    ZqsGet(file, v);
    c = uint32_t(v);
}

// The fields must be read in this order, as the file does not name them. Before version 14 there
// is no ReadoutX, and the marker keeps the value it had.
void GetMarker(int16_t file, int16_t version, WvMarkerRec& m) {
    ZqsGet(file, m.Drawn);
    ZqsGet(file, m.Dragging);
    ZqsGet(file, m.Xval);
    for (int32_t& v : m.Lvl) ZqsGet(file, v);
    ZqsGet(file, m.Xpix);
    for (int32_t& v : m.Ypix) ZqsGet(file, v);
    ZqsGet(file, m.Type);
    if (version >= 14) ZqsGet(file, m.ReadoutX);
}

}  // namespace

// The tag is three bare bytes without a length. The stream remembers a failed read, so one
// ZqsFailed test at the end covers both reads.
bool ZqsGetHeader(int16_t file, ZqsHeaderRec& header) {
    ByteBuf tag;
    ZqsGetRaw(file, tag, 3);
    header.Tag.assign(tag.begin(), tag.end());
    ZqsGet(file, header.Version);
    return !ZqsFailed(file) && header.Tag == "ZQS";
}

int16_t ZqsHeaderVersion(const ZqsHeaderRec& header) {
    const double v = header.Version;
    // The negated range test also turns away NaN, for which both comparisons are false. 7.0 passes
    // as 7; 7.5 gives 0 because its floor is 7; 16.0 is out of range.
    if (!(v >= 1.0 && v <= double(kZqsVersion)) || std::floor(v) != v) return 0;
    return int16_t(v);
}

bool ZqsGetPlace(int16_t file, WinPlaceRec& p) {
    for (int32_t* v : {&p.Left, &p.Top, &p.Width, &p.Height, &p.ClientWidth, &p.ClientHeight, &p.GraphWidth,
                       &p.GraphHeight})
        ZqsGet(file, *v);
    return !ZqsFailed(file);
}

// The graph size from the placement is dropped here; ZqsGetWindow reads the one for the registry
// entry from the window part of the file.
int16_t ZqsNewWindow(WinPlaceRec& place) {
    place.GraphWidth = 0;
    place.GraphHeight = 0;
    bool reuse = false;
    const int16_t win = WvWinGet(kWinOriginFile, 0, 0, place, reuse, 0, 0);
    return WinValidNo(win) ? win : 0;
}

// Reads the window part strictly in file order. Each version branch must take exactly the fields
// that version holds, since one read too many or too few shifts everything after it. On failure
// the window stays half filled, and ZqsLoad closes it.
bool ZqsGetWindow(int16_t file, int16_t win, int16_t version) {
    WvWindowRec* wp = WvWinRecOf(win);
    if (!wp) return false;
    WvWindowRec& w = *wp;
    WinEntryRec& e = gWinReg[win];
    ZqsGet(file, e.GraphWidth);
    ZqsGet(file, e.GraphHeight);
    ZqsGetText(file, e.TitleTemplate);
    for (int16_t* v : {&e.ResizePending, &e.Origin, &e.ViewDescr, &e.ViewStatus, &e.DescrLineLen, &e.Reserved})
        ZqsGet(file, *v);
    ZqsGetText(file, gWinDescr[win]);
    for (int16_t* v : {&e.ViewTrace, &e.ViewCursors, &e.Family}) ZqsGet(file, *v);
    if (version >= 7) ZqsGet(file, e.ViewDisplay);
    else e.ViewDisplay = 0;
    if (version >= 10) {
        ZqsGet(file, e.ViewResult);
        ZqsGet(file, e.ViewPassFail);
    } else {
        e.ViewResult = e.ViewPassFail = -1;
    }
    int16_t first = 0;
    ZqsGet(file, first);
    uint8_t mode = 0;
    ZqsGet(file, mode);
    // The byte is read unsigned and then taken as signed, so 255 means -1.
    w.Mode = int8_t(mode);
    ZqsGet(file, w.Sub);
    for (uint32_t* c : {&w.ColBg, &w.ColText, &w.ColGrid, &w.ColIn}) GetColour(file, *c);
    for (int16_t* v : {&w.ShowXGrid, &w.ShowYGrid, &w.ViewAllYscales}) ZqsGet(file, *v);
    for (GnlRect* r : {&w.RcPict, &w.RcYScales, &w.RcGrid, &w.RcCurves}) ZqsGetRect(file, *r);
    ZqsGet(file, w.TblWidth);
    ZqsGetRect(file, w.RcTable);
    int16_t markers = 0;
    ZqsGet(file, markers);
    // Six markers are all a window has; no file holds another count.
    if (markers != kWvMarkers || ZqsFailed(file)) return false;
    for (int16_t m = 1; m <= kWvMarkers; ++m) GetMarker(file, version, w.Markers[m]);
    ZqsGetRect(file, w.RcMrkTable);
    ZqsGet(file, w.Tbl3gX1);
    ZqsGet(file, w.Tbl3gX2);
    if (version >= 9) {
        ZqsGet(file, w.Tbl3gX3);
    } else {
        // Before version 9 five more values follow Tbl3gX3 and one follows Tbl3gX4. They are read
        // only to reach the next field.
        int32_t dropped = 0;
        ZqsGet(file, w.Tbl3gX3);
        for (int i = 0; i < 5; ++i) ZqsGet(file, dropped);
    }
    ZqsGet(file, w.Tbl3gX4);
    if (version < 9) {
        int32_t dropped = 0;
        ZqsGet(file, dropped);
    }
    ZqsGetRect(file, w.RcStatTable);
    ZqsGet(file, w.ScrolledY);
    if (version >= 2) {
        GetColour(file, w.ColLowLL);
        GetColour(file, w.ColUppLL);
    }
    if (version >= 6) {
        GetColour(file, w.ColC1);
        GetColour(file, w.ColC2);
    }
    if (version >= 14) {
        ZqsGet(file, w.NdbLevel);
        ZqsGet(file, w.NdbOn);
    } else {
        w.NdbLevel = -3.0;
        w.NdbOn = 0;
    }
    if (version >= 15) {
        ZqsGet(file, w.SmithZoomed);
        ZqsGet(file, w.SmithZoom);
        ZqsGet(file, w.SmithPanX);
        ZqsGet(file, w.SmithPanY);
    } else {
        w.SmithZoomed = 0;
        w.SmithZoom = 2;
        w.SmithPanX = w.SmithPanY = 0.0;
    }
    // Tested before the adjustments below, so that they never work on half-read fields.
    if (ZqsFailed(file)) return false;
    if (w.SmithZoom < 1 || w.SmithZoom > 8) w.SmithZoom = 2;

    // Only whether the stored number is 0 counts. 0 means a window saved without sweeps, so a
    // sweep the new window already has is freed, and ZqsLoad then skips the traces because FirstWv
    // is 0.
    if (first == 0 && w.FirstWv > 0) {
        WvFree(w.FirstWv);
        w.FirstWv = 0;
    }
    if (version < 6) {
        // Before their own fields the two marker colours lived in the type
        // fields of markers 1 and 2.
        w.ColC1 = uint32_t(w.Markers[1].Type);
        // The colour has to be taken out before the type is overwritten. The type is then rebuilt
        // from Drawn: 1 for marker 1 and 2 for marker 2, or 0 when not drawn.
        w.Markers[1].Type = w.Markers[1].Drawn ? 1 : 0;
        w.ColC2 = uint32_t(w.Markers[2].Type);
        w.Markers[2].Type = w.Markers[2].Drawn ? 2 : 0;
        e.ViewCursors = (WinIs3gpp(win) || WinCanMarker(win)) ? kWvTrue : 0;
    }
    // Runs after the colour repair above, so that the copies get real marker types and not
    // colours.
    for (int16_t m = 1; m <= kWvMarkers; ++m) w.MrkInstr[m] = WvMrkInstrRec{w.Markers[m].Xval, w.Markers[m].Type};
    WvTscColumnsBuild(w);
    return true;
}

// Fills the sweep the new window already has, then allocates one for each further record.
// ZqsGetTrace leaves in NextWv only a flag that another record follows; the links of the chain are
// made here.
bool ZqsGetTraces(int16_t file, int16_t win, int16_t version) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || w->FirstWv <= 0) return false;
    int16_t wv = w->FirstWv;
    int16_t prev = 0;
    for (int16_t n = 1;; ++n) {
        if (prev > 0) {
            // A window holds four sweeps; a fifth record is not a window's.
            if (n > kWvSweepsPerWin) return false;
            gWvSweepRecs[prev].NextWv = 0;
            wv = WvAlloc(win);
            if (wv <= 0) return false;
            WvInit(gWvSweepRecs[wv], win, wv, false);
            // Linked only once the new sweep is allocated and initialised, so a failed allocation
            // leaves the chain ending at prev.
            gWvSweepRecs[prev].NextWv = wv;
        }
        WvSweepRec& s = gWvSweepRecs[wv];
        const int16_t idx = WvRegRecsInit(wv);
        if (idx < 0) return false;
        WvRegCvInit(gWvCurveRecs[idx], wv, idx, kWinOriginFile);
        s.RecCount = 1;
        s.RecFirst = s.RecCur = idx;
        bool active = false;
        if (!ZqsGetTrace(file, win, wv, active, version)) return false;
        if (active) w->ActWv = wv;
        // The flag is taken out and cleared at once. Left in place, its value 1 would read as a
        // link to sweep 1 if the samples then failed.
        const int16_t more = s.NextWv;
        s.NextWv = 0;
        if (!ZqsGetSamples(file, idx, version)) return false;
        WvRegCvPrepare(gWvCurveRecs[idx], gWvSettingsRecs[idx]);
        WvTscSweepBuild(*w, gWvCurveRecs[idx], gWvSettingsRecs[idx], wv, true);
        if (more == 0) break;
        prev = wv;
    }
    // Falls back to the first sweep when no record was marked active, or when ActWv names a sweep
    // that is not this window's.
    if (w->ActWv <= 0 || WvSweepOf(w->ActWv) == nullptr || gWvSweepRecs[w->ActWv].WinNo != win) w->ActWv = w->FirstWv;
    return true;
}

// Each step runs only if those before it succeeded, with ok carrying the result. An opened file is
// closed before ok is judged, so no failure keeps a file slot.
bool ZqsLoad(const std::string& path) {
    if (!LibCheck(LibFileName(LibWav))) return false;
    int16_t file = 0;
    int16_t win = 0;
    bool ok = ZqsFileOpen(path, file);
    if (ok) {
        ZqsHeaderRec h;
        ok = ZqsGetHeader(file, h);
        const int16_t version = ok ? ZqsHeaderVersion(h) : 0;
        WinPlaceRec place;
        ok = version > 0 && ZqsGetPlace(file, place);
        if (ok) win = ZqsNewWindow(place);
        ok = ok && win > 0 && ZqsGetWindow(file, win, version);
        if (ok) {
            WvWindowRec& w = *WvWinRecOf(win);
            if (w.FirstWv != 0) ok = ZqsGetTraces(file, win, version);
            else w.ActWv = 0;
        }
        // For a file opened for reading the commit argument has no effect; the close just frees
        // the slot and its bytes.
        ZqsFileClose(file, false);
    }
    if (!ok) {
        FileMsgName(14030, path);
        if (win > 0) {
            // Cleared first so that the half-built window does not count as changed when it is
            // closed.
            WinSetModified(false, win);
            WinClose(win);
        }
        return false;
    }
    WvWinRescale(win);
    WinSetTitle(EdFileTitle(path), win);
    if (!WinDrawNew(win)) return false;
    WinSetState(0, win, 0);
    WinBringToFront(win);
    DescrSetText(win);
    // Comes after the title, drawing and description steps, so that nothing they mark leaves a
    // freshly loaded window counted as changed.
    WinSetModified(false, win);
    if (gDdeBusy) {
        WinCmdCopyGraph();
        WinCmdClose();
    }
    return true;
}
