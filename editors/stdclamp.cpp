/*
 * Limits numbers held as text, each clamp parsing its box and rewriting it with the limited value.
 * Two ranges depend on another box, so order counts: the channel bandwidth is limited before the
 * span derived from it, and the sweep time before the measurement time.
 */
#include "editors/stdclamp.h"

#include "editors/edflow.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "orvgen.h"

namespace {

bool Num(const std::string& text, double& v) { return !text.empty() && EdParseNum(text, v); }

void Put(std::string& box, double v, double lo, double hi) { box = EdNumText(GnlClampDbl(v, lo, hi)); }

bool Wide(uint8_t t) { return t == 4 || t == 7 || t == 10 || t == 249; }

}  // namespace

void StdClampChBw(uint8_t t, uint8_t refCode, std::string& bw, std::string& span, bool first) {
    double v = 0;
    if (!Num(bw, v)) return;
    // The limits are the span limits divided by the type's smallest span factor: 1.2 times 833.33
    // is just the minimum span of 1000.
    if (t == 4 || t == 10)
        Put(bw, v, 1000 / 1.2, 6e9 / 1.2);
    else if (t == 7)
        Put(bw, v, 1000 / 5.0, 6e9 / 5);
    else if (t == 249)
        Put(bw, v, 100, 6e9 / 1.2);
    StdClampSpan(t, refCode, bw, span, first);
}

void StdClampSpan(uint8_t t, uint8_t refCode, const std::string& bw, std::string& span, bool first) {
    double v = 0;
    if (!Wide(t) || !Num(span, v)) return;
    double b = 0;
    const bool haveBw = Num(bw, b);
    double lo = 1000, hi = 6e9;
    if (haveBw) {
        // For type 4 a bandwidth of 1e6 allows spans from 1.2e6 to 1e7.
        hi = GnlMinDbl(6e9, 10 * b);
        if (t == 4) {
            lo = GnlMaxDbl(1000, 1.2 * b);
        } else if (t == 7) {
            lo = GnlMaxDbl(1000, 5 * b);
        } else if (t == 10) {
            // Closing the range on 0 keeps a zero span; with reference code 1 it rises to the
            // bandwidth instead.
            if (first && v == 0 && refCode != 1) lo = hi = 0;
            else lo = first ? b : 1.2 * b;
        } else {
            if (v == 0) lo = hi = 0;
            else lo = first ? b : 100;
        }
    } else if (t == 249 && v == 0) {
        lo = hi = 0;
    } else if (t == 10 && first && v == 0 && refCode != 1) {
        lo = hi = 0;
    }
    Put(span, v, lo, hi);
}

void StdClampSweepTime(uint8_t t, std::string& swt) {
    double v = 0;
    if (!Num(swt, v)) return;
    if (Wide(t)) Put(swt, v, 0.02, 1000);
    else if (t == 5) Put(swt, v, 0.001, 100);
}

void StdClampSweepTimeAndMeasTime(uint8_t t, std::string& swt, std::string& measTime) {
    StdClampSweepTime(t, swt);
    StdClampMeasTime(t, measTime, swt);
}

void StdClampMeasTime(uint8_t t, std::string& measTime, const std::string& swt) {
    double v = 0;
    if (t != 5 || !Num(measTime, v)) return;
    double s = 0;
    // A sweep time of 3 allows 0.01 to 2.85; without one, the ends of the sweep range, 0.001 and
    // 100, serve.
    if (Num(swt, s))
        Put(measTime, v, s / 300, 19.0 / 20 * s);
    else
        Put(measTime, v, 0.001 / 300, 19.0 / 20 * 100);
}

void StdClampRatioChBw(std::string& ratio, const std::string& bw) {
    double v = 0;
    // The bandwidth only has to be filled in; its value does not enter the range.
    if (bw.empty() || !Num(ratio, v)) return;
    Put(ratio, v, 1, 3e9);
}

void StdClampFreqOffset(std::string& offset) {
    double v = 0;
    if (Num(offset, v)) Put(offset, v, -1e11, 1e11);
}

void StdClampManualRef(std::string& ref, uint8_t unit) {
    double v = 0;
    if (!Num(ref, v)) return;
    // The range is fixed in unit 22 and converted for 23 and 24; under other units the text stays.
    if (unit == 22)
        Put(ref, v, -80, 20);
    else if (unit == 23 || unit == 24)
        Put(ref, v, ConvertRefLevelUnitToUnit(-80, 22, 0, unit, 0), ConvertRefLevelUnitToUnit(20, 22, 0, unit, 0));
}
