// The colour picker of the colour dialogs and the Options > Colors command.
// Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

class PictureBox;
class QDialog;
class QGroupBox;
class QObject;
class QPushButton;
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
// One entry of a colour dialog's frame: the colour box "PbColor" and the
// button "BtColor" of that index, top in twips, both passing their events to
// filter (a button click is the caller's to connect).
void ColDlgEntry(QWidget* frame, QObject* filter, int16_t index, int topTwips, PictureBox*& box,
                 QPushButton*& button);
// The colour dialogs' layout (twips, as designed): the frame "FrColors" with
// room for entries entries 420 twips apart, the dialog sized around it, the
// frame's and the dialog's events to the dialog.
QGroupBox* ColDlgFrame(QDialog* form, int16_t entries);
// Top of entry i in its frame, and of the Help button below the others.
int ColDlgEntryTop(int16_t i);
int ColDlgHelpTop(int16_t entries);
// A command button right of the frame; never a default by itself, its
// events to the dialog.
QPushButton* ColDlgButton(QDialog* form, const char* name, int topTwips);
