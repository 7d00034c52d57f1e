// The dataset viewer's markers from arbitrary bytes: the marker block comes
// from a file, so whatever it holds, the decode reads inside it and the
// label, x readout and level readouts of every record are made without
// reading outside the records.
// Input: a selector byte (bits 0-2 the Smith-chart readout format, bit 3 the
// window is a Smith chart (vector readouts), bit 4 a measurement sub-kind
// other than 0, bit 5 distances in feet), then the marker block (flag,
// length, records, checksum).
#include <cstddef>
#include <cstdint>
#include <string>

#include "datasets/dsviewer.h"
#include "datasets/dsvwmrk.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "fuzz_app.h"

namespace {

int16_t ViewerWindow() {
    static const int16_t win = [] {
        WinInitReg();
        const int16_t w = DsVwWinGet();
        const int16_t wv = WvWinGetFirstWv(w);
        const int16_t idx = WvRegRecsInit(wv);
        WvSweepRec& s = gWvSweepRecs[wv];
        s.RecCount = 1;
        s.RecFirst = s.RecCur = idx;
        return w;
    }();
    return win;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_dsvwmrk");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int16_t win = ViewerWindow();
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    const uint8_t sel = data[0];
    WvSettingsRec& s = gWvSettingsRecs[WvGetCvIdx(w->FirstWv)];
    s.SmithFmt = sel & 7;
    s.DistUnit = sel & 32 ? 30 : 27;
    w->Sub = sel & 16 ? 1 : 0;
    gDsVwWinNo = win;
    const ByteBuf block(data + 1, data + size);
    DsVwMarkersDecode(block);
    for (int16_t m = 0; m <= 7; ++m) {
        int32_t kind = 0;
        DsVwMarkerLabel(m, kind);
        std::string unit, level, lc, lcUnit;
        DsVwMarkerXText(m, unit);
        DsVwMarkerYTexts(*w, m, (sel & 8) != 0, level, unit, lc, lcUnit);
    }
    return 0;
}
