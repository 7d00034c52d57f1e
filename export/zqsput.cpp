// The window save file writer and the trace-record writer of both modes.
#include <cstring>

#include "decode/metrec.h"
#include "decode/stgrec.h"
#include "export/zqs.h"
#include "export/zqsblocks.h"
#include "export/zqsfile.h"
#include "export/zqsstream.h"
#include "frame/descbox.h"
#include "frame/filesvc.h"
#include "orvgen.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

namespace {

// The length goes out twice: once here as a 32-bit field of its own, then again inside the framing
// that ZqsPutBytes adds. In a window file that puts 4 + 12 = 16 bytes ahead of the data, so a
// reader has to take the separate count first.
void PutBlock(int16_t file, const uint8_t* data, int32_t n) {
    ZqsPut(file, n);
    ZqsPutBytes(file, data, size_t(n));
}

// The declared type of each member picks the ZqsPut overload, so changing a type in WvMarkerRec
// changes the file layout. The lengths of Lvl and Ypix are not written and are thus part of the
// format too.
void PutMarker(int16_t file, const WvMarkerRec& m) {
    ZqsPut(file, m.Drawn);
    ZqsPut(file, m.Dragging);
    ZqsPut(file, m.Xval);
    for (int32_t v : m.Lvl) ZqsPut(file, v);
    ZqsPut(file, m.Xpix);
    for (int32_t v : m.Ypix) ZqsPut(file, v);
    ZqsPut(file, m.Type);
    ZqsPut(file, m.ReadoutX);
}

}  // namespace

void ZqsHeaderInit(ZqsHeaderRec& header) {
    header.Tag = "ZQS";
    header.Version = kZqsVersion;
}

// The tag is inserted raw, with no length or framing, which is why it must be exactly three
// characters: a reader has nothing to tell it where the tag ends. It bypasses the stream functions
// and so needs an open file record.
bool ZqsPutHeader(int16_t file, const ZqsHeaderRec& header) {
    if (header.Tag.size() != 3) return false;
    ZqsFileRec* f = ZqsFileOf(file);
    if (!f) return false;
    f->data.insert(f->data.end(), header.Tag.begin(), header.Tag.end());
    ZqsPut(file, header.Version);
    return !ZqsFailed(file);
}

bool ZqsPutPlace(int16_t file, int16_t win) {
    WinPlaceRec p;
    WinGetPlace(win, p);
    // The loop variable's type selects the 32-bit overload, giving eight fields of 4 bytes, 32
    // bytes in total.
    for (int32_t v : {p.Left, p.Top, p.Width, p.Height, p.ClientWidth, p.ClientHeight, p.GraphWidth, p.GraphHeight})
        ZqsPut(file, v);
    return !ZqsFailed(file);
}

