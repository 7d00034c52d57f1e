#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/orvwav/draw_fixture.h"
#include "libs/orvwav/recording_dc.h"
#include "orvwav.h"

namespace {

using namespace drawfx;
using Calls = std::vector<std::string>;

// In the 1000 x 1000 chart a reflection of 0.5 lies 250 pixels from the
// centre (500, 500), one of 0.1 50 pixels.
const int32_t kHalf = Db(-6.0206);
const int32_t kTenth = Db(-20.0);
constexpr int32_t kDeg0 = 0;
constexpr int32_t kDeg90 = 1 << 21;

struct SmithCase {
    DrawCurve curve;
    DrawView view;
    explicit SmithCase(const std::vector<int32_t>& magnitude, const std::vector<int32_t>& phase)
        : curve(static_cast<int32_t>(magnitude.size())) {
        view.settings.MeasMode = 2;
        view.settings.TgDisplay = 3;
        curve.rec.Hdr.MagPhase = -1;
        curve.SetSamples(0, 0, magnitude);
        curve.SetSamples(0, 1, phase);
    }
    Calls Draw() {
        RecordingDc rec;
        WvCvsDraw(rec.Dc(), &curve.rec, &view.settings, &view.sweep, 0, &view.window, view.xdivs,
                  view.ydivs, kColour);
        EXPECT_TRUE(rec.Balanced());
        return rec.Path();
    }
    int16_t On(int32_t x, int32_t y) {
        const OrvDcPoint q{x, y};
        return WvCvOnSmithChart(&q, &curve.rec, &view.window, &curve.Slot(0, 0).SmpBuf,
                                &curve.Slot(0, 1).SmpBuf);
    }
};

TEST(WvSmith, CurveIsDrawnThroughTheReflectionCoefficientsWithGaps) {
    SmithCase s({kHalf, kHalf, kInvalid, kTenth}, {kDeg0, kDeg90, kDeg0, kDeg0});
    EXPECT_EQ(s.Draw(), (Calls{"MoveTo 750,500", "LineTo 500,250", "SetPixel 500,250 #0000FF",
                               "MoveTo 550,500", "SetPixel 550,500 #0000FF"}));
}

TEST(WvSmith, InvalidPhaseAlsoBreaksTheCurve) {
    SmithCase s({kHalf, kHalf, kHalf}, {kDeg0, kInvalid, kDeg90});
    EXPECT_EQ(s.Draw(), (Calls{"MoveTo 750,500", "SetPixel 750,500 #0000FF", "MoveTo 500,250",
                               "SetPixel 500,250 #0000FF"}));
}

TEST(WvSmith, PointsOnOnePixelDrawOnlyThatPixel) {
    SmithCase s({kTenth, kTenth, kTenth}, {kDeg0, kDeg0, kDeg0});
    EXPECT_EQ(s.Draw(), (Calls{"MoveTo 550,500", "SetPixel 550,500 #0000FF"}));
}

TEST(WvSmith, MousePositionIsOnTheCurveWithinThreePixelsInsideTheSegmentsBox) {
    SmithCase diagonal({kHalf, kHalf}, {kDeg0, kDeg90});  // (750, 500) to (500, 250)
    struct Case {
        int32_t x, y;
        int16_t on;
    } cases[] = {
        {625, 375, 1},  // on the segment
        {626, 373, 1},  // 2.1 pixels off
        {627, 372, 0},  // 3.5 pixels off
        {750, 500, 0},  // an end pixel is not strictly inside the box
        {760, 510, 0},  // on the line beyond the segment
    };
    for (const Case& c : cases) EXPECT_EQ(diagonal.On(c.x, c.y), c.on) << c.x << "," << c.y;

    SmithCase horizontal({kHalf, kTenth}, {kDeg0, kDeg0});  // (750, 500) to (550, 500)
    EXPECT_EQ(horizontal.On(650, 500), 0);

    SmithCase broken({kHalf, kInvalid}, {kDeg0, kDeg90});
    EXPECT_EQ(broken.On(625, 375), 0);
}

TEST(WvSmith, MissingSampleArraysAreNotOnTheChart) {
    SmithCase s({kHalf, kHalf}, {kDeg0, kDeg90});
    const OrvDcPoint q{625, 375};
    GenElems none = 0;
    EXPECT_EQ(WvCvOnSmithChart(&q, &s.curve.rec, &s.view.window, &none, &s.curve.Slot(0, 1).SmpBuf), 0);
}

TEST(WvSmith, TraceShorterThanTheWindowEndsWithItsSamples) {
    // Two samples in a four-point window: the arrays' tail holds stale
    // values that are no part of the trace, so neither the drawing nor the
    // hit test reaches them.
    SmithCase s({kHalf, kHalf, kTenth, kTenth}, {kDeg0, kDeg90, kDeg0, kDeg90});
    s.curve.Slot(0, 0).Count = 2;
    s.curve.Slot(0, 1).Count = 2;
    EXPECT_EQ(s.Draw(), (Calls{"MoveTo 750,500", "LineTo 500,250", "SetPixel 500,250 #0000FF"}));
    EXPECT_EQ(s.On(525, 375), 0);  // on the stale segment (500, 250)-(550, 500)
    EXPECT_EQ(s.On(625, 375), 1);
}

TEST(WvVSWRLimitDraw, CircleOfTheLimitOnlyWhenTheCheckIsOn) {
    struct Case {
        int16_t check;
        double limit;
        Calls arcs;
    } cases[] = {
        {2, 3.0, {"Arc 250,250 750,750 750,500 750,500"}},  // reflection 0.5: half the radius
        {2, 1.0, {}},
        {1, 3.0, {}},
    };
    for (const Case& c : cases) {
        DrawView v;
        v.sweep.VswrCheck = c.check;
        v.sweep.VswrLimit = c.limit;
        RecordingDc rec;
        WvVSWRLimitDraw(rec.Dc(), &v.sweep, &v.window, kColour);
        EXPECT_EQ(rec.Marks(), c.arcs) << c.check << " " << c.limit;
        EXPECT_TRUE(rec.Balanced());
        if (c.check != 2) {
            EXPECT_TRUE(rec.calls.empty());
        }
    }
}

}  // namespace
