// Loading a dataset file into the viewer's trace window: the dataset as the
// instrument stored it for the curve, settings, results and limit lines, and
// a copy brought up to version 13 for the markers.
#include <algorithm>
#include <cstdlib>

#include "datasets/dsfile.h"
#include "datasets/dsnames.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsviewer.h"
#include "datasets/dsvwmrk.h"
#include "decode/metdecode.h"
#include "decode/stgdecode.h"
#include "decode/submode_texts.h"
#include "files/mdlfile.h"
#include "files/stglimits.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "link/transfer.h"
#include "orvwav.h"
#include "platform/dynlib.h"
#include "platform/hwnd.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winplace.h"

int16_t gDsVwWinNo = 0;
int16_t gDsVwPrevWin = 0;
int16_t gDsVwActive = 0;
int16_t gDsVwSource = kDsVwSourceDataset;
int32_t gDsVwItem = -1;
TraceBlockRec gDsVwTraceBlocks[2];
DsMarkerRec gDsVwMarkers[kDsMarkerCount + 1];
int16_t gDsVwMarkerCount = 0;

namespace {

constexpr int32_t kMsgReadError = 13600;
constexpr int16_t kTagDataset = 200;
constexpr int16_t kMarkerBlockKind = 11;
constexpr int8_t kMode3gpp = 12;

// The descriptors' blocks last as long as the program and go with it.
void FreeBlocksAtExit() {
    for (TraceBlockRec& b : gDsVwTraceBlocks)
        if (b.Handle1 != 0) GenElemsFree(&b.Handle1);
}

// The trace block without its flag byte and checksum: length and data.
bool ToBlock(const ByteBuf& trace, TraceBlockRec& blk) {
    if (trace.size() < 2) return false;
    static const bool registered = std::atexit(FreeBlocksAtExit) == 0;
    (void)registered;
    const ByteBuf lenAndData(trace.begin() + 1, trace.end() - 1);
    if (!InstrBufToGlobal(blk.Handle1, lenAndData)) return false;
    blk.Count = 1;
    return true;
}

// A threshold that is off sits at the top of the grid.
void Threshold(bool on, double dbm, const WvCurveRec& c, int16_t& check, int32_t& lvl, double& y) {
    WvCurveImg img;
    WvRegCvToImg(c, img);
    if (on) {
        check = 2;
        lvl = WvDbmLvl(dbm + c.Hdr.RefDbm, &img, 0);
        y = WvLvlYval(lvl, &img, 0, 0);
    } else {
        check = 0;
        y = c.YDivs * c.YDiv + c.YBottom;
        lvl = WvYvalLvl(y, &img, 0);
    }
}

void SmithView(WvWindowRec& w, const WvCurveHdrRec& h) {
    w.SmithZoomed = h.SmithZoom;
    w.SmithZoom = h.SmithZoomFactor;
    w.SmithPanX = w.SmithPanY = 0.5;
    const double z = h.SmithZoomFactor;
    if (z != 0) {
        const double t = 217 - 320 / z;
        if (t != 0) w.SmithPanX = (h.SmithCentreX - 51.5) / t;
        const double t2 = 217 - 217 / z;
        if (t2 != 0) w.SmithPanY = h.SmithCentreY / t2;
    }
    w.SmithPanX = std::clamp(double(w.SmithPanX), 0.0, 1.0);
    w.SmithPanY = std::clamp(double(w.SmithPanY), 0.0, 1.0);
    if (w.SmithZoomed != 2) w.SmithZoom = 1;
}

void CurveParts(WvWindowRec& w, WvSweepRec& sw, WvCurveRec& c, WvSettingsRec& s, InstrFileRec (&lines)[2]) {
    WvRegCvPrepare(c, s);
    Threshold(s.LowerThrOn != 0, s.LowerThrLevel, c, sw.LowThrCheck, sw.LowThrLvl, sw.LowThrY);
    Threshold(s.UpperThrOn != 0, s.UpperThrLevel, c, sw.UppThrCheck, sw.UppThrLvl, sw.UppThrY);
    sw.LowLLCheck = s.LowerLimitOn ? 2 : 0;
    FCtlLowerLimitFill(lines[0], sw, c, s);
    sw.UppLLCheck = s.UpperLimitOn ? 2 : 0;
    FCtlUpperLimitFill(lines[1], sw, c, s);
    sw.VswrCheck = s.VswrLimitOn ? 2 : 1;
    sw.VswrLimit = s.VswrLimit;
    // The verdict the instrument showed; the check is not run again.
    c.Verdict = c.Hdr.Aux8;
    SmithView(w, c.Hdr);
}

// The results decoder reads blocks as the instrument's measurement answer
// gives them: without their checksums, joined by ",". MiscBuf holds them
// with checksums, joined by ",#0".
ByteBuf ResultBlocks(const ByteBuf& misc) {
    ByteBuf out;
    const size_t n = misc.size();
    size_t pos = 0;
    while (pos + 3 <= n) {
        const size_t len = (size_t(misc[pos + 1]) << 8) | misc[pos + 2];
        if (len + 4 > n - pos) break;
        out.insert(out.end(), misc.begin() + long(pos), misc.begin() + long(pos + 3 + len));
        pos += len + 4;
        if (pos + 3 > n || misc[pos] != ',' || misc[pos + 1] != '#' || misc[pos + 2] != '0') break;
        pos += 3;
        out.push_back(',');
    }
    return out;
}

}  // namespace

