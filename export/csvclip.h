// Edit > Copy Data: the active window's sweeps as TAB-separated text on the
// clipboard, for pasting into a spreadsheet.
#pragma once

#include <cstdint>

void ClipMnCopyData();
// Nothing happens for an empty window: the clipboard keeps what it held.
void ClipCopyWin(int16_t win);
