// Toolbar tooltips: the housekeeping tick's tooltip step and the tooltip
// window that a dialog closes.
#pragma once

// The tooltip step of the housekeeping tick; it also keeps the tick at its
// working interval of 50 ms.
void TipTick();
// Unloads the tooltip window when it is visible.
void TipUnload();
