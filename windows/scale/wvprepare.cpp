// The axis description of a curve, derived from its sweep's settings after
// every fill and after every change of range, unit, trace mode or phase wrap.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "decode/wvregstg.h"
#include "frame/gnl.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "orvgen.h"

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

constexpr uint8_t kUnitDbm = 22;

bool IsSmith(const WvSettingsRec& s) { return WvGetTgSub(s) == kWvTgSmith; }

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
    for (uint8_t x : set)
        if (v == x) return true;
    return false;
}

}  // namespace

double WvRegYBottom(const WvCurveRec& curve, const WvSettingsRec& s) {
    if (IsSmith(s)) return -50;
    const WvCurveHdrRec& h = curve.Hdr;
    // The instrument's display always has ten divisions here.
    const double span = 10 * WvRegYPerDiv(s);
    const uint8_t c = h.ScaleCode;
    if (In(c, {0, 1, 2, 7, 22, 33, 34})) {
        if (In(h.RefUnit, {22, 23, 24, 25, 28, 29})) return GnlCeilInt(h.RefLevel) - span;
        if (In(h.RefUnit, {1, 4, 31, 33, 36}))
            return ConvertRefLevelUnitToUnit(h.RefLevel, h.RefUnit, h.Impedance, kUnitDbm, h.Impedance) - span;
        return h.RefLevel - span;
    }
    if (In(c, {3, 4}) || (c >= 14 && c <= 21) || (c >= 35 && c <= 40)) return 0;
    if (In(c, {5, 6, 8, 9, 23, 24})) return 1;
    if (c == 11) return -0.4;
    if (c == 12) return -1;
    if (c == 13) return -60;
    if (c == 25) return s.PhaseWrap ? -180 : s.PhaseRefPos - curve.YDivs * s.PhaseRange;
    if (c >= 26 && c <= 32) {
        const double ns = std::round((s.TgGdRef - span) * 1e9) / 1e9;
        return ns < 0 ? 0 : ns;
    }
    return 0;
}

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
