// The texts of the header and footer cells: which settings items a mode
// shows where, and each item's label, value, unit and flag dot.
#include <string>

#include "decode/analyzer_texts.h"
#include "decode/mettext.h"
#include "decode/stgitems.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "orvwav.h"
#include "decode/wvregstg.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdcols.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"
#include "windows/winview.h"

// Turns the active sweep's settings and results into the texts of the header and footer cells,
// chosen by the window's measurement mode. A build call clears the shared column array, looks up
// the sweep's record and runs the fill routine, whose switch names an item id for each cell; the
// cell helpers then fetch label, value and unit for that id and set the flag dot. The arrays hold
// no positions until the layout has run, so the build comes before layout and painting. The sweep
// number selects the sweep record, while the index looked up from it selects the curve, settings
// and result records.
WvHdFtColRec gWvHdrCols[kHdrCols + 1];
WvHdFtColRec gWvFtrCols[kFtrCols + 1];

namespace {

constexpr uint8_t kUnitPercent = 14;
constexpr uint8_t kFmtPercent = 3;
constexpr uint8_t kNoScale = 41;

// Label ids of the items.
enum : int32_t {
    kLine = 17083, kVisionDet = 16098, kSyncSep = 16099, kCnRef = 17134, kRefCso = 17174, kRefCtb = 17176,
    kReference = 15975, kPsRefOffset = 15980, kRefLevel = 17033, kRefOffset = 17034, kDetector = 17051,
    kTrigMode = 17047, kTrace = 17037, kRbw = 17098, kVbw = 17039, kSwt = 17040, kTrigLine = 17200,
    kMeasurement = 15954, kMeasMode = 15982, kCenter = 15901, kStart = 15902, kStop = 15903, kChannel = 16052,
    kSpanItem = 15916, kSpan = 17044, kStartTime = 15904, kStopTime = 15905, kStartDist = 15906,
    kStopDist = 15907, kMeasTime = 17052,
};

// Assigning a fresh record also resets the formats to kHfFmtPoint and the positions to zero, so a
// fill routine sets only the cells its mode uses and nothing of the previous mode stays behind.
void Clear(WvHdFtColRec* cols, int16_t n) {
    for (int16_t c = 1; c <= n; ++c) cols[c] = WvHdFtColRec{};
}

// A column or row outside the table is ignored, but the record index is not tested here: the
// caller must already have found the sweep's record, because idx goes straight into the result
// pool. CellFmt is left alone, so a format may be set before or after the cell is written.
void HeaderCell(WvWindowRec& win, WvCurveRec& curve, WvSettingsRec& s, int16_t col, int16_t row, int32_t id) {
    if (col < 1 || col > kHdrCols || row < 1 || row > kHdrRows) return;
    WvHdFtColRec& c = gWvHdrCols[col];
    const int16_t idx = WvGetCvIdx(win.ActWv);
    const WvResultRec& r = gWvResultRecs[idx];
    std::string label = LangStr(id), value, unit;
    switch (id) {
    case kLine: {
        const WvSweepRec& sw = gWvSweepRecs[win.ActWv];
        // A level in percent goes to text directly. In other units it is first turned into a curve
        // level with the help of an image of the curve, and then back into a y value that is
        // formatted with the sweep's unit and the settings' scale code.
        if (sw.YFmtUnit == kUnitPercent) {
            value = SclValText(sw.DispLevel, kUnitPercent, unit, kFmtPercent);
        } else {
            WvCurveImg img;
            WvRegCvToImg(curve, img);
            const int32_t lvl = WvYvalLvl(sw.DispLevel, &img, 0);
            value = SclValText(WvCLvlYval(lvl, curve, s, r), sw.YFmtUnit, unit, s.ScaleCode);
        }
        break;
    }
    case kVisionDet:
    case kSyncSep: {
        // MetResultText also delivers a label; it is dropped here, and the cell keeps the text of
        // its id.
        std::string ignored;
        MetResultText(r, s, ignored, value, unit, id);
        break;
    }
    case kCnRef: {
        const double level = s.CnRefLevel;
        unit = StgUnitText(s.CnRefUnit);
        value = StrMeasText(level, unit, 0, 0, kNoScale);
        break;
    }
    case kRefCso: MetValueText(r.CsoRef, r.CsoRefValid != 0, r.CsoRefUnit, value, unit); break;
    case kRefCtb: MetValueText(r.CtbRef, r.CtbRefValid != 0, r.CtbRefUnit, value, unit); break;
    // StgItemText receives the label by reference and may replace the text looked up above.
    default: StgItemText(s, label, value, unit, id); break;
    }
    c.CellLabel[row] = label;
    c.CellValue[row] = value;
    c.CellUnit[row] = unit;
    c.CellMark[row] = WvHdFtItemFlag(s, id) ? -1 : 0;
}

void FooterCell(WvSettingsRec& s, int16_t col, int16_t row, int32_t item, int32_t shown = 0) {
    // The label normally comes from StgItemText. When shown is given, the text of that id replaces
    // it, while value, unit and flag dot still belong to item: kSpanItem with kSpan puts text
    // 17044 beside the value of item 15916.
    if (col < 1 || col > kFtrCols || row < 1 || row > kFtrRows) return;
    WvHdFtColRec& c = gWvFtrCols[col];
    std::string label, value, unit;
    StgItemText(s, label, value, unit, item);
    if (shown != 0) label = LangStr(shown);
    c.CellLabel[row] = label;
    c.CellValue[row] = value;
    c.CellUnit[row] = unit;
    c.CellMark[row] = WvHdFtItemFlag(s, item) ? -1 : 0;
}

// The channel item of the TV modes by the channel mode byte.
void TvChannelCell(WvSettingsRec& s, int16_t col, int16_t row) {
    // Another channel mode, 2 for example, writes nothing, and the cell keeps the empty texts left
    // by the clearing in the build.
    switch (s.ChanMode) {
    case 0: FooterCell(s, col, row, 15915, 16199); break;
    case 1: FooterCell(s, col, row, kChannel); break;
    case 3: FooterCell(s, col, row, 16080); break;
    default: break;
    }
}

// The sweep number is tested first, so the index is looked up only for sweeps from 1 up. The three
// reference tests below call this before they index the settings pool.
bool HasRecord(const WvWindowRec& win) { return win.ActWv > 0 && WvGetCvIdx(win.ActWv) >= 0; }

}  // namespace

