// The dataset markers of the viewer: the marker block decoded, the label,
// x readout and level readouts the marker table shows.
#include <gtest/gtest.h>

#include <cstring>

#include "datasets/dsviewer.h"
#include "datasets/dsvwmrk.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

// Marker blocks are built byte by byte, decoded by DsVwMarkersDecode into gDsVwMarkers, and the
// table is then read through the label, x and level functions. Record lays out one record of kRec
// bytes and Block wraps records in flag, length and checksum, while On makes a decoded marker
// directly for tests that need no block. Markers count from 1, so the first record of a block
// becomes marker 1. Decoding also uses the settings of the window in gDsVwWinNo, which is why
// ViewerWin runs before it.
constexpr size_t kRec = 147;

DsMarkerRec On(int32_t type, double x = 0, uint8_t xUnit = 10) {
    DsMarkerRec r;
    r.MkType = type;
    // Readers test for nonzero: a decoded marker made here is on with -1, while the flag byte in a
    // stored record is 1.
    r.MkOn = -1;
    r.MkX = x;
    r.MkXUnit = xUnit;
    return r;
}

void PutDbl(ByteBuf& b, size_t at, double v) {
    uint64_t u;
    // Copying the bytes gives the bit pattern of the double without breaking the aliasing rules,
    // as a pointer cast would.
    std::memcpy(&u, &v, 8);
    // The highest byte goes first, whatever the byte order of the machine. For 1e9 the bits are
    // 41CDCD6500000000 in hex, so b[at] gets 41.
    for (int k = 0; k < 8; ++k) b[at + size_t(k)] = uint8_t(u >> (56 - 8 * k));
}

// One version 6 record laid out by its offsets: type, on, code, code on, x
// and x reference.
ByteBuf Record(uint8_t type, uint8_t on, uint8_t code, uint8_t codeOn, double x, double xRef,
               uint8_t version = 6) {
    // Offsets not set below stay 0, which the decoder reads as zero values.
    ByteBuf r(kRec, 0);
    r[0] = version;
    std::memcpy(&r[1], "20240102", 8);
    std::memcpy(&r[9], "030405", 6);
    r[16] = type;
    r[17] = on;
    r[19] = code;
    r[20] = codeOn;
    PutDbl(r, 21, x);
    PutDbl(r, 45, xRef);
    r[71] = 10;  // Hz
    r[72] = 22;  // dBm
    // The text ends at the zero byte. What follows it must not show, so the decode test expects
    // "TX" padded with blanks.
    std::memcpy(&r[115], "TX\0garbage", 10);
    return r;
}

