// Painting the trace and status tables: the frame with its title, the row
// labels of each band, the columns of every sweep with their separators,
// and the font fit that keeps the trace table within two thirds of the
// picture width.
#include <algorithm>

#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvkeyhash.h"
#include "windows/render/wvlines.h"
#include "windows/render/wvpanels.h"
#include "windows/scale/sclaxistexts.h"
#include "windows/scale/sclscroll.h"
#include "windows/scale/sclset.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr int16_t kFontTable = 2;
constexpr int32_t kIdSep = 17003, kIdTraceTitle = 17002, kIdStatusTitle = 17041, kIdMaximum = 17014;
constexpr uint8_t kFormatGeneric = 41;

int32_t X(const WvWindowRec& w, int32_t n) { return WvScaleX(w, n); }
int32_t Y(const WvWindowRec& w, int32_t n) { return WvScaleY(w, n); }

struct Table {
    bool status;
    const GnlRect& rect;
    const WvTscRowList& rows;
    int16_t count;
    bool others;
};

// Part 0 of the table: its frame with the title (and the row labels of a
// window without sweeps); part i: the column of the i-th sweep of the chain.
void Paint(PictureBox* box, WvWindowRec& w, const Table& t, size_t part) {
    PbSetFontRec(box, w.Fonts[kFontTable]);
    const WvTscMetrics m = WvTscMetrics::Of(box);
    const GnlRect& r = t.rect;
    if (part == 0)
        PbDrawLabelLine(box, r, w.ColBg, w.ColText, WvGetResColor(w),
                        LangStr(t.status ? kIdStatusTitle : kIdTraceTitle));
    const int32_t left = r.left, top = r.top;
    const int32_t th = WvTscRound(m.TextHeight);
    const std::vector<int16_t> chain = WvTscChain(w);
    const std::string sep = LangStr(kIdSep);
    const int16_t first = WvTscFirstSlot(w);
    const WvTscSlotRec& rowSlot = gWvTscSlots[first];
    if (chain.empty()) {
        if (part != 0) return;
        const int32_t x = left + X(w, 4);
        const int32_t sepX = WvTscRound(m.W(" ") + x + m.MaxWidth(t.rows.Labels, t.count));
        box->SetForeColor(w.ColText);
        for (int16_t row = 1; row <= t.count; ++row) {
            PbTextOut(box, x, top + m.LineY(row), t.rows.Labels[size_t(row)]);
            PbTextOut(box, sepX, top + m.LineY(row), sep);
        }
        return;
    }
    const bool several = chain.size() > 1;
    for (size_t i = 1; i <= chain.size(); ++i) {
        if (i != part) continue;
        const int16_t wv = chain[i - 1];
        const WvSweepRec& s = gWvSweepRecs[wv];
        const WvTscColumns& cols = t.status ? gWvTscSlots[wv].StatusText : gWvTscSlots[wv].TraceText;
        const int32_t x0 = left + s.Rc3g[0];
        if (i == 3 && !t.others) {
            const int32_t y = top + m.TableLineY(w, t.count);
            WvTscLine(box, w.ColText, x0, y, left + r.right - x0, y);
        }
        int32_t y0 = top;
        if (i > 2 && !t.others) y0 = top + m.TableLineY(w, t.count) + Y(w, 2) - m.HalfHeight();
        const bool odd = i % 2 == 1;
        if (odd && !(i == 3 && t.others)) {
            for (int16_t row = 1; row <= t.count && size_t(row) < t.rows.Labels.size(); ++row) {
                const int32_t y = y0 + m.LineY(row);
                PbTextOutColor(box, x0, y, t.rows.Labels[size_t(row)], w.ColText);
                if (!t.status && size_t(row) < rowSlot.ClockFlags.size() && rowSlot.ClockFlags[size_t(row)] != 0)
                    WvDrawClock(box, w, WvTscRound(left + s.Rc3g[1] - m.W("   ")),
                                WvTscRound(m.TextHeight / 4 + y), int16_t(WvTscRound(m.TextHeight / 1.6)));
            }
        } else {
            WvTscLine(box, w.ColText, x0 - X(w, 4), top + m.LineY(1), x0 - X(w, 4), y0 + m.LineY(t.count) + th);
        }
        for (int16_t row = 1; row <= t.count && size_t(row) < cols.Lead.size(); ++row) {
            const int32_t y = y0 + m.LineY(row);
            const uint32_t colour = row == 1 && several ? s.Color : w.ColText;
            PbTextOutColor(box, left + s.Rc3g[1], y, cols.Lead[size_t(row)], colour);
            // The separator stays in the text colour while the file name
            // takes the sweep's.
            if (row == 1 && odd && !t.others && !cols.Lead[1].empty())
                PbTextOutColor(box, left + s.Rc3g[1], y, sep, w.ColText);
            if (t.status) {
                PbTextOutDecColor(box, left + s.Rc3g[2], y, cols.Value[size_t(row)], colour);
                PbTextOutColor(box, left + s.Rc3g[3], y, cols.Unit[size_t(row)], colour);
            } else {
                box->SetForeColor(w.ColText);
                PbTextOutDec(box, left + s.Rc3g[2], y, cols.Value[size_t(row)]);
                PbTextOutColor(box, left + s.Rc3g[3], y, cols.Unit[size_t(row)], w.ColText);
            }
        }
    }
}

