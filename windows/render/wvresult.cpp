/*
 * Writes the active sweep's results as text over the graph, in the layout that the window's mode
 * calls for. WvDrawResBlock chooses the drawing; those in this unit find the sweep's record with
 * BlockIdx, whose one index serves both the settings and the result pool, and return if it is
 * negative. They then size the font from the curve height, shrink it where a text is too wide, and
 * measure again to place the text, so font changes must come before positions. BlockFont gives the
 * box its font back at the end.
 */
#include "windows/render/wvresult.h"

#include <cmath>
#include <string>

#include "decode/mettext.h"
#include "decode/stgrec.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/pbdraw.h"
#include "orvgen.h"
#include "platform/picturebox.h"
#include "windows/render/wvlines.h"
#include "windows/tables/wvgentxt.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

// Marks a result that has no value. It is tested with ==, so it has to be this exact double, and
// before any arithmetic is done on the value.
constexpr double kNotAvailable = 1e33;
constexpr uint8_t kUnitW = 4, kUnitDbm = 22, kUnitDb = 25, kUnitVswr = 26, kUnitDegree = 11;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Round(double v) { return int32_t(std::lround(v)); }

// The box font for one block, put back when it ends.
class BlockFont {
public:
    // Takes the box's font name and size before a block changes them. Declare it ahead of the
    // first Arial call, or the block's own font is what gets restored. The text colour is not
    // kept.
    explicit BlockFont(PictureBox* box) : box_(box), name_(box->FontName()), size_(box->FontSize()) {}
    ~BlockFont() {
        box_->SetFontName(name_);
        box_->SetFontSize(size_);
    }
    // A copy would put the font back a second time, at the end of its own scope.
    BlockFont(const BlockFont&) = delete;
    BlockFont& operator=(const BlockFont&) = delete;

private:
    PictureBox* box_;
    std::string name_;
    float size_;
};

// "Arial" at a size in points; converted: the size is a pixel length.
void Arial(PictureBox* box, double size, bool converted) {
    // 96 pixels make 72 points, so a converted size of 40 becomes 30 points.
    PbSetFont(box, "Arial", float(converted ? size * 72.0 / 96.0 : size));
}

// The font made smaller so that the text is at most width pixels wide.
void ShrinkTo(PictureBox* box, const std::string& text, double width) {
    const double tw = box->TextWidth(text);
    // The size is scaled by the ratio of the widths and rounded to a whole number: size 20 with a
    // text 400 wide and room for 300 gives 15. A text that fits keeps its font, so the font never
    // grows here.
    if (tw > width && tw > 0) box->SetFontSize(float(std::lround(box->FontSize() * width / tw)));
}

// Measures with the font set at the moment, so it has to follow ShrinkTo. With a grid from 50 to
// 450 and a text 100 wide the answer is 200.
int32_t CentredX(PictureBox* box, const WvWindowRec& w, const std::string& text) {
    const double width = w.RcGrid.right - w.RcGrid.left;
    return Round((width - box->TextWidth(text)) / 2 + w.RcGrid.left);
}

// The measure behind the font sizes and vertical positions, so the blocks grow and shrink with the
// curve area.
double CurveH(const WvWindowRec& w) { return w.RcCurves.bottom - w.RcCurves.top; }

// The active sweep's record index when it shows a result block, else -1.
int16_t BlockIdx(const WvWindowRec& w) {
    // The index is tested before it is used on the pool, since a window without an active sweep
    // gives a negative one.
    const int16_t idx = WvGetCvIdx(w.ActWv);
    return idx >= 0 && WvHasResBlock(gWvSettingsRecs[idx]) ? idx : -1;
}

// Returns the value of item -1, the main result; label and unit are filled on the way and may be
// read only after the call.
std::string MainLine(int16_t idx, std::string& label, std::string& unit) {
    std::string value;
    MetResultText(gWvResultRecs[idx], gWvSettingsRecs[idx], label, value, unit, -1);
    return value;
}

