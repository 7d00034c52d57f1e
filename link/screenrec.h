// The screen record of a screen window (ScScreenRec of orvimg.h: the
// 140-byte record the image library draws from), what the screen transfer
// fills in, and the way the link finds a window's record.
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"
#include "orvimg.h"

constexpr int16_t kScInstrWidth = 320;
constexpr int16_t kScInstrHeight = 240;
constexpr int16_t kScFormatInstrument = 6;

// The screen record of a window number, null when the window is no screen
// window. Set by the screen windows.
extern ScScreenRec* (*gInstrScreenRecOf)(int16_t winNo);

// Converts a received picture (PNG or the run-length form) into picture slot
// slot of the record (the record holds slot 0 only). True when a conversion
// succeeded; only then is the slot marked as an instrument picture of
// 320 x 240.
bool InstrScreenImageRec(ScScreenRec& rec, int16_t slot, const ByteBuf& image);
// The same for the record of a window number.
bool InstrScreenImage(int16_t winNo, int16_t slot, const ByteBuf& image);
