// Limit lines from limit-line files, the limit and threshold boxes, the
// VSWR limit, the memory trace and the trace style of the sweep settings
// dialog.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "files/mdlfile.h"
#include "frame/format.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "frame/settings.h"
#include "orvgen.h"
#include "decode/wvregstg.h"
#include "panels/wvset.h"
#include "panels/wvsethandlers.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvlimits.h"

namespace {

constexpr int32_t kMsgXUnit = 14460, kMsgYUnit = 14462;
constexpr uint8_t kUnitDeg = 11, kUnitSec = 7;
// A VSWR cannot be below 1, the value of a perfect match. Typed values and arrow steps are held
// against these bounds.
constexpr double kVswrMin = 1, kVswrMax = 5;

// The field has a fixed width with no terminating zero: a short name is padded with blanks and a
// long one is cut at 16 characters. "LIM1" is stored as its 4 letters and 12 blanks.
void SetName(char (&field)[16], const std::string& name) {
    const std::string t = StrTrimBlanks(name);
    for (size_t i = 0; i < 16; ++i) field[i] = i < t.size() ? t[i] : ' ';
}

// The length is given explicitly because the field has no terminating zero; trimming takes the
// padding off again.
std::string NameOf(const char (&field)[16]) { return StrTrimBlanks(std::string(field, 16)); }

// A line name from the instrument offered as a file name: nothing in it may
// lead out of the folder.
bool PlainName(const std::string& n) {
    // The cast in the test below matters where char is signed: a letter above 0x7F would be
    // negative there and count as a control character.
    return n.find('/') == std::string::npos && n.find("..") == std::string::npos &&
           std::none_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// VSWRLimitResult works on images, so the curve and sweep records are converted afresh for each
// verdict. The limit lines and thresholds use WvVerdict instead.
uint8_t VswrVerdict() {
    WvCurveImg c;
    WvRegCvToImg(WvSetCurve(), c);
    WvSweepImg w;
    WvSweepToImg(WvSetSweep(), w);
    return VSWRLimitResult(&c, &w);
}

// The VSWR limit taken: verdict, tables and picture follow.
void VswrApplied() {
    WvSetState& st = gWvSet;
    // Once Changed is set, the handlers no longer return early when a value equals its reference,
    // so going back to the opening value is applied too.
    st.Changed = -1;
    WvSetArrange();
    WvSetCurve().Verdict = VswrVerdict();
    WvTscWinBuild(st.Win);
    WinRedraw(st.Win, true);
}

// Puts the limit in force back into the field, with two decimals, when the typed text is not a
// number.
void ShowVswr() { gWvSet.Ctl[kWsTxVSWRLim].Text = StrFormatNum(WvSetSweep().VswrLimit, "0.00"); }

}  // namespace

// Degrees and seconds fit only themselves; other units fit one another. So 11 with 11 passes, 11
// with 7 fails and 1 with 22 passes.
bool LimitLineCompatibleYunit(uint8_t lineUnit, uint8_t measUnit) {
    if (lineUnit == measUnit) return true;
    auto special = [](uint8_t u) { return u == kUnitDeg || u == kUnitSec; };
    return !special(lineUnit) && !special(measUnit);
}

// kWsRef stands for the value at opening. Without a memory curve the box is left untouched. The
// tick goes through WvSetCheck, so a changed state also reaches the sweep settings.
void WvSetMemTraceBox(uint8_t value) {
    if (value == kWsRef) value = gWvSet.MemTraceAtOpen;
    if (!WvRegHasMemCv(WvSetCurve())) return;
    gWvSet.Ctl[kWsCbMemTrace].Enabled = true;
    WvSetCheck(kWsCbMemTrace, value != 0);
}

void WvSetSelLimit(bool upper) {
    WvSetState& st = gWvSet;
    if (!st.Open) return;
    WvSettingsRec& s = WvSetSettings();
    std::string name;
    const std::string line = NameOf(upper ? s.UpperLimitName : s.LowerLimitName);
    if ((upper ? s.UpperLimitOn : s.LowerLimitOn) && PlainName(line)) name = line + ".zql";
    // The folder is kept between dialogs and is read from the settings file only while none is
    // known yet.
    if (gWvSetLastLlFolder.empty()) gWvSetLastLlFolder = IniGetKindPath(IniFileName(), 1);
    std::string folder = gWvSetLastLlFolder;
    MdlSetKind(1);
    auto rec = std::make_unique<InstrFileRec>();
    // Asks again until a file can be read and fits both axes. The folder and name of a refused
    // file are offered again. The sweep is not touched before the loop ends, so cancelling leaves
    // it as it was.
    for (;;) {
        const std::string path = WvSetLimitFileDlg(name, folder);
        if (path.empty()) return;
        const std::filesystem::path p(path);
        folder = p.parent_path().string();
        name = p.filename().string();
        *rec = InstrFileRec{};
        int16_t failLine = 0;
        if (!MdlRead(path, *rec, failLine, true)) continue;
        // The unit code of the sweep comes as text, so the number from the file is turned into
        // text for the comparison.
        if (std::to_string(rec->XUnit) != WvRegXUnitCode(s)) {
            MsgShow(kMsgXUnit);
            continue;
        }
        if (!LimitLineCompatibleYunit(rec->YUnit, WvRegYUnitCode(s))) {
            MsgShow(kMsgYUnit);
            continue;
        }
        gWvSetLastLlFolder = folder;
        break;
    }
    WvCurveRec& c = WvSetCurve();
    WvSweepRec& sw = WvSetSweep();
    if (upper) {
        SetName(s.UpperLimitName, rec->Name);
        s.UpperLimitOn = 255;
        // The check fields hold 2 for a ticked box and 1 for an unticked one; WvSetMeasModeChosen
        // uses 0 once the lines are removed.
        sw.UppLLCheck = 2;
        FCtlUpperLimitFill(*rec, sw, c, s);
    } else {
        SetName(s.LowerLimitName, rec->Name);
        s.LowerLimitOn = 255;
        sw.LowLLCheck = 2;
        FCtlLowerLimitFill(*rec, sw, c, s);
    }
    // Needs the new line's values and its check field in place, so it follows the fill.
    c.Verdict = WvVerdict(s, c, sw);
    st.Changed = -1;
    WvSetArrange();
    WinRedraw(st.Win, true);
}

void WvSetLimitBoxClick(int id) {
    WvSetState& st = gWvSet;
    WvSweepRec& sw = WvSetSweep();
    // The new state in the form the sweep stores, 2 for on and 1 for off.
    const int16_t v = st.Ctl[id].Checked ? 2 : 1;
    int16_t* field = nullptr;
    bool lists = true;
    switch (id) {
    case kWsCbLowLimit: field = &sw.LowLLCheck; st.Ctl[kWsBtSelLL].Enabled = true; break;
    case kWsCbUppLimit: field = &sw.UppLLCheck; st.Ctl[kWsBtSelUL].Enabled = true; break;
    case kWsCbLowThreshold: field = &sw.LowThrCheck; lists = false; break;
    case kWsCbUppThreshold: field = &sw.UppThrCheck; lists = false; break;
    default: return;
    }
    if (v == *field && !st.Changed) return;
    st.Changed = -1;
    *field = v;
    WvSetCurve().Verdict = WvVerdict(WvSetSettings(), WvSetCurve(), sw);
    WvTscWinBuild(st.Win);
    // A limit check takes the linear scale out of the range list, so the lists are built again.
    // The thresholds do not touch that check and skip this.
    if (lists) WvSetRefresh();
    WinRedraw(st.Win, false);
}

void WvSetVswrBoxClick() {
    WvSetState& st = gWvSet;
    const bool on = st.Ctl[kWsCbVSWRLimit].Checked;
    // Comes before the early return, so the field and its arrows follow the box even when there is
    // nothing to apply.
    st.Ctl[kWsTxVSWRLim].Enabled = st.Ctl[kWsUdVSWRLim].Enabled = on;
    const int16_t v = on ? 2 : 1;
    if (v == st.VswrCheckAtOpen && !st.Changed) return;
    st.Changed = -1;
    WvSetSweep().VswrCheck = v;
    WvSetArrange();
    WvSetCurve().Verdict = VswrVerdict();
    WvTscWinBuild(st.Win);
    WinRedraw(st.Win, false);
}

void WvSetVswrValidate() {
    WvSetState& st = gWvSet;
    double v = 0;
    if (WvSetNumber(st.Ctl[kWsTxVSWRLim].Text, v)) {
        // A typed 7.2 becomes 5 and 0.5 becomes 1.
        v = std::clamp(v, kVswrMin, kVswrMax);
        if (v != st.VswrLimitAtOpen || st.Changed) {
            WvSetSweep().VswrLimit = v;
            VswrApplied();
        }
    } else {
        ShowVswr();
    }
    st.VswrEdited = 0;
}

// Steps from the number shown in the field, not from the stored limit. Text that is no number is
// replaced by the stored limit and no step is made.
void WvSetVswrArrow(int direction) {
    double v = 0;
    if (!WvSetNumber(gWvSet.Ctl[kWsTxVSWRLim].Text, v)) {
        ShowVswr();
        return;
    }
    WvSweepRec& sw = WvSetSweep();
    // Each direction is held at its own bound: from 1.00 a step down gives 0.99 and stores 1, and
    // from 5.00 a step up gives 5.01 and stores 5.
    if (direction < 0) {
        v -= 0.01;
        sw.VswrLimit = v >= kVswrMin ? v : kVswrMin;
    } else {
        v += 0.01;
        sw.VswrLimit = v > kVswrMax ? kVswrMax : v;
    }
    VswrApplied();
}

void WvSetMemTraceClick() {
    WvSetState& st = gWvSet;
    const uint8_t v = st.Ctl[kWsCbMemTrace].Checked ? 1 : 0;
    // Compares with the value at opening, so the first real change gets through and sets Changed;
    // later clicks pass because of it.
    if (v == st.MemTraceAtOpen && !st.Changed) return;
    st.Changed = -1;
    WvSetSettings().MemTraceOn = v;
    WinRedraw(st.Win, false);
}

// Any index other than 1 means style 0. The comparison is with the sweep's present style, not with
// the one at opening.
void WvSetTraceStyleClick(int index) {
    WvSetState& st = gWvSet;
    const uint8_t style = index == 1 ? 1 : 0;
    WvSweepRec& sw = WvSetSweep();
    if (style == sw.TraceStyle && !st.Changed) return;
    st.Changed = -1;
    sw.TraceStyle = style;
    WinRedraw(st.Win, false);
}
