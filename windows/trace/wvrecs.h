// The records of trace windows: one WvWindowRec per window, one WvSweepRec
// per sweep slot, with the markers and zoom steps they carry. Every field of
// the design is here, in design order; the libraries get their own images of
// these records (WvWindowImg, WvSweepImg; wvimg.h copies between the forms).
//
// Booleans are 16-bit integers, true = -1, any non-zero value counts as true.
// Colours are 0x00BBGGRR. Rectangles are left, top, right, bottom pixels of
// the graph picture box.
#pragma once

#include <cstdint>
#include <string>

#include "frame/gnl.h"
#include "frame/pbdraw.h"

constexpr int16_t kWvWinMax = 100;       // trace windows, pool indexes 1..100
constexpr int16_t kWvSweepMax = 400;     // sweep slots 1..400, records 0..399
constexpr int16_t kWvSweepsPerWin = 4;
constexpr int16_t kWvMarkers = 6;        // markers 1..6
constexpr int16_t kSclZoomSteps = 10;
constexpr int16_t kWvFonts = 5;          // 1 header and footer, 2 tables, 3 scale labels, 4, 5 kept
constexpr double kWvXUnset = -1e20;      // an x value not set yet
constexpr int16_t kWvTrue = -1;

// One marker (its type, labels and drawing belong to the marker code).
struct WvMarkerRec {
    int16_t Drawn = 0;
    int16_t Dragging = 0;
    double Xval = kWvXUnset;
    int32_t Lvl[3] = {};
    int32_t Xpix = 0;
    int32_t Ypix[3] = {};
    int32_t Type = 0;        // 0 off, 1 marker, 2 and 3 delta, 4 reference, 5 "C"
    double ReadoutX = 0;
};

// A marker as the instrument or a dataset last gave it.
struct WvMrkInstrRec {
    double Xval = kWvXUnset;
    int32_t Type = 0;
};

// One saved zoom step of a sweep.
struct SclZoomEntry {
    double XStart = 0;
    double XDiv = 0;
    double YRef = 0;
    double YDiv = 0;
    int16_t Fitted = 0;
};

struct WvWindowRec {
    int16_t WinNo = 0;
    int16_t PoolIdx = 0;
    int16_t ActWv = 0;
    int16_t FirstWv = 0;
    int8_t Mode = 0;         // MeasMode as a byte; 0 no mode yet
    uint8_t Sub = 0;         // measurement sub-kind (WvGetMeasSub)
    uint32_t ColBg = 0;
    uint32_t ColText = 0;
    uint32_t ColGrid = 0;
    uint32_t ColIn = 0;
    uint32_t ColLowLL = 0;
    uint32_t ColUppLL = 0;
    uint32_t ColC1 = 0;
    uint32_t ColC2 = 0;
    uint32_t ColNoVerdict = 0;
    uint32_t ColPass = 0;
    uint32_t ColFail = 0;
    uint32_t ColDispLine = 0;
    uint32_t ColSearchLim = 0;
    uint32_t ColWarn = 0;
    uint32_t ColSymbol = 0;
    PbFontRec Fonts[kWvFonts + 1];   // 1..5; 0 unused
    int16_t ShowXGrid = 0;
    int16_t ShowYGrid = 0;
    int16_t ViewAllYscales = 0;
    GnlRect RcPict;
    GnlRect RcYScales;
    GnlRect RcGrid;
    GnlRect RcCurves;
    GnlRect RcSquare;
    int32_t TblWidth = 0;
    GnlRect RcTable;
    int16_t ResLines = 0;
    int16_t StatLines = 0;
    WvMarkerRec Markers[kWvMarkers + 1];    // 1..6; 0 unused
    WvMrkInstrRec MrkInstr[kWvMarkers + 1]; // 1..6; 0 unused
    int16_t SearchLimOn = 0;
    double SearchStart = kWvXUnset;
    double SearchStop = kWvXUnset;
    GnlRect RcMrkTable;
    int32_t Tbl3gX1 = 0;
    int32_t Tbl3gX2 = 0;
    int32_t Tbl3gX3 = 0;
    int32_t Tbl3gX4 = 0;
    GnlRect RcStatTable;
    int16_t ScrolledY = 0;
    int16_t CstDivX = 0;
    int16_t CstDivY = 0;
    int16_t CstScaleX = 0;
    int16_t CstScaleY = 0;
    uint8_t MrkFormat = 3;   // 3 = R + jX
    uint8_t MrkFormat2 = 3;
    double Z0 = 50;
    double Z0b = 50;
    uint8_t NdbOn = 0;
    uint8_t NdbOn2 = 0;
    double NdbLevel = -3;
    double NdbLevel2 = -3;
    uint8_t SmithZoomed = 0; // 2 = zoomed
    uint8_t SmithZoom = 1;   // 1..8
    double SmithPanX = 0;
    double SmithPanY = 0;
};

struct WvSweepRec {
    int16_t WinNo = 0;       // owner; 0 = slot free
    int16_t PoolIdx = 0;
    int16_t WvNo = 0;
    int16_t NextWv = 0;
    int16_t RecCount = 0;
    int16_t RecCur = -1;
    int16_t RecFirst = -1;
    std::string Label;
    std::string YText;
    int16_t YTextUser = 0;
    int16_t VertYlabel = 0;
    uint8_t YUnit = 0;
    uint8_t YFmtUnit = 0;
    int16_t YSpare = 0;
    double YDiv = 0;
    double YRef = 0;
    std::string XText;
    int16_t XTextUser = 0;
    std::string XUnit;
    int16_t XSpare = 0;
    double XDiv = 0;
    double XStart = 0;
    int16_t Fitted = 0;
    uint32_t Color = 0;
    int16_t LowLLCheck = 0;  // checks: 2 on, other values off
    int16_t UppLLCheck = 0;
    GnlRect RcYLabel;
    int32_t Rc3g[4] = {};
    int32_t TblValW = 0;
    int32_t TblUnitW = 0;
    int16_t ZoomDepth = 0;
    SclZoomEntry ZoomHist[kSclZoomSteps];      // the oldest step first
    double DispLevel = 0;
    int16_t VswrCheck = 0;
    double VswrLimit = 0;
    int16_t LowThrCheck = 0;
    int16_t UppThrCheck = 0;
    double LowThrY = 0;
    double UppThrY = 0;
    int32_t LowThrLvl = 0;   // DetectorData
    int32_t UppThrLvl = 0;
    uint8_t TraceStyle = 0;  // channel scan: 0 lines, 1 polygon
    int16_t TraceMath = 1;   // 1 off, 2 and 3 the two trace-math modes
};
