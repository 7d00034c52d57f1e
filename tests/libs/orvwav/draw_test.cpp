/*
 * Checks curve drawing by comparing the exact sequence of device calls it makes. Each test fills a
 * DrawCurve with samples, adjusts a DrawView and draws into a RecordingDc, whose log is then
 * compared as text. Most tests look only at the path calls, while a few compare the full log to
 * pin down the pen and brush brackets too. Expected pixels follow from the fixture's scale, so a
 * change to its defaults shifts nearly every expectation here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libs/orvwav/draw_fixture.h"
#include "libs/orvwav/recording_dc.h"
#include "orvwav.h"

namespace {

using namespace drawfx;
using Calls = std::vector<std::string>;

Calls DrawPath(DrawCurve& c, DrawView& v, int16_t kind = 0) {
    RecordingDc rec;
    WvCvsDraw(rec.Dc(), &c.rec, &v.settings, &v.sweep, kind, &v.window, v.xdivs, v.ydivs, kColour);
    EXPECT_TRUE(rec.Balanced());
    return rec.Path();
}

// The values 1.0 and 2.0 are taken by the markers, so levels of +1 dB and +2 dB cannot be written
// with this helper. The exact comparison works because callers pass the same constants.
std::vector<int32_t> Dbs(std::initializer_list<double> dbs) {
    std::vector<int32_t> out;
    for (double d : dbs) out.push_back(d == 1.0 ? kInvalid : d == 2.0 ? kNoValue : Db(d));
    return out;
}
constexpr double INV = 1.0;  // stands for the invalid sample in Dbs
constexpr double NOV = 2.0;  // stands for the no-value sample in Dbs

TEST(WvCvsDraw, TraceIsOnePolylineWithItsLastPixelSetInsideAPenBracket) {
    DrawCurve c;
    DrawView v;
    c.SetSamples(0, 0, Dbs({-10, -20, -20, -30, -30, -30, -40, -40, -10, -10, -5}));
    RecordingDc rec;
    WvCvsDraw(rec.Dc(), &c.rec, &v.settings, &v.sweep, 0, &v.window, v.xdivs, v.ydivs, kColour);
    // Equal neighbouring levels still get their own LineTo, since each point lies in a new column.
    // The closing SetPixel repeats the last point's coordinates.
    EXPECT_EQ(rec.calls, (Calls{"SaveDc", "SetPen #0000FF 1 0", "MoveTo 0,10", "LineTo 10,20",
                                "LineTo 20,20", "LineTo 30,30", "LineTo 40,30", "LineTo 50,30",
                                "LineTo 60,40", "LineTo 70,40", "LineTo 80,10", "LineTo 90,10",
                                "LineTo 100,5", "SetPixel 100,5 #0000FF", "RestoreDc"}));
}

TEST(WvCvsDraw, InvalidSamplesSplitTheTraceAndEndPixelsAreSet) {
    DrawCurve c;
    DrawView v;
    // The markers at points 2, 4 and 7 leave four stretches: 0 to 1, 3 alone, 5 to 6, and 8 to 10.
    // Each starts with its own MoveTo and ends with its own SetPixel. The no-value sample splits
    // the trace just as the invalid one does.
    c.SetSamples(0, 0, Dbs({-10, -20, INV, -30, INV, -40, -40, NOV, -20, -20, -20}));
    EXPECT_EQ(DrawPath(c, v),
              (Calls{"MoveTo 0,10", "LineTo 10,20", "SetPixel 10,20 #0000FF",
                     // a stretch of a single point is that point's pixel
                     "MoveTo 30,30", "SetPixel 30,30 #0000FF",
                     "MoveTo 50,40", "LineTo 60,40", "SetPixel 60,40 #0000FF",
                     "MoveTo 80,20", "LineTo 90,20", "LineTo 100,20", "SetPixel 100,20 #0000FF"}));
}

TEST(WvCvsDraw, PointsOnThePreviousPixelDrawNothing) {
    DrawCurve c;
    DrawView v;
    v.sweep.XDiv = 2.0;  // points at x = p / 2 rounded: two points per pixel column
    v.window.PlotRect = {0, 0, 10, 100};
    c.SetSamples(0, 0, Dbs({-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10}));
    // Halves round up, so point 1 at 0.5 joins point 2 in column 1, points 3 and 4 share column 2,
    // and so on to points 9 and 10 in column 5. Eleven points thus leave six pixels, and the
    // second point of each pair adds no call.
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo 0,10", "LineTo 1,10", "LineTo 2,10", "LineTo 3,10",
                                     "LineTo 4,10", "LineTo 5,10", "SetPixel 5,10 #0000FF"}));
}

TEST(WvCvsDraw, NothingIsDrawnWithoutPointsScaleOrVisiblePoints) {
    struct Case {
        const char* what;
        int32_t points;
        double yDiv;
        double xLeft;
    } cases[] = {
        {"no points", 0, 10.0, 0.0},
        {"y scale of zero", 11, 0.0, 0.0},
        {"x range beyond the trace", 11, 10.0, 50.0},
    };
    for (const Case& k : cases) {
        DrawCurve c(k.points);
        DrawView v;
        v.sweep.YDiv = k.yDiv;
        v.sweep.XLeft = k.xLeft;
        c.SetSamples(0, 0, Dbs({-10, -20, -30, -10, -20, -30, -10, -20, -30, -10, -20}));
        RecordingDc rec;
        WvCvsDraw(rec.Dc(), &c.rec, &v.settings, &v.sweep, 0, &v.window, v.xdivs, v.ydivs, kColour);
        // The full log must be empty, not just the path: the early exit comes before the device
        // state is saved.
        EXPECT_TRUE(rec.calls.empty()) << k.what;
    }
}

TEST(WvCvsDraw, OnePointBeyondEachEdgeUnlessTheAxisWaitsForRefitting) {
    DrawCurve c;
    DrawView v;
    v.sweep.XLeft = 2.6;  // shows x 2.6 .. 6.6
    v.sweep.XDiv = 0.4;
    c.SetSamples(0, 0, Dbs({-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10}));
    // One x unit is 25 pixels here. Point 2 lies left of the window at -15 and comes out as -14,
    // because rounding adds a half and truncates toward zero; point 7 lies right of it at (7 -
    // 2.6) * 25 = 110. The line therefore runs through both plot edges instead of stopping at the
    // nearest inner point.
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo -14,10", "LineTo 10,10", "LineTo 35,10", "LineTo 60,10",
                                     "LineTo 85,10", "LineTo 110,10", "SetPixel 110,10 #0000FF"}));
    // With this flag set the right-hand limit is dropped and the walk goes on to the last point,
    // (10 - 2.6) * 25 = 185. The left start stays the same.
    v.sweep.XRescale = -1;
    const Calls all = DrawPath(c, v);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "MoveTo -14,10");
    EXPECT_EQ(all.back(), "SetPixel 185,10 #0000FF");
}

TEST(WvCvsDraw, PhaseDisplayDrawsThePhaseOfTracesAndTheMagnitudeOfLimitLines) {
    const std::vector<int32_t> magnitude = Dbs({-10, -12, -14, -16, -18, -20, -22, -24, -26, -28, -30});
    const std::vector<int32_t> phase = Dbs({-40, -38, -36, -34, -32, -30, -28, -26, -24, -22, -20});
    DrawView v;
    v.settings.MeasMode = 2;
    v.settings.TgDisplay = 2;

    DrawCurve phaseOnly;
    phaseOnly.SetSamples(0, 0, phase);
    DrawCurve magOnly;
    magOnly.SetSamples(0, 0, magnitude);

    DrawCurve c;
    c.rec.Hdr.MagPhase = -1;
    c.SetSamples(0, 0, magnitude);
    c.SetSamples(0, 1, phase);
    c.SetSamples(2, 0, magnitude);
    // The plain view switches the phase display off, so the reference curves are drawn from their
    // slot 0. The combined curve must give the same path from slot 1 for kind 0, and from slot 0
    // for kind 2.
    DrawView plain = v;
    plain.settings.TgDisplay = 0;
    const GenElems slot0 = c.Slot(0, 0).SmpBuf;
    EXPECT_EQ(DrawPath(c, v, 0), DrawPath(phaseOnly, plain, 0));
    EXPECT_EQ(c.Slot(0, 0).SmpBuf, slot0);  // the stand-in handle is put back
    EXPECT_EQ(DrawPath(c, v, 2), DrawPath(magOnly, plain, 0));
}

TEST(WvCvsDraw, TraceMathDrawsTheDifferenceOfTraceAndMemory) {
    DrawView v;
    v.sweep.YMid = -19.5;  // a display value of 0 lies at y 31, of 20 at y 11
    DrawCurve same;
    same.SetSamples(0, 0, Dbs({-10, -20, -30, -40, -30, -20, -10, -20, -30, -40, -45}));
    same.SetSamples(1, 0, Dbs({-10, -20, -30, -40, -30, -20, -10, -20, -30, -40, -45}));
    // Trace minus memory. Both hold the same samples, so every difference is 0 and the line is
    // flat although the levels vary.
    v.sweep.TraceMath = 3;
    Calls flat{"MoveTo 0,31"};
    for (int x = 10; x <= 100; x += 10) flat.push_back("LineTo " + std::to_string(x) + ",31");
    flat.push_back("SetPixel 100,31 #0000FF");
    EXPECT_EQ(DrawPath(same, v), flat);

    DrawCurve diff;
    diff.SetSamples(0, 0, Dbs({-30, -30, -30, -30, -30, -30, -30, -30, -30, -30, -30}));
    // The memory alone is invalid at point 5. A difference needs both samples, so the line breaks
    // there even though the trace is valid.
    diff.SetSamples(1, 0, Dbs({-10, -10, -10, -10, -10, INV, -10, -10, -10, -10, -10}));
    v.sweep.TraceMath = 2;  // memory minus trace: +20
    EXPECT_EQ(DrawPath(diff, v),
              (Calls{"MoveTo 0,11", "LineTo 10,11", "LineTo 20,11", "LineTo 30,11", "LineTo 40,11",
                     "SetPixel 40,11 #0000FF", "MoveTo 60,11", "LineTo 70,11", "LineTo 80,11",
                     "LineTo 90,11", "LineTo 100,11", "SetPixel 100,11 #0000FF"}));
}

TEST(WvCvsDraw, ChannelScansDrawBarsOrConnectedPoints) {
    DrawCurve c;
    DrawView v;
    v.settings.MeasMode = 9;
    c.SetSamples(0, 0, Dbs({-10, INV, -20, -30, INV, INV, -40, -10, -10, -10, -10}));

    v.sweep.ScanStyle = 0;
    const Calls bars = DrawPath(c, v);
    // A bar takes four calls: MoveTo and LineTo for the stem from the plot's bottom up to the
    // level, then the same for a cap reaching 3 pixels to either side. Invalid channels add
    // nothing, and the cap of channel 0 starts at -3, outside the plot.
    ASSERT_EQ(bars.size(), 8u * 4u);  // eight valid channels
    EXPECT_EQ(Calls(bars.begin(), bars.begin() + 8),
              (Calls{"MoveTo 0,100", "LineTo 0,10", "MoveTo -3,10", "LineTo 3,10",
                     "MoveTo 20,100", "LineTo 20,20", "MoveTo 17,20", "LineTo 23,20"}));

    v.sweep.ScanStyle = 1;
    // Unlike a trace, the connected style bridges invalid channels: the line goes from channel 0
    // straight to channel 2. Its single SetPixel marks the first point, not the last.
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo 0,10", "SetPixel 0,10 #0000FF", "LineTo 20,20", "LineTo 30,30",
                                     "LineTo 60,40", "LineTo 70,10", "LineTo 80,10", "LineTo 90,10",
                                     "LineTo 100,10"}));

    v.sweep.ScanStyle = 2;
    EXPECT_EQ(DrawPath(c, v), Calls{});
}

TEST(WvCvsDraw, TwoCurvesAreABandThenTheSecondCurve) {
    DrawCurve c(4);
    DrawView v;
    c.SetSamples(0, 0, Dbs({-40, -40, -30, -30}));
    c.SetSamples(0, 1, Dbs({-10, -20, -20, -10}));
    RecordingDc rec;
    WvCvsDraw(rec.Dc(), &c.rec, &v.settings, &v.sweep, 0, &v.window, v.xdivs, v.ydivs, kColour);
    // The band opens with a vertical line at the first point. Each further point adds a
    // quadrilateral that goes from slot 0 to slot 1 in the old column and back from slot 1 to slot
    // 0 in the new one. The second curve follows in a pen bracket of its own; the first gets no
    // line, only the band's edge.
    EXPECT_EQ(rec.calls,
              (Calls{"SaveDc", "SetPen #0000FF 1 0", "SetBrush #0000FF 0", "SetPolyFillMode 1",
                     "MoveTo 0,40", "LineTo 0,10", "SetPixel 0,10 #0000FF",
                     "Polygon 0,40 0,10 10,20 10,40", "Polygon 10,40 10,20 20,20 20,30",
                     "Polygon 20,30 20,20 30,10 30,30", "RestoreDc",
                     "SaveDc", "SetPen #0000FF 1 0", "MoveTo 0,10", "LineTo 10,20", "LineTo 20,20",
                     "LineTo 30,10", "SetPixel 30,10 #0000FF", "RestoreDc"}));
}

// In the first case points 1 and 2 both round to column 1, where a quadrilateral would have no
// width. A vertical line from 40 to 20 stands there instead, and the next quadrilateral starts
// from point 2's levels, 30 and 20. In the second case slot 0 is invalid at point 1; slot 1 is
// valid there, but a band needs both edges.
TEST(WvCvsDraw, BandColumnsSharedByTwoPointsAndGapsBecomeVerticalLines) {
    struct Case {
        const char* what;
        double xDiv;
        int32_t plotRight;
        std::vector<int32_t> a;
        Calls band;
    } cases[] = {
        {"points 1 and 2 share column 1", 2.0, 10, Dbs({-40, -40, -30, -30}),
         {"MoveTo 0,40", "LineTo 0,10", "SetPixel 0,10 #0000FF", "Polygon 0,40 0,10 1,20 1,40",
          "MoveTo 1,40", "LineTo 1,20", "SetPixel 1,20 #0000FF", "Polygon 1,30 1,20 2,10 2,30"}},
        {"a gap restarts the band with a column", 1.0, 100, Dbs({-40, INV, -30, -30}),
         {"MoveTo 0,40", "LineTo 0,10", "SetPixel 0,10 #0000FF", "MoveTo 20,30", "LineTo 20,20",
          "SetPixel 20,20 #0000FF", "Polygon 20,30 20,20 30,10 30,30"}},
    };
    for (const Case& k : cases) {
        DrawCurve c(4);
        DrawView v;
        v.sweep.XDiv = k.xDiv;
        v.window.PlotRect = {0, 0, k.plotRight, 100};
        c.SetSamples(0, 0, k.a);
        c.SetSamples(0, 1, Dbs({-10, -20, -20, -10}));
        const Calls path = DrawPath(c, v);
        // The second curve's own line follows the band in the path, so only the leading calls are
        // compared. The size check must stop the test first, or the range below could run past the
        // end.
        ASSERT_GE(path.size(), k.band.size()) << k.what;
        EXPECT_EQ(Calls(path.begin(), path.begin() + long(k.band.size())), k.band) << k.what;
    }
}

TEST(WvCvsDraw, ThreeCurvesBandTheOuterTwoAndDrawBothOthers) {
    DrawCurve c(2);
    DrawView v;
    c.SetSamples(0, 0, Dbs({-40, -40}));
    c.SetSamples(0, 1, Dbs({-30, -30}));
    c.SetSamples(0, 2, Dbs({-10, -10}));
    // The band spans slots 0 and 2, from 40 to 10. Slots 1 and 2 are then drawn as lines in that
    // order, on top of the band.
    EXPECT_EQ(DrawPath(c, v),
              (Calls{"MoveTo 0,40", "LineTo 0,10", "SetPixel 0,10 #0000FF", "Polygon 0,40 0,10 10,10 10,40",
                     "MoveTo 0,30", "LineTo 10,30", "SetPixel 10,30 #0000FF",
                     "MoveTo 0,10", "LineTo 10,10", "SetPixel 10,10 #0000FF"}));
}

TEST(WvCvsDraw, PositionsPlaceSamplesAtTheirPointsAndTheWalkEndsAtTheEdge) {
    DrawCurve c;
    DrawView v;
    c.SetSamples(0, 0, Dbs({-10, -20, -30}));
    c.SetPositions(0, 0, {0, 5, 10});
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo 0,10", "LineTo 50,20", "LineTo 100,30", "SetPixel 100,30 #0000FF"}));
    // x up to 7: the walk stops at point 7 with the level interpolated there.
    v.sweep.XDiv = 0.7;
    // Ten divisions of 0.7 show x up to 7, so point 5 lands at 5 / 7 * 100, about 71. Point 7 lies
    // two fifths of the way from -20 dB at point 5 to -30 dB at point 10, which gives -24 dB and
    // row 24.
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo 0,10", "LineTo 71,20", "LineTo 100,24", "SetPixel 100,24 #0000FF"}));
}

TEST(WvCvsDraw, ShortSampleArraysEndTheCurveInsteadOfReadingBeyondThem) {
    DrawCurve c;  // 11 points, but the block brought 4 samples
    DrawView v;
    c.SetSamples(0, 0, Dbs({-10, -20, -30, -40}));
    EXPECT_EQ(DrawPath(c, v), (Calls{"MoveTo 0,10", "LineTo 10,20", "LineTo 20,30", "LineTo 30,40",
                                     "SetPixel 30,40 #0000FF"}));
}

TEST(WvCvsDraw, RecordsAreLeftAsTheyWere) {
    DrawCurve c(4);
    DrawView v;
    // Trace math together with three slots in both kinds takes the drawing through the band, the
    // further curves and the memory samples in one call.
    v.sweep.TraceMath = 2;
    c.SetSamples(0, 0, Dbs({-40, -40, -30, -30}));
    c.SetSamples(0, 1, Dbs({-10, -20, -20, -10}));
    c.SetSamples(0, 2, Dbs({-5, -5, -5, -5}));
    c.SetSamples(1, 0, Dbs({-40, -40, -30, -30}));
    c.SetSamples(1, 1, Dbs({-10, -20, -20, -10}));
    c.SetSamples(1, 2, Dbs({-5, -5, -5, -5}));
    // This copies the bare record, handles included, but not the buffers behind them. The
    // comparison thus catches a swapped handle or a changed header field, not an altered sample.
    // Nothing is freed twice, since the destructor belongs to DrawCurve and not to the record.
    const WvCurveImg curveBefore = c.rec;
    const DrawView viewBefore = v;
    DrawPath(c, v);
    EXPECT_EQ(std::memcmp(&curveBefore, &c.rec, sizeof c.rec), 0);
    EXPECT_EQ(std::memcmp(&viewBefore.sweep, &v.sweep, sizeof v.sweep), 0);
    EXPECT_EQ(std::memcmp(&viewBefore.settings, &v.settings, sizeof v.settings), 0);
}

}  // namespace
