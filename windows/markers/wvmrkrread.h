// The readout lines of markers in a trace window's marker table: the x
// readout and, per sweep, the value (a complex reading with its inductance
// or capacitance line on a Smith chart sweep).
#pragma once

#include <cstdint>
#include <string>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

// The readouts of marker m on every sweep, and of the deltas that refer to it.
void WvMrkrReadouts(PictureBox* box, WvWindowRec& win, int16_t m);
void WvMrkrReadout(PictureBox* box, WvWindowRec& win, int16_t wv, int16_t m, int16_t counter);
// The value line of marker m on sweep wv (unit out) and, on a Smith chart
// sweep, its next line (empty when none); false when nothing is shown.
bool WvMrkrReadoutTexts(WvWindowRec& win, int16_t wv, int16_t m, std::string& xText, std::string& xUnit,
                        std::string& value, std::string& unit, std::string& next, std::string& nextUnit);
int32_t WvMrkrLineY(PictureBox* box, const WvWindowRec& win, int16_t m, bool nextLine);
void WvMrkrTableText(PictureBox* box, WvWindowRec& win, const std::string& text, const std::string& unit,
                     const GnlRect& block, int16_t m, bool isXCell, int16_t wv, int16_t counter, bool nextLine);
