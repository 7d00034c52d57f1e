// The last screen picture of each trace window, kept with a key of
// everything the repaint reads from the window: its record, registry entry,
// sweeps, their curve, settings and result records with the samples and
// blocks they own, and the picture box (size, colours, pen, font). A plain
// repaint whose key equals the one the last full repaint left behind shows
// the kept picture instead of drawing it again; any change of those inputs
// changes the key, so no caller has to say what it changed.
#pragma once

#include <cstdint>

class PictureBox;
struct WvWindowRec;

// Repaints answered from a kept picture (for the tests).
extern int32_t gWvDrawCacheHits;

uint64_t WvDrawKey(PictureBox* box, const WvWindowRec& win);
// True when the box now shows the picture kept for this key; otherwise the
// kept picture is dropped, the repaint will replace it.
bool WvDrawCacheUse(PictureBox* box, const WvWindowRec& win, uint64_t key);
// After a full repaint: the picture is kept only when the repaint left the
// inputs as it found them (before == after), so that drawing again from
// this state gives this very picture.
void WvDrawCacheKeep(PictureBox* box, const WvWindowRec& win, uint64_t before, uint64_t after);
// Forgets the picture kept for a pool slot whose window gives back its
// sweeps, with its layers, so a closed window holds no picture.
void WvDrawCacheDrop(int16_t poolIdx);
// Forgets every kept picture and layer (the next repaint of each window
// draws everything afresh).
void WvDrawCacheClear();
