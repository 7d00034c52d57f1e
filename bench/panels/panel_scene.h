// What the panel benchmarks share: the program's main window on an
// offscreen display with its folders in a private temporary folder, and a
// trace window of four sweeps whose records a benchmark fills.
#pragma once

#include <cstdint>

// A new trace window of four sweeps; fill(wv, n) gives sweep n (0..3) its
// records. The application, folders and main window are made at the first
// call only.
int16_t PanelBenchWindow(const char* tag, void (*fill)(int16_t wv, int n));
