// The design positions of the sweep settings dialog's controls and their
// arrangement for the sweep's measurement mode and display.
#include <cmath>

#include "frame/format.h"
#include "panels/wvset.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kLbH = 255, kListH = 315, kCheckH = 255, kTextH = 315, kButtonH = 375, kSelH = 505;
constexpr int32_t kRowStep = 480, kBoxStep = 440;
// Check boxes reach to the buttons: their captions are wider in the fonts of
// this platform than in the design's.
constexpr int32_t kCheckW = 2600;

// Resets the whole control before placing it, so its list entries, text and check mark are lost.
void Place(int id, int32_t left, int32_t top, int32_t width, int32_t height) {
    WvSetCtl& c = gWvSet.Ctl[id];
    c = WvSetCtl{};
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}

void Show(std::initializer_list<int> ids, bool visible) {
    for (int id : ids) gWvSet.Ctl[id].Visible = visible;
}

void Enable(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) gWvSet.Ctl[id].Enabled = enabled;
}

// Puts controls of a row at one top (labels go 25 twips lower, as in the
// design).
void RowTop(std::initializer_list<int> ids, int32_t top) {
    // Adds no offset itself; callers set a label's top separately, 25 below its box.
    for (int id : ids) gWvSet.Ctl[id].Top = top;
}

bool IsOneOf(int8_t mode, std::initializer_list<int> modes) {
    for (int m : modes)
        if (mode == m) return true;
    return false;
}

// The button layout of step 9: the top of BtHelp and the dialog's height.
void HelpAndHeight(int8_t mode, uint8_t tg, bool traceMathShown) {
    WvSetCtl* c = gWvSet.Ctl;
    const double h = c[kWsBtHelp].Height;
    double top = 0, height = 0;
    bool save = false;
    if (mode == 9) {
        // At the design positions the frame ends at 4695 and the button is 375 high, so the button
        // starts at 4320 and the dialog height is 5445.
        top = c[kWsFrTrcStyle].Bottom() - h;
        height = top + 3 * h;
    } else if (mode == 12) {
        // Continues the spacing of the buttons above: 2 * 1200 - 720 = 1680, the place of the
        // upper Select button, which is hidden in this mode.
        top = 2.0 * c[kWsBtDefault].Top - c[kWsBtCancel].Top;
        height = top + 3 * h;
        save = true;
    } else if (tg == kWvTgSmith) {
        // The button ends level with the VSWR text box: a box at 2520 with height 315 ends at
        // 2835, so the button starts at 2460 and the dialog height is 3585.
        top = c[kWsTxVSWRLim].Bottom() - h;
        height = top + 3 * h;
        save = true;
    } else if (traceMathShown) {
        c[kWsCbTraceMath].Top = int32_t(c[kWsCbLowLimit].Bottom() + h);
        c[kWsLbTraceMath].Top = c[kWsCbTraceMath].Top + 25;
        top = c[kWsCbTraceMath].Bottom() - h;
        height = c[kWsCbTraceMath].Bottom() + 10;
    } else {
        // By design the lower Select button ends at 2755, so the top is 2867.5, rounded to the
        // even 2868, and the height 3992.5, rounded to 3992.
        top = c[kWsBtSelLL].Bottom() + 0.3 * h;
        height = top + 3 * h;
    }
    int32_t t = int32_t(std::nearbyint(top)), d = int32_t(std::nearbyint(height));
    if (save) {
        gWvSet.SavedHelpTop = t;
        gWvSet.SavedHeight = d;
    }
    if (c[kWsBtSelLL].Bottom() > t) {
        t = gWvSet.SavedHelpTop;
        d = gWvSet.SavedHeight;
    }
    c[kWsBtHelp].Top = t;
    gWvSet.Height = d;
}

// VswrCheck works as three states: 0 disables the check box, 1 leaves it usable but unticked, 2
// ticks it and enables the value fields.
void VswrFill() {
    WvSetCtl* c = gWvSet.Ctl;
    const WvSweepRec& sw = WvSetSweep();
    c[kWsTxVSWRLim].Text = StrFormatNum(sw.VswrLimit, "0.00");
    WvSetCheck(kWsCbVSWRLimit, sw.VswrCheck == 2);
    c[kWsCbVSWRLimit].Enabled = sw.VswrCheck > 0;
    Enable({kWsLbVSWRLimVal, kWsTxVSWRLim, kWsUdVSWRLim}, sw.VswrCheck == 2);
}

