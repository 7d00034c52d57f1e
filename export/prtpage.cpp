/*
 * Keeps the page state that printing and preview share, copies it to and from the print settings,
 * and works out paper geometry in inches. The hooks entered in the settings tables during static
 * initialization move values between gIniPrint and the globals here, and a load ends with a margin
 * fit. The geometry functions ask PrtCaps afresh at each call, so they follow a change of printer
 * or paper without a cache to refresh. While a fit is deferred, requests only set a flag, and
 * lifting the deferral runs one fit for them all.
 */
#include "export/prtpage.h"

#include <algorithm>
#include <cmath>

#include "export/prtprinter.h"
#include "frame/settings.h"

float gPageLeft = 0, gPageTop = 0, gPageRight = 0, gPageBottom = 0;
int16_t gPrtPictCount = 0;
PrtPictRec gPrtPicts[kPrtPicts];
int16_t gPrvCurrent = 0;
PrtLayoutRec gPrtLayouts[kPrtPicts];
int16_t gPrtBorder = 1, gPrtTitle = 0;
float gPrvWidth = 0, gPrvHeight = 0;
int16_t gPrvMaximized = 0;
PrtPixRect gPrtPictRect;

namespace {

int16_t Flag(bool on) { return on ? 1 : 0; }

// Lowers both margins of one direction in 0.1-inch steps until 2 inches of
// paper remain, never below the printer's minimum; stops once both sit at
// the minimum, however narrow the paper. A margin larger than the paper
// starts from the paper's size and one that is no number from the minimum,
// so the steps always reach the minimum, and never more steps are taken
// than that needs.
void FitPair(float& first, float& second, bool horizontal) {
    const float paper = PrtPaperSize(horizontal);
    float m = PrtMinMargin(horizontal);
    const float most = std::max(paper, m);
    // std::clamp passes a NaN through, so that case is caught first. It also needs its lower bound
    // not above its upper one, which taking the larger of paper and minimum as the upper bound
    // ensures.
    auto start = [m, most](float v) { return std::isnan(v) ? m : std::clamp(v, m, most); };
    first = start(first);
    second = start(second);
    // With 8.25 inches of paper and a minimum of 0.2 this gives ceil(80.5) + 1 = 82 passes. The
    // cap of 1e6 keeps the conversion to int in range.
    const int steps = int(std::min(std::ceil((most - m) / 0.1f), 1e6f)) + 1;
    // Margins of 3.5 and 3.5 on 8.25 inches leave 1.25; each pass gains 0.2, so four passes bring
    // both to 3.1 and leave 2.05.
    for (int i = 0; i < steps && float(paper - first - second) < 2.0f; ++i) {
        m = PrtMinMargin(horizontal);
        if (first <= m && second <= m) break;
        first = std::max(first - 0.1f, m);
        m = PrtMinMargin(horizontal);
        second = std::max(second - 0.1f, m);
    }
}

}  // namespace

void PrtIniRead() {
    const IniPrintRec& p = gIniPrint;
    gPrvWidth = p.previewWidth;
    gPrvHeight = p.previewHeight;
    gPrvMaximized = Flag(p.previewMaximized);
    gPageBottom = p.pageBottom;
    gPageTop = p.pageTop;
    gPageRight = p.pageRight;
    gPageLeft = p.pageLeft;
    gPrtBorder = Flag(p.border);
    gPrtTitle = Flag(p.title);
    gPrvBw = Flag(p.bw);
    for (int n = 0; n < kPrtPicts; ++n) {
        const IniPictSlotRec& s = p.pict[n];
        PrtLayoutRec& e = gPrtLayouts[n];
        e.Type = s.type;
        e.Left = s.rect.left;
        e.Top = s.rect.top;
        e.Width = s.rect.width;
        e.Height = s.rect.height;
        e.Title = Flag(s.title);
        e.Border = Flag(s.border);
        e.Order = s.order;
    }
    // The fit comes after all four margins are loaded, because each one is judged together with
    // its opposite.
    PrtFitMargins();
}

void PrtIniWrite() {
    IniPrintRec& p = gIniPrint;
    p.previewWidth = gPrvWidth;
    p.previewHeight = gPrvHeight;
    p.previewMaximized = gPrvMaximized != 0;
    p.pageBottom = gPageBottom;
    p.pageTop = gPageTop;
    p.pageRight = gPageRight;
    p.pageLeft = gPageLeft;
    p.title = gPrtTitle != 0;
    p.border = gPrtBorder != 0;
    p.bw = gPrvBw != 0;
    for (int n = 0; n < kPrtPicts; ++n) {
        IniPictSlotRec& s = p.pict[n];
        const PrtLayoutRec& e = gPrtLayouts[n];
        s.title = e.Title != 0;
        s.border = e.Border != 0;
        s.rect.left = e.Left;
        s.rect.top = e.Top;
        s.rect.width = e.Width;
        s.rect.height = e.Height;
        s.type = e.Type;
        s.order = e.Order;
    }
}

