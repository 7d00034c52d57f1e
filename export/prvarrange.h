// Filling the preview page when it opens (the active window and, by the
// stored layout, further windows of each kind) and the Default arrangement:
// the regular grid of equal cells that covers the most paper, pictures in
// the order of where the user had put them.
#pragma once

#include <cstdint>

void PrvInitPage();
void PrvFillKind(int16_t kind);
// Only with at least one picture on the page.
void PrvDefaultArrange();
// k pictures per column, filled column by column.
void PrvArrangeGrid(int16_t k);
float PrvGridGap(int16_t c, int16_t k);
void PrvSortByPosition(int16_t k);
