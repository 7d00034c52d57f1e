// The column model of the right-hand tables: every sweep has one group of
// columns (labels, lead, value on its decimal separator, unit) that the
// trace, status and marker tables share, so a sweep's texts line up from
// table to table. Shown alone, a table puts sweeps 3 and 4 in a second band
// under sweeps 1 and 2; with other tables shown, all sweeps stand side by
// side in one band.
#include <algorithm>
#include <array>
#include <cmath>

#include "frame/captions.h"
#include "frame/dblk.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr int32_t kIdSep = 17003;
constexpr int32_t kIdTraceTitle = 17002, kIdStatusTitle = 17041;

// Adapts a picture box to the plain function pointer that WvTscMetrics measures with; ctx has to
// point to a PictureBox.
double BoxWidth(void* ctx, const std::string& text) { return static_cast<PictureBox*>(ctx)->TextWidth(text); }

int32_t X(const WvWindowRec& w, int32_t n) { return WvScaleX(w, n); }
int32_t Y(const WvWindowRec& w, int32_t n) { return WvScaleY(w, n); }

// Indexed by the sweep's place in the chain, counted from 1. A label width of 0 means the sweep
// has no labels of its own, and the space after them is then dropped too.
struct ColumnWidths {
    WvTscWidths label{}, left{}, right{}, unit{}, lead{};
};

// The text columns of one table, measured: the widths of every sweep.
ColumnWidths Measure(const WvTscMetrics& m, WvWindowRec& w, bool status, const std::vector<int16_t>& chain) {
    ColumnWidths c;
    const std::string dec = IniDecimalSep();
    const int16_t first = WvTscFirstSlot(w);
    const WvTscRowList& rows = status ? gWvTscSlots[first].Status : gWvTscSlots[first].Trace;
    const int16_t count = status ? w.StatLines : w.ResLines;
    for (size_t i = 1; i <= chain.size(); ++i) {
        const int16_t s = chain[i - 1];
        // The texts are refreshed before they are measured, so the widths belong to the current
        // texts.
        if (status) WvTscStatusRefresh(w, s);
        else WvTscTraceRefresh(w, s);
        const WvTscColumns& t = status ? gWvTscSlots[s].StatusText : gWvTscSlots[s].TraceText;
        // Only the first sweep carries the label width. When the table is shown alone, WvTscPair
        // hands it on to sweep 3, which opens the second band.
        if (i == 1) c.label[i] = m.MaxWidth(rows.Labels, count);
        const int16_t idx = WvGetCvIdx(s);
        if (!status && idx >= 0 && gWvSettingsRecs[idx].MeasMode == 3) {
            // A power sensor's readings change all the time: a fixed
            // template keeps the columns still.
            const std::vector<std::string> tpl{"", SclFixedValText(gWvResultRecs[idx].Unit)};
            c.left[i] = m.MaxWidthLeft(tpl, 1, dec);
            c.right[i] = m.MaxWidthRight(tpl, 1, dec);
        } else {
            c.left[i] = m.MaxWidthLeft(t.Value, count, dec);
            c.right[i] = m.MaxWidthRight(t.Value, count, dec);
        }
        c.unit[i] = m.MaxWidth(t.Unit, count);
        c.lead[i] = m.MaxWidth(t.Lead, count);
        WvSweepRec& sw = gWvSweepRecs[s];
        // The trace table stores its widths first, and a status table shown with it may only widen
        // them; without it they are overwritten. TblValW takes the width of the lead text, not of
        // the value.
        if (status && WvTscTraceOn(w)) {
            sw.TblUnitW = std::max(sw.TblUnitW, c.unit[i]);
            sw.TblValW = std::max(sw.TblValW, c.lead[i]);
        } else {
            sw.TblUnitW = c.unit[i];
            sw.TblValW = c.lead[i];
        }
    }
    return c;
}

int32_t TitleWidth(const WvTscMetrics& m, int32_t id) {
    return WvTscRound(m.W(LangStr(id)) + 2 * m.RW(" "));
}

