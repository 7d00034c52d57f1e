// The marker dialog's working state and what it does to the active trace
// window: which markers are on and as what, the placements by search and
// the search range, the Smith chart marker format, the reference impedance
// and n dB down. The form (panels/fmselmark.*) only shows gSm.View and
// forwards its events here; every function works without a form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WvWindowRec;

// What the controls show after a refresh.
struct SelMarkView {
    bool Smith = false;
    bool FormatShown = false;
    bool MarkerTick[7] = {};     // CbMarkers, 1..6
    bool DeltaTick[7] = {};      // CbDeltas, 1..6
    int16_t Offset = -1;         // BtOffset chosen, 0 "None"; -1 none
    bool SetEnabled[7] = {};     // BtSetMrkr, 1..6
    int16_t SetChosen = 0;       // 0 no option chosen
    bool FrSetEnabled = true;
    bool PlaceEnabled = true;    // Peak, Next Peak, Minimum
    bool AllPeakEnabled = true;
    bool FrLimitEnabled = true;
    bool LimitBoxEnabled = true;
    bool LimitTicked = false;
    bool RangeEnabled = true;
    bool NdbShown = false;
    bool NdbEnabled = false;
    bool NdbTicked = false;
    bool FormatEnabled = true;
};

struct SelMarkState {
    int16_t Win = 0;
    int16_t DistanceLayout = 0;
    bool MarkerOn[7] = {};
    bool DeltaOn[7] = {};
    int16_t SetMarker = 0;
    bool Marker1C = false;   // marker 1 was a "C" marker at opening
    // The opening copy.
    int32_t OpenType[7] = {};
    double OpenX[7] = {};
    int16_t OpenLimOn = 0;
    double OpenStart = 0, OpenStop = 0;
    uint8_t OpenFormat = 3;
    double OpenZ0 = 50;
    uint8_t OpenNdbOn = 0;
    double OpenNdb = -3;
    bool Modified = false;
    bool StartEdited = false, StopEdited = false;
    int16_t RefreshDepth = 0;
    int16_t UnitFillDepth = 0;
    bool FormatLocked = false;  // the window's format had no list entry
    // The texts of the controls (the form mirrors them).
    std::vector<std::string> RangeUnits;   // entries of both unit lists
    std::string StartText, StartUnit, StopText, StopUnit;
    std::string ImpText;
    int16_t ImpUnit = 1;                    // 0 mOhm, 1 Ohm, 2 kOhm
    std::string NdbText;
    uint8_t FormatShownCode = 0;            // the entry the format list shows
    SelMarkView View;
    // Called after every refresh so that a form shows the view.
    std::function<void()> Paint;
};
extern SelMarkState gSm;

// The dialog's window record (nullptr when the window went away).
WvWindowRec* SmWin();
// The whole text is one number (blanks around it allowed), with the user's
// decimal separator or "."; value receives it.
bool SmNumeric(const std::string& text, double& value);

// ---- lifecycle --------------------------------------------------------------------
// Opening on the active window: layout, range initialised when never set,
// then SmInit.
void SmOpen();
void SmInit();
void SmRefresh();
void SmApply(bool restorePositions);
// Close: pending range texts applied with redraw.
void SmClose();
// Cancel: the opening copy put back when anything was modified.
void SmCancel();
// Restore: the markers, format, impedance, n dB down and search range as
// the sweep brought them.
void SmRestore();
// Help: pending range texts applied.
void SmHelp();

// ---- marker choice ----------------------------------------------------------------
void SmMarkerClick(int16_t j, bool ticked);
void SmDeltaClick(int16_t j, bool ticked);
void SmOffsetChosen(int16_t k);
void SmAllMarkOff();
void SmAllDeltaOff();
void SmSetMrkrChosen(int16_t j);

// ---- search and range -------------------------------------------------------------
void SmFillUnitLists();
// From the instrument's marker search range when it had one on, else the
// whole x axis with the limit off.
void SmInitRange();
double SmParseValue(const std::string& text, const std::string& xUnit, const std::string& unit);
void SmApplyRange(bool redraw);
void SmStartTyped(const std::string& text);
void SmStopTyped(const std::string& text);
void SmUnitChosen(bool stop, const std::string& unit);
void SmSpin(bool stop, int16_t direction);
void SmLimitClick(bool ticked);
// 1 Peak, 2 Next Peak, 3 Minimum.
void SmPlace(int16_t which);
void SmAllPeak();
int16_t SmNextSel(int16_t after);
int16_t SmFirstSel();

// ---- format, impedance, n dB down -------------------------------------------------
void FmSetMarkerFormatCombo(uint8_t code);
void SmFormatChosen(uint8_t code);
void FmSetImpedance(double& ohm);
// The impedance box read in the unit shown (false: no number).
bool SmReadImpedance(const std::string& text, int16_t unit, double& ohm);
void SmImpedanceSpin(const std::string& text, int16_t direction);
void SmImpedanceLeft(const std::string& text);
void SmImpedanceUnitChosen(const std::string& text, int16_t unit);
void SmNdbClick(bool ticked);
// false: no number (message 14210 shown; the box keeps the focus).
bool SmNdbLeft(const std::string& text);
void SmNdbSpin(const std::string& text, int16_t direction);
void SmSetNdbDown(double shown);
