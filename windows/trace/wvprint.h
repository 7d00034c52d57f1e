// The trace-window branch of printing and the print preview.
#pragma once

#include <cstdint>

class PictureBox;

// The graph on a print page picture 700 pixels wide.
void WvPrintPict(int16_t win, int16_t page, PictureBox* box);
// The graph on a preview page picture as wide as the window's graph.
void WvPreviewPict(int16_t win, int16_t page, PictureBox* target);
