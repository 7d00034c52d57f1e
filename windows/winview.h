// The view switches of the measurement windows as they are in effect, the
// view tests of a trace window's text tables, and the predicates that decide
// which View, Edit and Window items the menus, the toolbar and the pop-up
// menus offer for a window. Every predicate is false for a window not in use.
#pragma once

#include <cstdint>

struct WvWindowRec;

// ---- view getters ------------------------------------------------------------------
// False while an automation request is served and where the view is not offered.
bool WinGetViewStatus(int16_t win);
bool WinGetViewTrace(int16_t win);
bool WinGetViewCursors(int16_t win);
// False for a Smith chart and where no display line is offered.
bool WinGetViewDisplay(int16_t win);
// True for a Smith chart; else both grid switches where grids are offered.
bool WinGetViewGrid(int16_t win);
// False for a maximized window.
bool WinGetViewDescr(int16_t win);
bool WinGetViewResult(int16_t win);
bool WinGetViewPassFail(int16_t win);

// ---- text tables of a trace window -------------------------------------------------
bool WvTscTraceOn(const WvWindowRec& win);
bool WvTscStatusOn(const WvWindowRec& win);
// The marker table has lines (mode 12: used scrambling-code entries; else
// markers set) and the marker readout is on.
bool WvTscMarkersOn(const WvWindowRec& win);

// ---- enabling predicates ---------------------------------------------------------------
// A trace window whose measurement shows curves.
bool WinCanMarker(int16_t win);
bool WinCanMarkerEdit(int16_t win);
bool WinCanMeasMode(int16_t win);
bool WinCanDisplay(int16_t win);
bool WinCanResult(int16_t win);
bool WinCanPassFail(int16_t win);
bool WinCanStatus(int16_t win);
bool WinCanTrace(int16_t win);
bool WinCanGrid(int16_t win);
bool WinCanZoomIn(int16_t win);
bool WinCanZoomOut(int16_t win);
bool WinCanZoomReset(int16_t win);
bool WinIs3gpp(int16_t win);