bool DsVwLoad(const std::string& path, int16_t winIn, intptr_t owner) {
    // Records of an earlier dataset never show through a dataset without
    // markers (mode 12 counts code entries, not these records).
    for (DsMarkerRec& m : gDsVwMarkers) m = DsMarkerRec{};
    gDsVwMarkerCount = 0;
    if (!LibCheck(LibFileName(LibWav))) return false;
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    if (!DsFileRead(path, hdr, nodes, act, ref, misc)) return false;
    WvSettingsRec stg{};
    if (StgDecode(nodes, stg, double(hdr.Version), hdr.ModelCode) != 0) {
        MsgShow1Arg(kMsgReadError, DsNameToFile(hdr.Name));
        return false;
    }
    const bool curve = WvIsTraceStg(stg);
    // Settings of a curve whose trace block is missing or cannot be drawn
    // leave nothing to show: the user is told, as for a file that does not
    // read, instead of the viewer staying away without a word.
    if (curve) {
        if (!ToBlock(act, gDsVwTraceBlocks[0]) || (!ref.empty() && !ToBlock(ref, gDsVwTraceBlocks[1]))) {
            MsgShow1Arg(kMsgReadError, DsNameToFile(hdr.Name));
            return false;
        }
    }
    const int16_t win = winIn == -1 ? DsVwWinGet() : winIn;
    gDsVwWinNo = win;
    const int16_t p = WinGetPoolIndex(win);
    if (!WinValidNo(win) || p <= 0 || p > kWvWinMax) return false;
    WinInitViewResult(win, StgResultsOn(stg));
    WinInitViewPassFail(win, stg.PassFailOn);

    InstrFileRec lines[2]{};
    if (!StgDecodeLimitLines(stg, nodes, lines[0], lines[1])) {
        std::string folders[2];
        FCtlDsLimitLinesLoad(stg, lines, folders, HwndWidget(owner));
    }

    WvWindowRec& w = gWvWinRecs[p];
    if (w.FirstWv == 0) {
        const int16_t wv = WvAlloc(win);
        if (wv == 0) return false;
        WvInit(gWvSweepRecs[wv], win, wv, false);
    }
    const int16_t wv = w.FirstWv;
    WvSweepRec& sw = gWvSweepRecs[wv];
    const int16_t idx = WvRegRecsInit(wv);
    if (idx < 0) return false;
    w.Mode = 0;
    WvWinSetMode(w, stg.MeasMode, WvGetMeasSub(stg));
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s = stg;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvResultRec& res = gWvResultRecs[idx];
    WvRegCvInit(c, wv, idx, kTagDataset);
    c.Remark = hdr.Name;

    if (curve) {
        const uint8_t version = (act.size() > 3 && (act[0] & 0xC0) == 0xC0) ? act[3] : 0;
        if (WvRegCvFromBlocks(c, s, 0, &gDsVwTraceBlocks[0].Handle1, 1, version) != 0) {
            WinRelease(win);
            WinFree(win);
            MsgShow1Arg(kMsgReadError, DsNameToFile(hdr.Name));
            return false;
        }
        if (!ref.empty()) WvRegCvFromBlocks(c, s, 1, &gDsVwTraceBlocks[1].Handle1, 1, version);
        CurveParts(w, sw, c, s, lines);
    } else {
        c.Label = WvRegMeasText(s);
        sw.LowLLCheck = sw.UppLLCheck = 0;
        sw.VswrCheck = 1;
        sw.LowThrCheck = sw.UppThrCheck = 0;
    }
    if (WvHasResBlock(s)) MetDecodeResults(res, s, ResultBlocks(misc), c.Date);

    // The markers are read from a current copy; the file stays as it is.
    DsUpgrade(hdr, 13, nodes, act, ref, misc, 0, "", "", owner);
    c.Model = hdr.ModelCode;
    c.Serial = hdr.SerialNo;
    WinSetModel(1, win);
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;

    if (s.MeasMode == kMode3gpp) {
        gDsVwMarkerCount = Wv3gEntryCount(wv);
    } else {
        ByteBuf block;
        const bool marks = WvHasMarkers(s) && hdr.Version >= 4 && WvFindBlock(misc, block, kMarkerBlockKind, false);
        if (marks) DsVwMarkersDecode(block);
        WvSetFromCv(sw, c, s);
        if (marks) WvMrkrsFromDs(block, w);
    }

    WvCurveImg img;
    WvRegCvToImg(c, img);
    if (c.Hdr.Aux6 != 0) {
        gWinReg[win].ViewDisplay = kWvTrue;
        sw.DispLevel = WvLvlYval(c.Hdr.Aux7, &img, 0, 0);
    } else {
        gWinReg[win].ViewDisplay = 0;
        sw.DispLevel = c.YRef;
    }
    WvTscWinBuild(win);
    return true;
}

int16_t DsVwWinGet() {
    gDsVwPrevWin = WinGetActive();
    WinPlaceRec place;
    WinDefPlace(place, kWinTrace);
    MsgAskOnceReset();
    bool reuse = false;
    const int16_t win = WinAlloc(kWinTrace, kWinOriginDataset, 0, reuse, 0, place);
    const int16_t p = WinGetPoolIndex(win);
    if (win != 0 && p > 0 && p <= kWvWinMax) {
        WvWindowRec& w = gWvWinRecs[p];
        WvWinInit(w, win, false);
        int16_t wv = w.FirstWv;
        if (wv == 0) wv = WvAlloc(win);
        if (wv > 0) WvInit(gWvSweepRecs[wv], win, wv, false);
    }
    return win;
}

bool DsVwIsViewerWin(const WvWindowRec& w) {
    return w.WinNo == gDsVwWinNo && WinValidNo(w.WinNo) && gWinReg[w.WinNo].Origin == kWinOriginDataset &&
           gDsVwActive != 0;
}