// Ids in one case group share a flag, so the centre, start, stop and channel items gain and lose
// their dots together. An id that is not listed has no dot, whatever the flags hold.
bool WvHdFtItemFlag(const WvSettingsRec& s, int32_t id) {
    const uint8_t f = s.Flags;
    switch (id) {
    case 15901: case 15902: case 15903: case 16052: case 16055: case 16080: return StgFlagFreq(f);
    case 15975: case 17033: return StgFlagRef(f);
    case 15982: return StgFlagMeas(f);
    case 17039: return StgFlagVbw(f);
    case 17040: return StgFlagSwt(f);
    case 17051: return StgFlagDet(f);
    case 17098: return StgFlagRbw(f);
    default: return false;
    }
}

// The three reference tests each demand a different mode (10, -7 and -8), so at most one of them
// holds for a window. That is why their cells can share column 2, row 1 of the header without
// overwriting each other.
bool WvHdFtCnRefOn(const WvWindowRec& win) {
    return HasRecord(win) && win.Mode == 10 && gWvSettingsRecs[WvGetCvIdx(win.ActWv)].CnRefOn == 1;
}
bool WvHdFtCsoRefOn(const WvWindowRec& win) {
    return HasRecord(win) && win.Mode == -7 && gWvSettingsRecs[WvGetCvIdx(win.ActWv)].CsoMeasOn == 1;
}
bool WvHdFtCtbRefOn(const WvWindowRec& win) {
    return HasRecord(win) && win.Mode == -8 && gWvSettingsRecs[WvGetCvIdx(win.ActWv)].CtbMeasOn == 1;
}

