// The pieces of the sweep ingest that read instrument bytes or map codes:
// block lists, marker buffers, the y format unit and the verdict of a line
// that never became a curve.
#include <gtest/gtest.h>

#include <cstring>

#include "files/filecmd.h"
#include "frame/bytebuf.h"
#include "orvgen.h"
#include <algorithm>
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"

namespace {

// Builds a record as a kind byte, a two-byte length with the high byte first, and the data. A
// framed record has one more byte at its end, which the length does not count. Kind 0xC3 with data
// 1, 2 in raw form gives C3 00 02 01 02.
ByteBuf Rec(uint8_t kind, const ByteBuf& data, bool raw) {
    ByteBuf r = {kind, uint8_t(data.size() >> 8), uint8_t(data.size())};
    r.insert(r.end(), data.begin(), data.end());
    if (!raw) r.push_back(0x5A);
    return r;
}

TEST(WvFindBlock, WalksRawAndFramedListsNeverPastTheBuffer) {
    // The top two bits are set on purpose: 0xC3 & 0x3F is 3 and 0x4B & 0x3F is 11, the kinds
    // searched for below.
    const ByteBuf a = Rec(0xC3, {1, 2}, true), b = Rec(0x4B, {7, 8, 9}, true);
    ByteBuf raw = a;
    raw.push_back(',');
    raw.insert(raw.end(), b.begin(), b.end());
    ByteBuf fa = Rec(3, {1}, false), fb = Rec(11, {5}, false);
    ByteBuf framed = fa;
    for (char c : std::string(",#0")) framed.push_back(uint8_t(c));
    framed.insert(framed.end(), fb.begin(), fb.end());
    ByteBuf truncated = raw;
    // The last record still announces 3 data bytes but only 2 are left, so it must be refused and
    // not copied short.
    truncated.resize(truncated.size() - 1);
    ByteBuf noSep = a;
    noSep.insert(noSep.end(), b.begin(), b.end());
    struct Case {
        const char* what;
        ByteBuf buf;
        int16_t kind;
        bool raw;
        bool found;
        ByteBuf out;
    } cases[] = {
        {"first record, kind in the low 6 bits", raw, 3, true, true, a},
        {"second record after ','", raw, 11, true, true, b},
        {"framed list with ',#0' and checksum", framed, 11, false, true, fb},
        {"kind absent", raw, 12, true, false, {}},
        {"record longer than the buffer", truncated, 11, true, false, {}},
        {"no separator ends the list", noSep, 11, true, false, {}},
        {"empty buffer", {}, 3, true, false, {}},
        {"head only", {11, 0xFF}, 11, true, false, {}},
        {"length beyond the end", {11, 0xFF, 0xFF, 1}, 11, true, false, {}},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so the cases without a match also prove that the output is cleared.
        ByteBuf out = {42};
        EXPECT_EQ(WvFindBlock(c.buf, out, c.kind, c.raw), c.found) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
}

// One marker record of the given version: code, on, values A..D, unit.
ByteBuf Marker(uint8_t version, uint8_t code, uint8_t on, double a, double b, double c, double d, uint8_t unit) {
    // The record length depends on the version: 86 bytes up to 2, 112 for 3 and 4, 138 for 5, and
    // 147 from 6 on. The fields filled below end at byte 71 and so fit the shortest one.
    const int len = version <= 2 ? 86 : version <= 4 ? 112 : version == 5 ? 138 : 147;
    ByteBuf r(size_t(len), 0);
    r[0] = version;
    r[16] = code;
    r[17] = on;
    auto put = [&](int at, double v) {
        const ByteBuf f = GnlBufFromDbl(v);
        std::memcpy(&r[size_t(at)], f.data(), 8);
    };
    put(21, a);
    put(29, b);
    put(37, c);
    put(45, d);
    r[71] = unit;
    return r;
}

// Records follow each other without separators, so a reader must step by the length that belongs
// to each record's version. The six records of the first marker test take 147 + 112 + 138 + 112 +
// 86 + 147 = 742 bytes, which needs both length bytes.
ByteBuf MarkerBlock(const std::vector<ByteBuf>& recs) {
    ByteBuf data;
    for (const ByteBuf& r : recs) data.insert(data.end(), r.begin(), r.end());
    return Rec(11, data, true);
}

TEST(WvMrkrsFromDs, MarkerCodesByRecordVersion) {
    const ByteBuf off = Marker(6, 0, 0, 0, 0, 0, 0, 10);
    WvWindowRec w;
    w.Sub = 1;
    const ByteBuf block = MarkerBlock({
        Marker(6, 1, 1, 1e9, 5e3, 0, 0, 10),     // frequency marker: A + B
        Marker(3, 4, 1, 0, 2e3, 0, 1e6, 10),     // version 3 delta: D + marker 1
        Marker(5, 2, 1, 2e9, 0, 3e9, 0, 11),     // "C": A, readout C, no Hz
        Marker(4, 6, 1, 7, 0, 0, 9, 10),         // reference, version 4: D
        Marker(1, 9, 1, 1, 1, 1, 1, 10),         // unknown code: unset
        off,
    });
    EXPECT_TRUE(WvMrkrsFromDs(block, w));
    EXPECT_EQ(w.Markers[1].Type, 1);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, 1e9 + 5e3);
    EXPECT_EQ(w.Markers[2].Type, 2);
    // The delta is added to marker 1's resolved position, 1e6 + 1000005000 = 1001005000, so marker
    // 1 has to be worked out first. The record's own B, 2e3, does not enter.
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, 1e6 + 1e9 + 5e3);
    EXPECT_EQ(w.Markers[3].Type, 5);
    EXPECT_DOUBLE_EQ(w.Markers[3].Xval, 2e9);
    EXPECT_DOUBLE_EQ(w.Markers[3].ReadoutX, 3e9);
    EXPECT_EQ(w.Markers[4].Type, 4);
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, 9);
    // All four values of this record are 1, so the unset mark shows that none of them was taken
    // for an unknown code.
    EXPECT_DOUBLE_EQ(w.Markers[5].Xval, kWvXUnset);
    EXPECT_EQ(w.Markers[6].Type, 0);
    EXPECT_EQ(w.Markers[6].Drawn, 0);
    EXPECT_DOUBLE_EQ(w.MrkInstr[1].Xval, w.Markers[1].Xval);
}

