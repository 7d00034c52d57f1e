// The look new trace windows start with and its place in the settings file:
// section [Waveform] (view switches, grids, all y-scales, the window and
// trace colours, vertical y labels), read at start-up and written at exit,
// and the start-up state of the trace-window globals.
#pragma once

#include <string>

// Read and written with the other [Waveform] keys; no window takes it as its
// description default (new windows start with the description hidden).
extern bool gWvDefViewDescr;

// The normalised resistances of the Smith chart's circles and reactances of
// its arcs: 0, 0.2, 0.5, 1, 2, 5 (filled by WvInitGlobals).
constexpr int kWvSmithLines = 6;
extern double gWvSmithR[kWvSmithLines];
extern double gWvSmithX[kWvSmithLines];

// [Waveform] into the templates, gWvColWv and the view defaults: missing keys
// give their defaults; then the template colours the file does not carry.
void WvIniRead(const std::string& file);
// The same keys in the same order.
void WvIniWrite(const std::string& file);
// Window and sweep templates and view defaults reset to the [Waveform]
// defaults, the Smith-chart tables filled.
void WvInitGlobals();
