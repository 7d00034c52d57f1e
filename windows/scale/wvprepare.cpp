// The axis description of a curve, derived from its sweep's settings after
// every fill and after every change of range, unit, trace mode or phase wrap.
#include <charconv>
#include <cstdint>
#include <string>

#include "decode/wvregstg.h"
#include "frame/gnl.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"

namespace {

// A step as its number text: 15 significant digits without trailing zeros,
// "." whatever the locale, an exponent for very small and very large values.
// The step's exponents follow the digits that survive this rounding.
std::string StepText(double v) {
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

// Points covered by a column: its sample count, or with positions the
// stretch from the first to the last one.
int32_t ColumnPoints(WvCurveSlotRec& s) {
    if (s.PosBuf == 0 || s.Count <= 0) return s.Count;
    const int64_t first = GenElemsLongGet(&s.PosBuf, 0);
    const int64_t last = GenElemsLongGet(&s.PosBuf, s.Count - 1);
    const int64_t n = last - first + 1;
    return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : int32_t(n);
}

// Division counts below 1 (a record or trace block that carries none) are
// the instrument's default grid.
void DefaultDivs(WvCurveRec& c) {
    if (c.XDivs < 1) c.XDivs = 10;
    if (c.YDivs < 1) c.YDivs = 8;
}

}  // namespace

void WvRegCvPrepare(WvCurveRec& c, WvSettingsRec& s) {
    if (!c.StgSaved) WvRegSaveStg(c, s);
    if (WvIsTraceStg(s)) {
        if (s.ScaleCode != c.Hdr.ScaleCode) s.ScaleCode = c.Hdr.ScaleCode;
    } else if (c.Hdr.ScaleCode != s.ScaleCode) {
        c.Hdr.ScaleCode = s.ScaleCode;
    }
    c.LvlOffset = s.TransducerOffset + s.RefOffset;
    if (c.Label.empty()) c.Label = WvRegMeasText(s);
    // The x step below divides by the division count: a record without one
    // gets the default grid first.
    DefaultDivs(c);
    c.YUnit = WvRegYUnitCode(s);
    c.YRes = WvRegYRes(s);
    c.YDiv = WvRegYPerDiv(s);
    c.YBottom = WvRegYBottom(c, s);
    c.XUnit = WvRegXUnitText(s);
    c.XDiv = WvRegXPerDiv(s, c.XDivs);
    c.XStep = WvRegXStepPnt(s, c.XDivs);
    c.X0 = WvRegXStart(s, c.XDivs);
    WvRegSetXStep(StepText(c.XStep), c);
    WvRegSetYRes(StepText(c.YRes), c);
    WvRegCvNormScale(s, c);
    c.XStart = WvPntXval(0, c);
    c.YDiv = SclRoundRange(c.YDiv, c);
    int16_t ladder = c.YLadder, exp = c.YResExp, dbl = c.YDivs % 2 != 0 ? -1 : 0;
    c.YDiv = SclNiceDiv(c.YDiv, c.YDiv, ladder, exp, dbl);
    // Real division: an odd count puts the centre between two grid lines.
    c.YRef = SclRoundLvl(c.YDivs / 2.0 * c.YDiv + c.YBottom, c);
}

void WvRegCvNormScale(WvSettingsRec& s, WvCurveRec& c) {
    int32_t points = 0;
    for (WvCurveSlotRec& slot : c.Slots[0]) points = GnlMaxLng(points, ColumnPoints(slot));
    c.Points = points;
    DefaultDivs(c);
    WvLvlMinMax(s, c, 0);
    c.XDiv = GnlMaxDbl(c.XDiv, SclCvXStepRounded(c));
    c.YDiv = GnlMaxDbl(c.YDiv, SclGetYDivMin(c));
}
