// Metafiles are outside input: playing one must stay inside the file and
// hand the context only bitmaps whose rows it really holds, whatever the
// records say.
#include <cstdint>
#include <cstdlib>

#include "platform/wmf.h"
#include "fuzz_app.h"

namespace {

// Volatile makes each read that feeds the sum a real one; otherwise the compiler could drop the
// loops below, and a bad pointer or count would go unnoticed.
volatile uint32_t gSink;

// A context that draws nothing but reads every byte of each bitmap it gets.
OrvDc NullDc() {
    OrvDc dc{};
    dc.SaveDc = [](OrvDc*) {};
    dc.RestoreDc = [](OrvDc*) {};
    dc.SetPen = [](OrvDc*, OrvColor, int32_t, int32_t) {};
    dc.SetBrush = [](OrvDc*, OrvColor, int32_t) {};
    dc.SetRop2 = [](OrvDc*, int32_t) {};
    dc.SetPolyFillMode = [](OrvDc*, int32_t) {};
    dc.SetTextColor = [](OrvDc*, OrvColor) {};
    dc.SetBkColor = [](OrvDc*, OrvColor) {};
    dc.SetBkMode = [](OrvDc*, int32_t) {};
    // The name is walked up to its zero byte, so one handed over without an end is read past its
    // buffer here.
    dc.SetFont = [](OrvDc*, const char* name, float, int32_t, int32_t) {
        for (const char* p = name; *p; ++p) gSink = gSink + uint8_t(*p);
    };
    dc.MoveTo = [](OrvDc*, int32_t, int32_t) {};
    dc.LineTo = [](OrvDc*, int32_t, int32_t) {};
    dc.SetPixel = [](OrvDc*, int32_t, int32_t, OrvColor) {};
    dc.Polygon = [](OrvDc*, const OrvDcPoint* pts, int32_t n) {
        for (int32_t i = 0; i < n; ++i) gSink = gSink + uint32_t(pts[i].x + pts[i].y);
    };
    dc.Rectangle = [](OrvDc*, int32_t, int32_t, int32_t, int32_t) {};
    dc.Ellipse = [](OrvDc*, int32_t, int32_t, int32_t, int32_t) {};
    // Reads by the count alone, so a zero byte inside the text does not stop it.
    dc.TextOut = [](OrvDc*, int32_t, int32_t, const char* text, int32_t n) {
        for (int32_t i = 0; i < n; ++i) gSink = gSink + uint8_t(text[i]);
    };
    // Needs no font: 5 characters always measure 40 by 16.
    dc.TextExtent = [](OrvDc*, const char*, int32_t n, int32_t* w, int32_t* h) {
        *w = 8 * n;
        *h = 16;
    };
    dc.StretchBits = [](OrvDc*, int32_t, int32_t, int32_t, int32_t, const OrvDcBitmap* s, int32_t, int32_t, int32_t,
                        int32_t) {
        // Pixels take 3 bytes, so a width of 10 needs a stride of at least 30; this must hold
        // before the rows are walked.
        if (s->width < 1 || s->height < 1 || s->stride < 3 * s->width) abort();
        // Row padding is skipped: with width 10, stride 32 and height 2 the last byte read is 32 +
        // 29 = 61. The 64-bit y keeps the offset from overflowing.
        for (int64_t y = 0; y < s->height; ++y)
            for (int64_t x = 0; x < 3 * int64_t(s->width); ++x) gSink = gSink + s->bits[y * s->stride + x];
    };
    return dc;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_wmf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrvDc dc = NullDc();
    // The input goes in whole, with no selector byte and even when empty.
    WmfPlay(data, size, &dc, 64, 48);
    return 0;
}