TEST(WvMrkrsFromDs, NewerOrShortRecordsSayFalseAndStayInside) {
    WvWindowRec w;
    ByteBuf newer = MarkerBlock({Marker(7, 1, 1, 5, 0, 0, 0, 10)});
    // Zero-filled to the head and six records of 147 bytes, so that the buffer is long enough and
    // the false result comes from version 7. The record itself is still decoded, hence Xval 5.
    newer.resize(3 + 147 * 6, 0);
    EXPECT_FALSE(WvMrkrsFromDs(newer, w));
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, 5);
    ByteBuf shortBuf = MarkerBlock({Marker(6, 1, 1, 5, 0, 0, 0, 10)});
    // Cuts into the only record while its head still announces 147 bytes.
    shortBuf.resize(shortBuf.size() - 10);
    EXPECT_FALSE(WvMrkrsFromDs(shortBuf, w));
    EXPECT_FALSE(WvMrkrsFromDs(ByteBuf{}, w));
}

TEST(WvSetYUnit, ByTgSubModeAndScaleCode) {
    struct Case {
        int8_t mode;
        uint8_t tgDisplay, scale, dtfKind;
        uint8_t want;
    } cases[] = {
        {2, 3, 5, 0, 3},    // Smith chart: ohm whatever the scale
        {2, 0, 3, 0, 14},   // percent in mode 2
        {6, 0, 3, 1, 14},   // and in fault location kinds 0, 1
        {6, 0, 3, 2, 22},   // other kinds keep the reference unit
        {1, 0, 3, 0, 22},
        {1, 0, 9, 0, 26}, {1, 0, 24, 0, 26}, {1, 0, 10, 0, 3}, {1, 0, 12, 0, 1},
        {1, 0, 13, 0, 33}, {1, 0, 17, 0, 35}, {1, 0, 40, 0, 35}, {1, 0, 25, 0, 11},
        {1, 0, 26, 0, 7}, {1, 0, 32, 0, 7}, {1, 0, 15, 0, 22}, {1, 0, 33, 0, 22},
    };
    for (const Case& c : cases) {
        WvSettingsRec s{};
        s.MeasMode = c.mode;
        s.TgDisplay = c.tgDisplay;
        s.ScaleCode = c.scale;
        s.DtfDispKind = c.dtfKind;
        // With the reference unit at 22, a wanted 22 in the table means that the scale code did
        // not choose a unit of its own.
        s.RefUnit = 22;
        WvSweepRec sw;
        WvCurveRec cv;
        WvSetYUnit(sw, cv, s);
        EXPECT_EQ(sw.YFmtUnit, c.want) << int(c.mode) << " scale " << int(c.scale);
    }
}

// 301 samples of one value in a new buffer of the slot.
void Fill(WvCurveSlotRec& slot, int32_t value) {
    // A failed ASSERT returns from this helper only, not from the calling test. The buffer stays
    // with the slot until WvRegCvFree is called on the curve.
    ASSERT_EQ(GenElemsAlloc(&slot.SmpBuf, 301, 4, 0), 0);
    auto* p = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    ASSERT_NE(p, nullptr);
    std::fill_n(p, 301, value);
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = 301;
}

