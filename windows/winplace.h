// Where a measurement window stands: its placement record, the placement a
// loading child window takes, and which window lies under a point.
#pragma once

#include <cstdint>

class QPoint;
class QWidget;
struct WinPlaceRec;

// Left and top not set, no sizes; the design graph size of the kind.
void WinDefPlace(WinPlaceRec& place, int16_t kind);
void WinFillPlace(WinPlaceRec& place, int32_t left, int32_t top, int32_t width, int32_t height,
                  int32_t graphWidth, int32_t graphHeight, int32_t clientWidth, int32_t clientHeight);
// The restored rectangle of the child window, the graph box size and the
// design graph size (what a window file keeps).
void WinGetPlace(int16_t win, WinPlaceRec& place);
// The placement of a loading child window (the form selected).
void WinFormLoad(int16_t win);
// Moves a child window to a stored position in the MDI client area, kept
// inside that area as far as the window fits.
void WinPlaceMove(QWidget* child, int32_t left, int32_t top);
// The window of win's kind whose graph lies under point (client pixels of
// win's graph): its number, -1 for the bare MDI client area, 0 for none. Mode
// 1 counts a trace window only inside its curve area widened by 3 pixels
// left and right and 8 upwards.
int16_t WinFromPoint(int16_t win, const QPoint& point, int16_t mode);
