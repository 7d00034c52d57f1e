// The user command bracket, the texts of the main window's status bar, the
// busy pointer and the progress bar.
//
// The bracket is a flag, not a counter: a begin while a command runs does
// nothing, and the first end, inner or outer, closes it.
#pragma once

#include <cstdint>
#include <string>

class QImage;

// -1 idle (commands enabled), 0 a command runs.
extern int16_t gReady;
// -1 while a busy text is shown in panel 1 (hourglass on), 0 otherwise.
extern int16_t gBusy;

// ---- command bracket and flags ----------------------------------------------
void StatCmdBegin();
void StatCmdEnd();
int16_t StatGetReady();
// Sets the ready flag; returns the previous value.
int16_t StatSetReady(int16_t value);
void StatSetBusy(bool value);
int16_t StatGetBusy();

// ---- busy phases -------------------------------------------------------------
void StatBusyText(const std::string& text);
void StatBusyLng(int32_t id);
void StatBusyLng1(int32_t id, const std::string& arg);
void StatBusyEnd();

// ---- panel 1 help texts --------------------------------------------------------
void StatPutText(const std::string& text);
void StatPutHelp(const std::string& text);
void StatClearHelp();
void StatHelpLng(int32_t id);
void StatHelpBtOk();
void StatHelpBtCancel();
void StatHelpBtClose();
void StatHelpBtHelp();
void StatHelpColors();

// ---- panels 3 and 4 --------------------------------------------------------------
void StatPutCountdown(const std::string& text);
void StatCountdownEnd();
void StatPutCounter(const std::string& text);
void StatClearCounter();

// Text of status panel 1..4 as last written ("" for another number).
std::string StatPanelText(int panel);

// ---- mouse pointer -------------------------------------------------------------
constexpr int16_t kPointerDefault = 0;
constexpr int16_t kPointerHourglass = 11;
void MouseBusyUpdate();
// Pointer of the top-most open dialog, or of the main window when none is open.
void MouseSetPointer(int16_t pointer);
// Pointer last set through MouseSetPointer.
int16_t MouseGetPointer();
void MouseMoveIdle();

// ---- progress bar ------------------------------------------------------------------
// done is counted here; a library routine may be handed its address and
// count into it directly.
extern int32_t gProgrDone;
void ProgrBegin(int32_t expected);
void ProgrStep(int32_t units);
void ProgrAdjEstim(int32_t additional);
void ProgrSetRemaining(int32_t remaining);
void ProgrEnd();
void ProgrTick();
int16_t ProgrPercent(int32_t done, int32_t expected);
// Told every new percent of the running count (a dialog that shows the
// same transfer in its own bar sets it while it is open).
extern void (*gProgrShownHook)(int16_t percent);
// Draws percent p into the picture of the progress bar box.
void ProgrDraw(QImage& box, int16_t percent);
// Sets the active field; returns its old value. 1 counts steps; another
// non-zero value keeps the bar drawn but ignores steps.
int16_t ProgrSetActive(int16_t value);
// State for the status bar and tests.
int16_t ProgrGetActive();
int32_t ProgrGetExpected();
int16_t ProgrShown();  // percent drawn last, -1 none
