// The header (4 columns of 3 rows) and footer (3 columns of 2 rows) of a
// trace window: the cells of the active sweep's settings by measurement
// mode, their layout over the plot width and their painting. Columns and
// rows are numbered from 1; element 0 is unused.
#pragma once

#include <cstdint>
#include <string>

class PictureBox;
struct WvWindowRec;
struct WvSweepRec;
struct WvCurveRec;
struct WvSettingsRec;

constexpr int16_t kHdrCols = 4, kHdrRows = 3, kFtrCols = 3, kFtrRows = 2;

// Value formats of a cell.
constexpr int16_t kHfFmtPoint = 0;    // on the decimal point
constexpr int16_t kHfFmtFollow = 1;   // right after the label
constexpr int16_t kHfFmtRight = 2;    // right-aligned in the column
constexpr int16_t kHfFmtCentred = 3;  // centred 5.3 divisions in (footer)
constexpr int16_t kHfFmtEnd = 4;      // ending near the plot's right edge (footer)

struct WvHdFtColRec {
    std::string CellLabel[kHdrRows + 1];
    std::string CellValue[kHdrRows + 1];
    std::string CellUnit[kHdrRows + 1];
    int16_t CellMark[kHdrRows + 1] = {};  // -1: the item's flag dot
    int16_t CellFmt[kHdrRows + 1] = {};
    int32_t HfLabelW = 0;
    int32_t HfValueW = 0;
    int32_t HfUnitW = 0;
    int32_t HfColW = 0;   // 0: the column is empty
    int32_t HfColX = 0;
    int32_t HfLabelX = 0;
    int32_t HfSepX = 0;
    int32_t HfPointX = 0;
    int32_t HfUnitX = 0;
};

extern WvHdFtColRec gWvHdrCols[kHdrCols + 1];
extern WvHdFtColRec gWvFtrCols[kFtrCols + 1];

bool WvHdFtItemFlag(const WvSettingsRec& settings, int32_t itemId);
void WvHdFtHeaderFill(WvWindowRec& win, WvCurveRec& curve, WvSettingsRec& settings, int16_t sweep);
void WvHdFtFooterFill(WvWindowRec& win, WvSweepRec& sweep, WvCurveRec& curve, WvSettingsRec& settings);
bool WvHdFtCnRefOn(const WvWindowRec& win);
bool WvHdFtCsoRefOn(const WvWindowRec& win);
bool WvHdFtCtbRefOn(const WvWindowRec& win);

// The layout of n columns in the box's current font: the sum of the column
// widths plus 10 per gap between non-empty columns (-10 when all are empty).
int32_t WvHdFtLayout(PictureBox* box, const WvWindowRec& win, WvHdFtColRec* cols, int16_t n);
int32_t WvHdFtHeaderLayout(PictureBox* box, const WvWindowRec& win);
int32_t WvHdFtFooterLayout(PictureBox* box, const WvWindowRec& win);
void WvHdFtHeaderPaint(PictureBox* box, WvWindowRec& win);
void WvHdFtFooterPaint(PictureBox* box, WvWindowRec& win);
// The part of a TV line the analog TV scope's time base shows, below the
// footer, in the current foreground colour.
void WvHdFtScopeBar(PictureBox* box, WvWindowRec& win);
// The time-base factor T of the scope bar for a time-base code.
int32_t WvHdFtScopeBase(uint8_t code);