// Expects cleared columns, since a cell that does not apply is skipped and not blanked. Columns 1
// and 2 are decided by the conditions ahead of the switch, columns 3 and 4 by the switch on the
// mode.
void WvHdFtHeaderFill(WvWindowRec& win, WvCurveRec& curve, WvSettingsRec& s, int16_t) {
    auto cell = [&](int16_t col, int16_t row, int32_t id) { HeaderCell(win, curve, s, col, row, id); };
    if (WvGetTgSub(s) != kWvTgSmith && WinGetViewDisplay(win.WinNo)) cell(1, 1, kLine);
    if (WvHdFtCnRefOn(win)) cell(2, 1, kCnRef);
    if (!WvTscMarkersOn(win) && WvHdFtCsoRefOn(win)) cell(2, 1, kRefCso);
    if (!WvTscMarkersOn(win) && WvHdFtCtbRefOn(win)) cell(2, 1, kRefCtb);
    if (win.Mode == 3) {
        // Without a relative unit row 2 stays empty and the offset still goes to row 3; rows do
        // not move up.
        if (StgPsRelUnit(s)) cell(2, 2, kReference);
        cell(2, 3, kPsRefOffset);
    } else {
        cell(2, 2, kRefLevel);
        cell(2, 3, kRefOffset);
    }
    switch (win.Mode) {
    // Columns 3 and 4 stay empty in these modes. The layout gives an empty column neither width
    // nor gap, so the remaining columns are spread over the plot.
    case 3: case 12: case -1: case -4: break;
    case 8:
        cell(3, 1, kDetector);
        cell(3, 2, kTrigMode);
        cell(4, 1, kRbw);
        break;
    case 9:
        cell(3, 1, kDetector);
        cell(3, 2, kTrigMode);
        cell(3, 3, kTrace);
        cell(4, 1, kRbw);
        break;
    case -2:
        if (WvIsTraceMode(win.Mode, win.Sub, WvWinGetTgSub(win.WinNo))) {
            cell(3, 1, kDetector);
            cell(3, 2, kTrigLine);
            cell(3, 3, kTrace);
        }
        cell(4, 2, kVisionDet);
        cell(4, 3, kSyncSep);
        break;
    default:
        cell(3, 1, kDetector);
        cell(3, 2, kTrigMode);
        cell(3, 3, kTrace);
        cell(4, 1, kRbw);
        cell(4, 2, kVbw);
        cell(4, 3, kSwt);
        break;
    }
    // Set in every mode, even where the column is empty. The values of column 3 then start behind
    // the column's separator instead of being lined up on a decimal point.
    for (int16_t row = 1; row <= kHdrRows; ++row) gWvHdrCols[3].CellFmt[row] = kHfFmtFollow;
}