// The label is dropped: the voltmeter block, which asks for items 0 and 1, draws captions of its
// own.
std::string ValueAndUnit(int16_t idx, int32_t item) {
    std::string label, value, unit;
    MetResultText(gWvResultRecs[idx], gWvSettingsRecs[idx], label, value, unit, item);
    return value + " " + unit;
}

}  // namespace

void WvDrawResBlock(PictureBox* box, WvWindowRec& w) {
    // Modes that are not listed, 0 among them, draw nothing.
    switch (w.Mode) {
    case 2:
        if (WvWinGetTgSub(w.WinNo) == kWvTgVvm)
            WvDrawVvmBlock(box, w);
        else
            WvDrawResLine(box, w);
        break;
    case 3:
        if (StgSensorIsDirectional())
            WvDrawPwrDirBlock(box, w);
        else
            WvDrawPwrBlock(box, w);
        break;
    case 8: WvDrawRcvrBlock(box, w); break;
    case 12: Wv3GTableDraw(box, w); break;
    case -6: WvTvVisionModTable(box, w); break;
    case -5: WvTvShoulderTable(box, w); break;
    case -4: WvTvCarrierTable(box, w); break;
    case -2:
        // In this mode the table appears only while the window is not in a trace mode.
        if (!WvIsTraceMode(w.Mode, w.Sub, WvWinGetTgSub(w.WinNo))) WvTvAnalogTable(box, w);
        break;
    case -1:
        if (!WvIsConstWin(w.ActWv)) WvTvDigitalTable(box, w);
        break;
    case 1:
    case 4:
    case 5:
    case 7:
    case 10:
    case 11:
    case -7:
    case -8:
    case -9: WvDrawResLine(box, w); break;
    default: break;
    }
}

void WvDrawResLine(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = BlockIdx(w);
    // Leaves before font or colour is touched, so a hidden result has no effect on the box.
    if (idx < 0 || !WinGetViewResult(w.WinNo)) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    if (w.Mode == 11 && !s.IsoChanMeas) return;
    // Mode 1, and mode 2 when the sweep's own sub-mode is 0, show the line only while WvNdbShown
    // agrees.
    if ((w.Mode == 1 || (w.Mode == 2 && WvGetTgSub(s) == 0)) && !WvNdbShown(w)) return;
    BlockFont keep(box);
    box->SetForeColor(w.ColText);
    Arial(box, CurveH(w) / 15, false);
    std::string label, unit;
    const std::string value = MainLine(idx, label, unit);
    const std::string text = label + ": " + value + " " + unit;
    ShrinkTo(box, text, w.RcGrid.right - w.RcGrid.left);
    // Subtracting the text height puts the lower edge of the line on the bottom of the curve area.
    PbTextOut(box, CentredX(box, w, text), Round(w.RcCurves.bottom - box->TextHeight(text)), text);
}

void WvDrawPwrBlock(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = BlockIdx(w);
    if (idx < 0) return;
    BlockFont keep(box);
    box->SetForeColor(w.ColText);
    const double h = CurveH(w);
    Arial(box, h / 5, false);
    std::string label, unit;
    // The outer + takes unit by reference and reads it after MainLine has returned, so the filled
    // unit is the one appended.
    const std::string text = MainLine(idx, label, unit) + " " + unit;
    ShrinkTo(box, text, w.RcGrid.right - w.RcGrid.left);
    // The text stands on the middle of the curve area: with top 100, bottom 500 and a text height
    // of 90, y is 500 - 200 - 90 = 210 and the text ends at 300.
    PbTextOut(box, CentredX(box, w, text), Round(w.RcCurves.bottom - h / 2 - box->TextHeight(text)), text);
}

