// The layout of a trace window's picture: the curve area between header and
// footer and between the y labels and the right-hand column, the grid and
// the centred square inside it, the text tables of the right-hand column,
// and the fitting of the main, table and scale fonts to the picture.
// Lengths are design pixels scaled to the picture (WvScaleX, WvScaleY).
#pragma once

class PictureBox;
struct GnlRect;
struct WvWindowRec;

// Places the dataset viewer's own marker table instead of the window's when
// the window is the viewer's; false for any other window. The viewer sets it
// when the program starts (datasets/wvvwmrkr).
extern bool (*gWvViewerMarkerLayoutHook)(PictureBox* box, WvWindowRec& win, GnlRect& running);

// RcCurves top and bottom (main font set): at least 10 pixels, an even height.
void WvLayoutClipY(PictureBox* box, WvWindowRec& win);
// RcCurves left and right: at least 10 pixels, an even width.
void WvLayoutClipX(PictureBox* box, WvWindowRec& win);
// RcGrid from RcCurves; a fitted x axis that shows less than the curves'
// range leaves room at the right for the rest.
void WvLayoutPlot(WvWindowRec& win);
// RcSquare: the largest square centred in RcGrid.
void WvLayoutSquare(WvWindowRec& win);
// The right-hand tables stacked from the top, the table font shrunk until
// they fit the picture's height or it cannot shrink any more.
void WvLayoutTables(PictureBox* box, WvWindowRec& win);
// The right-hand column beside the curves (or from the picture top when it
// would reach below the picture).
void WvLayoutPanel(PictureBox* box, WvWindowRec& win);
// Lays the picture out and fits its fonts (windows with an active sweep).
void WvFitHdrFont(PictureBox* box, WvWindowRec& win);
