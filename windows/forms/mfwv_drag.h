// A sweep dragged out of a trace window's graph: the drag with its data
// built only when a target asks (the sweep payload or the window as TAB
// text), and the graph as a drop target. Effects are the design's: none 0,
// copy 1, scroll 0x80000000 (a move inside the source window, which shifts
// the sweep's y scale and never copies it).
#pragma once

#include <cstdint>

class MfWv;
class QDrag;
class QMimeData;

constexpr uint32_t kDdEffectCopy = 1;
constexpr uint32_t kDdEffectScroll = 0x80000000u;

// Runs the drag and answers its final effect; QDrag::exec in the program,
// replaced by tests that play the targets.
using MfWvDragRunner = uint32_t (*)(QDrag* drag);
extern MfWvDragRunner gMfWvDragRunner;

// Starts and runs the drag of the source window's active sweep; the mouse
// state is 4 when it returns.
void MfWvSweepDrag(MfWv* form, int16_t win);
// The data object of a drag from the window: its sweep format (when the
// window has one) and text, both built on request.
QMimeData* MfWvDragData(int16_t win);
// The source's status help and pointer for the effect the target offers.
void MfWvDragFeedback(int16_t win, uint32_t effect);

// The graph as a target: the effect offered at the point (allowed: the
// effects the source allows) and the drop.
uint32_t MfWvDragOver(MfWv* form, const QMimeData* data, int32_t x, int32_t y, bool leaving, uint32_t allowed);
uint32_t MfWvDragDrop(MfWv* form, const QMimeData* data, int32_t x, int32_t y);
// Forwards the graph's drag events to the two above.
void MfWvDropInstall(MfWv* form);
