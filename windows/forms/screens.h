// What the window registry and the frame ask of screen windows (instrument
// screens and picture files in MfSc forms).
#pragma once

#include <cstdint>

class PictureBox;
class QWidget;

QWidget* ScGetForm(int16_t win);
void ScRecFree(int16_t win);
// Unloads the form, then releases the registry entry.
void ScClose(int16_t win);
void ScDraw(int16_t win, bool rebuild);
void ScLayout(int16_t win);
// A picture loaded from a file (not an instrument screen).
bool ScIsPicture(int16_t win);
double ScGetDate(int16_t win);
int32_t ScDefWidth(int16_t win);
uint32_t ScGetColor(int16_t win, int16_t index);
void ScSetColor(uint32_t color, int16_t win, int16_t index, bool redraw);
uint32_t ScGetBackColor(int16_t win);
uint32_t ScGetTextColor(int16_t win);
void ScRenderBitmap(int16_t win, PictureBox* box);
void ScPrint(int16_t win, int16_t page, PictureBox* box);
void ScPreview(int16_t win, int16_t page, PictureBox* target);
// -1 none, 0 a picture loaded from a file, 1 an instrument screen image.
int16_t ScGetKind(int16_t win);
void ScTransferCmd();
void ScColorDlg();
// Pixel height of the instrument status pane while it is shown, else 0.
int32_t InstrStatHeight(int16_t win);
