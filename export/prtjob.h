// The print job: measurement windows onto pages of the program's printer,
// as many of each kind on a page as the stored layout has entries. Each
// window's graph is drawn off screen into the main window's PbPrint and
// stretched onto its picture rectangle; title, description and status table
// are written on the printer at its own resolution, with an optional double
// border.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GnlRect;
class PictureBox;
class QPainter;

// 0 the windows the user chooses, 1 the active window, 2 the pictures of the
// preview page; inside the command bracket.
void PrtPrintCmd(int16_t mode);
void PrtPrintJob(int16_t mode);
// Moves the next page's windows from list to page (list keeps its order).
void PrtTakePage(std::vector<int16_t>& list, std::vector<int16_t>& page);
void PrtPrintPageList(const std::vector<int16_t>& page, int16_t pageNo, int16_t pageCount);
void PrtPrintPage(int16_t pageNo, int16_t pageCount);
void PrtPrintPict(int16_t i);
// gPrtPictRect of picture i in printer pixels from the printable corner.
void PrtPictGeometry(int16_t i);
void PrtPictTexts(int16_t i);

// For the windows' print routines: box sized for picture i, white, and the
// rectangle left for the graph.
void PrtPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& graphRect);
int32_t PrtPictWidth();
int32_t PrtPictHeight(int16_t i);
float PrtPictRatio();

// The painter of the running job (nullptr outside one).
QPainter* PrtPainter();
