// The text-panel layer of a trace window: for each panel (a table, the
// header, the footer, the axis labels) the box of pixels its drawing wrote
// the last time, what that box held before and after, and the box's and
// context's state the drawing left, kept per window under the panel's key.
// The caller's key covers what the panel reads from the window; the layer
// adds the box's and context's state the drawing starts from. A repaint
// whose key matches and whose box holds the same pixels as before puts the
// kept pixels back instead of drawing: the drawing reads nothing but the
// pixels it writes, so the same start gives the same end, whatever it is
// drawn over. A drawing that reads pixels back is never kept.
#pragma once

#include <cstdint>
#include <functional>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

// Panels answered from kept pixels (for the tests and benchmarks).
extern int32_t gWvPanelHits;

// The panels of a window: the trace and status tables' frames, the header,
// the footer, the readouts of marker m at kWvPanelReadouts + m, and the
// column of the i-th sweep of the trace and status tables at
// kWvPanelTraceColumns + i and kWvPanelStatusColumns + i.
enum : uint32_t {
    kWvPanelTrace = 1,
    kWvPanelStatus = 2,
    kWvPanelHeader = 4,
    kWvPanelFooter = 5,
    kWvPanelReadouts = 16,
    kWvPanelTraceColumns = 32,
    kWvPanelStatusColumns = 48,
};

// Draws one panel of the window (draw) or puts its kept pixels back. within
// is where the drawing is expected to write (inclusive); a drawing that
// writes outside it is not kept. key is asked for only when the layer is
// on (a plain screen repaint), so a drawing that keeps nothing pays nothing.
void WvPanelDraw(PictureBox* box, const WvWindowRec& w, uint32_t panel, const std::function<uint64_t()>& key,
                 const GnlRect& within, const std::function<void()>& draw);
// One screen drawing of a window into box lies between these: the panels
// it did not draw are forgotten at its end. Panels drawn outside them, or
// into another box, are drawn as they are and keep nothing.
void WvPanelsBegin(const WvWindowRec& w, const PictureBox* box);
void WvPanelsEnd(const WvWindowRec& w);
// Forgets a pool slot's panels, or all.
void WvPanelsDrop(int16_t poolIdx);
void WvPanelsClear();
