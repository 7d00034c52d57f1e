/*
 * Places the markers of gDsVwMarkers on the curve of a trace window and paints them into a picture
 * box. A marker record first gives an x value, which is moved to a point of the curve and then
 * turned into a pixel position. A rectangular plot takes that position from the x scale and looks
 * the curve's level up afterwards for the tick, while a Smith chart takes it from the level and
 * phase stored in the record. The marker records and gDsVwWinNo must be filled before anything is
 * drawn.
 */
#include "datasets/dsvwsym.h"

#include <algorithm>
#include <cmath>

#include "datasets/dsviewer.h"
#include "frame/pbdraw.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmrkr.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr uint8_t kUnitHz = 10;
constexpr double kPi = 3.14159265358979323846;

bool Smith(const WvWindowRec& w) { return WvWvGetTgSub(w.FirstWv) == kWvTgSmith; }

// Types 4, 5 and 6 stand at MkXRef, the other known types at MkX. The offset counts only for an x
// unit of Hz, and not for types 3 and 6: with MkXRef 100 and MkXOffset 5 in Hz, type 4 gives 105
// and type 6 gives 100.
double MarkerX(const DsMarkerRec& r) {
    const double plus = r.MkXUnit == kUnitHz ? r.MkXOffset : 0;
    switch (r.MkType) {
    case 0: case 1: case 2: case 7: case 8: return r.MkX + plus;
    case 3: return r.MkX;
    case 4: case 5: return r.MkXRef + plus;
    case 6: return r.MkXRef;
    default: return 0;
    }
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The tick at the curve's level of the first sweep's current record.
void LevelTick(PictureBox* box, WvWindowRec& w, double x, int32_t xPix, const DsMarkerRec& r) {
    const int16_t idx = WvGetCvIdx(w.FirstWv);
    // Without a curve for the sweep there is no level to read, so the pointer stays without a
    // tick.
    if (idx < 0) return;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    WvSweepImg si;
    WvSweepToImg(gWvSweepRecs[w.FirstWv], si);
    const OrvDcRect grid{w.RcGrid.left, w.RcGrid.top, w.RcGrid.right, w.RcGrid.bottom};
    const int16_t n = WvCurves(&c, 0, -1);
    const int32_t level = WvXvalLvl(x, int16_t(n - 1), &c, 0);
    const int32_t y = WvLvlValid(level)
                          ? WvLvlYcoor(level, &si, &c, 0, &grid, WvGetDivs(w.WinNo, false), r.MkPhaseWrap)
                          : w.RcGrid.bottom + 1;
    const GnlRect& clip = w.RcCurves;
    if (!InRange(y, clip.top, clip.bottom) || !InRange(xPix, clip.left, clip.right)) return;
    box->SetDrawStyle(ORVDC_PEN_SOLID);
    const int32_t h = WvScaleFactor(w, 60, 40);
    GnlRect line = clip;
    // The tick reaches h to both sides and is cut at the curve area: h 10 at xPix 100 runs from 90
    // to 111, but starts at 95 when the area does.
    line.left = std::max(xPix - h, clip.left);
    line.right = std::min(xPix + h + 1, clip.right);
    PbDrawHLine(box, line, y);
}

}  // namespace

void DsVwMarkersDraw(PictureBox* box, WvWindowRec& w) {
    for (int16_t m = 1; m <= kDsMarkerCount; ++m)
        if (gDsVwMarkers[m].MkOn != 0) DsVwMarkerDraw(box, w, m);
}

void DsVwMarkerDraw(PictureBox* box, WvWindowRec& w, int16_t m) {
    if (!box || m < 1 || m > kDsMarkerCount) return;
    const DsMarkerRec& r = gDsVwMarkers[m];
    const bool smith = Smith(w);
    double x = MarkerX(r);
    double nearest = 0;
    // The symbol goes to the value returned in nearest instead of the stored x. When the lookup
    // fails, the marker is not drawn.
    if (!WvXvalToPnt(x, gDsVwWinNo, false, nearest)) return;
    x = nearest;
    int32_t xPix = 0, yPix = 0;
    if (smith) {
        int32_t level = 0, phase = 0;
        if (r.MkType == 0) {
            level = r.MkLevel1;
            phase = r.MkLevel1B;
        } else if (r.MkType == 4) {
            level = r.MkLevel3;
            phase = r.MkLevel3B;
        }
        // Polar to Cartesian, with the phase turned from degrees into radians: amplitude 0.5 at 90
        // degrees becomes x 0 and y 0.5.
        const double amp = WvLvlAmplVal(level), a = WvLvlPhaseVal(phase) * 2 * kPi / 360;
        WvLvlsSmithChartCoords(amp * std::cos(a), amp * std::sin(a), w, xPix, yPix);
    } else {
        if (w.FirstWv <= 0) return;
        xPix = WvXvalXcoor(x, gWvSweepRecs[w.FirstWv], w.RcGrid, WvGetDivs(w.WinNo, true));
        if (!InRange(xPix, w.RcCurves.left, w.RcCurves.right)) return;
    }
    // These are the types whose x comes from MkXRef in MarkerX; the two lists have to agree.
    const int16_t style = r.MkType == 4 || r.MkType == 5 || r.MkType == 6 ? kDsVwStyleDelta : kDsVwStyleMarker;
    DsVwMarkerSymbol(box, w, x, xPix, yPix, style, m);
}

void DsVwMarkerSymbol(PictureBox* box, WvWindowRec& w, double x, int32_t xPix, int32_t yPix, int16_t style,
                      int16_t m) {
    if (!box || m < 1 || m > kDsMarkerCount) return;
    const DsMarkerRec& r = gDsVwMarkers[m];
    // Saved before the first change, since the caller goes on drawing with the same box.
    const int mode = box->DrawMode(), drawStyle = box->DrawStyle(), width = box->DrawWidth();
    const OrvColor fore = box->ForeColor();
    const bool smith = Smith(w);
    box->SetDrawWidth(1);
    box->SetDrawMode(ORVDC_R2_COPYPEN);
    if (style == kDsVwStyleDelta) {
        box->SetDrawStyle(smith ? ORVDC_PEN_SOLID : ORVDC_PEN_DASH);
        box->SetForeColor(w.ColC2);
    } else {
        box->SetDrawStyle(ORVDC_PEN_SOLID);
        box->SetForeColor(w.ColC1);
    }
    if (smith) {
        PbDrawMrkrPtInstr(box, w.RcGrid, xPix, yPix, int16_t(WvScaleFactor(w, 50, 50)), r.MkCode, false,
                          int16_t(r.MkType));
    } else {
        PbDrawMrkrInstr(box, w.RcCurves, xPix, int16_t(WvScaleY(w, 3)), r.MkCode, false, int16_t(r.MkType),
                        false);
        // Comes after the pointer because LevelTick switches the pen to solid, which would replace
        // the dashes set for the delta style.
        LevelTick(box, w, x, xPix, r);
    }
    box->SetDrawWidth(width);
    box->SetDrawMode(mode);
    box->SetDrawStyle(drawStyle);
    box->SetForeColor(fore);
}
