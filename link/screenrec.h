// The screen record of a screen window, as the screen transfer fills it, and
// the way the link finds a window's record.
#pragma once

#include <cstdint>

#include "app/bytebuf.h"
#include "orvgen.h"

constexpr int16_t kScImageSlots = 2;
constexpr int16_t kScInstrWidth = 320;
constexpr int16_t kScInstrHeight = 240;
constexpr int16_t kScKindInstrument = 6;

struct ScImageSlotRec {
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t KindCode = 0;
    double Date = 0;      // day serial of the picture
    GenElems Memory = 0;  // the picture in the image library's picture form
};

struct ScScreenRec {
    ScImageSlotRec Slots[kScImageSlots];
    GenElems Memory2 = 0;    // second image block (palette)
    int16_t InstrImage = 0;  // 1: picture from the instrument; the record frees both blocks
};

// The screen record of a window number, null when the window is no screen
// window. Set by the screen windows; null until they exist.
extern ScScreenRec* (*gInstrScreenRecOf)(int16_t winNo);

// Converts a received picture (PNG or the run-length form) into the slot of
// the record. True when a conversion succeeded; only then is the slot marked
// as an instrument picture of 320 x 240.
bool InstrScreenImageRec(ScScreenRec& rec, int16_t slot, const ByteBuf& image);
// The same for the record of a window number.
bool InstrScreenImage(int16_t winNo, int16_t slot, const ByteBuf& image);
