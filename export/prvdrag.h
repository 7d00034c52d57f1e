// What the print preview does with its page: picking and selecting
// pictures, the drag state machine that moves and resizes the current
// picture with the mouse or the keys (an inverted frame shows where it
// goes), inserting and deleting pictures, and storing the page as the
// layout later print jobs follow.
#pragma once

#include <cstdint>

#include "export/prtpage.h"

// Handle codes of a drag: 1 top, 2 top-right, 3 right, 4 bottom-right,
// 5 bottom, 6 bottom-left, 7 left, 8 top-left, 9 move; 0 none.
constexpr int16_t kPvMove = 9;

struct PvDragRec {
    int32_t AnchorX = 0, AnchorY = 0;  // last pointer position, preview pixels
    bool OutlinePending = true;        // no drag frame shown
    bool NewKeyOp = true;              // no arrow key of a keyboard drag yet
    int16_t State = 0;
    int16_t Pointer = 0;               // pointer shape code (PvHandlePointer)
};
extern PvDragRec gPvDrag;

// What the dialog shows of the current picture (no-ops without one).
extern void (*gPvShowPosition)();
extern void (*gPvShowPictFlags)();
extern void (*gPvSetPointer)(int16_t pointer);

int16_t PvHitTest(int16_t i, int32_t x, int32_t y);
// Codes: 0 arrow, 1 north-south, 2 north-east/south-west, 3 west-east,
// 4 north-west/south-east, 5 four ways.
int16_t PvHandlePointer(int16_t state);
int16_t PvPickPict(int32_t x, int32_t y);
void PvSelectPict(int16_t j);
void PvSelectNext(int16_t step);
// True when the step was limited at the printable area.
bool PvDragStep(int32_t dx, int32_t dy);
bool PvClampDrag(int32_t& dx, int32_t& dy);
void PvResizeRect(int32_t dx, int32_t dy);
void PvDrawDragFrame(int16_t state, const PrtPixRect& r);
void PvEndDrag();
// Esc: the drag given up, the picture back at its page rectangle.
void PvCancelDrag();
void PvInsertPicts();
void PvDeletePict();
void PvStoreLayout();

// Input on the page (preview pixels).
void PvMouseDown(int32_t x, int32_t y);
void PvMouseMove(int32_t x, int32_t y, bool button);
void PvMouseUp();
// Arrow keys with a modifier; true when the key was used.
bool PvArrowKey(int key, bool shift, bool ctrl, bool alt);
// Release of Shift (shift) or Alt.
void PvModifierUp(bool shift);
