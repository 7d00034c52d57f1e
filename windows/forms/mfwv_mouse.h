// The mouse and key handling of a trace window's graph: the state machine
// of presses, moves and releases with its hit tests, the marker, display-line
// and threshold drags, the zoom box and the zoom to it, the double click and
// the keys. The form's event filter forwards Qt events here in the design's
// terms: buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
// positions in graph pixels.
#pragma once

#include <cstdint>

#include "frame/gnl.h"
#include "windows/trace/wvrecs.h"

class MfWv;

// The form variables of one pool slot.
struct MfWvMouseRec {
    int16_t GraphMouseState = 0;
    int32_t ZoomAnchor[2] = {};
    int32_t ZoomCorner[2] = {};
    int32_t PressPoint[2] = {};
    int16_t DragSourceWin = -1;
};
extern MfWvMouseRec gMfWvMouse[kWvWinMax + 1];
// The button of the last release over any graph.
extern int16_t gMouseButton;

void MfWvMouseInstall(MfWv* form);
void MfWvMouseReset(MfWv* form);
MfWvMouseRec& MfWvMouseOf(const MfWv* form);

void MfWvMouseDown(MfWv* form, int16_t button, int16_t shift, int32_t x, int32_t y);
void MfWvMouseMove(MfWv* form, int16_t buttons, int16_t shift, int32_t x, int32_t y);
void MfWvMouseUp(MfWv* form, int16_t button, int16_t shift, int32_t x, int32_t y);
void MfWvKeyUp(MfWv* form, int16_t key, int16_t shift);
void MfWvDblClick(MfWv* form);

// Hit tests of a window (point in graph pixels).
bool GraphHitTextBlock(int16_t win, int32_t x, int32_t y);
int16_t GraphHitMarker(int16_t win, int32_t x, int32_t y);
bool GraphHitDisplayLine(int16_t win, int32_t x, int32_t y);
bool GraphHitUpperThreshold(int16_t win, int32_t x, int32_t y);
bool GraphHitLowerThreshold(int16_t win, int32_t x, int32_t y);

bool GraphZoomBoxValid(const GnlRect& box);
// Zooms the window to the box (graph pixels, corners in any order).
void GraphZoomToBox(int16_t win, GnlRect box);
// The Smith chart zoom for a box in the chart's square: the new factor and
// centre; false when the factor stays.
bool GraphSmithZoomOf(const WvWindowRec& win, const GnlRect& box, uint8_t& factor, double& centreX,
                      double& centreY);
