// Window files written by tests/tools/zqsfiles.py from the layout tables
// (not by our writer): every version opens with the defaults of what it
// lacks, and headers of no version are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "export/zqs.h"
#include "frame/descbox.h"
#include "orvgen.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "zqs_fixture.h"

namespace {

namespace fs = std::filesystem;

// The script's values (tests/tools/zqsfiles.py).
constexpr int32_t kSample = -500000;
// Sample value in the phase column (slot 1). Files from version 13 on read it back unchanged as
// 4194304, while older ones are expected at half of it, 2097152.
constexpr int32_t kPhase = 1 << 22;
// Below version 7 this is added to the expected level, so -500000 becomes -499000. It also goes
// into the phase before the halving: (4194304 + 1000) / 2 = 2097652.
constexpr int32_t kLevelOffset = 1000;
constexpr uint32_t kMarkerColour = 0x0000FF;
constexpr uint32_t kDeltaColour = 0x00FF00;

// Has the script write a fresh set of files into its own folder before each test, so a test may
// add damaged copies there without touching another test's input.
class ZqsFiles : public ZqsTest {
protected:
    void SetUp() override {
        ZqsTest::SetUp();
        folder = dir + "/fixtures";
        Script({"make", folder});
        // Only the newest version's file is looked for, as a sign that the script ran. A fatal
        // failure in SetUp keeps the test body from running, so a missing python3 shows up here
        // and not as a row of failed loads.
        ASSERT_TRUE(fs::exists(folder + "/v15.zqs")) << "python3 and tests/tools/zqsfiles.py are needed";
    }
    // The window the file opened, 0 when none.
    int16_t Load(const std::string& name) {
        // The count must rise by exactly one, and the new window is taken to be the last one
        // WinNext reaches. That matters because the version test leaves its windows open from row
        // to row.
        const int16_t before = WinCount(0);
        if (!ZqsLoad(folder + "/" + name)) return 0;
        EXPECT_EQ(WinCount(0), before + 1);
        int16_t last = 0;
        for (int16_t w = WinNext(0); w; w = WinNext(w)) last = w;
        return last;
    }
    static int32_t Sample(int16_t wv, int16_t kind, int16_t slot, int32_t i) {
        WvCurveSlotRec& s = gWvCurveRecs[WvGetCvIdx(wv)].Slots[kind][slot];
        return GenElemsLongGet(&s.SmpBuf, i);
    }
    std::string folder;
};

TEST_F(ZqsFiles, EveryVersionOpensWithTheDefaultsOfWhatItLacks) {
    struct Row {
        int16_t version;
        bool coloursFromTypes;  // marker colours in the type fields
        double ndb;
        uint8_t ndbOn;
        uint8_t smithZoom;
        int16_t traceMath;
        const char* op;
    };
    // The rows stand on both sides of each version limit used in the checks below: 5 and 6 for the
    // colours, 6 and 8 for limit 7, 9 and 12 for limit 10, 12 and 14 for limits 13 and 14. A new
    // limit needs a row on each side.
    const Row rows[] = {
        {1, true, -3, 0, 2, 1, "- - -"},  {2, true, -3, 0, 2, 1, "- - -"},  {5, true, -3, 0, 2, 1, "- - -"},
        {6, false, -3, 0, 2, 1, "- - -"}, {8, false, -3, 0, 2, 1, "- - -"}, {9, false, -3, 0, 2, 1, "- - -"},
        {12, false, -3, 0, 2, 2, "- - -"}, {14, false, -6, 1, 2, 2, "- - -"}, {15, false, -6, 1, 4, 2, "Ann"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("version " + std::to_string(r.version));
        const int16_t win = Load("v" + std::to_string(r.version) + ".zqs");
        ASSERT_GT(win, 0);
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(WinIsModified(win));
        const WvWindowRec& w = Win(win);
        EXPECT_EQ(WvCount(win), 1);
        EXPECT_EQ(gWinDescr[win], "Bench\r\nsweep");
        EXPECT_EQ(w.ColC1, r.coloursFromTypes ? kMarkerColour : (r.version >= 6 ? 0x123456u : w.ColC1));
        EXPECT_EQ(w.ColC2, r.coloursFromTypes ? kDeltaColour : 0x654321u);
        // In versions 1 to 5 the type field held a colour, yet after loading it must be a plain 1
        // or 0, as in the later versions.
        EXPECT_EQ(w.Markers[1].Type, 1) << "marker 1 is shown";
        EXPECT_EQ(w.Markers[2].Type, 0) << "marker 2 is not";
        EXPECT_EQ(w.NdbLevel, r.ndb);
        EXPECT_EQ(w.NdbOn, r.ndbOn);
        EXPECT_EQ(w.SmithZoom, r.smithZoom);
        const int16_t wv = w.ActWv;
        // Stops the test before a missing sweep number is used as an index into the record pools.
        ASSERT_GT(wv, 0);
        const WvSweepRec& s = gWvSweepRecs[wv];
        const int16_t idx = WvGetCvIdx(wv);
        EXPECT_EQ(s.Label, "Sweep A");
        EXPECT_EQ(s.TraceMath, r.traceMath);
        EXPECT_EQ(gWvCurveRecs[idx].Operator, r.op);
        EXPECT_EQ(gWvCurveRecs[idx].Tag, kWinOriginFile);
        if (r.version < 7) { EXPECT_EQ(s.VswrLimit, 2.0); }
        if (r.version < 10) {
            EXPECT_EQ(gWinReg[win].ViewResult, -1);
            EXPECT_EQ(gWvCurveRecs[idx].Hdr.DataUnit, 22) << "not a tracking generator: dBm";
        }
        // Samples: older level scale below 7, older phase scale below 13.
        const int32_t level = kSample + (r.version < 7 ? kLevelOffset : 0);
        const int32_t phase = r.version < 7 ? (kPhase + kLevelOffset) / 2 : (r.version < 13 ? kPhase / 2 : kPhase);
        // Points 0 and 300 are the first and last of the 301, so a column that is shifted or only
        // partly converted shows up.
        EXPECT_EQ(Sample(wv, 0, 0, 0), level);
        EXPECT_EQ(Sample(wv, 0, 0, 300), level);
        EXPECT_EQ(Sample(wv, 0, 1, 150), phase);
        // From version 14 the file switches n-dB-down on, whose search
        // makes the results its own.
        if (r.version >= 14) continue;
        const WvResultRec& res = gWvResultRecs[idx];
        EXPECT_EQ(res.Valid, 1);
        EXPECT_EQ(res.Unit, 22);
        EXPECT_EQ(res.Value, -33.5);
    }
}

TEST_F(ZqsFiles, HeadersOfNoVersionAreRefused) {
    // The numbers lie just outside what is accepted: 0 below the first version, 16 above the last,
    // and 7.5 and 15.5 between or behind whole ones. The header keeps the version as a double, so
    // such fractions can occur.
    for (const char* name : {"tag_lower.zqs", "v0.zqs", "v7_5.zqs", "v15_5.zqs", "v16.zqs"}) {
        const int16_t before = WinCount(0);
        EXPECT_FALSE(ZqsLoad(folder + "/" + name)) << name;
        EXPECT_EQ(WinCount(0), before) << name;
        EXPECT_EQ(Shown(), std::vector<std::string>{"Error loading ZQS file. (" + std::string(name) + ")"});
    }
}

// A file cut anywhere, or with a count the window cannot hold, fails whole:
// message 14030 and no window left.
TEST_F(ZqsFiles, DamagedFilesLeaveNoWindow) {
    const std::string good = Slurp(folder + "/v15.zqs");
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string markers7 = good;
    // Field 33 sits after the header, the placement and window fields 1-32.
    const size_t at33 = 11 + 32 + 8 + (12 + 10) + 12 + (12 + 24) + 12 + 2 + 2 + 16 + 6 + 64 + 4 + 16;
    // The sum above gives offset 243. Should the layout in front of it move, this check stops the
    // test before some other byte is overwritten.
    ASSERT_EQ(markers7[at33], 6);
    markers7[at33] = 7;
    std::string slots302 = good;
    // 0x012D is 301 in little-endian order. The length 6 is given because the text holds zero
    // bytes, at which a plain C string would end.
    const std::string count301("\x2D\x01\x00\x00\xFF\xFF", 6);  // 301 points, all valid
    const size_t slot = slots302.find(count301);
    ASSERT_NE(slot, std::string::npos);
    // 0x2D becomes 0x2E, so the count reads 302, one more than a column holds, while all other
    // bytes stay as they were.
    slots302[slot] = 0x2E;
    const Case cases[] = {
        {"cut in the header", good.substr(0, 7)},
        {"cut in the window part", good.substr(0, 300)},
        {"cut in the trace record", good.substr(0, 2000)},
        {"cut in the samples", good.substr(0, good.size() - 10)},
        {"seven markers", markers7},
        {"302 points", slots302},
    };
    // Every case overwrites the same bad.zqs, which is why one expected message fits them all.
    for (const Case& c : cases) {
        Write(folder + "/bad.zqs", c.bytes);
        const int16_t before = WinCount(0);
        EXPECT_FALSE(ZqsLoad(folder + "/bad.zqs")) << c.what;
        EXPECT_EQ(WinCount(0), before) << c.what;
        EXPECT_EQ(Shown(), std::vector<std::string>{"Error loading ZQS file. (bad.zqs)"}) << c.what;
    }
}

}  // namespace