// Gives each sweep four x positions in Rc3g, relative to the table's left edge: label, lead text,
// decimal separator of the value, unit. When both are shown, trace has to be measured before
// status, because status starts from the columns and widths that trace left behind.
void Columns(const WvTscMetrics& m, WvWindowRec& w, bool status) {
    const bool others = status ? WvTscTraceOn(w) || WvTscMarkersOn(w) : WvTscMarkersOn(w) || WvTscStatusOn(w);
    const std::vector<int16_t> chain = WvTscChain(w);
    ColumnWidths c = Measure(m, w, status, chain);
    const int32_t spaceW = m.RW(" "), sepW = m.RW(LangStr(kIdSep));
    int32_t x = 0;
    if (!others) {
        // Sweeps 1 and 3 stand above each other, as do 2 and 4, so each pair takes the larger of
        // its two widths.
        for (WvTscWidths* a : {&c.label, &c.left, &c.right, &c.unit, &c.lead}) WvTscPair(*a);
        for (size_t i = 1; i <= chain.size(); ++i) {
            WvSweepRec& s = gWvSweepRecs[chain[i - 1]];
            const bool odd = i % 2 == 1;
            // Odd sweeps begin at the left edge, even ones where their neighbour ended. With gap
            // 4, label 40, space 4, left 30, separator 6, right 20, unit 15 and lead 60, sweep 1
            // gets 4, 48, 84 and 108, and sweep 2 starts from max(123, 108) + 4 = 127.
            const int32_t start = odd ? 0 : x;
            int32_t* col = s.Rc3g;
            col[0] = start + X(w, 4);
            col[1] = col[0] + (c.label[i] != 0 ? c.label[i] + spaceW : 0);
            col[2] = col[1] + c.left[i] + (odd ? sepW : 0);
            col[3] = col[2] + c.right[i] + spaceW;
            x = std::max(col[3] + c.unit[i], col[1] + c.lead[i]) + X(w, 4);
            w.TblWidth = std::max(w.TblWidth, x);
        }
    } else {
        for (size_t i = 1; i <= chain.size(); ++i) {
            WvSweepRec& s = gWvSweepRecs[chain[i - 1]];
            int32_t* col = s.Rc3g;
            const int32_t sep = i == 1 ? sepW : 0;
            const int32_t labelPart = c.label[i] != 0 ? c.label[i] + spaceW : 0;
            // Trace sets its columns outright and goes on to the next sweep. Status without trace
            // clears them and falls through to the widening code, where a maximum against 0 gives
            // the same fresh start.
            if (!status || !WvTscTraceOn(w)) {
                // The first table shown sets the columns afresh.
                if (status) std::fill(col, col + 4, 0);
                if (!status) {
                    col[0] = x + X(w, 4);
                    col[1] = col[0] + labelPart;
                    col[2] = col[1] + c.left[i] + sep;
                    col[3] = col[2] + c.right[i] + spaceW;
                    x = std::max(col[3] + c.unit[i], col[1] + c.lead[i]) + X(w, 4);
                    w.TblWidth = std::max(w.TblWidth, x);
                    continue;
                }
            }
            // From here on columns move only to the right, so what an earlier table placed still
            // fits.
            col[0] = std::max(x + X(w, 4), col[0]);
            WvTscAtLeast(col[0] + labelPart, col + 1, 3);
            WvTscAtLeast(col[1] + c.left[i] + sep, col + 2, 2);
            WvTscAtLeast(col[2] + c.right[i] + spaceW, col + 3, 1);
            // Uses the widths gathered over the tables measured so far, so the next sweep clears
            // the widest of them.
            x = std::max(col[3] + s.TblUnitW, col[1] + s.TblValW) + X(w, 4);
            w.TblWidth = std::max(w.TblWidth, x);
        }
    }
    w.TblWidth = std::max(w.TblWidth, TitleWidth(m, status ? kIdStatusTitle : kIdTraceTitle));
}

// Places a table of `lines` lines below what the running rectangle holds.
void Stack(const WvTscMetrics& m, WvWindowRec& w, GnlRect& rect, GnlRect& running, int16_t lines, bool others) {
    // The gap goes only between tables; an empty running rectangle means this table is the first.
    if (running.bottom != running.top) running.bottom += m.TableLeft(w);
    rect.top = running.bottom;
    int32_t h = m.TableLineY(w, lines);
    // With text height 13, five lines and Y(w, 2) = 2, one band is 65 + 7 + 2 = 74 high and two
    // are 2 * 74 - 2 = 146.
    if (WvCount(w.WinNo) > 2 && !others) h = 2 * h - Y(w, 2);
    rect.bottom = rect.top + h;
    running.bottom = rect.bottom;
}

}  // namespace

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t WvTscRound(double x) { return int32_t(std::nearbyint(x)); }

void WvTscPair(WvTscWidths& a) {
    for (int k = 1; k <= 2; ++k) a[size_t(k)] = a[size_t(k + 2)] = std::max(a[size_t(k)], a[size_t(k + 2)]);
}

// A column that moves carries the later ones of the sweep with it.
void WvTscAtLeast(int32_t need, int32_t* cols, int count) {
    // With columns at 50, 90, 120 and a need of 60, all three move by 10 to 60, 100, 130. A column
    // already far enough right stays where it is.
    const int32_t diff = need - cols[0];
    if (diff <= 0) return;
    for (int i = 0; i < count; ++i) cols[i] += diff;
}

void WvTscLine(PictureBox* box, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    box->SetForeColor(colour);
    OrvDc* dc = box->Dc();
    dc->MoveTo(dc, x1, y1);
    dc->LineTo(dc, x2, y2);
    box->update();
}

// The text height is taken once, in the font the box has at this moment, so the table font must be
// set before the call. Widths are asked of the box later, so it must outlive the metrics.
WvTscMetrics WvTscMetrics::Of(PictureBox* box) {
    WvTscMetrics m;
    if (!box) return m;
    m.TextHeight = box->TextHeight("");
    m.Width = BoxWidth;
    m.Ctx = box;
    return m;
}

int32_t WvTscMetrics::RW(const std::string& text) const { return WvTscRound(W(text)); }

int32_t WvTscMetrics::HalfHeight() const { return WvTscRound(TextHeight + 1) / 2; }

