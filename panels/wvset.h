// The sweep settings dialog's logic: the sweep it edits, the copy taken at
// opening, the reference values its handlers compare with, and the state of
// its controls (position in twips, shown, enabled, checked, list entries and
// selection, text). The form mirrors the control states and forwards what
// the operator does to the action functions below; tests drive the same
// functions without a form.
//
// As in the form the design describes, a value the program itself puts into
// a control runs that control's handler: a check box whose state changes runs
// its click handling, filling a list runs its selection handling. The
// handlers compare with their reference values, so the runs at loading
// change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decode/metrec.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvrecs.h"
#include "wvsettings.h"

enum WvSetCtlId {
    kWsLbUnit,
    kWsCbUnit,
    kWsLbRange,
    kWsCbRange,
    kWsCbMemTrace,
    kWsCbUppLimit,
    kWsCbLowLimit,
    kWsCbUppThreshold,
    kWsCbLowThreshold,
    kWsFrTrcStyle,
    kWsBtTrcStyle0,
    kWsBtTrcStyle1,
    kWsCbVSWRLimit,
    kWsLbVSWRLimVal,
    kWsTxVSWRLim,
    kWsUdVSWRLim,
    kWsLbTraceMath,
    kWsCbTraceMath,
    kWsLbMeasTraceMode,
    kWsCbMeasTraceMode,
    kWsLbDegreePerDiv,
    kWsTxDegreePerDiv,
    kWsUdDegreePerDiv,
    kWsCbWrap,
    kWsBtClose,
    kWsBtCancel,
    kWsBtDefault,
    kWsBtSelUL,
    kWsBtSelLL,
    kWsBtHelp,
    kWsCtlCount
};

struct WvSetCtl {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;  // twips
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;  // check boxes and options
    std::vector<std::string> Items;
    int32_t Sel = -1;
    std::string Text;
    int32_t Bottom() const { return Top + Height; }
};

struct WvSetState {
    bool Open = false;
    int16_t Win = 0, Pool = 0, Wv = 0, Idx = -1;
    int16_t Changed = 0;
    int16_t VswrEdited = 0;
    // The copy taken at opening (the curve's copy is gWvSetBackupCurve).
    WvSettingsRec BkSettings{};
    WvResultRec BkResult;
    WvSweepRec BkSweep;
    int16_t DispLineAtOpen = 0;
    uint8_t RangeRef = 0;
    uint8_t UnitRef = 0;
    uint8_t MemTraceAtOpen = 0;
    int16_t VswrCheckAtOpen = 0;
    double VswrLimitAtOpen = 0;
    int16_t TraceMathRef = 1;
    uint8_t TgDisplayRef = 0;
    int16_t WrapRef = 0;
    double DegPerDivRef = 0;
    int32_t SavedHeight = 0, SavedHelpTop = 0;  // twips
    int32_t Height = 0;                         // the dialog's height, twips
    int16_t RefreshDepth = 0;
    WvSetCtl Ctl[kWsCtlCount];
};

extern WvSetState gWvSet;
// The curve record's copy, with its own sample buffers (never the result
// record's data block, which stays with the live record).
extern WvCurveRec gWvSetBackupCurve;
// Folder of the last limit-line file accepted; kept for the program run.
extern std::string gWvSetLastLlFolder;

constexpr int32_t kWsDesignWidth = 4260;
constexpr int32_t kWsDesignHeight = 3450;

// The live records of the sweep being edited.
WvWindowRec& WvSetWin();
WvSweepRec& WvSetSweep();
WvCurveRec& WvSetCurve();
WvSettingsRec& WvSetSettings();
WvResultRec& WvSetResult();
// The sweep's tracking-generator display (6 for every other sweep).
uint8_t WvSetTg();

// ---- loading, arrangement, ending ------------------------------------------------------
// Control positions of the design; all shown, enabled and empty.
void WvSetCtlsInit();
// The sweep of the active window, the backup and the reference values, the
// arrangement and the lists (loading after texts and dialog stack).
void WvSetInitState();
// Loading as a whole: controls, state, arrangement once more.
void WvSetLoad();
void WvSetArrange();
void WvSetLimitEnable();
// Close's work before the dialog ends: a typed VSWR limit and degree value
// are taken.
void WvSetCloseApply();
// Cancel: restores when something changed.
void WvSetCancel();
// The dialog ends with that result: a result other than 0 restores what
// changed; the backup is freed.
void WvSetUnload(int16_t result);
void WvSetRestore();
void WvSetDefault();

// ---- the lists and scales ---------------------------------------------------------------
constexpr uint8_t kWsRef = 255;  // a filler's code for its reference value
void WvSetRangeCombo(uint8_t code);
void WvSetUnitCombo(uint8_t code);
void WvSetTraceMathModeCombo(int16_t code);
void WvSetMeasTraceModeCombo(uint8_t code);
void WvSetRefresh();
// v is brought into 45..5760 in steps of 45 and receives the value used.
void WvSetDegreePerDiv(double& v);
void LevelScaleAdjust();

// ---- limit lines, thresholds, VSWR, memory trace ----------------------------------------
bool LimitLineCompatibleYunit(uint8_t lineUnit, uint8_t measUnit);
void WvSetMemTraceBox(uint8_t value);
// The file loop of the Select buttons.
void WvSetSelLimit(bool upper);
// The open-file dialog for a limit-line file; "" when nothing was chosen.
std::string WvSetLimitFileDlg(const std::string& fileName, const std::string& folder);

// ---- what the operator (or the program) does to a control ------------------------------
void WvSetCheck(int id, bool checked);
// A list entry chosen (index into its entries).
void WvSetChoose(int id, int32_t index);
// A list filled: entries, then the entry with that text selected (the first
// when none has it); its selection handling runs. False when the text was
// not among the entries.
bool WvSetFill(int id, const std::vector<std::string>& items, const std::string& wanted);
void WvSetOption(int index);
// Text typed into a text box.
void WvSetType(int id, const std::string& text);
// A text box loses the focus.
void WvSetLeave(int id);
// An arrow of an up-down pair: +1 up, -1 down.
void WvSetArrow(int id, int direction);

// A whole-text number in the user's separators.
bool WvSetNumber(const std::string& text, double& value);
