// The two scroll bars of a trace window, HsX below the grid and VsY right of
// the curves. Both are relative: after every redraw a bar is set to a range
// around the current view with the value 0, in tenths of a division (one
// unit stands for "scale" tenths, a power of two that keeps both ends inside
// 16 bits). A change of the value moves the view; dragging the vertical
// thumb only previews the y labels. Both bars are hidden while the window
// shows its full x span.
#pragma once

#include <cstdint>

class QScrollBar;
struct WvWindowRec;

void SclSetupHsX(QScrollBar* bar, WvWindowRec& win);
void SclSetupVsY(QScrollBar* bar, WvWindowRec& win);
// apply: the bar's change (the view moves); else its thumb is being dragged.
void SclScrollX(WvWindowRec& win, QScrollBar* bar, bool apply);
void SclScrollY(WvWindowRec& win, QScrollBar* bar, bool apply);
double SclGetScrollRange(const WvWindowRec& win, int16_t& min, int16_t& max, int16_t& large, bool isX);
// Divisions by which the x axis may still move left (or right).
double SclXScrollDivs(int16_t win, bool left);

// Geometry in pixels of the graph, scaled with the window's size.
int32_t SclGetHsXTop(const WvWindowRec& win);
int32_t SclGetHsXHeight(const WvWindowRec& win);
int32_t SclGetXAxisBottom(const WvWindowRec& win);
int32_t SclGetYLabelWidth(const WvWindowRec& win);
int32_t SclGetVsYLeft(const WvWindowRec& win);
