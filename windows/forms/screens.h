// What the window registry and the frame ask of screen windows (instrument
// screens and picture files in MfSc forms): their records and accessors
// (scrrec.h), the window's life, the screen transfer, drawing, layout,
// pictures, printing, the colour dialogs and the status panel's height.
#pragma once

#include <cstdint>

#include "windows/forms/scrrec.h"

class PictureBox;
class QWidget;
struct WinPlaceRec;
struct WvSettingsRec;

// The form of the window's slot, created when missing (and left in
// gWinForm); nullptr for any other number.
QWidget* ScGetForm(int16_t win);
// A new (or reused) screen window with its record initialised and its form
// loaded; 0 on failure. mode: 0 a screen transfer, 255 a picture file.
int16_t ScWinGet(int16_t mode, const WinPlaceRec& place, bool& reuse, int16_t reuseNo);
// Unloads the form, then releases the registry entry.
void ScClose(int16_t win);

// Instrument > Display Screen (Ctrl+I, toolbar button 18) in the command
// bracket.
void ScTransferCmd();
// The transfer with its progress; also run by automation requests.
void ScTransferRun();
// The new window's number; 0 after the communication-error message, -1
// otherwise.
int16_t ScTransfer();
// "QP": the picture and the settings bytes; the command error, 9 when no
// picture came, else 0.
int16_t ScReadBlocks(ByteBuf& image, ByteBuf& settings);

// False (nothing drawn) unless the registry marks the window drawn.
bool ScDraw(int16_t win);
void ScLayout(int16_t win);
// Width / height of the picture at its own size.
float ScGetAspect(int16_t win);
// The whole window (picture, status panel, description) into box.
void ScRenderBitmap(int16_t win, PictureBox* box);
void ScPrint(int16_t win, int16_t page, PictureBox* box);
void ScPreview(int16_t win, int16_t page, PictureBox* target);
// Options > Color of the active screen window: the palette dialog for an
// instrument screen, the colour dialog for a picture of 2 or 3 colours.
void ScColorDlg();
// Pixel height of the instrument status pane while it is shown, else 0.
int32_t InstrStatHeight(int16_t win);

// Puts the settings text into the status box TbStatus of the window's form
// (a screen window's instrument status panel).
void StgShowSettingsText(int16_t win, WvSettingsRec& rec);
