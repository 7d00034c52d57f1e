// The window dialogs the View menu opens on a trace window: markers, marker
// editor, measurement mode. Each shows modally and answers its result; the
// View commands open them on the active window.
#pragma once

#include <cstdint>

int16_t FmSelMarkShow(int16_t win);
int16_t FmMarkInputShow(int16_t win);
int16_t FmSelMMShow(int16_t win);

// The dialog on the window when it is in use.
void WinOpenMarkerDlg(int16_t win);
void WinOpenMarkerInput(int16_t win);
void WinOpenMeasModeDlg(int16_t win);
// View > Marker, Marker Editor and Measurement Mode.
void WinCmdViewMarker();
void WinCmdViewMarkerEdit();
void WinCmdViewMeasMode();