const bool kPrtIniHooks = [] {
    gIniLoadHook[IniGrpPrint] = PrtIniRead;
    gIniSaveHook[IniGrpPrint] = PrtIniWrite;
    return true;
}();

namespace {
bool gFitDeferred = false, gFitDue = false;
}  // namespace

void PrtFitMargins() {
    if (gFitDeferred) {
        gFitDue = true;
        return;
    }
    gFitDue = false;
    FitPair(gPageLeft, gPageRight, true);
    FitPair(gPageTop, gPageBottom, false);
}

void PrtFitMarginsDefer(bool defer) {
    // The flag has to change before the call below, or PrtFitMargins would only note the fit
    // again.
    gFitDeferred = defer;
    if (!defer && gFitDue) PrtFitMargins();
}

void PrtGetLayout(int16_t n, int16_t type, PrtRectF& rect, int16_t& border, int16_t& title, int16_t& order,
                  int16_t& index) {
    int16_t seen = 0;
    for (int16_t i = 0; i < kPrtPicts; ++i) {
        const PrtLayoutRec& e = gPrtLayouts[i];
        if (e.Type != type) continue;
        // Only entries of the wanted type are counted: with types 1, 2, 1, asking for n = 1 of
        // type 1 ends at index 2. That index is the place in the whole table, from which
        // PrtAssignLayout builds its order key.
        if (seen++ == n) {
            rect = {e.Left, e.Top, e.Width, e.Height};
            border = e.Border;
            title = e.Title;
            order = e.Order;
            index = i;
            return;
        }
    }
    PrtRectUnset(rect);
}

int16_t PrtLayoutCount(int16_t type) {
    return int16_t(std::count_if(gPrtLayouts, gPrtLayouts + kPrtPicts,
                                 [type](const PrtLayoutRec& e) { return e.Type == type; }));
}

float PrtPaperDefault(bool horizontal) { return horizontal ? 8.25f : 11.7f; }

float PrtPixelsPerInch(bool horizontal) {
    const PrtCapsRec c = PrtCaps();
    const int32_t v = horizontal ? c.LogPixelsX : c.LogPixelsY;
    // The fallback of 150 also covers a reported resolution of 0, so PrtPaperSize can divide by
    // the result.
    return c.HasDc && v > 0 ? float(v) : 150.0f;
}

float PrtPaperSize(bool horizontal) {
    const PrtCapsRec c = PrtCaps();
    if (!c.HasDc) return PrtPaperDefault(horizontal);
    const float size = float(horizontal ? c.PhysWidth : c.PhysHeight) / PrtPixelsPerInch(horizontal);
    return size > 0 ? size : PrtPaperDefault(horizontal);
}

float PrtMinMargin(bool horizontal) {
    const PrtCapsRec c = PrtCaps();
    if (!c.HasDc) return 1.0f;
    // The unprintable strip is taken as equal on both sides: 8.25 inches of paper with 200 mm
    // (7.87 inches) printable gives about 0.19. A printable size above the paper's would turn
    // negative and counts as 0.
    const float m = float((PrtPaperSize(horizontal) - (horizontal ? c.HorzSizeMm : c.VertSizeMm) / 25.4) / 2);
    return std::max(m, 0.0f);
}

PrtRectF PrtPaperRect() { return {0, 0, PrtPaperSize(true), PrtPaperSize(false)}; }

PrtRectF PrtPrintableRect() {
    // The area is bounded by the user's page margins, not by the printer's minimum.
    return {gPageLeft, gPageTop, PrtPaperSize(true) - gPageLeft - gPageRight,
            PrtPaperSize(false) - gPageTop - gPageBottom};
}

float PrtDefaultMargin() {
    // One margin serves all four sides. Without a printer the width gives max(0.825, 1) = 1 and
    // the height max(1.17, 1) = 1.17, so the result is 1 inch.
    return std::min(std::max(0.1f * PrtPaperSize(true), PrtMinMargin(true)),
                    std::max(0.1f * PrtPaperSize(false), PrtMinMargin(false)));
}

bool PrtRectIsUnset(const PrtRectF& r) { return r.Left == -1 && r.Top == -1 && r.Width == -1 && r.Height == -1; }

void PrtRectUnset(PrtRectF& r) { r = PrtRectF{}; }