// Everything the table's parts read but the title and the sweeps' columns,
// and no more, so that a change the table does not show (a marker, the
// grid colour) leaves it kept: of the window its back and text colours, the
// table font and the picture size with the design size (the scaled gaps),
// the texts of the rows, the chain's length, and the separators.
uint64_t TableKey(const WvWindowRec& w, const Table& t, size_t sweeps) {
    WvKeyHash k;
    const PbFontRec& font = w.Fonts[kFontTable];
    k.Str(font.FontName);
    k.Double(font.FontSize);
    k.Word(uint64_t(w.ColBg) << 32 | w.ColText);
    k.Word(uint64_t(uint32_t(w.RcPict.right)) << 32 | uint32_t(w.RcPict.bottom));
    k.Word(uint64_t(t.status) << 40 | uint64_t(t.others) << 32 | uint16_t(t.count));
    k.Word(sweeps);
    k.Raw(t.rect);
    if (WinValidNo(w.WinNo))
        k.Word(uint64_t(uint32_t(gWinReg[w.WinNo].GraphWidth)) << 32 | uint32_t(gWinReg[w.WinNo].GraphHeight));
    k.Str(LangStr(kIdSep));
    k.Str(IniDecimalSep());
    k.Str(IniTimeSep());
    k.Word(t.rows.Labels.size());
    for (const std::string& s : t.rows.Labels) k.Str(s);
    const std::vector<int32_t>& clocks = gWvTscSlots[WvTscFirstSlot(w)].ClockFlags;
    k.Bytes(clocks.data(), clocks.size() * sizeof(int32_t));
    return k.h;
}

// The column of one sweep besides: its place in the chain, colour,
// columns and texts.
uint64_t ColumnKey(uint64_t table, const Table& t, size_t i, int16_t wv) {
    WvKeyHash k;
    k.Word(table);
    const WvSweepRec& s = gWvSweepRecs[wv];
    k.Word(uint64_t(i) << 48 | uint64_t(uint16_t(wv)) << 32 | s.Color);
    k.Raw(s.Rc3g);
    const WvTscColumns& cols = t.status ? gWvTscSlots[wv].StatusText : gWvTscSlots[wv].TraceText;
    for (const std::vector<std::string>* v : {&cols.Lead, &cols.Value, &cols.Unit}) {
        k.Word(v->size());
        for (const std::string& text : *v) k.Str(text);
    }
    return k.h;
}

