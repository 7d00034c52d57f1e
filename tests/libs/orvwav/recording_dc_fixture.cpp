#include "libs/orvwav/recording_dc.h"

#include <cstdarg>
#include <cstdio>

namespace {

RecordingDc& Rec(OrvDc* dc) { return *static_cast<RecordingDc*>(dc->user); }

void Add(OrvDc* dc, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Add(OrvDc* dc, const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Rec(dc).calls.emplace_back(buf);
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool IsMark(const std::string& c) {
    static const char* marks[] = {"LineTo", "SetPixel", "Polygon", "Rectangle", "Ellipse",
                                  "Arc", "FillRect", "TextOut", "StretchBits"};
    for (const char* m : marks)
        if (StartsWith(c, m)) return true;
    return false;
}

}  // namespace

RecordingDc::RecordingDc() {
    dc.user = this;
    dc.SaveDc = [](OrvDc* d) { Add(d, "SaveDc"); };
    dc.RestoreDc = [](OrvDc* d) { Add(d, "RestoreDc"); };
    dc.SetPen = [](OrvDc* d, OrvColor c, int32_t w, int32_t s) {
        Add(d, "SetPen #%06X %d %d", c, w, s);
    };
    dc.SetBrush = [](OrvDc* d, OrvColor c, int32_t s) { Add(d, "SetBrush #%06X %d", c, s); };
    dc.SetRop2 = [](OrvDc* d, int32_t m) { Add(d, "SetRop2 %d", m); };
    dc.SetPolyFillMode = [](OrvDc* d, int32_t m) { Add(d, "SetPolyFillMode %d", m); };
    dc.SetTextColor = [](OrvDc* d, OrvColor c) { Add(d, "SetTextColor #%06X", c); };
    dc.SetBkColor = [](OrvDc* d, OrvColor c) { Add(d, "SetBkColor #%06X", c); };
    dc.SetBkMode = [](OrvDc* d, int32_t m) { Add(d, "SetBkMode %d", m); };
    dc.SetFont = [](OrvDc* d, const char* n, float s, int32_t b, int32_t i) {
        Add(d, "SetFont %s %g %d %d", n ? n : "", double(s), b, i);
    };
    dc.MoveTo = [](OrvDc* d, int32_t x, int32_t y) { Add(d, "MoveTo %d,%d", x, y); };
    dc.LineTo = [](OrvDc* d, int32_t x, int32_t y) { Add(d, "LineTo %d,%d", x, y); };
    dc.SetPixel = [](OrvDc* d, int32_t x, int32_t y, OrvColor c) {
        Add(d, "SetPixel %d,%d #%06X", x, y, c);
    };
    dc.GetPixel = [](OrvDc*, int32_t, int32_t) -> OrvColor { return 0; };
    dc.Polygon = [](OrvDc* d, const OrvDcPoint* p, int32_t n) {
        std::string s = "Polygon";
        for (int32_t i = 0; i < n; ++i) s += " " + std::to_string(p[i].x) + "," + std::to_string(p[i].y);
        Rec(d).calls.push_back(s);
    };
    dc.Rectangle = [](OrvDc* d, int32_t l, int32_t t, int32_t r, int32_t b) {
        Add(d, "Rectangle %d,%d %d,%d", l, t, r, b);
    };
    dc.Ellipse = [](OrvDc* d, int32_t l, int32_t t, int32_t r, int32_t b) {
        Add(d, "Ellipse %d,%d %d,%d", l, t, r, b);
    };
    dc.Arc = [](OrvDc* d, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
                int32_t xe, int32_t ye) {
        Add(d, "Arc %d,%d %d,%d %d,%d %d,%d", l, t, r, b, xs, ys, xe, ye);
    };
    dc.FillRect = [](OrvDc* d, const OrvDcRect* r, OrvColor c) {
        Add(d, "FillRect %d,%d %d,%d #%06X", r->left, r->top, r->right, r->bottom, c);
    };
    dc.TextOut = [](OrvDc* d, int32_t x, int32_t y, const char* t, int32_t n) {
        Add(d, "TextOut %d,%d %.*s", x, y, int(n), t);
    };
    dc.TextExtent = [](OrvDc* d, const char* t, int32_t n, int32_t* w, int32_t* h) {
        // A fixed cell of 6 x 13 pixels per byte.
        if (w) *w = 6 * n;
        if (h) *h = 13;
    };
    dc.SetClipRect = [](OrvDc* d, const OrvDcRect* r) {
        if (r)
            Add(d, "SetClipRect %d,%d %d,%d", r->left, r->top, r->right, r->bottom);
        else
            Add(d, "SetClipRect none");
    };
    dc.StretchBits = [](OrvDc* d, int32_t xd, int32_t yd, int32_t wd, int32_t hd,
                        const OrvDcBitmap*, int32_t xs, int32_t ys, int32_t ws, int32_t hs) {
        Add(d, "StretchBits %d,%d %dx%d from %d,%d %dx%d", xd, yd, wd, hd, xs, ys, ws, hs);
    };
}

std::vector<std::string> RecordingDc::Marks() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (IsMark(c)) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingDc::Path() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (IsMark(c) || StartsWith(c, "MoveTo")) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingDc::Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

bool RecordingDc::Balanced() const {
    int depth = 0;
    for (const std::string& c : calls) {
        if (c == "SaveDc") ++depth;
        if (c == "RestoreDc" && --depth < 0) return false;
    }
    return depth == 0;
}
