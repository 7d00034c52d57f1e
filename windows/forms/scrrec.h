// The records of the screen windows (ScScreenRec, the layout of orvimg.h:
// the image library draws from them): one per screen pool slot, their
// start values from the screen defaults, their release, and the accessors
// of a screen window's kind, date, colours and palette.
//
// The screen defaults are the [Screen] group of the settings file
// (gIniScreen): every new record starts with its colours and palette, and a
// colour or palette chosen in any screen window becomes the default too.
//
// Colour kinds: 0 background, 1 foreground, 2 grey, 3 text, 4..7 pens 1..4.
#pragma once

#include <cstdint>
#include <string>

#include "link/screenrec.h"
#include "windows/registry.h"

// ImgKind
constexpr int16_t kScNoPicture = -1;
constexpr int16_t kScPictureFile = 0;
constexpr int16_t kScInstrScreen = 1;
// PalNr
constexpr int16_t kScPalColour = 0;
constexpr int16_t kScPalBlackWhite = 1;

// Records by pool slot 1..100 (0 unused).
extern ScScreenRec gScScreens[kWinPoolMax + 1];

// The record of a screen window; null for any other number.
ScScreenRec* ScRecOf(int16_t win);
// Frees what the slot's record held, then sets it up for the window: the
// defaults' colours and palette, no picture, the date now.
void ScRecInit(ScScreenRec& rec, int16_t win);
void ScRecFree(int16_t win);

int16_t ScGetKind(int16_t win);
void ScSetKind(int16_t win, int16_t kind);
// A picture loaded from a file (not an instrument screen).
bool ScIsPicture(int16_t win);
// The picture's date for an instrument screen, else the record's.
double ScGetDate(int16_t win);
uint32_t ScGetColor(int16_t win, int16_t kind);
// Sets the record's colour of that kind and the default together.
void ScSetColor(uint32_t color, int16_t win, int16_t kind, bool redraw);
// White for the black-and-white palette, else the background colour.
uint32_t ScGetBackColor(int16_t win);
uint32_t ScGetTextColor(int16_t win);
void ScSetPalette(int16_t palette, int16_t win, bool redraw);
// 336: the default picture width of a screen window.
int32_t ScDefWidth(int16_t win);
// True when the font is drawn with a font installed here.
bool ScFontExists(const std::string& name);
