/*
 * Opens one of three dialogs on a trace window, provided that window is in use; the View commands
 * go through OnActive, which passes the active window and keeps the call inside the command
 * bracket.
 */
#include "panels/windlgs.h"

#include "frame/bracket.h"
#include "windows/registry.h"

namespace {

// A command on the active window, inside the command bracket.
template <typename F>
void OnActive(F f) {
    StatCmdBegin();
    f(WinGetActive());
    StatCmdEnd();
}

}  // namespace

void WinOpenMarkerDlg(int16_t win) {
    if (WinInUse(win)) FmSelMarkShow(win);
}

void WinOpenMarkerInput(int16_t win) {
    if (WinInUse(win)) FmMarkInputShow(win);
}

void WinOpenMeasModeDlg(int16_t win) {
    if (WinInUse(win)) FmSelMMShow(win);
}

void WinCmdViewMarker() { OnActive(WinOpenMarkerDlg); }
void WinCmdViewMarkerEdit() { OnActive(WinOpenMarkerInput); }
void WinCmdViewMeasMode() { OnActive(WinOpenMeasModeDlg); }
