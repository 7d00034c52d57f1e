// The control states of the sweep settings dialog and what setting them
// runs.
#include "frame/parse.h"
#include "orvwav.h"
#include "panels/wvset.h"
#include "panels/wvsethandlers.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

WvSetState gWvSet;
WvCurveRec gWvSetBackupCurve;
std::string gWvSetLastLlFolder;

// Pool, Wv and Idx are three separate indexes: the curve, settings and result records share Idx,
// while the window and the sweep have their own.
WvWindowRec& WvSetWin() { return gWvWinRecs[gWvSet.Pool]; }
WvSweepRec& WvSetSweep() { return gWvSweepRecs[gWvSet.Wv]; }
WvCurveRec& WvSetCurve() { return gWvCurveRecs[gWvSet.Idx]; }
WvSettingsRec& WvSetSettings() { return gWvSettingsRecs[gWvSet.Idx]; }
WvResultRec& WvSetResult() { return gWvResultRecs[gWvSet.Idx]; }
uint8_t WvSetTg() { return WvGetTgSub(WvSetSettings()); }

// The level depends on the curve's scaling at the time of the call. A caller that rescales takes
// the level first and turns it back with WvSetLvlYval afterwards.
int32_t WvSetYvalLvl(double y) {
    WvCurveImg img;
    WvRegCvToImg(WvSetCurve(), img);
    return WvYvalLvl(y, &img, 0);
}

double WvSetLvlYval(int32_t level) { return WvLvlYval(level, WvSetCurve(), 0, 0); }

bool WvSetNumber(const std::string& text, double& value) {
    return WvTscIsNumber(text) && StrToDouble(StrTrimBlanks(text), value);
}

namespace {

void Clicked(int id) {
    switch (id) {
    case kWsCbMemTrace: WvSetMemTraceClick(); break;
    case kWsCbLowLimit:
    case kWsCbUppLimit:
    case kWsCbLowThreshold:
    case kWsCbUppThreshold: WvSetLimitBoxClick(id); break;
    case kWsCbVSWRLimit: WvSetVswrBoxClick(); break;
    case kWsCbWrap: WvSetWrapClick(); break;
    default: break;
    }
}

void Selected(int id) {
    switch (id) {
    case kWsCbRange: WvSetRangeChosen(); break;
    case kWsCbUnit: WvSetUnitChosen(); break;
    case kWsCbTraceMath: WvSetTraceMathChosen(); break;
    case kWsCbMeasTraceMode: WvSetMeasModeChosen(); break;
    default: break;
    }
}

}  // namespace

// The handler runs on a real change only, so writing the same state twice is harmless. Checked is
// stored before Clicked, because the handlers read it from there.
void WvSetCheck(int id, bool checked) {
    if (!gWvSet.Open || id < 0 || id >= kWsCtlCount) return;
    WvSetCtl& c = gWvSet.Ctl[id];
    if (c.Checked == checked) return;
    c.Checked = checked;
    Clicked(id);
}

// Choosing the entry already selected still runs the handler, which compares the choice with its
// own reference. An index of -1 is refused and leaves Sel as it was.
void WvSetChoose(int id, int32_t index) {
    if (!gWvSet.Open || id < 0 || id >= kWsCtlCount) return;
    WvSetCtl& c = gWvSet.Ctl[id];
    if (index < 0 || index >= int32_t(c.Items.size())) return;
    c.Sel = index;
    Selected(id);
}

// Selecting goes through WvSetChoose, so a fill can change the sweep. With entries A and B and C
// wanted, A is chosen and applied and the result is false; an empty list leaves Sel at -1.
bool WvSetFill(int id, const std::vector<std::string>& items, const std::string& wanted) {
    WvSetCtl& c = gWvSet.Ctl[id];
    c.Items = items;
    c.Sel = -1;
    int32_t at = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted) {
            at = int32_t(i);
            break;
        }
    const bool found = at >= 0;
    if (!found && !items.empty()) at = 0;
    if (at >= 0) WvSetChoose(id, at);
    return found;
}

// The other button is cleared even when the wanted one is already on, but the style handler runs
// only when the wanted one was off.
void WvSetOption(int index) {
    if (!gWvSet.Open) return;
    WvSetCtl& on = gWvSet.Ctl[index == 1 ? kWsBtTrcStyle1 : kWsBtTrcStyle0];
    WvSetCtl& off = gWvSet.Ctl[index == 1 ? kWsBtTrcStyle0 : kWsBtTrcStyle1];
    off.Checked = false;
    if (on.Checked) return;
    on.Checked = true;
    WvSetTraceStyleClick(index);
}

// Typing just stores the text; it is parsed when the field is left or an arrow is used.
void WvSetType(int id, const std::string& text) {
    if (id < 0 || id >= kWsCtlCount) return;
    gWvSet.Ctl[id].Text = text;
    if (id == kWsTxVSWRLim) gWvSet.VswrEdited = -1;
}

void WvSetLeave(int id) {
    if (!gWvSet.Open) return;
    if (id == kWsTxVSWRLim) WvSetVswrValidate();
    if (id == kWsTxDegreePerDiv) WvSetDegreeLeave();
}

void WvSetArrow(int id, int direction) {
    if (!gWvSet.Open) return;
    if (id == kWsUdVSWRLim) WvSetVswrArrow(direction);
    if (id == kWsUdDegreePerDiv) WvSetDegreeArrow(direction);
}