void LimitsOff() {
    // Goes through WvSetCheck so that a box that was ticked also runs its click handling.
    WvSetCheck(kWsCbLowLimit, false);
    WvSetCheck(kWsCbUppLimit, false);
    Enable({kWsCbLowLimit, kWsCbUppLimit, kWsBtSelLL, kWsBtSelUL}, false);
}

void LimitsFromSweep() {
    const WvSweepRec& sw = WvSetSweep();
    // The Select buttons are usable whatever the stored states, while WvSetLimitEnable disables a
    // limit's check box when its state is 0.
    Enable({kWsBtSelLL, kWsBtSelUL}, true);
    WvSetCheck(kWsCbLowLimit, sw.LowLLCheck == 2);
    WvSetCheck(kWsCbUppLimit, sw.UppLLCheck == 2);
    WvSetLimitEnable();
    WvSetCheck(kWsCbLowThreshold, sw.LowThrCheck == 2);
    WvSetCheck(kWsCbUppThreshold, sw.UppThrCheck == 2);
    Enable({kWsCbLowThreshold, kWsCbUppThreshold}, true);
}

// The design positions: left, top, width, height (the options lie inside
// the frame, at positions relative to it).
struct CtlPlace {
    int id;
    int32_t left, top, width, height;
};
// Each row names its control, so the order is free, but a control without a row would not be
// placed by WvSetCtlsInit.
const CtlPlace kPlaces[] = {
    {kWsLbUnit, 240, 265, 2415, kLbH},
    {kWsCbUnit, 1200, 240, 1500, kListH},
    {kWsLbRange, 240, 745, 2415, kLbH},
    {kWsCbRange, 1200, 720, 1500, kListH},
    {kWsCbMemTrace, 240, 1240, kCheckW, kCheckH},
    {kWsCbUppLimit, 240, 1680, kCheckW, kCheckH},
    {kWsCbLowLimit, 240, 2160, kCheckW, kCheckH},
    {kWsCbUppThreshold, 240, 2640, kCheckW, kCheckH},
    {kWsCbLowThreshold, 240, 3120, kCheckW, kCheckH},
    {kWsFrTrcStyle, 240, 3600, 2415, 1095},
    {kWsBtTrcStyle0, 240, 330, 1935, kCheckH},
    {kWsBtTrcStyle1, 240, 690, 1935, kCheckH},
    {kWsCbVSWRLimit, 240, 4920, kCheckW, kCheckH},
    {kWsLbVSWRLimVal, 240, 5425, 1400, kLbH},
    {kWsTxVSWRLim, 1680, 5400, 700, kTextH},
    {kWsUdVSWRLim, 2380, 5400, 255, kTextH},
    {kWsLbTraceMath, 240, 6025, 2415, kLbH},
    {kWsCbTraceMath, 1180, 6000, 1500, kListH},
    {kWsLbMeasTraceMode, 240, 6505, 2415, kLbH},
    {kWsCbMeasTraceMode, 1180, 6480, 1600, kListH},
    {kWsLbDegreePerDiv, 240, 6985, 2415, kLbH},
    {kWsTxDegreePerDiv, 1200, 6960, 1200, kTextH},
    {kWsUdDegreePerDiv, 2400, 6960, 255, kTextH},
    {kWsCbWrap, 240, 7440, kCheckW, kCheckH},
    {kWsBtClose, 2880, 240, 1200, kButtonH},
    {kWsBtCancel, 2880, 720, 1200, kButtonH},
    {kWsBtDefault, 2880, 1200, 1200, kButtonH},
    {kWsBtSelUL, 2880, 1680, 1200, kSelH},
    {kWsBtSelLL, 2880, 2250, 1200, kSelH},
    {kWsBtHelp, 2880, 2880, 1200, kButtonH},
};

}  // namespace

