#include "windows/trace/wvlimits.h"

#include <algorithm>
#include <cstring>

#include "decode/stgrec.h"
#include "decode/units.h"
#include "files/filecmd.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "orvgen.h"
#include "decode/wvregstg.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr int16_t kKindLimitLine = 1;
constexpr uint8_t kUnitMetre = 27;
constexpr int16_t kCheckOn = 2;
constexpr int16_t kVerdictPass = 2;

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool Fill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings, bool lower) {
    const uint8_t on = lower ? settings.LowerLimitOn : settings.UpperLimitOn;
    const int16_t check = lower ? sweep.LowLLCheck : sweep.UppLLCheck;
    const int16_t divs = curve.XDivs;
    const double xStart = WvRegXStart(settings, divs);
    const double xStop = xStart + divs * WvRegXPerDiv(settings, divs);
    const double refLevel =
        ConvertRefLevelUnitToUnit(curve.Hdr.RefLevel, settings.RefUnit, curve.Hdr.Impedance, settings.RefUnit, 0);
    LimitLineRec line{};
    line.XUnit = rec.XUnit;
    line.XScaling = rec.XScaling;
    line.YUnit = rec.YUnit;
    // A line longer than the record the library takes is never cut short:
    // half a line would be tested as if it were the whole.
    const int16_t count = rec.Count;
    if (count < 0 || count > LIMIT_LINE_MAX_POINTS) return false;
    line.Count = uint16_t(count);
    if (check == kCheckOn) {
        const bool toFeet = !StgDistIsMeter(settings);
        for (int i = 0; i < count; ++i) {
            if (rec.XUnit == kUnitMetre && toFeet) rec.X[i] = GnlMToFt(rec.X[i]);
            line.Points[i].X = rec.X[i];
            line.Points[i].Y = rec.Y[i];
        }
    }
    if (on == 0 || check != kCheckOn || count <= 0) return false;
    WvCurveSlotRec& slot = curve.Slots[lower ? 2 : 3][0];
    // The line's samples count from the same level as the trace's (the
    // header's reference level in dBm), as the thresholds do: a line of
    // -10 dBm lies at -10 dBm on the trace's scale, whatever the reference.
    return FillLimitLineTrace(xStart, xStop, refLevel, curve.Hdr.RefDbm, lower ? 1 : 0, settings.RefUnit, &line,
                              &slot) == 0;
}

}  // namespace

void FCtlLimitLineGet(const std::string& name, InstrFileRec& rec) {
    InstrFileRec got;
    if (!InstrFileGet(Trim(name), got, kKindLimitLine, 0)) rec = got;
}

bool FCtlLowerLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings) {
    return Fill(rec, sweep, curve, settings, true);
}

bool FCtlUpperLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings) {
    return Fill(rec, sweep, curve, settings, false);
}

bool FCtlLimitCheckOn(const WvSweepRec& sweep) {
    return sweep.LowLLCheck == kCheckOn || sweep.UppLLCheck == kCheckOn;
}

std::string FCtlLimitResultText(int16_t verdict) {
    switch (verdict) {
        case 0: return LangStr(15983);
        case 1: return LangStr(17063);
        case 2: return LangStr(17062);
        default: return "";
    }
}

int16_t WvVerdict(const WvSettingsRec& settings, const WvCurveRec& curve, const WvSweepRec& sweep) {
    WvCurveImg c;
    WvRegCvToImg(curve, c);
    WvSweepImg w;
    WvSweepToImg(sweep, w);
    if (WvGetTgSub(settings) == 3) return VSWRLimitResult(&c, &w);
    WvSettingsImg s;
    StgRecToImg(settings, s);
    const int16_t verdict = LimitLineResult(&s, &c, &w);
    // A line whose check is on but that never became a curve (the instrument
    // could not deliver it) was not tested: what the other checks find fails
    // the sweep all the same, but their passing is no PASS of the sweep.
    const bool untested = (sweep.LowLLCheck == kCheckOn && curve.Slots[2][0].SmpBuf == 0) ||
                          (sweep.UppLLCheck == kCheckOn && curve.Slots[3][0].SmpBuf == 0);
    return untested && verdict == kVerdictPass ? 0 : verdict;
}
