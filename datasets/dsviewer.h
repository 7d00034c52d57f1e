// The dataset viewer: one dataset file of the PC (or the curve of an edited
// instrument file) in a trace window of its own, drawn by the trace-window
// drawing code into the viewer form's picture box.
#pragma once

#include <cstdint>
#include <string>

#include "datasets/dsmarker.h"
#include "datasets/dsvwwin.h"
#include "orvgen.h"

// The trace data a curve is built from: handle 1 holds the 16-bit
// big-endian data length followed by the data; the viewer fills one handle.
struct TraceBlockRec {
    GenElems Handle1 = 0;
    GenElems Handle2 = 0;
    int16_t Count = 0;
};

// What the viewer shows.
constexpr int16_t kDsVwSourceDataset = 0;
constexpr int16_t kDsVwSourceCurve = 1;

extern int16_t gDsVwWinNo;     // the window filled last; the viewer's while it is shown
extern int16_t gDsVwPrevWin;   // active window before the viewer's window was allocated
extern int16_t gDsVwActive;    // -1 while the viewer form is loaded
extern int16_t gDsVwSource;
extern TraceBlockRec gDsVwTraceBlocks[2];  // measured, reference
extern DsMarkerRec gDsVwMarkers[kDsMarkerCount + 1];  // 1..6
extern int16_t gDsVwMarkerCount;

// DsVwLoad (dsvwwin.h): win -1 has the viewer's window allocated; the window
// used is left in gDsVwWinNo. gDsVwItem is the index (from 0) of the PC
// list's top-level item shown.
// A new trace window for the viewer (origin dataset, no form); 0 when none.
int16_t DsVwWinGet();
