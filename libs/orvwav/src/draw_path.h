// Helpers shared by the curve and Smith-chart drawing: the pen bracket, the
// half-up rounding of pixel positions and the polyline that leaves gaps at
// invalid samples.
#pragma once

#include "orvdc.h"
#include "orvgen.h"

// v + 0.5 truncated toward zero.
inline int32_t WvRoundHalfUp(double v) { return static_cast<int32_t>(v + 0.5); }

// The drawing leaves the context as it found it: its state is saved before
// the pen and brush are chosen and taken back afterwards.
struct WvPenScope {
    OrvDc* dc;
    WvPenScope(OrvDc* d, OrvColor colour) : dc(d) {
        dc->SaveDc(dc);
        dc->SetPen(dc, colour, 1, ORVDC_PEN_SOLID);
    }
    ~WvPenScope() { dc->RestoreDc(dc); }
    WvPenScope(const WvPenScope&) = delete;
    WvPenScope& operator=(const WvPenScope&) = delete;
};

// A polyline through pixels of valid and invalid samples: consecutive valid
// points are joined, a stretch's end pixel is set explicitly (a line never
// paints its last pixel), an isolated valid point becomes a single pixel,
// and a point on the previous point's pixel draws nothing. A point that
// lands on the previous pixel with the other validity still ends or starts a
// stretch, so that an invalid sample never lets the line run across it.
struct WvGapPath {
    OrvDc* dc;
    OrvColor colour;
    int32_t px = 0, py = 0;  // previous point drawn
    bool pvalid = false;
    int32_t lx = 0, ly = 0;  // last point given
    bool lvalid = false;

    WvGapPath(OrvDc* d, OrvColor c) : dc(d), colour(c) {}

    void Start(int32_t x, int32_t y, bool valid) {
        dc->MoveTo(dc, x, y);
        px = lx = x;
        py = ly = y;
        pvalid = lvalid = valid;
    }
    void Next(int32_t x, int32_t y, bool valid) {
        lx = x;
        ly = y;
        lvalid = valid;
        if (x == px && y == py && valid == pvalid) return;
        if (valid && pvalid)
            dc->LineTo(dc, x, y);
        else if (pvalid)
            dc->SetPixel(dc, px, py, colour);
        else if (valid)
            dc->MoveTo(dc, x, y);
        px = x;
        py = y;
        pvalid = valid;
    }
    void Finish() {
        if (lvalid) dc->SetPixel(dc, lx, ly, colour);
    }
};

// A locked element array of 32-bit samples, unlocked when it goes out of
// scope. A null or zero handle gives no pointer; n is the number of samples
// the block really holds, whatever a record's count claims.
struct WvLockedSamples {
    GenElems* handle = nullptr;
    const int32_t* p = nullptr;
    int32_t n = 0;
    explicit WvLockedSamples(GenElems* h) {
        if (h && *h) {
            p = static_cast<const int32_t*>(GenElemsLock(h));
            if (p) {
                handle = h;
                n = GenElemsSize(h) / 4;
            }
        }
    }
    ~WvLockedSamples() {
        if (handle) GenElemsUnlock(handle);
    }
    // At most count samples, and no more than the block holds.
    int32_t Within(int32_t count) const { return count < n ? count : n; }
    WvLockedSamples(const WvLockedSamples&) = delete;
    WvLockedSamples& operator=(const WvLockedSamples&) = delete;
};
