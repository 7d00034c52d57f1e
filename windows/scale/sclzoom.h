// Zoom of trace windows: one ladder step in or out around the centre of the
// x axis, a history of up to ten steps per sweep, the box zoom's targets,
// and the Smith chart's zoom factor 1..8 around a movable centre; the
// enabling tests of Zoom In, Zoom Out and Zoom Reset.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/trace/wvrecs.h"

void SclZoomIn(int16_t win, bool in);
// One step back through the history; all: back before the first step.
void SclZoomOut(int16_t win, bool all);
// Entry i for the i-th sweep of the chain; an entry with XDiv 0 leaves its
// sweep alone. push: the previous values go into the history.
void SclZoomRect(int16_t win, std::vector<SclZoomEntry>& targets, bool push);
void SclSetSmithZoom(int16_t win, bool flag, uint8_t& factor, double& centreY, double& centreX);
bool SclCanZoomIn(int16_t win);
bool SclCanZoomOut(int16_t win);
bool SclIsZoomed(int16_t win);
