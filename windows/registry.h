// The window registry: the table behind the window number (1..200, 0 means
// none) that every part of the program passes around. An entry is free or
// holds a trace window (MfWv, with sweeps) or a screen window (MfSc); it
// names the window's index in its kind's pool and keeps the placement,
// design graph size, title template, view switches and the flags the rest of
// the program consults.
//
// Booleans of the entries are 16-bit integers, true = -1, any non-zero value
// counts as true. Operations on a number that is free or out of range do
// nothing and answer 0, "" or false unless said otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "frame/proj.h"

class QWidget;

constexpr int16_t kWinPoolMax = 100;  // pool indexes 1..100 of each kind

// WinKind
constexpr int16_t kWinFree = 0;
constexpr int16_t kWinTrace = 1;
constexpr int16_t kWinScreen = 2;

// WinOrigin: where the content came from.
constexpr int16_t kWinOriginInstr = 0;      // also a sweep copied or dropped into a new window
constexpr int16_t kWinOriginDataset = 200;
constexpr int16_t kWinOriginImport = 253;   // CSV or TXT
constexpr int16_t kWinOriginFile = 255;     // window save file or picture file

constexpr int32_t kWinPlaceUnset = 0x7FFF;
// Design graph sizes of new windows.
constexpr int32_t kWinTraceGraphW = 792, kWinTraceGraphH = 560;
constexpr int32_t kWinScreenGraphW = 336, kWinScreenGraphH = 256;

// The placement of a window, pixels; window save files keep these eight
// values in this order.
struct WinPlaceRec {
    int32_t Left = kWinPlaceUnset;   // restored window in the MDI client area
    int32_t Top = kWinPlaceUnset;
    int32_t Width = 0;               // outer size of the restored window
    int32_t Height = 0;
    int32_t ClientWidth = 0;         // graph box when the placement was taken; 0 not given
    int32_t ClientHeight = 0;
    int32_t GraphWidth = 0;          // design graph size
    int32_t GraphHeight = 0;
};

struct WinEntryRec {
    int16_t Id = 0;
    int16_t Kind = kWinFree;
    int16_t PoolIndex = 0;
    int16_t Drawn = 0;
    int16_t Resizing = 0;
    double Created = 0;              // day serial of the allocation
    WinPlaceRec Place;
    int32_t GraphWidth = 0;
    int32_t GraphHeight = 0;
    std::string TitleTemplate;
    int16_t Modified = 0;
    int16_t ResizePending = 0;
    int16_t Origin = 0;
    int16_t ViewDescr = 0;
    int16_t ViewStatus = 0;
    int16_t ViewResult = 0;
    int16_t ViewPassFail = 0;
    int16_t DescrLineLen = 0;
    int16_t Reserved = 0;
    int16_t ViewTrace = 0;
    int16_t ViewCursors = 0;         // -1 and 2 both mean shown
    int16_t ViewDisplay = 0;
    int16_t Family = 0;              // the link's family flag at the allocation
};

// The entries 1..200 (index 0 unused).
extern WinEntryRec gWinReg[kWinMax + 1];
extern int16_t gActiveWin;
extern int16_t gLastWinId;
extern int16_t gWinLoadNo;
// The child window selected by the last WinSelectForm.
extern QWidget* gWinForm;

// ---- lookups ---------------------------------------------------------------------
bool WinValidNo(int16_t win);
bool WinInUse(int16_t win);
int16_t WinGetKind(int16_t win);
int16_t WinGetPoolIndex(int16_t win);
// The smallest number above win in use, 0 when none; WinNext(0) is the first.
int16_t WinNext(int16_t win);
// Entries in use of that kind; kind 0 counts both kinds.
int16_t WinCount(int16_t kind);
int16_t WinGetModel(int16_t win);
void WinSetModel(int16_t value, int16_t win);
// win 0: every number empty; else not in use or a trace window without sweeps.
bool WinIsEmpty(int16_t win);
bool WinHasSweeps(int16_t win);
bool WinHoldsSweeps(int16_t win);
void WinSelectForm(int16_t win);

// ---- allocation and release ----------------------------------------------------------
struct WinPlaceRec;
// A new (or reused) window number for content of that kind and origin, or 0.
// reuse in: take reuseNo when it can take count sweeps of that origin; out:
// whether it was taken. When the kind's pool is full the oldest window is
// offered for overwriting (text 13230, asked once per series); a modified
// window gets its save prompt before it is overwritten.
int16_t WinAlloc(int16_t kind, int16_t origin, int16_t count, bool& reuse, int16_t reuseNo,
                 const WinPlaceRec& place);
int16_t WinFindSlot(int16_t kind, int16_t origin, int16_t count, bool& reuse, int16_t reuseNo);
void WinInitReg();
int16_t WinFindFormSlot(int16_t kind);
// The window of a kind that holds the pool index; 0 for none.
int16_t FrmFindWin(int16_t poolIndex, int16_t kind);
int16_t WinTakeEntry(int16_t kind, int16_t poolIndex, int16_t origin);
bool WinCanReuse(int16_t kind, int16_t win, int16_t origin, int16_t count);
void WinFree(int16_t win);
void WinRelease(int16_t win);
void WinClose(int16_t win);
void WinCloseOnError(int16_t win, const std::string& procedure, int32_t errorNumber);
void WinCloseNoMem(int16_t win);

// ---- active window -----------------------------------------------------------------
int16_t WinGetActive();
void WinSetActive(int16_t win);
void WinActivate(int16_t win);
void WinDeactivate();
// Keyboard focus to the window's form; 0 means the active window.
void WinFocus(int16_t win);
void WinBringToFront(int16_t win);
bool WinMainActive();
bool WinAppActive();

// ---- flags ---------------------------------------------------------------------------
bool WinIsModified(int16_t win);
void WinSetModified(bool flag, int16_t win);
bool WinIsDrawn(int16_t win);
void WinSetDrawn(bool flag, int16_t win);
// Marks the window drawn and draws it; true when it was drawn.
bool WinDrawNew(int16_t win);
// Redraws the window by its kind; true when it was drawn.
bool WinRedraw(int16_t win, bool rebuild);
void WinInitViewResult(int16_t win, bool flag);
void WinInitViewPassFail(int16_t win, uint8_t flag);

// The rest of the window family that the frame reaches through this header.
#include "windows/ddformats.h"
#include "windows/winclose.h"
#include "windows/winkind.h"
#include "windows/winlayout.h"
#include "windows/winplace.h"
#include "windows/wintitle.h"
#include "windows/winview.h"

// Trace-window globals: templates and defaults of new trace windows.
void WvInitGlobals();
// State of a running multiple transfer for the Stop button.
void MultStopStateUpdate();
