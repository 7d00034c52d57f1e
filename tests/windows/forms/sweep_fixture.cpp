/*
 * Gives sweeps flat curves and finds where the program's own scaling draws them, so that hit and
 * drag tests can aim at exact pixels. Flat writes into the live curve records, and Xpix and Ypix
 * convert those records afresh on each call, so a pixel always reflects the latest samples.
 * LevelAt searches by repeatedly flattening and measuring, and Middle uses it to find a level at
 * half height.
 */
#include "sweep_fixture.h"

#include "orvgen.h"
#include "orvwav.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvpools.h"

namespace {
OrvDcRect Dc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

int16_t SweepTest::Analyzer() {
    const int16_t win = NewWindow(rt::Sim("13", "analyzer"));
    EXPECT_GT(win, 0);
    return win;
}

WvCurveRec& SweepTest::CurveOf(int16_t wv) { return gWvCurveRecs[WvGetCvIdx(wv)]; }

void SweepTest::Flat(int16_t wv, int16_t slot, int32_t level) {
    WvCurveRec& c = CurveOf(wv);
    // Runs only for slot 0. Other slots left in place would make the curve a band and no longer a
    // single line.
    for (int16_t k = 1; slot == 0 && k < kWvCurveSlots; ++k) {
        GenElemsFree(&c.Slots[0][k].SmpBuf);
        c.Slots[0][k] = {};
    }
    WvCurveSlotRec& s = c.Slots[0][slot];
    // Slot 0 sets the length, so a new slot matches it sample for sample.
    const int32_t n = c.Slots[0][0].Count;
    if (!s.SmpBuf) {
        ASSERT_EQ(GenElemsAlloc(&s.SmpBuf, n, 4, 0), 0);
        s.Count = n;
    }
    auto* p = static_cast<int32_t*>(GenElemsLock(&s.SmpBuf));
    for (int32_t i = 0; i < s.Count; ++i) p[i] = level;
    GenElemsUnlock(&s.SmpBuf);
}

int32_t SweepTest::Sample(int16_t wv, int32_t i) { return GenElemsLongGet(&CurveOf(wv).Slots[0][0].SmpBuf, i); }

namespace {
// The library's images of a sweep and its curve with the window's grid.
struct Images {
    WvSweepImg sweep;
    WvCurveImg curve;
    OrvDcRect grid;
    Images(const WvWindowRec& w, int16_t wv) : grid(Dc(w.RcGrid)) {
        WvSweepToImg(gWvSweepRecs[wv], sweep);
        WvRegCvToImg(gWvCurveRecs[WvGetCvIdx(wv)], curve);
    }
};
}  // namespace

int32_t SweepTest::Xpix(int16_t win, int16_t wv, int32_t s) {
    const Images i(Win(win), wv);
    return WvSmpXcoor(s, &i.sweep, &i.curve, 0, &i.grid, WvGetDivs(win, true));
}

int32_t SweepTest::Ypix(int16_t win, int16_t wv, int16_t slot) {
    const Images i(Win(win), wv);
    return WvSmpYcoor(kSweepColumn, slot, &i.sweep, &i.curve, 0, &i.grid, WvGetDivs(win, false), 0);
}

int32_t SweepTest::LevelAt(int16_t win, int16_t wv, int32_t from, int32_t y) {
    auto pix = [&](int32_t level) {
        Flat(wv, 0, level);
        return Ypix(win, wv, 0);
    };
    // The first two loops widen the range by 1000, 3000, 7000 and so on until lo is drawn below y
    // and hi at or above it. The 64-bit values keep the doubling from overflowing.
    int64_t lo = from, hi = from, step = 1000;
    while (pix(int32_t(lo)) <= y) lo -= step, step *= 2;
    step = 1000;
    while (pix(int32_t(hi)) > y) hi += step, step *= 2;
    // Halving keeps lo below y and hi at or above it. Once they are neighbours, hi is the lowest
    // level that fits.
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (pix(int32_t(mid)) <= y ? hi : lo) = mid;
    }
    // The search overwrote the samples with its trial levels.
    Flat(wv, 0, from);
    return int32_t(hi);
}

int32_t SweepTest::Middle(int16_t win, int16_t wv) {
    const WvWindowRec& w = Win(win);
    return LevelAt(win, wv, Sample(wv, kSweepColumn), (w.RcCurves.top + w.RcCurves.bottom) / 2);
}

std::vector<int16_t> SweepTest::Chain(const WvWindowRec& w) {
    std::vector<int16_t> c;
    for (int16_t s = w.FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) c.push_back(s);
    return c;
}
