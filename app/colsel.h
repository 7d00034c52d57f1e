// The colour picker of the colour dialogs and the Options > Colors command.
// Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

class QWidget;

// The colour dialog, starting at colour; the chosen colour, or colour itself
// when the user cancelled (colour is updated to the result as well).
int32_t ColSelect(int32_t& colour);
// Keeps the focus on a colour button: when index equals refIndex it steps
// backwards (wrapping from 0 to lastIndex) to the nearest visible button
// "BtColor" with property "Index" = index of form, which gets the focus.
void ColFocusPrevBt(QWidget* form, int16_t& index, int16_t refIndex, int16_t lastIndex);
// Options > Colors: the colour dialog of the active trace or screen window.
void ColMnWinColors();
