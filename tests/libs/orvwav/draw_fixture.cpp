/*
 * Builds the curve records and view settings that the drawing tests start from. A DrawCurve owns
 * the element buffers hanging off its record: the setters fill them through one helper and the
 * destructor frees them. Positions do not touch a slot's Count, so they must match the samples in
 * number.
 */
#include "libs/orvwav/draw_fixture.h"

#include <cstring>

#include "orvgen.h"

namespace drawfx {

// The cast truncates toward zero: Db(-10) is -580549, a hair above -10 dB.
int32_t Db(double db) { return static_cast<int32_t>(db * 58054.90123374351); }

namespace {

void Fill(GenElems* handle, const std::vector<int32_t>& values) {
    GenElemsAlloc(handle, static_cast<int32_t>(values.size()), 4, 0);
    auto* p = static_cast<int32_t*>(GenElemsLock(handle));
    if (!p) return;
    std::memcpy(p, values.data(), values.size() * sizeof(int32_t));
    GenElemsUnlock(handle);
}

void Level(WvCurveHdrRec& h) {
    h.ScaleCode = 0;  // a level scale
    h.RefUnit = 22;   // dBm
    h.DataUnit = 22;
    h.RefDbm = 0.0;
    h.RefLevel = 0.0;
}

}  // namespace

DrawCurve::DrawCurve(int32_t points) {
    rec.Points = points;
    rec.XStart = 0.0;
    rec.XStep = 1.0;
    rec.NoValue = 1e33;
    Level(rec.Hdr);
    Level(rec.HdrMem);
}

// Frees by handle, so a second owner of the same record would free twice; that is why copying is
// deleted.
DrawCurve::~DrawCurve() {
    for (auto& kind : rec.Slots)
        for (WvCurveSlotRec& slot : kind) {
            GenElemsFree(&slot.SmpBuf);
            GenElemsFree(&slot.PosBuf);
        }
}

void DrawCurve::SetSamples(int kind, int slot, const std::vector<int32_t>& samples) {
    Fill(&Slot(kind, slot).SmpBuf, samples);
    Slot(kind, slot).Count = static_cast<int32_t>(samples.size());
}

void DrawCurve::SetPositions(int kind, int slot, const std::vector<int32_t>& positions) {
    Fill(&Slot(kind, slot).PosBuf, positions);
}

DrawView::DrawView() {
    settings.MeasMode = 1;
    sweep.XLeft = 0.0;
    sweep.XDiv = 1.0;
    // Ten divisions of 10 dB around -50 put 0 dB on row 0 and -100 dB on row 100.
    sweep.YMid = -50.0;
    sweep.YDiv = 10.0;
    sweep.XRescale = 0;
    sweep.TraceMath = 1;
    sweep.ScanStyle = 0;
    sweep.VswrCheck = 1;
    sweep.VswrLimit = 2.0;
    window.PlotRect = {0, 0, 100, 100};
    window.SmithRect = {0, 0, 1000, 1000};
    window.SmithZoom = 0;
    window.SmithZoomFactor = 1;
    window.SmithPanX = 0.5;
    window.SmithPanY = 0.5;
}

}  // namespace drawfx