void WvDrawPwrDirBlock(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = BlockIdx(w);
    if (idx < 0) return;
    const WvResultRec r = gWvResultRecs[idx];
    BlockFont keep(box);
    box->SetForeColor(w.ColText);
    const double width = w.RcGrid.right - w.RcGrid.left, left = w.RcGrid.left, h = CurveH(w);
    Arial(box, h / 13, false);

    // Set first so that a missing value still has a unit after it.
    std::string unit1 = StgUnitText(r.Unit);
    const std::string value1 =
        r.Value == kNotAvailable ? LangStr(17024) : StrLvlText(CalcPWRSAbsValue(r.Value, r.RefOffset, r.PsRefDb, r.Unit), unit1);
    const std::string text1 = value1 + " " + unit1;

    std::string unit2 = StgUnitText(r.PsRelUnit);
    double v = r.PsRelPower;
    if ((r.PsRelUnit == kUnitW || r.PsRelUnit == kUnitDbm) && r.PsRelPower != kNotAvailable) {
        // PsRelPower is a ratio in dB below the forward power: 20 W with 10 dB gives 2 W, which
        // the dBm branch turns into 33.01.
        v = r.Value * std::pow(10.0, -r.PsRelPower / 10);  // the reflected power in W
        // Keeps the size of v at 1e-15 or more, sign included, because the logarithm of zero has
        // no finite value. The floor comes out as -120 dBm.
        if (v >= 0 && v < 1e-15) v = 1e-15;
        if (v < 0 && v > -1e-15) v = -1e-15;
        if (r.PsRelUnit == kUnitDbm) v = 10 * std::log10(std::fabs(v)) + 30;
    }
    const std::string value2 = v == kNotAvailable ? LangStr(17024) : StrLvlText(v, unit2);
    // A VSWR is a bare ratio and is shown without a unit.
    const std::string text2 = r.PsRelUnit == kUnitVswr ? value2 : value2 + " " + unit2;

    // Only the left value is fitted to its half; the right one is drawn in the resulting font.
    if (width / 2 < box->TextWidth(text1)) ShrinkTo(box, text1, width / 2);
    // The height of an empty text stands for the line height, which gives both values one y.
    const int32_t y = Round(w.RcCurves.bottom - h / 2 - box->TextHeight(""));
    // The divisor sets the share of the free width that lies left of the text. At width 440 a text
    // of 110 starts 30 pixels in; with 1.2, one of 80 starts 300 in.
    PbTextOut(box, Round((width - box->TextWidth(text1)) / 11 + left), y, text1);
    PbTextOut(box, Round((width - box->TextWidth(text2)) / 1.2 + left), y, text2);

    Arial(box, h / 19, false);
    const std::string leftLabel = r.PsExtra == 0 ? LangStr(17204) : r.PsExtra == 1 ? LangStr(17205) : "";
    const int32_t a = Round(box->TextWidth(leftLabel) + 15);
    // a already holds one margin of 15 and the test adds another. For a half width of 200 and a
    // label of 220, a is 235 and size 20 becomes 20 * 200 / 250 = 16.
    if (width / 2 < a + 15 && a > 0) box->SetFontSize(float(std::lround(box->FontSize() * (width / 2) / (a + 15))));
    const int32_t ly = Round(w.RcCurves.bottom - h / 1.5 - box->TextHeight(""));
    PbTextOut(box, Round((width - box->TextWidth(leftLabel)) / 14 + left), ly, leftLabel);
    const std::string rightLabel = r.PsRelUnit == kUnitW || r.PsRelUnit == kUnitDbm ? LangStr(17207)
                                   : r.PsRelUnit == kUnitDb                          ? LangStr(17206)
                                                                                     : LangStr(17208);
    PbTextOut(box, Round((width - box->TextWidth(rightLabel)) / 1.2 + left), ly, rightLabel);
}