// Writes the window's own state but none of its traces. The order of the puts is the format. They
// return nothing, so the stream's failure mark is asked once at the end. The memory stream is
// refused here, unlike in ZqsPutTrace.
bool ZqsPutWindow(int16_t file, int16_t win) {
    const WvWindowRec* wp = WvWinRecOf(win);
    if (!wp || file <= 0) return false;
    const WvWindowRec& w = *wp;
    const WinEntryRec& e = gWinReg[win];
    ZqsPut(file, e.GraphWidth);
    ZqsPut(file, e.GraphHeight);
    ZqsPutText(file, e.TitleTemplate);
    // An int16_t loop variable keeps these at 2 bytes each; widening it would shift whatever
    // follows.
    for (int16_t v : {e.ResizePending, e.Origin, e.ViewDescr, e.ViewStatus, e.DescrLineLen, e.Reserved})
        ZqsPut(file, v);
    ZqsPutText(file, gWinDescr[win]);
    for (int16_t v : {e.ViewTrace, e.ViewCursors, e.Family, e.ViewDisplay, e.ViewResult, e.ViewPassFail})
        ZqsPut(file, v);
    ZqsPut(file, w.FirstWv);
    ZqsPut(file, uint8_t(w.Mode));
    ZqsPut(file, w.Sub);
    // ZqsPut has no unsigned 32-bit overload, so the cast is needed to make the call unambiguous;
    // the colour's bits stay the same.
    for (uint32_t c : {w.ColBg, w.ColText, w.ColGrid, w.ColIn}) ZqsPut(file, int32_t(c));
    for (int16_t v : {w.ShowXGrid, w.ShowYGrid, w.ViewAllYscales}) ZqsPut(file, v);
    for (const GnlRect* r : {&w.RcPict, &w.RcYScales, &w.RcGrid, &w.RcCurves}) ZqsPutRect(file, *r);
    ZqsPut(file, w.TblWidth);
    ZqsPutRect(file, w.RcTable);
    // The number of markers goes ahead of them. Markers are numbered from 1, so element 0 is left
    // out and does not count.
    ZqsPut(file, int16_t(kWvMarkers));
    for (int16_t m = 1; m <= kWvMarkers; ++m) PutMarker(file, w.Markers[m]);
    ZqsPutRect(file, w.RcMrkTable);
    for (int32_t v : {w.Tbl3gX1, w.Tbl3gX2, w.Tbl3gX3, w.Tbl3gX4}) ZqsPut(file, v);
    ZqsPutRect(file, w.RcStatTable);
    ZqsPut(file, w.ScrolledY);
    for (uint32_t c : {w.ColLowLL, w.ColUppLL, w.ColC1, w.ColC2}) ZqsPut(file, int32_t(c));
    ZqsPut(file, w.NdbLevel);
    ZqsPut(file, w.NdbOn);
    ZqsPut(file, w.SmithZoomed);
    ZqsPut(file, w.SmithZoom);
    ZqsPut(file, w.SmithPanX);
    ZqsPut(file, w.SmithPanY);
    return !ZqsFailed(file);
}

// Follows the chain from FirstWv through NextWv until a number of 0 or below; a window without
// traces succeeds and writes nothing. No count or end mark is written, but each record carries its
// own NextWv.
bool ZqsPutTraces(int16_t file, int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    int16_t n = 0;
    for (int16_t wv = w->FirstWv; wv > 0; wv = gWvSweepRecs[wv].NextWv) {
        // The counter stops a chain that loops back on itself: the record after number
        // kWvSweepsPerWin ends the save with false instead of writing on forever.
        if (++n > kWvSweepsPerWin || !ZqsPutTrace(file, wv)) return false;
    }
    return true;
}