// Flag, length, the records, checksum (sum of the record bytes).
ByteBuf Block(const std::vector<ByteBuf>& recs, int sumDelta = 0) {
    ByteBuf data;
    for (const ByteBuf& r : recs) data.insert(data.end(), r.begin(), r.end());
    // The length takes two bytes, high byte first, and leaves out the flag and the checksum. Six
    // records are 882 bytes, stored as 3 and 114, since 3 * 256 + 114 = 882.
    ByteBuf b{0xCB, uint8_t(data.size() >> 8), uint8_t(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    uint8_t sum = 0;
    // The sum wraps at 256. A sumDelta of 1 therefore makes exactly the checksum wrong and leaves
    // the records sound.
    for (uint8_t v : data) sum = uint8_t(sum + v);
    b.push_back(uint8_t(sum + sumDelta));
    return b;
}

std::vector<ByteBuf> SixOff() { return std::vector<ByteBuf>(6, Record(0, 0, 128, 0, 0, 0)); }

}  // namespace

class DsVwMrkTest : public DsVwTest {
protected:
    // The viewer's window in the test: a trace window of that sub-kind whose
    // settings give the distance unit.
    void ViewerWin(uint8_t distUnit, uint8_t sub = 0) {
        // The values 4 and 75 are given so that the decode test can recognise them in the window
        // record.
        WvSettingsRec s = Settings(1);
        s.DistUnit = distUnit;
        s.SmithFmt = 4;
        s.Z0 = 75;
        gDsVwWinNo = OpenTrace(s, Curve(), kWinOriginDataset);
        // An ASSERT returns only from this helper, which must be void for it; the calling test
        // goes on.
        ASSERT_NE(gDsVwWinNo, 0);
        Win().Sub = sub;
    }
    WvWindowRec& Win() { return *WvWinRecOf(gDsVwWinNo); }
};

TEST_F(DsVwMrkTest, DecodeReadsTheBlockAndJudgesIt) {
    ViewerWin(27);
    std::vector<ByteBuf> recs = SixOff();
    recs[0] = Record(0, 1, 128, 1, 1e9, 0);
    recs[2] = Record(6, 1, 130, 1, 0, 2e9);
    // The result judges the block but does not stop the decoding: with a wrong sum or a record of
    // another version, both markers that are on are still counted.
    struct Case {
        const char* what;
        ByteBuf block;
        bool ok;
        int16_t count;
    } cases[] = {
        {"sound", Block(recs), true, 2},
        {"wrong sum", Block(recs, 1), false, 2},
        {"version 7", [&] {
             std::vector<ByteBuf> r = recs;
             r[5][0] = 7;
             return Block(r);
         }(), false, 2},
        {"cut after two records", [&] {
             ByteBuf b = Block(recs);
             // This leaves 297 bytes, the flag and length and two whole records. Of these only the
             // first is on, so the count is 1; the marker in the third record is lost.
             b.resize(3 + 2 * kRec);
             return b;
         }(), false, 1},
        {"empty", ByteBuf{}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every marker starts on and at 5, so one that the decoder failed to reset would show in
        // the checks of marker 6.
        for (DsMarkerRec& m : gDsVwMarkers) m = On(0, 5);
        EXPECT_EQ(DsVwMarkersDecode(c.block), c.ok);
        EXPECT_EQ(gDsVwMarkerCount, c.count);
        if (c.count >= 1) {
            EXPECT_EQ(gDsVwMarkers[1].MkX, 1e9);
            EXPECT_EQ(gDsVwMarkers[1].MkText, "TX              ");
        }
        // What the block does not hold reads as 0: off, at 0.
        EXPECT_EQ(gDsVwMarkers[6].MkOn, 0);
        EXPECT_EQ(gDsVwMarkers[6].MkX, 0);
    }
    EXPECT_EQ(Win().MrkFormat, 4);
    EXPECT_EQ(Win().MrkFormat2, 4);
    EXPECT_EQ(Win().Z0, 75);
}

TEST_F(DsVwMrkTest, DistanceMarkersReadInTheSettingsUnit) {
    std::vector<ByteBuf> recs = SixOff();
    recs[0] = Record(0, 1, 128, 1, 100, 0);
    recs[1] = Record(6, 1, 129, 1, 0, 100);
    // Unit 30 is feet, so the reference of 100 becomes 100 * 3.28084 = 328.084. Unit 27 leaves the
    // number alone and changes just the unit. With sub 1 the stored unit 10 and the value both
    // stay, although the settings say feet.
    struct Case {
        uint8_t distUnit, sub;
        uint8_t refUnit;
        double refX;
    } cases[] = {{30, 0, 30, 328.084}, {27, 0, 27, 100}, {30, 1, 10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.distUnit) * 10 + c.sub);
        ViewerWin(c.distUnit, c.sub);
        DsVwMarkersDecode(Block(recs));
        EXPECT_EQ(gDsVwMarkers[2].MkXUnit, c.refUnit);
        EXPECT_NEAR(gDsVwMarkers[2].MkXRef, c.refX, 1e-9);
        // A plain marker keeps its stored unit and value.
        EXPECT_EQ(gDsVwMarkers[1].MkXUnit, 10);
        EXPECT_EQ(gDsVwMarkers[1].MkX, 100);
        WinClose(gDsVwWinNo);
    }
    ViewerWin(30);
    DsVwMarkersDecode(Block(recs));
    std::string unit;
    EXPECT_EQ(DsVwMarkerXText(2, unit), "328.1");
    EXPECT_EQ(unit, "ft");
}

TEST_F(DsVwMrkTest, Labels) {
    // The type picks the letter and the code the digit: 128 gives 1 and 132 gives 5, but 134 with
    // type 4 gives 6. With codeOn 0 the digit is dropped, and type 6 has a leading 0 in place of a
    // letter.
    struct Case {
        int32_t type;
        uint8_t code, codeOn;
        const char* label;
        int32_t kind;
    } cases[] = {
        {0, 128, 1, "M1", 1}, {1, 129, 1, "M2", 1}, {7, 130, 0, "M", 1}, {8, 131, 1, "M4", 1},
        {2, 132, 1, "C5", 1}, {3, 130, 1, "D3", 3}, {4, 134, 1, "D6", 2}, {5, 133, 1, "D", 2},
        {6, 130, 1, "03", 4}, {9, 128, 1, "", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DsMarkerRec r = On(c.type);
        r.MkCode = c.code;
        r.MkCodeOn = c.codeOn;
        gDsVwMarkers[1] = r;
        // This start value shows whether kind was written: an unknown type and a marker that is
        // off both leave it at 99.
        int32_t kind = 99;
        EXPECT_EQ(DsVwMarkerLabel(1, kind), c.label);
        EXPECT_EQ(kind, c.kind);
    }
    gDsVwMarkers[1].MkOn = 0;
    int32_t kind = 99;
    EXPECT_EQ(DsVwMarkerLabel(1, kind), "");
    EXPECT_EQ(kind, 99);
    // Markers run from 1 to 6, so the numbers on either side give an empty label.
    EXPECT_EQ(DsVwMarkerLabel(0, kind), "");
    EXPECT_EQ(DsVwMarkerLabel(7, kind), "");
}

TEST_F(DsVwMrkTest, XReadouts) {
    // The readout is taken of marker 3; marker 2 is there to act as its reference when it is on.
    struct Case {
        const char* what;
        DsMarkerRec m2, m3;
        const char* text;
        const char* unit;
    };
    DsMarkerRec ref = On(6);
    // A reference marker keeps its position in MkXRef, not MkX. Delta 1500 less 1000 reads 500 Hz;
    // with the reference off, the same marker reads its own 1.5 kHz.
    ref.MkXRef = 1000;
    DsMarkerRec refOff = ref;
    refOff.MkOn = 0;
    DsMarkerRec delta3 = On(3, 1500);
    DsMarkerRec plain = On(0, 1000);
    // In Hz the offset is added, 1000 + 500 = 1.5 kHz. In seconds it is ignored and the readout
    // stays 1000.
    plain.MkXOffset = 500;
    DsMarkerRec plainS = plain;
    plainS.MkXUnit = 7;
    DsMarkerRec c2 = On(2, 1);
    // The value 1e33 stands for a second x that does not exist. The text becomes dashes and the
    // caller's unit is not touched.
    c2.MkX2 = 1e33;
    DsMarkerRec c2v = c2;
    c2v.MkX2 = 2000;
    DsMarkerRec d4 = On(4, 300);
    d4.MkXRef = 1000;
    DsMarkerRec big = On(9, 300);
    const Case cases[] = {
        {"delta to the reference", ref, delta3, "500", "Hz"},
        {"no reference on", refOff, delta3, "1.5", "kHz"},
        {"offset added in Hz", refOff, plain, "1.5", "kHz"},
        {"no offset in s", refOff, plainS, "1000", "s"},
        {"no second x", refOff, c2, "--.-", "keep"},
        {"second x", refOff, c2v, "2", "kHz"},
        {"far end minus x", refOff, d4, "700", "Hz"},
        {"unknown type", refOff, big, "0", "Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gDsVwMarkers[2] = c.m2;
        gDsVwMarkers[3] = c.m3;
        std::string unit = "keep";
        EXPECT_EQ(DsVwMarkerXText(3, unit), c.text);
        EXPECT_EQ(unit, c.unit);
    }
    gDsVwMarkers[3].MkOn = 0;
    std::string unit = "keep";
    EXPECT_EQ(DsVwMarkerXText(3, unit), "");
    EXPECT_EQ(unit, "keep");
}

TEST_F(DsVwMrkTest, ScalarLevelReadouts) {
    WvWindowRec w{};
    // A difference of two dBm levels is a ratio, so a delta reads dB. Scale 14 sets the unit to
    // rho whatever yUnit says.
    struct Case {
        const char* what;
        int32_t type;
        uint8_t yUnit, dataUnit, scale;
        const char* unit;
    } cases[] = {
        {"marker in dBm", 0, 22, 0, 0, "dBm"},
        {"delta in dBm reads dB", 4, 22, 0, 0, "dB"},
        {"delta in dBuV reads dB, per carrier bandwidth", 5, 24, 0, 0, "dBc/Hz"},
        {"rho scale", 0, 25, 0, 14, "rho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DsMarkerRec r = On(c.type);
        r.MkYUnit = c.yUnit;
        r.MkDataUnit = c.dataUnit;
        r.MkScaleCode = c.scale;
        r.MkLevel1 = 12345;
        gDsVwMarkers[1] = r;
        // The output strings start filled so that an lc left unwritten would be noticed; it must
        // come back empty for a scalar readout.
        std::string level, unit = "keep", lc = "x", lcUnit = "y";
        DsVwMarkerYTexts(w, 1, false, level, unit, lc, lcUnit);
        EXPECT_FALSE(level.empty());
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(lc, "");
    }
}

TEST_F(DsVwMrkTest, VectorReadouts) {
    ViewerWin(27);
    WvWindowRec& w = Win();
    w.MrkFormat = 3;
    DsMarkerRec r = On(0, 0);
    r.MkLevel1 = -6 * 10000;  // some reflection
    r.MkLevel1B = 45 * 1000;
    gDsVwMarkers[1] = r;
    std::string level, unit, lc, lcUnit;
    // A marker frequency of 0 gives no inductance or capacitance.
    w.Markers[1].Xval = 0;
    DsVwMarkerYTexts(w, 1, true, level, unit, lc, lcUnit);
    EXPECT_FALSE(level.empty());
    EXPECT_EQ(lc, "--.-");
    // Invalid levels give "--.-" and a blank unit.
    gDsVwMarkers[1].MkLevel1 = int32_t(0x80000001u);
    DsVwMarkerYTexts(w, 1, true, level, unit, lc, lcUnit);
    EXPECT_EQ(level, "--.-");
    EXPECT_EQ(unit, " ");
    // A format outside 0..6 has no readout.
    gDsVwMarkers[1] = r;
    w.MrkFormat = 9;
    DsVwMarkerYTexts(w, 1, true, level, unit, lc, lcUnit);
    EXPECT_EQ(level, "--.-");
    // A delta needs marker 1's levels; a reference marker has no vector form.
    w.MrkFormat = 0;
    DsMarkerRec d = On(4);
    // The delta carries the same levels as marker 1, so the difference must read 0.0. The test
    // searches for it because the text may hold more than that number.
    d.MkLevel3 = r.MkLevel1;
    d.MkLevel3B = r.MkLevel1B;
    gDsVwMarkers[2] = d;
    DsVwMarkerYTexts(w, 2, true, level, unit, lc, lcUnit);
    EXPECT_NE(level.find("0.0"), std::string::npos) << level;
    EXPECT_EQ(lc, "");
    gDsVwMarkers[2] = On(6);
    DsVwMarkerYTexts(w, 2, true, level, unit, lc, lcUnit);
    EXPECT_EQ(level, "--.-");
}