// WvSetArrange moves controls from these positions and does not restore the design, so this has to
// run before the first arrangement and before lists or texts are filled.
void WvSetCtlsInit() {
    for (const CtlPlace& p : kPlaces) Place(p.id, p.left, p.top, p.width, p.height);
    gWvSet.Height = kWsDesignHeight;
}

void WvSetLimitEnable() {
    const WvSweepRec& sw = WvSetSweep();
    gWvSet.Ctl[kWsCbLowLimit].Enabled = sw.LowLLCheck > 0;
    gWvSet.Ctl[kWsCbUppLimit].Enabled = sw.UppLLCheck > 0;
}

// The steps build on each other: step 5 sets the tops that step 6 reads, step 7 hides controls
// that earlier steps showed, and step 9 measures the resulting positions. Besides the controls,
// this writes to the live records: the grid divisions, and the trace math when that is
// unavailable. Nothing happens unless the dialog is open.
void WvSetArrange() {
    if (!gWvSet.Open) return;
    WvSetCtl* c = gWvSet.Ctl;
    const WvWindowRec& w = WvSetWin();
    WvSweepRec& sw = WvSetSweep();
    WvCurveRec& cv = WvSetCurve();
    const WvSettingsRec& s = WvSetSettings();
    const int8_t mode = w.Mode;
    const uint8_t tg = WvSetTg();
    // 1. thresholds and trace style of a scan
    Show({kWsCbUppThreshold, kWsCbLowThreshold, kWsFrTrcStyle, kWsBtTrcStyle0, kWsBtTrcStyle1}, mode == 9);
    if (mode == 9) {
        if (sw.TraceStyle == 0 || sw.TraceStyle == 1) {
            WvSetOption(sw.TraceStyle);
        } else {
            // Any other stored style leaves both options clear, without running WvSetOption.
            c[kWsBtTrcStyle0].Checked = c[kWsBtTrcStyle1].Checked = false;
        }
    }
    // 2. memory trace
    if (tg == kWvTgNone || tg == cv.SvTgDisplay) {
        WvSetMemTraceBox(kWsRef);
    } else {
        // A tracking-generator display that differs from the curve's SvTgDisplay cannot use the
        // memory trace, so the box is cleared and disabled.
        WvSetCheck(kWsCbMemTrace, false);
        c[kWsCbMemTrace].Enabled = false;
    }
    // 3. grid divisions of a tracking-generator sweep; every other sweep
    // keeps its own (an analog TV range may have given it 8).
    if (s.MeasMode == 2) cv.YDivs = tg == 2 ? 8 : 10;
    // Nothing in this function moves the range list, so the rows chained from its top land in the
    // same places on a repeated run.
    const int32_t rangeTop = c[kWsCbRange].Top;
    if (tg == kWvTgSmith) {
        // 4. Smith chart
        Show({kWsLbMeasTraceMode, kWsCbMeasTraceMode}, true);
        // From a range top of 720 the rows go to 1200 for this list, 1640 for the memory trace,
        // 2080 for the VSWR box and 2520 for its value.
        RowTop({kWsCbMeasTraceMode}, rangeTop + kRowStep);
        RowTop({kWsLbMeasTraceMode}, c[kWsLbRange].Top + kRowStep);
        c[kWsCbMemTrace].Top = c[kWsCbMeasTraceMode].Top + kBoxStep;
        c[kWsCbVSWRLimit].Top = c[kWsCbMemTrace].Top + kBoxStep;
        RowTop({kWsTxVSWRLim, kWsUdVSWRLim}, c[kWsCbVSWRLimit].Top + kBoxStep);
        c[kWsLbVSWRLimVal].Top = c[kWsTxVSWRLim].Top + 25;
        Show({kWsCbLowLimit, kWsCbUppLimit, kWsBtSelLL, kWsBtSelUL}, false);
        Show({kWsCbVSWRLimit, kWsLbVSWRLimVal, kWsTxVSWRLim, kWsUdVSWRLim}, true);
        VswrFill();
    } else {
        // 5. limit lines
        Show({kWsCbVSWRLimit, kWsLbVSWRLimVal, kWsTxVSWRLim, kWsUdVSWRLim}, false);
        Show({kWsCbLowLimit, kWsCbUppLimit, kWsBtSelLL, kWsBtSelUL}, true);
        // In these cases the limit controls stay visible but are unticked and disabled.
        if (IsOneOf(mode, {3, 8, -1, -2, -4, -6}) || (mode == 2 && tg == kWvTgVvm)) {
            LimitsOff();
        } else {
            LimitsFromSweep();
        }
        if (mode == 2) {
            // This list takes a row of its own, so the boxes below move down: the memory trace to
            // 1640, the upper limit to 2080 and the lower limit to 2520.
            Show({kWsLbMeasTraceMode, kWsCbMeasTraceMode}, true);
            RowTop({kWsCbMeasTraceMode}, rangeTop + kRowStep);
            RowTop({kWsLbMeasTraceMode}, c[kWsLbRange].Top + kRowStep);
            c[kWsCbMemTrace].Top = c[kWsCbMeasTraceMode].Top + kBoxStep;
            c[kWsCbUppLimit].Top = c[kWsCbMemTrace].Top + kBoxStep;
            c[kWsCbLowLimit].Top = c[kWsCbUppLimit].Top + kBoxStep;
        } else {
            Show({kWsLbMeasTraceMode, kWsCbMeasTraceMode}, false);
        }
    }
    // 6. phase scale
    if (mode == 2 && tg == 2) {
        // Needs the lower-limit top that step 5 has just set: 2520 puts the wrap box at 2960.
        c[kWsCbWrap].Top = c[kWsCbLowLimit].Top + kBoxStep;
        c[kWsCbWrap].Visible = true;
        WvSetCheck(kWsCbWrap, s.PhaseWrap != 0);
        // The degree fields take over the range row, which is why the range list is hidden below.
        RowTop({kWsTxDegreePerDiv, kWsUdDegreePerDiv}, rangeTop);
        c[kWsLbDegreePerDiv].Top = c[kWsLbRange].Top;
        Show({kWsLbDegreePerDiv, kWsTxDegreePerDiv, kWsUdDegreePerDiv}, true);
        Show({kWsLbRange, kWsCbRange}, false);
        const bool wrapped = s.PhaseWrap != 0;
        // While wrapped, the fixed 45 is only shown and PhaseRange stays as it is; over 8
        // divisions 45 makes 360 degrees.
        c[kWsTxDegreePerDiv].Text = wrapped ? "45" : StrFormatNum(s.PhaseRange, "0");
        Enable({kWsLbDegreePerDiv, kWsTxDegreePerDiv, kWsUdDegreePerDiv}, !wrapped);
    } else {
        Show({kWsCbWrap, kWsLbDegreePerDiv, kWsTxDegreePerDiv, kWsUdDegreePerDiv}, false);
        // Modes without ranges keep the row their list filler hid.
        Show({kWsLbRange, kWsCbRange}, !IsOneOf(mode, {3, -1, -2, -4}));
    }
    // 7. 3GPP
    if (mode == 12) Show({kWsLbRange, kWsCbRange, kWsCbMemTrace, kWsCbLowLimit, kWsCbUppLimit, kWsBtSelLL, kWsBtSelUL}, false);
    // 8. trace math
    const bool math = WvCount(gWvSet.Win) == 1 && mode == 1 && WvRegHasMemCv(cv);
    // The list is shown for a single sweep in mode 1 with a memory trace, and stays visible but
    // disabled for the range and units ruled out below.
    Show({kWsLbTraceMath, kWsCbTraceMath}, math);
    const bool mathOn = math && gWvSet.RangeRef != 3 && gWvSet.UnitRef != 1 && gWvSet.UnitRef != 2 &&
                        gWvSet.UnitRef != 4;
    Enable({kWsLbTraceMath, kWsCbTraceMath}, mathOn);
    // sw is the live sweep, so hiding or disabling the list also puts its TraceMath back to 1
    // instead of leaving an earlier choice in force.
    if (!mathOn) sw.TraceMath = 1;
    // 9. help button and height
    HelpAndHeight(mode, tg, math);
}