// A line whose check is on but that never became a curve was not tested: it
// keeps a PASS of the other checks from showing, never their FAIL.
TEST(WvVerdict, ALineThatNeverBecameACurveWithholdsAPassNotAFail) {
    // Levels are held as integer counts, so -20 dB is -1161100. The lowest level used, -30 dB, is
    // -1741650 and fits easily in 32 bits.
    constexpr int32_t kDb = 58055;  // counts of 1 dB
    struct Case {
        const char* what;
        bool lowerLine, upperLine;  // checked, no curve
        bool upperCurve;            // an upper line's curve at -10 dB, checked
        bool threshold;             // the upper threshold at -20 dB on
        int32_t trace;              // every sample, dB
        int16_t verdict;
    } cases[] = {
        {"lower line missing, nothing else", true, false, false, false, -30, 0},
        {"upper line missing, nothing else", false, true, false, false, -30, 0},
        {"line missing, trace below the threshold", false, true, false, true, -30, 0},
        {"line missing, trace above the threshold", false, true, false, true, -15, 1},
        {"lower line missing, trace above the upper line", true, false, true, false, -5, 1},
        {"lower line missing, trace inside the upper line", true, false, true, false, -15, 0},
        {"the upper line tested, trace inside", false, false, true, true, -30, 2},
        {"the upper line tested, trace above", false, false, true, false, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WvSettingsRec s{};
        s.MeasMode = 1;
        s.LowerLimitOn = c.lowerLine;
        // A missing upper line and a tested one have the same settings and check value. What
        // separates them is whether Slots[3][0] is filled below.
        s.UpperLimitOn = c.upperLine || c.upperCurve;
        WvSweepRec sw;
        sw.LowLLCheck = c.lowerLine ? 2 : 0;
        sw.UppLLCheck = c.upperLine || c.upperCurve ? 2 : 0;
        sw.UppThrCheck = c.threshold ? 2 : 0;
        sw.UppThrLvl = -20 * kDb;
        WvCurveRec cv;
        Fill(cv.Slots[0][0], c.trace * kDb);
        cv.Hdr.SweepPos = 301;
        if (c.upperCurve) Fill(cv.Slots[3][0], -10 * kDb);
        // 0 is no verdict, 1 fail and 2 pass. With the upper line missing and the threshold at -20
        // dB, a trace at -15 dB is above it and fails, while one at -30 dB passes the threshold
        // but gets 0, because the line was not tested.
        EXPECT_EQ(WvVerdict(s, cv, sw), c.verdict);
        WvRegCvFree(cv);
    }
}

// The returned value is where the item starts and pos moves on to the next one. From 3, the length
// of a record head, a step of 86 returns 3 and leaves 89.
TEST(WvPosAdvance, ReturnsThePositionBeforeTheStep) {
    int32_t pos = 3;
    EXPECT_EQ(WvPosAdvance(pos, 86), 3);
    EXPECT_EQ(pos, 89);
}

}  // namespace

namespace {

TEST(FCtlLimitFill, OnlyWholeLinesWithTheirCheckOnBecomeCurves) {
    struct Case {
        const char* what;
        int16_t points;
        uint8_t on;
        int16_t check;
        bool built;
    } cases[] = {
        {"two points, line and check on", 2, 1, 2, true},
        {"no points", 0, 1, 2, false},
        {"more points than a limit line holds", 26, 1, 2, false},
        {"line off", 2, 0, 2, false},
        {"check off", 2, 1, 1, false},
    };
    for (const Case& c : cases) {
        WvSettingsRec s{};
        s.MeasMode = 1;
        s.RefUnit = 22;
        s.UpperLimitOn = c.on;
        WvSweepRec sw;
        sw.UppLLCheck = c.check;
        WvCurveRec cv;
        cv.XDivs = 10;
        InstrFileRec rec;
        rec.XUnit = 10;
        rec.YUnit = 22;
        rec.Count = c.points;
        for (int i = 0; i < c.points; ++i) {
            // Spreads the points evenly from -1e12 to 1e12: two points land on the ends, 26 are
            // 8e10 apart. The max keeps the divisor from being 0 for a single point.
            rec.X[i] = -1e12 + i * 2e12 / std::max(1, c.points - 1);
            rec.Y[i] = -30;
        }
        EXPECT_EQ(FCtlUpperLimitFill(rec, sw, cv, s), c.built) << c.what;
        // A SmpBuf of 0 means no buffer. The upper line goes to slot 3, and slot 2 must stay empty
        // in every case, built or not.
        EXPECT_EQ(cv.Slots[3][0].SmpBuf != 0, c.built) << c.what;
        EXPECT_EQ(cv.Slots[2][0].SmpBuf, 0u) << c.what;
        WvRegCvFree(cv);
    }
}

// The codes are those WvVerdict returns. A code outside 0 to 2 gives an empty text and not the
// dashes, which stand for no verdict.
TEST(FCtlLimitResultText, VerdictTexts) {
    EXPECT_EQ(FCtlLimitResultText(0), "- - -");
    EXPECT_EQ(FCtlLimitResultText(1), "Fail");
    EXPECT_EQ(FCtlLimitResultText(2), "Pass");
    EXPECT_EQ(FCtlLimitResultText(3), "");
}

}  // namespace
