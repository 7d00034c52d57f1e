/*
 * Lets callers use the trace library with the program's own records. Each function builds library
 * images of its arguments on the stack, passes their addresses to the library function of the same
 * name and returns its answer, so the images last just for the call.
 */
#include "windows/render/wvrlib.h"

#include "decode/stgrec.h"
#include "orvwav.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvimg.h"

namespace {
// Copies the edges as they are, with no 1 added to right or bottom.
OrvDcRect Dc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

void WvCvsDraw(OrvDc* dc, const WvCurveRec& curve, const WvSettingsRec& settings, const WvSweepRec& sweep,
               int16_t kind, const WvWindowRec& win, int16_t xdivs, int16_t ydivs, OrvColor colour) {
    WvCurveImg c;
    WvRegCvToImg(curve, c);
    WvSettingsImg s;
    StgRecToImg(settings, s);
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    WvWindowImg g;
    WvWindowToImg(win, g);
    // The pointer arguments select the library's overload; passing the records themselves would
    // call this function again.
    WvCvsDraw(dc, &c, &s, &w, kind, &g, xdivs, ydivs, colour);
}

void WvVSWRLimitDraw(OrvDc* dc, const WvSweepRec& sweep, const WvWindowRec& win, OrvColor colour) {
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    WvWindowImg g;
    WvWindowToImg(win, g);
    WvVSWRLimitDraw(dc, &w, &g, colour);
}

int32_t WvXvalXcoor(double x, const WvSweepRec& sweep, const GnlRect& rect, int16_t xdivs) {
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    const OrvDcRect r = Dc(rect);
    return WvXvalXcoor(x, &w, &r, xdivs);
}

int32_t WvYvalYcoor(double y, const WvSweepRec& sweep, const GnlRect& rect, int16_t ydivs) {
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    const OrvDcRect r = Dc(rect);
    return WvYvalYcoor(y, &w, &r, ydivs);
}

int32_t WvSmpXcoor(int32_t sample, const WvSweepRec& sweep, const WvCurveRec& curve, int16_t kind,
                   const GnlRect& rect, int16_t xdivs) {
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    WvCurveImg c;
    WvRegCvToImg(curve, c);
    const OrvDcRect r = Dc(rect);
    return WvSmpXcoor(sample, &w, &c, kind, &r, xdivs);
}

void WvLvlsSmithChartCoords(double re, double im, const WvWindowRec& win, int32_t& x, int32_t& y) {
    WvWindowImg g;
    WvWindowToImg(win, g);
    const uint64_t p = uint64_t(WvLvlsSmithChartCoords(re, im, &g));
    // The library packs both coordinates into 64 bits, x in the low half and y in the high half.
    // Going through uint32_t keeps signs: 0x00000002FFFFFFFF gives x = -1 and y = 2.
    x = int32_t(uint32_t(p & 0xFFFFFFFFu));
    y = int32_t(uint32_t(p >> 32));
}
