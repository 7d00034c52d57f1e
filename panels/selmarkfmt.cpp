// The marker dialog's Smith chart marker format, reference impedance and
// n dB down.
#include <algorithm>
#include <cmath>

#include "decode/analyzer_texts.h"
#include "decode/wvregstg.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "panels/selmark.h"
#include "panels/selmarkwin.h"
#include "windows/registry.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// Ohms per display unit, indexed by the unit code kept in gSm.ImpUnit: 0 for thousandths, 1 for
// ohms, 2 for thousands.
constexpr double kUnitFactor[3] = {1e-3, 1, 1e3};

}  // namespace

// Code 255 means the format stored in the window. A code above 6 sets FormatLocked and goes on as
// 0, which SmFormatChosen then stores as well.
void FmSetMarkerFormatCombo(uint8_t code) {
    const WvWindowRec* w = SmWin();
    if (!w) return;
    if (code == 255) code = w->MrkFormat;
    if (code > 6) {
        gSm.FormatLocked = true;
        code = 0;
    }
    SmFormatChosen(code);
}

void SmFormatChosen(uint8_t code) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    gSm.FormatShownCode = code;
    // Once Modified is set, choosing the stored format again still rebuilds and redraws.
    if (code == w->MrkFormat && !gSm.Modified) return;
    w->MrkFormat = code;
    gSm.Modified = true;
    WvTscWinBuild(gSm.Win);
    SmRefresh();
    WinRedraw(gSm.Win, true);
}

// Limits the value to 0.001..10000 ohm and rounds it to thousandths below 1000 and to whole ohms
// from there; ohm receives the value used. For example 0.0474 becomes 0.047, shown as 47 with unit
// 0, and 4700.4 becomes 4700, shown as 4.7 with unit 2.
void FmSetImpedance(double& ohm) {
    double value = 0, shown = 0;
    int16_t unit = 1;
    // Written as a negation so that NaN ends up at the minimum too.
    if (!(ohm >= 0.001)) {
        value = 0.001, shown = 1, unit = 0;
    } else if (ohm < 1) {
        shown = std::nearbyint(ohm * 1000);
        value = shown / 1000, unit = 0;
    } else if (ohm < 1000) {
        value = shown = std::nearbyint(ohm * 1000) / 1000;
    } else if (ohm <= 10000) {
        value = std::nearbyint(ohm);
        shown = value / 1000, unit = 2;
    } else {
        value = 10000, shown = 10, unit = 2;
    }
    ohm = value;
    gSm.ImpText = StrGeneralNum(shown);
    gSm.ImpUnit = unit;
    WvWindowRec* w = SmWin();
    // The text and unit are already set here, so input that rounds to the stored value is still
    // shown in its normal form.
    if (!w || w->Z0 == value) return;
    w->Z0 = value;
    gSm.Modified = true;
    WvTscWinBuild(gSm.Win);
    SmRefresh();
    WinRedraw(gSm.Win, true);
}

bool SmReadImpedance(const std::string& text, int16_t unit, double& ohm) {
    double v = 0;
    if (!SmNumeric(text, v)) return false;
    ohm = v * kUnitFactor[std::clamp<int16_t>(unit, 0, 2)];
    return true;
}

namespace {

void ShowStored() {
    if (const WvWindowRec* w = SmWin()) {
        // FmSetImpedance writes to its argument, so it gets a copy; the call puts the stored value
        // back into the text after unreadable input.
        double z0 = w->Z0;
        FmSetImpedance(z0);
    }
}

}  // namespace

void SmImpedanceSpin(const std::string& text, int16_t direction) {
    double v = 0;
    if (!SmReadImpedance(text, gSm.ImpUnit, v)) return ShowStored();
    // v is in ohms by now, so a step is 1 ohm whatever the unit: 4.7 at unit 2 goes to 4701 and
    // shows as 4.701.
    v += direction > 0 ? 1 : -1;
    FmSetImpedance(v);
}

void SmImpedanceLeft(const std::string& text) {
    double v = 0;
    if (!SmReadImpedance(text, gSm.ImpUnit, v)) return ShowStored();
    FmSetImpedance(v);
}

void SmImpedanceUnitChosen(const std::string& text, int16_t unit) {
    const WvWindowRec* w = SmWin();
    if (!w) return;
    // The number stays and only its unit changes: 50 read at unit 2 is 50000, which FmSetImpedance
    // limits to 10000.
    gSm.ImpUnit = std::clamp<int16_t>(unit, 0, 2);
    double v = 0;
    if (!SmReadImpedance(text, gSm.ImpUnit, v)) return ShowStored();
    if (v != w->Z0) FmSetImpedance(v);
}

void SmNdbView(SelMarkView& v) {
    const WvWindowRec* w = SmWin();
    const int16_t idx = SmActiveIdx();
    if (!w || idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    const uint8_t func = SmMarkerFunc(false);
    v.NdbShown = (s.MeasMode == 1 || (s.MeasMode == 2 && WvStgIdxGetTgSub(idx) == 0)) && WvRegSpan(s) > 0 &&
                 SmMarkerFunc(true) != 2 && (func == 0 || func == 8);
    if (!v.NdbShown) return;
    v.NdbEnabled = gSm.MarkerOn[1];
    v.NdbTicked = w->NdbOn != 0;
    std::string unit;
    gSm.NdbText = StrValText(-w->NdbLevel, -1, 0, "", unit);
}

void SmNdbClick(bool ticked) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    w->NdbOn = ticked ? 255 : 0;
    SmApply(false);
}

bool SmNdbLeft(const std::string& text) {
    double v = 0;
    if (!SmNumeric(text, v)) {
        MsgShow(14210);
        return false;
    }
    SmSetNdbDown(v);
    return true;
}

void SmNdbSpin(const std::string& text, int16_t direction) {
    double v = 0;
    if (SmNumeric(text, v)) SmSetNdbDown(v + (direction > 0 ? 1 : -1));
}

void SmSetNdbDown(double shown) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    gSm.Modified = true;
    // The level is stored with the opposite sign of the shown one, in tenths: 3.14 gives -31.4,
    // rounds to -31 and is stored as -3.1.
    w->NdbLevel = GnlClampDbl(std::nearbyint(-shown * 10) / 10, -100, 100);
    SmRefresh();
    SmApply(false);
}