void WvDrawVvmBlock(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = BlockIdx(w);
    if (idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    BlockFont keep(box);
    box->SetForeColor(w.ColText);
    const double width = w.RcGrid.right - w.RcGrid.left, h = CurveH(w);
    // Each half holds a margin, a text column and a margin: at width 400, b is 160 and c is 20, so
    // the columns span 20 to 180 and 220 to 380 from the grid's left.
    const int32_t b = Round(width / 2.5), c = Round(width / 20);
    const double colLeft = w.RcGrid.left + c, colRight = w.RcGrid.left + width / 2 + c;
    // A pair of texts centred in the two columns with one font, shrunk
    // until both fit their column, standing on the line `above` x H from
    // the bottom of the curve area.
    auto pair = [&](const std::string& l, const std::string& r, double size, double above) {
        Arial(box, size, true);
        ShrinkTo(box, l, b);
        // Starts from the font the first call left and can only reduce it, so both texts end up
        // with the smaller size.
        ShrinkTo(box, r, b);
        const int32_t y = Round(w.RcCurves.bottom - above * h - box->TextHeight(l));
        PbTextOut(box, Round(colLeft + (b - box->TextWidth(l)) / 2), y, l);
        PbTextOut(box, Round(colRight + (b - box->TextWidth(r)) / 2), y, r);
    };
    // The pairs stand at 0.7, 0.5 and 0.3 of the curve height: captions, readings, then the
    // offsets if they are on.
    pair(LangStr(17235), LangStr(17236), h / 10, 0.7);
    pair(ValueAndUnit(idx, 0), ValueAndUnit(idx, 1), h / 5, 0.5);
    if (!s.VvmOffsetOn) return;
    auto offset = [](double value, int16_t res, uint8_t unitCode) {
        std::string unit;
        const std::string v = StrValText(value, res, 0, StgUnitText(unitCode), unit);
        return "(" + LangStr(17237) + ": " + v + " " + unit + ")";
    };
    pair(offset(s.VvmMagOffset, -2, kUnitDb), offset(s.VvmPhaseOffset, -1, kUnitDegree), h / 10, 0.3);
}

void WvRcvrTableFill(PictureBox* box, WvWindowRec& w, WvTextTableRec& t) {
    // Clears what the caller's table held; without an active sweep it goes back with no rows
    // added.
    t = WvTextTableRec{};
    WvGenTxtInit(box, w, t, 0);
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return;
    WvGenTxtAddRow(t, 1);
    WvGenTxtAddRow(t, 2);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    const WvResultRec& r = gWvResultRecs[idx];
    if (s.ChanMode == 1) {
        const std::string band = StgFixTrim(s.ChanBandName);
        // Writes the trimmed name back to the pooled settings, so filling the table also changes
        // the sweep's record.
        StgFixSet(s.ChanBandName, band);
        t.RowLabel[1] = LangStr(17090) + ": ";
        t.RowValue[1] = std::to_string(s.ChanNumber);
        t.RowUnit[1] = "(" + band + ")";
    } else {
        std::string unit;
        t.RowLabel[1] = LangStr(17089) + ": ";
        // The frequency shown is the sum of two stored parts.
        t.RowValue[1] = StrValText(r.RcvValue1 + r.RcvValue2, 2, 6, LangStr(16722), unit);
        t.RowUnit[1] = unit;
    }
    std::string label, unit;
    // Must come before the next two lines, which use the label and unit it fills.
    t.RowValue[2] = MainLine(idx, label, unit);
    t.RowLabel[2] = label + ": ";
    t.RowUnit[2] = unit;
}

void WvDrawRcvrBlock(PictureBox* box, WvWindowRec& w) {
    if (BlockIdx(w) < 0) return;
    BlockFont keep(box);
    box->SetForeColor(w.ColText);
    WvTextTableRec table;
    WvRcvrTableFill(box, w, table);
    // Set before WvGenTxtFit, whose width then goes into the cell rectangle and from there into
    // the drawing. The table may take 94 % of the grid: 470 of 500 pixels.
    Arial(box, CurveH(w) / 8, true);
    const int32_t width = WvGenTxtFit(box, w, Round(0.94 * (w.RcGrid.right - w.RcGrid.left)), table);
    GnlRect rect;
    WvGenTxtCellRect(box, w, rect, width, 5, 4);
    WvGenTxtDraw(box, rect, table, 3);
}
