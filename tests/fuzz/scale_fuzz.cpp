// Hostile settings and trace blocks through the axes of a trace window: the
// curve is prepared from whatever the decoder made of the settings nodes,
// the window rescaled, fitted, zoomed and scrolled. Settings doubles come
// raw from the instrument and from files, so spans and steps may be 0,
// huge, infinite or not numbers; nothing may crash or loop without end.
#include <QScrollBar>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decode/stgdecode.h"
#include "frame/bytebuf.h"
#include "windows/registry.h"
#include "windows/scale/scl.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "fuzz_app.h"

namespace {

// A sweep of the window from the settings and the block; the curve's axes
// become the sweep's.
void AddSweep(int16_t win, const WvSettingsRec& stg, GenElems block, uint8_t version) {
    const int16_t wv = WvAlloc(win);
    if (wv <= 0) return;
    WvSweepRec& sw = gWvSweepRecs[wv];
    WvInit(sw, win, wv, false);
    const int16_t idx = WvRegRecsInit(wv);
    gWvSettingsRecs[idx] = stg;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    if (WvRegCvFromBlocks(c, gWvSettingsRecs[idx], 0, &block, 1, version) != 0 && block != 0) {
        // A block that does not parse still gives samples: its bytes.
        const int32_t n = std::max<int32_t>(1, GenElemsSize(&block) / 4);
        if (WvRegSlotAlloc(c.Slots[0][0], n, true) == 0) {
            c.Slots[0][0].Count = n;
            for (int32_t i = 0; i < n; ++i) GenElemsLongSet(&c.Slots[0][0].SmpBuf, i, GenElemsLongGet(&block, i));
        }
    }
    WvRegCvPrepare(c, gWvSettingsRecs[idx]);
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    sw.XDiv = c.XDiv;
    sw.XStart = c.XStart;
    sw.YDiv = c.YDiv;
    sw.YRef = c.YRef;
    sw.YUnit = sw.YFmtUnit = c.YUnit;
}

// Fields that a settings file may carry as it likes, taken raw from the input.
struct Overlay {
    double start, stop, sweepTime, refLevel, phaseRange, gdRef, cableLength, zoomFactor;
    uint8_t mode, scale, tgDisplay, refUnit;
};

void Apply(const Overlay& o, WvSettingsRec& s) {
    s.StartFreq = o.start;
    s.StopFreq = o.stop;
    s.SweepTime = o.sweepTime;
    s.RefLevel = o.refLevel;
    s.PhaseRange = o.phaseRange;
    s.TgGdRef = o.gdRef;
    s.DtfCableLength = o.cableLength;
    s.DtfZoomFactor = o.zoomFactor;
    s.MeasMode = int8_t(o.mode % 24 - 12);
    s.ScaleCode = uint8_t(o.scale % 45);
    s.TgDisplay = uint8_t(o.tgDisplay % 7);
    s.RefUnit = uint8_t(o.refUnit % 40);
    s.TvDisplay = o.tgDisplay & 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzNeedApp("fuzz_scale");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 + sizeof(Overlay)) return 0;
    static const double kVersions[] = {1.0, 3.03, 5.0, 8.0, 9.0, 11.0, 12.0, 13.0};
    const double v = kVersions[data[0] % 8];
    const uint8_t traceVersion = uint8_t(data[0] >> 4) % 9;
    const bool two = data[1] & 1, overlay = data[1] & 2;
    Overlay o;
    std::memcpy(&o, data + 3, sizeof o);
    data += 3 + sizeof o;
    size -= 3 + sizeof o;
    // The node list, then the trace block.
    const size_t nodeLen = std::min<size_t>(size, size_t(data[-int(sizeof o) - 1]) * 4);
    ByteBuf nodes(data, data + nodeLen);
    const uint8_t* blockBytes = data + nodeLen;
    const size_t blockLen = size - nodeLen;

    // Handles are handed out in ascending order: every one made during this
    // run must be gone at its end.
    GenElems mark = 0;
    GenElemsAlloc(&mark, 1, 1, 0);
    const GenElems first = mark;
    GenElemsFree(&mark);

    WvSettingsRec stg;
    std::memset(&stg, 0, sizeof stg);
    StgDecode(nodes, stg, v, (v >= 9) ? "63" : "13");
    if (overlay) Apply(o, stg);
    GenElems block = 0;
    if (blockLen > 0) {
        GenElemsAlloc(&block, int32_t(blockLen), 1, 0);
        GenVbStrToGlobal(block, 0, blockBytes, int32_t(blockLen));
    }

    WinInitReg();
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWindowRec& w = gWvWinRecs[p];
    WvWinInit(w, win, false);
    WvWinSetMode(w, stg.MeasMode, 0);
    w.RcPict = {0, 0, 791, 559};
    w.RcGrid = w.RcCurves = {60, 40, 660, 440};
    w.RcSquare = {160, 40, 560, 440};
    AddSweep(win, stg, block, traceVersion);
    if (two) AddSweep(win, stg, block, traceVersion);
    gActiveWin = win;

    WvWinRescale(win);
    SclFitX(win, false);
    for (int i = 0; i < 3; ++i) SclZoomIn(win, true);
    SclZoomOut(win, false);
    SclZoomIn(win, false);
    const int16_t act = w.ActWv;
    if (act > 0) {
        SclSetXDiv(gWvSweepRecs[act].XDiv / 3, act, false);
        double x = gWvSweepRecs[act].XStart + gWvSweepRecs[act].XDiv;
        bool redraw = false;
        SclSetXStart(x, act, redraw);
        SclSetYDiv(gWvSweepRecs[act].YDiv * 2, act, false);
        SclSetRef(gWvSweepRecs[act].YRef + gWvSweepRecs[act].YDiv, act, false, true);
        std::string unit;
        SclXDivAxisText(act);
        SclMrkrYText(-100000, act, unit);
    }
    QScrollBar hs(Qt::Horizontal), vs(Qt::Vertical);
    SclSetupHsX(&hs, w);
    SclSetupVsY(&vs, w);
    for (int value : {1, -10, 37}) {
        hs.setValue(std::max(hs.minimum(), std::min(hs.maximum(), value)));
        SclScrollX(w, &hs, true);
        vs.setValue(std::max(vs.minimum(), std::min(vs.maximum(), value)));
        SclScrollY(w, &vs, true);
    }
    SclZoomOut(win, true);

    WvWinFreeAll(win);
    WinInitReg();
    GenElemsFree(&block);
    GenElemsAlloc(&mark, 1, 1, 0);
    for (GenElems h = first; h > 0 && h < mark; ++h)
        if (GenElemsSize(&h) != 0) __builtin_trap();
    GenElemsFree(&mark);
    return 0;
}
