/*
 * Copies sweep and window records field by field into the library's images and back. Going in, the
 * image is first reset as a whole, so whatever the record has no counterpart for holds its
 * default; coming back, just the fields that were sent are written, so a sweep keeps its links,
 * record indices and label. A field the library is to see or change needs a line in both
 * directions.
 */
#include "windows/trace/wvimg.h"

namespace {

// Braces fill by position, so this relies on OrvDcRect declaring left, top, right, bottom in that
// order.
OrvDcRect ToDc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }
GnlRect FromDc(const OrvDcRect& r) {
    GnlRect g;
    g.left = r.left;
    g.top = r.top;
    g.right = r.right;
    g.bottom = r.bottom;
    return g;
}

}  // namespace

void WvSweepToImg(const WvSweepRec& s, WvSweepImg& img) {
    img = WvSweepImg{};
    img.XLeft = s.XStart;
    img.XDiv = s.XDiv;
    img.YMid = s.YRef;
    img.YDiv = s.YDiv;
    // A fitted x axis shows the whole curve: the library then draws every point.
    img.XRescale = s.Fitted ? kWvTrue : 0;
    img.TraceMath = s.TraceMath;
    img.ScanStyle = s.TraceStyle;
    img.LowerLineCheck = s.LowLLCheck;
    img.UpperLineCheck = s.UppLLCheck;
    img.LowerThresholdCheck = s.LowThrCheck;
    img.UpperThresholdCheck = s.UppThrCheck;
    img.LowerThreshold = s.LowThrLvl;
    img.UpperThreshold = s.UppThrLvl;
    img.VswrCheck = s.VswrCheck;
    img.VswrLimit = s.VswrLimit;
}

void WvSweepFromImg(const WvSweepImg& img, WvSweepRec& s) {
    s.XStart = img.XLeft;
    s.XDiv = img.XDiv;
    s.YRef = img.YMid;
    s.YDiv = img.YDiv;
    // Whatever non-zero value the library leaves becomes kWvTrue.
    s.Fitted = img.XRescale ? kWvTrue : 0;
    s.TraceMath = img.TraceMath;
    s.TraceStyle = img.ScanStyle;
    s.LowLLCheck = img.LowerLineCheck;
    s.UppLLCheck = img.UpperLineCheck;
    s.LowThrCheck = img.LowerThresholdCheck;
    s.UppThrCheck = img.UpperThresholdCheck;
    s.LowThrLvl = img.LowerThreshold;
    s.UppThrLvl = img.UpperThreshold;
    s.VswrCheck = img.VswrCheck;
    s.VswrLimit = img.VswrLimit;
}

void WvWindowToImg(const WvWindowRec& w, WvWindowImg& img) {
    img = WvWindowImg{};
    img.PlotRect = ToDc(w.RcGrid);
    img.SmithRect = ToDc(w.RcSquare);
    // The names cross over here: the record's SmithZoomed is the image's SmithZoom, and the
    // record's SmithZoom is the image's SmithZoomFactor.
    img.SmithZoom = w.SmithZoomed;
    img.SmithZoomFactor = w.SmithZoom;
    img.SmithPanX = w.SmithPanX;
    img.SmithPanY = w.SmithPanY;
}

void WvWindowFromImg(const WvWindowImg& img, WvWindowRec& w) {
    w.RcGrid = FromDc(img.PlotRect);
    w.RcSquare = FromDc(img.SmithRect);
    w.SmithZoomed = img.SmithZoom;
    w.SmithZoom = img.SmithZoomFactor;
    w.SmithPanX = img.SmithPanX;
    w.SmithPanY = img.SmithPanY;
}