// Writes one self-contained record: the sweep's fields, then its curve's, then the settings, saved
// and result blocks, closing texts and finally the samples. One index, idx, addresses the curve,
// settings and result arrays together. The checks come before the first put, so a trace refused
// there leaves the stream as it was.
bool ZqsPutTrace(int16_t file, int16_t wv) {
    const WvSweepRec* sp = WvSweepOf(wv);
    const int16_t idx = WvGetCvIdx(wv);
    if (!sp || idx < 0) return false;
    const WvSweepRec& s = *sp;
    const WvCurveRec& c = gWvCurveRecs[idx];
    const WvSettingsRec& st = gWvSettingsRecs[idx];
    const WvWindowRec* w = WvWinRecOf(s.WinNo);
    // A digital-TV sweep is not complete without its result block; such a
    // record would shift every field after it, so nothing of it is written.
    if (st.MeasMode == -1 && gWvResultRecs[idx].DtvBlock == 0) return false;
    // The memory stream's mark belongs to reading; appending never fails.
    if (file <= 0) ZqsClearFailed(file);

    // The active flag comes first. A sweep whose window has no record is written as not active
    // rather than refused.
    ZqsPut(file, bool(w && w->ActWv == wv));
    ZqsPut(file, s.NextWv);
    ZqsPutText(file, s.Label);
    ZqsPutText(file, s.YText);
    ZqsPut(file, s.YTextUser);
    ZqsPut(file, s.VertYlabel != 0);
    ZqsPut(file, s.YUnit);
    ZqsPut(file, s.YFmtUnit);
    ZqsPut(file, s.YSpare);
    ZqsPut(file, s.YDiv);
    ZqsPut(file, s.YRef);
    ZqsPutText(file, s.XText);
    ZqsPut(file, s.XTextUser);
    ZqsPutText(file, s.XUnit);
    ZqsPut(file, s.XSpare);
    ZqsPut(file, s.XDiv);
    ZqsPut(file, s.XStart);
    ZqsPut(file, s.Fitted);
    ZqsPut(file, int32_t(s.Color));
    ZqsPutRect(file, s.RcYLabel);
    for (int32_t v : s.Rc3g) ZqsPut(file, v);
    ZqsPut(file, s.ZoomDepth);
    // The loop below writes the whole history array, not just the ZoomDepth entries in use, so the
    // record's length does not depend on how far the user has zoomed.
    ZqsPut(file, int16_t(kSclZoomSteps));
    for (const SclZoomEntry& z : s.ZoomHist) {
        ZqsPut(file, z.XStart);
        ZqsPut(file, z.XDiv);
        ZqsPut(file, z.YRef);
        ZqsPut(file, z.YDiv);
        ZqsPut(file, z.Fitted != 0);
    }
    ZqsPut(file, s.LowLLCheck);
    ZqsPut(file, s.UppLLCheck);
    ZqsPut(file, s.DispLevel);
    ZqsPut(file, s.VswrCheck);
    ZqsPut(file, s.VswrLimit);
    ZqsPut(file, s.TraceStyle);
    ZqsPut(file, s.LowThrCheck);
    ZqsPut(file, s.UppThrCheck);
    ZqsPut(file, s.LowThrY);
    ZqsPut(file, s.LowThrLvl);
    ZqsPut(file, s.UppThrY);
    ZqsPut(file, s.UppThrLvl);

    ZqsPut(file, c.LastKind);
    ZqsPutText(file, c.Label);
    ZqsPut(file, c.Date);
    // One buffer serves both headers; the first must be written out before ZqsHdrToBlock fills it
    // with the second.
    uint8_t hdr[kZqsHdrBytes];
    ZqsHdrToBlock(c.Hdr, hdr);
    PutBlock(file, hdr, kZqsHdrBytes);
    ZqsHdrToBlock(c.HdrMem, hdr);
    PutBlock(file, hdr, kZqsHdrBytes);
    ZqsPut(file, c.YUnit);
    for (int32_t v : {c.YRangeSteps, c.LvlMaxValid, c.LvlMinValid, c.LvlMax, c.LvlMin}) ZqsPut(file, v);
    ZqsPut(file, c.YInvalid);
    ZqsPutText(file, c.YNote);
    ZqsPut(file, c.YRes);
    ZqsPut(file, c.YResExp);
    ZqsPut(file, c.YFmtExp);
    for (double v : {c.YDiv, c.YBottom, c.YRef, c.YSpare1, c.YSpare2}) ZqsPut(file, v);
    ZqsPut(file, c.YDivs);
    ZqsPut(file, c.YLadder);
    ZqsPutText(file, c.XUnit);
    ZqsPut(file, c.Points);
    ZqsPut(file, c.X0);
    ZqsPutText(file, c.XNote);
    ZqsPut(file, c.XStep);
    ZqsPut(file, c.XResExp);
    ZqsPut(file, c.XFmtExp);
    for (double v : {c.XDiv, c.XStart, c.XSpare1, c.XSpare2}) ZqsPut(file, v);
    ZqsPut(file, c.XDivs);
    ZqsPut(file, c.XLadder);
    // Only the description of each slot is written here. The samples follow at the record's end,
    // and these counts are what tells a reader which sample arrays to expect there.
    ZqsPut(file, int16_t(kWvCurveSlots));
    for (const auto& kind : c.Slots)
        for (const WvCurveSlotRec& slot : kind) {
            ZqsPut(file, slot.Count);
            ZqsPut(file, slot.AllValid != 0);
            // Two zero fields hold their places in the slot's layout; dropping them would move the
            // fields that follow by 8 bytes.
            ZqsPut(file, int32_t(0));
            ZqsPut(file, int32_t(0));
        }
    uint8_t image[kStgImageSize];
    StgRecToImage(st, image);
    // The settings image fills the start of a zeroed block and the rest stays 0. The copy relies
    // on kStgImageSize being no larger than kZqsStgBlockBytes.
    uint8_t stg[kZqsStgBlockBytes] = {};
    std::memcpy(stg, image, sizeof image);
    PutBlock(file, stg, kZqsStgBlockBytes);
    uint8_t saved[kZqsSavedBytes];
    WvRegSavedToBlock(c, saved);
    PutBlock(file, saved, kZqsSavedBytes);
    uint8_t res[kZqsResultBytes];
    MetResultToImage(gWvResultRecs[idx], res);
    PutBlock(file, res, kZqsResultBytes);
    ZqsPut(file, c.SvResValue);
    ZqsPut(file, c.SvResUnit);
    ZqsPut(file, c.SvResScale);
    ZqsPut(file, c.SvResLumUnit);
    // ZqsPutResultBlock and ZqsPutSamples can fail without marking the stream, so their results
    // are kept here and joined with the mark at the end.
    bool ok = true;
    // The check at the top only proved that a handle exists; its size and lock are tested in this
    // call.
    if (st.MeasMode == -1) ok = ZqsPutResultBlock(file, idx);
    ZqsPutText(file, c.Model);
    ZqsPutText(file, c.Serial);
    ZqsPut(file, c.LvlOffset);
    ZqsPut(file, c.Verdict);
    ZqsPut(file, s.TraceMath);
    ZqsPutText(file, c.Operator);
    ZqsPutText(file, c.Remark);
    if (!ZqsPutSamples(file, idx)) ok = false;
    return ok && !ZqsFailed(file);
}

