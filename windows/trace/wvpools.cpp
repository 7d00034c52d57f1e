/*
 * Keeps the fixed arrays behind trace windows and resolves numbers to records step by step. A
 * window number gives a pool index, the window record gives the sweep chain through FirstWv and
 * NextWv, and a sweep's RecCur gives the index of its data. Failed lookups come back as nullptr, 0
 * or -1, which the next step accepts. Setting a colour also changes the shared defaults.
 */
#include "windows/trace/wvpools.h"

#include <algorithm>

#include "windows/registry.h"

WvWindowRec gWvWinRecs[kWvWinMax + 1];
WvSweepRec gWvSweepRecs[kWvSweepMax + 1];
WvSettingsRec gWvSettingsRecs[kWvSweepMax];
WvResultRec gWvResultRecs[kWvSweepMax];

WvWindowRec gWvWinTmpl;
WvSweepRec gWvSweepTmpl;
// Byte order is blue, green, red: 0x80FFFF is light yellow and 0x8080FF light red.
uint32_t gWvColWv[kWvSweepsPerWin] = {0x80FFFF, 0x80FF80, 0x8080FF, 0xFF8080};
bool gWvDefViewTrace = true;
bool gWvDefViewStatus = true;
bool gWvDefViewDisplay = false;
bool gWvDefViewCursors = true;

namespace {

constexpr uint32_t kWvNoColor = 0xFF0000;
constexpr int16_t kWvDivsMax = 100;
constexpr int16_t kWvDivsNone = 12;

// The sweep at chain position k (1-based), 0 when the chain is shorter.
int16_t ChainAt(const WvWindowRec& w, int16_t k) {
    // Position 3 follows two links; a link of 0 ends the walk early and becomes the result.
    int16_t s = w.FirstWv;
    for (int16_t i = 1; s > 0 && i < k; ++i) s = gWvSweepRecs[s].NextWv;
    return s;
}

// The colour field of a window colour number, nullptr for sweep colours and
// numbers without one.
uint32_t WvWindowRec::*ColorField(int16_t colorNo) {
    // Returning a member pointer lets the getter and setter share one mapping, and lets the setter
    // apply it to both window and template.
    switch (colorNo) {
    case 0: return &WvWindowRec::ColBg;
    case 5: return &WvWindowRec::ColGrid;
    case 6: return &WvWindowRec::ColText;
    case 7: return &WvWindowRec::ColIn;
    case 8: return &WvWindowRec::ColC1;
    case 9: return &WvWindowRec::ColC2;
    case 10: return &WvWindowRec::ColUppLL;
    case 11: return &WvWindowRec::ColLowLL;
    default: return nullptr;
    }
}

}  // namespace

WvWindowRec* WvWinRecOf(int16_t win) {
    // The kind is checked first, so the pool index of another kind of window never selects a trace
    // record.
    if (WinGetKind(win) != kWinTrace) return nullptr;
    const int16_t p = WinGetPoolIndex(win);
    return p >= 1 && p <= kWvWinMax ? &gWvWinRecs[p] : nullptr;
}

WvSweepRec* WvSweepOf(int16_t wv) { return wv >= 1 && wv <= kWvSweepMax ? &gWvSweepRecs[wv] : nullptr; }

int16_t WvSlotRecIdx(int16_t wv) { return static_cast<int16_t>(wv - 1); }

int16_t WvRecIdx(int16_t wv) { return wv <= 0 ? -1 : WvSlotRecIdx(wv); }

int16_t WvGetStgIdx(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? s->RecFirst : -1;
}

int16_t WvLastRecIdx(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    // First 4 with count 1 gives 4; an unused sweep (-1, 0) gives -2, an empty range.
    return s ? static_cast<int16_t>(s->RecFirst + s->RecCount - 1) : -1;
}

bool WvHasRecIdx(int16_t idx, int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s && s->RecFirst >= 0 && idx >= s->RecFirst && idx <= WvLastRecIdx(wv);
}

int16_t WvGetCvIdx(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    // RecCur must lie in the sweep's own range and also inside the record arrays, which end at
    // 399.
    if (!s || !WvHasRecIdx(s->RecCur, wv) || s->RecCur >= kWvSweepMax) return -1;
    return s->RecCur;
}

int16_t WvWinGetActWv(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    return w ? w->ActWv : 0;
}

int16_t WvWinGetFirstWv(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    return w ? w->FirstWv : 0;
}

int16_t WvCount(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    int16_t n = 0;
    // The limit of four ends the count even if the links formed a loop.
    for (int16_t s = w->FirstWv; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv) ++n;
    return n;
}

double WvWinGetDate(int16_t win) {
    // Without a trace window or active sweep the number is 0, which yields index -1 and so date 0.
    const int16_t i = WvGetCvIdx(WvWinGetActWv(win));
    return i >= 0 ? gWvCurveRecs[i].Date : 0;
}

double WvGetDate(int16_t win) { return WvWinGetDate(win); }

int16_t WvGetDivs(int16_t win, bool isX) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0 || p > kWvWinMax) return 0;
    int16_t divs = 0;
    for (int16_t s = gWvWinRecs[p].FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) {
        const int16_t i = WvGetCvIdx(s);
        if (i < 0) break;
        divs = std::max(divs, isX ? gWvCurveRecs[i].XDivs : gWvCurveRecs[i].YDivs);
    }
    if (divs <= 0) return kWvDivsNone;
    return std::min(divs, kWvDivsMax);
}

uint32_t WvGetColor(int16_t win, int16_t colorNo) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return kWvNoColor;
    if (colorNo >= 1 && colorNo <= kWvSweepsPerWin) {
        const int16_t s = ChainAt(*w, colorNo);
        // An empty chain position reads 0, unlike an unknown colour number, which reads
        // kWvNoColor.
        return s > 0 ? gWvSweepRecs[s].Color : 0;
    }
    uint32_t WvWindowRec::*field = ColorField(colorNo);
    return field ? w->*field : kWvNoColor;
}

void WvSetColor(uint32_t color, int16_t win, int16_t colorNo, bool redraw) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    if (colorNo >= 1 && colorNo <= kWvSweepsPerWin) {
        const int16_t s = ChainAt(*w, colorNo);
        if (s <= 0) return;
        gWvSweepRecs[s].Color = color;
        // The default follows the slot, not the chain position: sweep 7 gives 6 % 4 = 2, the third
        // entry.
        gWvColWv[(s - 1) % kWvSweepsPerWin] = color;
    } else if (uint32_t WvWindowRec::*field = ColorField(colorNo)) {
        w->*field = color;
        gWvWinTmpl.*field = color;
    } else {
        return;
    }
    if (redraw) WinRedraw(win, false);
}

uint32_t WvGetBackColor(int16_t win) { return WinGetColor(win, 0); }

uint32_t WvGetTextColor(int16_t win) { return WinGetColor(win, 6); }

uint32_t WvGetResColor(const WvWindowRec& w) {
    // ActWv is tested because 0 would read the unused sweep element.
    if (WvCount(w.WinNo) < 2 || w.ActWv <= 0) return w.ColText;
    return gWvSweepRecs[w.ActWv].Color;
}
