// The window selection list that printing, the print preview and the sweep
// copy build and the window selection dialog shows and writes back.
#pragma once

#include <cstdint>

// Element 0 the count, elements 1..count window numbers.
extern int16_t gWinSelList[201];
// 1 trace, 2 screen, 3 both.
extern int16_t gWinSelKindMask;
// A window number, 0 the active window, -1 every modified window.
extern int16_t gWinSelPreselect;
// 0 windows to print, 2 pictures for the preview, 3 one target of a sweep copy.
extern int16_t gWinSelKind;

// The windows in use of the kinds in mask (a screen window with a picture
// file only with allowImages, or with mask 3), newest first.
void WinBuildSelList(int16_t mask, bool allowImages);
void WinSortSelList();
// Builds the list and, for two or more windows, lets the user choose; a
// cancelled dialog empties the list.
void WinSelectDlg(int16_t mask, int16_t mode, int16_t activeNo);