// Writes one array per filled slot, kind by kind. A slot without samples gets no array at all, not
// even an empty one.
bool ZqsPutSamples(int16_t file, int16_t idx) {
    if (idx < 0 || idx >= kWvSweepMax) return false;
    WvCurveRec& c = gWvCurveRecs[idx];
    for (int16_t k = 0; k < kWvCurveKinds; ++k)
        for (int16_t sl = 0; sl < 2; ++sl) {
            WvCurveSlotRec& slot = c.Slots[k][sl];
            if (slot.Count <= 0) continue;
            // Each sample takes 4 bytes and one zero byte closes the array, so 501 samples give
            // 501 * 4 + 1 = 2005 bytes. The array's bytes are not swapped, so samples keep the
            // machine's byte order in both modes.
            ByteBuf a(size_t(slot.Count) * 4 + 1, 0);
            GenElems h = slot.SmpBuf;
            const int32_t have = GenElemsSize(&h);
            // The buffer's real size is compared before locking, since the copy below trusts Count
            // for its length.
            if (have < slot.Count * 4) return false;
            const void* p = GenElemsLock(&h);
            if (!p) return false;
            std::memcpy(a.data(), p, size_t(slot.Count) * 4);
            GenElemsUnlock(&h);
            ZqsPut(file, a);
        }
    return true;
}

// Same pattern as the samples: check the size, lock, copy, unlock, then write the copy with one
// extra zero byte. ZqsPutTrace calls it only when MeasMode is -1.
bool ZqsPutResultBlock(int16_t file, int16_t idx) {
    if (idx < 0 || idx >= kWvSweepMax) return false;
    GenElems h = gWvResultRecs[idx].DtvBlock;
    if (h == 0 || GenElemsSize(&h) < kZqsResBlockBytes) return false;
    ByteBuf a(size_t(kZqsResBlockBytes) + 1, 0);
    const void* p = GenElemsLock(&h);
    if (!p) return false;
    std::memcpy(a.data(), p, size_t(kZqsResBlockBytes));
    GenElemsUnlock(&h);
    ZqsPut(file, a);
    return true;
}

// Writes header, place, window and traces in that order, stopping at the first part that fails. An
// invalid window number returns false without a message; later failures show one.
bool ZqsSave(const std::string& path, int16_t win) {
    if (!WinValidNo(win)) return false;
    int16_t file = 0;
    bool ok = ZqsFileCreate(path, file);
    if (ok) {
        ZqsHeaderRec h;
        ZqsHeaderInit(h);
        ok = ZqsPutHeader(file, h) && ZqsPutPlace(file, win) && ZqsPutWindow(file, win) && ZqsPutTraces(file, win);
        // The close stands left of the && so that it runs even after a failed write, and it is
        // told the outcome so far.
        ok = ZqsFileClose(file, ok) && ok;
    }
    if (ok) {
        // The window counts as saved only once the close has succeeded too.
        WinSetModified(false, win);
        return true;
    }
    FileMsgName(14040, path);
    return false;
}
