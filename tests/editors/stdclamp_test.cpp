// The value ranges of the standards editor.
#include <gtest/gtest.h>

#include "app/qtapp_fixture.h"
#include "editors/stdclamp.h"
#include "frame/edval.h"
#include "orvgen.h"

namespace {

// Checks the limits that the standards editor puts on its numbers. The clamp functions work on the
// texts of the boxes and change them in place, so a test passes strings, calls the function and
// turns the result back into a number with V. The limits depend on the measurement type code, and
// for some values on a second box, such as the bandwidth for the span or the sweep time for the
// measuring time.
double V(const std::string& s) { return EdVal(s); }

TEST(StdClampTest, ChannelBandwidthAndSpanByType) {
    NeedQtApp();
    struct Case {
        uint8_t t;
        uint8_t ref;
        const char* bw;
        const char* span;
        bool first;
        double bwOut, spanOut;
    };
    // For type 4 the span must lie between 1.2 and 10 times the bandwidth: at 1e6 a span of 5e9
    // comes down to 1e7 and a span of 1 goes up to 1.2e6. The least bandwidth, 1000 / 1.2, is the
    // one whose 1.2-fold is the least span of 1000.
    const Case cases[] = {
        {4, 0, "1", "", true, 1000 / 1.2, 0},          // span empty: untouched
        {4, 0, "1000000", "5e9", true, 1e6, 1e7},
        {4, 0, "1000000", "1", true, 1e6, 1.2e6},
        {7, 0, "2e9", "", true, 1.2e9, 0},
        {7, 0, "100", "", true, 200, 0},
        {10, 0, "1000000", "0", true, 1e6, 0},         // peak power: zero span kept
        {10, 1, "1000000", "0", true, 1e6, 1e6},       // channel power: raised to the bandwidth
        {10, 0, "1000000", "0", false, 1e6, 1.2e6},    // block 2 has no zero span
        {249, 0, "1000000", "0", false, 1e6, 0},       // CTB / CSO: never changed
        {249, 0, "1000000", "50", false, 1e6, 100},
        {249, 0, "50", "", true, 100, 0},
        {249, 0, "6e9", "", true, 5e9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " " + c.bw + " " + c.span);
        std::string bw = c.bw, span = c.span;
        StdClampChBw(c.t, c.ref, bw, span, c.first);
        // The tolerance is relative because 1000 / 1.2 has no finite decimal text.
        EXPECT_NEAR(V(bw), c.bwOut, c.bwOut * 1e-12);
        if (std::string(c.span).empty())
            EXPECT_EQ(span, "");
        else
            EXPECT_NEAR(V(span), c.spanOut, 1e-6);
    }
    // TDMA has no channel bandwidth; an empty bandwidth clamps nothing at all.
    std::string bw = "1", span = "1";
    StdClampChBw(5, 0, bw, span, true);
    EXPECT_EQ(bw, "1");
    EXPECT_EQ(span, "1");
    bw = "", span = "5";
    StdClampChBw(4, 0, bw, span, true);
    EXPECT_EQ(span, "5");
    // The span alone with no bandwidth: 1000 .. 6e9.
    StdClampSpan(4, 0, "", span, true);
    EXPECT_EQ(V(span), 1000);
}

TEST(StdClampTest, TimesOffsetsRatioAndManualReference) {
    NeedQtApp();
    std::string swt = "0.3", mt = "1";
    StdClampSweepTimeAndMeasTime(5, swt, mt);
    // The measuring time may take up 95 percent of the sweep time: 0.3 * 0.95 = 0.285.
    EXPECT_NEAR(V(mt), 0.285, 1e-12);
    mt = "0.0001";
    StdClampMeasTime(5, mt, swt);
    EXPECT_NEAR(V(mt), 0.001, 1e-12);
    mt = "200";
    // Without a sweep time a fixed upper limit of 95 applies.
    StdClampMeasTime(5, mt, "");
    EXPECT_NEAR(V(mt), 95, 1e-12);
    swt = "0.0005";
    StdClampSweepTime(5, swt);
    EXPECT_NEAR(V(swt), 0.001, 1e-15);
    swt = "0.0005";
    // The same 0.0005 as above, but type 4 has a higher lower limit, 0.02 against 0.001 for type
    // 5.
    StdClampSweepTime(4, swt);
    EXPECT_NEAR(V(swt), 0.02, 1e-15);
    swt = "5000";
    StdClampSweepTime(249, swt);
    EXPECT_EQ(V(swt), 1000);

    std::string ratio = "0.5";
    StdClampRatioChBw(ratio, "");
    EXPECT_EQ(ratio, "0.5");  // only with a bandwidth
    StdClampRatioChBw(ratio, "1000");
    EXPECT_EQ(V(ratio), 1);
    std::string off = "-2e11";
    StdClampFreqOffset(off);
    EXPECT_EQ(V(off), -1e11);

    std::string ref = "50";
    StdClampManualRef(ref, 22);
    EXPECT_EQ(V(ref), 20);
    for (uint8_t u : {uint8_t(23), uint8_t(24)}) {
        // The range is -80 to 20 in unit 22; for other units both ends are converted, so the
        // expected limits are computed the same way.
        const double lo = ConvertRefLevelUnitToUnit(-80, 22, 0, u, 0), hi = ConvertRefLevelUnitToUnit(20, 22, 0, u, 0);
        ref = "500";
        StdClampManualRef(ref, u);
        EXPECT_NEAR(V(ref), hi, 1e-9);
        ref = "-500";
        StdClampManualRef(ref, u);
        EXPECT_NEAR(V(ref), lo, 1e-9);
    }
    // A text that is no number stays as typed.
    ref = "abc";
    StdClampManualRef(ref, 22);
    EXPECT_EQ(ref, "abc");
}

}  // namespace