// Paint through the window's text-panel layer: the frame, then each
// sweep's column as a panel of its own, so that a change of one sweep (its
// colour) draws just its column again. The title box reaches half a line
// above the table.
void PaintKept(PictureBox* box, WvWindowRec& w, const Table& t) {
    // Paint's own first step, so that the line height is the table's.
    PbSetFontRec(box, w.Fonts[kFontTable]);
    const int32_t line = int32_t(WvTscMetrics::Of(box).TextHeight) + 4;
    const GnlRect within{t.rect.left - 2, t.rect.top - line, t.rect.right + 2, t.rect.bottom + 2};
    const std::vector<int16_t> chain = WvTscChain(w);
    uint64_t table = 0;
    bool keyed = false;
    auto tableKey = [&] {
        if (!keyed) table = TableKey(w, t, chain.size());
        keyed = true;
        return table;
    };
    const uint32_t base = t.status ? kWvPanelStatus : kWvPanelTrace;
    // The frame with its title in the title colour.
    auto frameKey = [&] {
        WvKeyHash k;
        k.Word(tableKey());
        k.Word(WvGetResColor(w));
        k.Str(LangStr(t.status ? kIdStatusTitle : kIdTraceTitle));
        return k.h;
    };
    WvPanelDraw(box, w, base, frameKey, within, [&] { Paint(box, w, t, 0); });
    const uint32_t columns = t.status ? kWvPanelStatusColumns : kWvPanelTraceColumns;
    for (size_t i = 1; i <= chain.size(); ++i)
        WvPanelDraw(
            box, w, columns + uint32_t(i), [&] { return ColumnKey(tableKey(), t, i, chain[i - 1]); }, within,
            [&] { Paint(box, w, t, i); });
}

}  // namespace

void WvTscTraceDraw(PictureBox* box, WvWindowRec& w, bool show) {
    if (!box || !WvTscTraceOn(w)) return;
    if (!show) {
        PbFillRect(box, w.RcTable, w.ColBg);
        return;
    }
    const int16_t first = WvTscFirstSlot(w);
    if (first < 1 || first > kWvSweepMax) return;
    PaintKept(box, w, {false, w.RcTable, gWvTscSlots[first].Trace, w.ResLines, WvTscMarkersOn(w) || WvTscStatusOn(w)});
}

void WvTscStatusDraw(PictureBox* box, WvWindowRec& w, bool show) {
    if (!box || !WvTscStatusOn(w) || w.StatLines == 0) return;
    if (!show) {
        PbFillRect(box, w.RcStatTable, w.ColBg);
        return;
    }
    const int16_t first = WvTscFirstSlot(w);
    if (first < 1 || first > kWvSweepMax) return;
    PaintKept(box, w,
          {true, w.RcStatTable, gWvTscSlots[first].Status, w.StatLines, WvTscTraceOn(w) || WvTscMarkersOn(w)});
}

void WvTscTraceWidths(PictureBox* box, WvWindowRec& w) {
    if (!box) return;
    const std::vector<int16_t> chain = WvTscChain(w);
    const int32_t n = std::min<int32_t>(int32_t(chain.size()), 2);
    if (n == 0) return;
    const bool all = SclGetAllYscales(w.WinNo);
    std::vector<std::string> axisTexts;
    for (int16_t s : chain) {
        if (!all && s != w.ActWv) continue;
        const int16_t idx = WvGetCvIdx(s);
        const uint8_t format = idx >= 0 ? gWvSettingsRecs[idx].ScaleCode : kFormatGeneric;
        std::string unit;
        axisTexts.push_back(SclGetYTitle(s) + " " +
                            SclValText(SclGetYMax(s), gWvSweepRecs[s].YFmtUnit, unit, format));
    }
    const int16_t act = w.ActWv > 0 ? WvGetCvIdx(w.ActWv) : -1;
    const std::string time = IniLongTime(act >= 0 ? gWvCurveRecs[act].Date : 0);
    const int32_t width = w.RcPict.right - w.RcPict.left;
    for (;;) {
        PbSetFontRec(box, w.Fonts[kFontTable]);
        double space = width - 2 * X(w, 3) - 3 * X(w, 5) - SclGetYLabelWidth(w);
        for (const std::string& t : axisTexts) space -= PbNumWidth(box, t);
        space -= box->TextWidth(LangStr(kIdMaximum) + " " + LangStr(kIdSep));
        space -= n * (box->TextWidth(time) + 2 * X(w, 4));
        // Ends: PbSetFontShrink fails once the font is at its smallest.
        if (!(0.33 * width > space) || !PbSetFontShrink(box, w.Fonts[kFontTable])) break;
    }
}