void WvHdFtFooterFill(WvWindowRec& win, WvSweepRec& sweep, WvCurveRec&, WvSettingsRec& s) {
    // With ChanMode 1 the cells that are given f show the channel instead of the centre item, and
    // the value in row 1 of the same column follows its label instead of standing on the decimal
    // point.
    const bool channels = s.ChanMode == 1;
    const int32_t f = channels ? kChannel : kCenter;
    if (channels) gWvFtrCols[2].CellFmt[1] = kHfFmtFollow;
    auto cell = [&](int16_t col, int16_t row, int32_t item, int32_t shown = 0) {
        FooterCell(s, col, row, item, shown);
    };
    switch (win.Mode) {
    case 1:
        cell(1, 2, kMeasurement);
        if (win.Sub == 100 || win.Sub == 101) {
            cell(2, 2, kStart);
            cell(3, 2, kStop);
        } else if (win.Sub == 102) {
            cell(2, 2, kStartTime);
            cell(3, 2, kStopTime);
        } else if (win.Sub == 103) {
            cell(2, 2, kStartDist);
            cell(3, 2, kStopDist);
        } else {
            cell(2, 1, kStart, kStart);
            cell(2, 2, f);
            cell(3, 1, kStop);
            cell(3, 2, kSpanItem, kSpan);
        }
        break;
    case 2:
        cell(2, 1, kStart);
        cell(3, 1, kStop);
        cell(1, 2, kMeasMode);
        cell(2, 2, f);
        cell(3, 2, kSpanItem, kSpan);
        break;
    case 3:
        cell(1, 2, kMeasurement);
        cell(2, 2, 15974);
        if (StgSensorIsDirectional())
            cell(3, 2, 16023, 16023);
        else
            cell(3, 2, 15976, kMeasTime);
        break;
    case 4:
        cell(1, 2, kMeasMode);
        cell(2, 2, f);
        cell(3, 2, 15953, 17054);
        break;
    case 5:
        cell(1, 2, kMeasMode);
        cell(2, 2, f);
        cell(3, 2, 15952, kMeasTime);
        break;
    case 6:
        cell(1, 1, 15985);
        cell(2, 1, kStart);
        cell(3, 1, kStop);
        cell(1, 2, kMeasMode);
        // The comparison is exact: a factor of 1.0 shows centre or channel and span, and a
        // different factor, however close, switches both cells together.
        if (s.DtfZoomFactor == 1.0) {
            cell(2, 2, f);
            cell(3, 2, kSpanItem, kSpan);
        } else {
            cell(2, 2, 17077);
            cell(3, 2, 17078);
        }
        break;
    case 7:
        cell(1, 2, kMeasMode);
        cell(2, 2, f);
        cell(3, 2, 16004, 17068);
        break;
    case 8:
        cell(1, 2, kMeasurement);
        cell(2, 2, 16055);
        cell(3, 2, 16054, kMeasTime);
        break;
    case 9:
        cell(1, 2, kMeasurement);
        cell(2, 2, f);
        cell(3, 2, 16054, kMeasTime);
        cell(2, 1, kStart, kStart);
        cell(3, 1, kStop);
        break;
    case 10:
        cell(1, 2, kMeasMode);
        cell(2, 2, f);
        if (WvRegSpan(s) == 0)
            cell(3, 2, kSpanItem, kSpan);
        else
            cell(3, 2, 16089, 17054);
        break;
    case 11:
        cell(1, 2, s.IsoChanMeas != 0 ? kMeasMode : kMeasurement);
        cell(2, 1, kStart, kStart);
        cell(2, 2, f);
        cell(3, 1, kStop);
        cell(3, 2, kSpanItem, kSpan);
        break;
    case 12:
    case -1:
        cell(1, 2, kMeasurement);
        cell(2, 2, f);
        break;
    case -2: {
        cell(1, 2, kMeasurement);
        const bool scope = WvIsTraceMode(win.Mode, win.Sub, WvWinGetTgSub(win.WinNo));
        // In the trace view row 2 of column 2 stays empty, because the scope bar is painted at
        // that height, below the centred cell.
        if (scope) {
            cell(2, 1, 16180);
            // This comes after the channel mode's kHfFmtFollow at the top and replaces it, so the
            // cell is centred in either case.
            gWvFtrCols[2].CellFmt[1] = kHfFmtCentred;
            if (sweep.ZoomDepth == 0) {
                cell(3, 2, 16253);
                gWvFtrCols[3].CellFmt[2] = kHfFmtEnd;
            }
        } else {
            // The column keeps its width in the list view.
            gWvFtrCols[2].CellLabel[1] = "    ";
            gWvFtrCols[2].CellLabel[2] = "    ";
        }
        TvChannelCell(s, 3, 1);
        if (scope) gWvFtrCols[3].CellFmt[1] = kHfFmtEnd;
        break;
    }
    case -4:
        cell(1, 2, kMeasurement);
        cell(2, 2, s.ChanMode == 1 ? kChannel : 16080);
        cell(3, 2, 17196);
        break;
    case -5:
        cell(1, 2, kMeasurement);
        cell(2, 2, f);
        cell(3, 2, 17197);
        break;
    case -6:
        cell(1, 2, kMeasurement);
        TvChannelCell(s, 2, 2);
        cell(3, 2, kSpanItem, kSpan);
        break;
    case -7:
        cell(1, 2, kMeasMode);
        cell(2, 2, 17182);
        cell(3, 2, s.CsoMeasOn != 0 ? 17190 : 17188);
        break;
    case -8:
        cell(1, 2, kMeasMode);
        cell(2, 2, 17183);
        cell(3, 2, s.CtbMeasOn != 0 ? 17191 : 17189);
        break;
    default:
        cell(1, 2, kMeasurement);
        cell(2, 2, f);
        cell(3, 2, kSpanItem, kSpan);
        break;
    }
}

// Without an active sweep this returns before the clearing, so the previous texts stay. With a
// sweep number but no record the cells are cleared first and stay empty, which gives the columns
// zero width in the layout.
void WvHdFtHeaderBuild(WvWindowRec& win) {
    if (win.ActWv <= 0) return;
    Clear(gWvHdrCols, kHdrCols);
    const int16_t idx = WvGetCvIdx(win.ActWv);
    if (idx < 0) return;
    WvHdFtHeaderFill(win, gWvCurveRecs[idx], gWvSettingsRecs[idx], win.ActWv);
}

// Follows the same order as the header build. Only texts are produced, nothing that depends on the
// font, so a font change calls for a new layout but not for a new build.
void WvHdFtFooterBuild(WvWindowRec& win) {
    if (win.ActWv <= 0) return;
    Clear(gWvFtrCols, kFtrCols);
    const int16_t idx = WvGetCvIdx(win.ActWv);
    if (idx < 0) return;
    WvHdFtFooterFill(win, gWvSweepRecs[win.ActWv], gWvCurveRecs[idx], gWvSettingsRecs[idx]);
}