int32_t WvTscMetrics::LineY(int16_t line) const {
    return int16_t(WvTscRound(float(std::floor(TextHeight)) * float(line - 1) + float(HalfHeight())));
}

// Unlike LineY this takes the unrounded text height, so the table's height does not fall behind
// its lines: three lines of 13.8 with Y(w, 2) = 2 give 41.4 + 7 + 2, rounded to 50.
int32_t WvTscMetrics::TableLineY(const WvWindowRec& w, int16_t lines) const {
    return int16_t(WvTscRound(lines * TextHeight + HalfHeight() + Y(w, 2)));
}

int32_t WvTscMetrics::TableLeft(const WvWindowRec& w) const {
    return std::max(int32_t(std::floor(TextHeight)) / 2 + 2, Y(w, 7));
}

namespace {
template <typename Part>
int32_t Widest(const WvTscMetrics& m, const std::vector<std::string>& list, int16_t n, Part part) {
    int32_t widest = 0;
    // Lists count from 1, entry 0 being skipped. A negative n or an empty list gives 0 here, since
    // size() - 1 of an empty list would wrap around.
    const size_t last = std::min<size_t>(size_t(std::max<int16_t>(n, 0)), list.empty() ? 0 : list.size() - 1);
    for (size_t i = 1; i <= last; ++i)
        if (!list[i].empty()) widest = std::max(widest, m.RW(part(list[i])));
    return widest;
}
}  // namespace

int32_t WvTscMetrics::MaxWidth(const std::vector<std::string>& list, int16_t n) const {
    return Widest(*this, list, n, [](const std::string& s) { return s; });
}

// The widest left and right parts may come from different texts: "-100.2" can set the left width
// while "3.4567" sets the right one.
int32_t WvTscMetrics::MaxWidthLeft(const std::vector<std::string>& list, int16_t n, const std::string& sep) const {
    return Widest(*this, list, n, [&](const std::string& s) { return StrLeftOfSep(s, sep); });
}

int32_t WvTscMetrics::MaxWidthRight(const std::vector<std::string>& list, int16_t n,
                                    const std::string& sep) const {
    return Widest(*this, list, n, [&](const std::string& s) { return StrRightFromSep(s, sep); });
}

std::vector<int16_t> WvTscChain(const WvWindowRec& w) {
    std::vector<int16_t> chain;
    // The limit ends the walk even if the links form a ring, and keeps the places within the width
    // arrays.
    for (int16_t s = w.FirstWv; s > 0 && chain.size() < size_t(kWvSweepsPerWin); s = gWvSweepRecs[s].NextWv)
        chain.push_back(s);
    return chain;
}

void WvTscTraceMeasure(const WvTscMetrics& m, WvWindowRec& w) { Columns(m, w, false); }
void WvTscStatusMeasure(const WvTscMetrics& m, WvWindowRec& w) { Columns(m, w, true); }

void WvTscTraceLayoutM(const WvTscMetrics& m, WvWindowRec& w, GnlRect& running) {
    // Emptied before the test, so a hidden table keeps no old height and adds nothing to the
    // running rectangle.
    w.RcTable.top = w.RcTable.bottom = 0;
    if (!WvTscTraceOn(w)) return;
    WvTscTraceMeasure(m, w);
    Stack(m, w, w.RcTable, running, w.ResLines, WvTscMarkersOn(w) || WvTscStatusOn(w));
}

void WvTscStatusLayoutM(const WvTscMetrics& m, WvWindowRec& w, GnlRect& running) {
    w.RcStatTable.top = w.RcStatTable.bottom = 0;
    if (!WvTscStatusOn(w)) return;
    WvTscStatusMeasure(m, w);
    Stack(m, w, w.RcStatTable, running, w.StatLines, WvTscTraceOn(w) || WvTscMarkersOn(w));
}

// Has to come after the trace and status layouts, whose columns the marker table widens.
void WvTscMarkerLayoutM(const WvTscMetrics& m, WvWindowRec& w, GnlRect& running) {
    w.RcMrkTable.top = w.RcMrkTable.bottom = 0;
    const int16_t lines = WvTscMarkerLines(w, true);
    if (lines <= 0 || !WinGetViewCursors(w.WinNo)) return;
    WvTscMarkerMeasure(m, w);
    Stack(m, w, w.RcMrkTable, running, lines, WvTscTraceOn(w) || WvTscStatusOn(w));
}

void WvTscTraceLayout(PictureBox* box, WvWindowRec& w, GnlRect& running) {
    WvTscTraceLayoutM(WvTscMetrics::Of(box), w, running);
}

void WvTscStatusLayout(PictureBox* box, WvWindowRec& w, GnlRect& running) {
    WvTscStatusLayoutM(WvTscMetrics::Of(box), w, running);
}

void WvTscMarkerLayout(PictureBox* box, WvWindowRec& w, GnlRect& running) {
    WvTscMarkerLayoutM(WvTscMetrics::Of(box), w, running);
}

int32_t WvTscLineY(PictureBox* box, const WvWindowRec&, int16_t line) { return WvTscMetrics::Of(box).LineY(line); }
