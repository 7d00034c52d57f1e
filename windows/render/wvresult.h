// The result blocks of trace windows: the results of a sweep as large text
// over the graph, laid out by the window's measurement mode (one centred
// result line, the power-sensor readouts, the vector voltmeter's two
// columns, the receiver table), or the mode's own result table of the text
// panels. Texts come from MetResultText; sizes follow the curve area.
#pragma once

class PictureBox;
struct WvWindowRec;
struct WvTextTableRec;

void WvDrawResBlock(PictureBox* box, WvWindowRec& win);
void WvDrawResLine(PictureBox* box, WvWindowRec& win);
void WvDrawPwrBlock(PictureBox* box, WvWindowRec& win);
void WvDrawPwrDirBlock(PictureBox* box, WvWindowRec& win);
void WvDrawVvmBlock(PictureBox* box, WvWindowRec& win);
void WvDrawRcvrBlock(PictureBox* box, WvWindowRec& win);
// The receiver table's two rows (frequency or channel, then the level).
void WvRcvrTableFill(PictureBox* box, WvWindowRec& win, WvTextTableRec& table);
