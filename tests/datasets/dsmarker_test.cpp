// The marker buffer: the default block, and the check that examines the
// marker records of the datasets of firmware 8 to 10 before they are stored
// or sent.
#include <gtest/gtest.h>

#include "datasets/dsmarker.h"

namespace {

ByteBuf Hex(const char* text) {
    ByteBuf b;
    for (const char* p = text; *p;) {
        if (*p == ' ' || *p == '|') {
            ++p;
            continue;
        }
        b.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return b;
}

// The default record, version 5, 138 bytes, written out from the layout.
const ByteBuf kDefaultRecord = Hex(
    "05 | 31 39 39 35 30 31 30 31 | 30 30 30 30 30 30 | 00 "              // version, date, time, spare
    "| 00 00 00 80 00 "                                                  // 16 type, on, kind, code 128, code on
    "| BF F0 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 "               // 21 MkX -1.0, 29 MkXOffset
    "| 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 "               // 37 MkX2, 45 MkXRef
    "| FF FF "                                                           // 53 MkPoint -1
    "| 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 "           // 55..67 levels
    "| 0A 16 "                                                           // 71 x unit Hz, 72 y unit dBm
    "| 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | FF "                    // 73..81 aux, 85 aux4
    "| 00 00 00 00 | 00 00 00 00 "                                       // 86 MkLevel1B, 90 MkLevel3B
    "| C0 34 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 "               // 94 -20 dBm, 102 offset 0
    "| 00 00 "                                                           // 110 scale, 111 impedance
    "| 16 | FF FF "                                                      // 112 data unit, 113 MkNumber -1
    "| 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "                 // 115 MkText
    "| 00 00 02 | 00 50 | 00 36");                                       // 131 aux6..8, 134 x 80, 136 y 54

// A record of another version, cut from or extended beyond the default one.
ByteBuf Record(uint8_t version) {
    ByteBuf r = kDefaultRecord;
    r[0] = version;
    if (version <= 2) r.resize(86);
    else if (version <= 4) r.resize(112);
    else if (version == 6) for (uint8_t b : Hex("00 40 46 80 00 00 00 00 00")) r.push_back(b);  // 0, 45.0
    return r;
}

// A marker block of six records (the check does not look at the checksum).
ByteBuf Block(const std::vector<ByteBuf>& recs) {
    ByteBuf data;
    for (const ByteBuf& r : recs) data.insert(data.end(), r.begin(), r.end());
    data.insert(data.begin(), {0xCB, uint8_t(data.size() >> 8), uint8_t(data.size())});
    data.push_back(0);
    return data;
}

ByteBuf SixOf(uint8_t version) { return Block(std::vector<ByteBuf>(6, Record(version))); }

DsHeaderRec Examined() {
    DsHeaderRec h;
    h.Version = 9;
    h.Type = 2;
    h.Firmware = "V08.10";
    return h;
}

}  // namespace

TEST(DsMarkerBuf, DefaultBlock) {
    ASSERT_EQ(kDefaultRecord.size(), 138u);
    ByteBuf misc;
    int32_t pos = 0;
    DsMarkerBufDefault(misc, pos);
    EXPECT_EQ(pos, 835);
    ASSERT_EQ(misc.size(), 835u);
    EXPECT_EQ(ByteBuf(misc.begin(), misc.begin() + 6), Hex("2C 23 30 CB 03 3C"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ByteBuf(misc.begin() + 6 + 138 * i, misc.begin() + 6 + 138 * (i + 1)), kDefaultRecord) << i;
    EXPECT_EQ(misc.back(), 0xA2);
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), ByteBuf(misc.begin() + 3, misc.end())));
    // Between two blocks, with the position standing behind the first.
    ByteBuf two = Hex("8C 00 01 07 07 | 2C 23 30 | 8C 00 00 00");
    pos = 5;
    DsMarkerBufDefault(two, pos);
    EXPECT_EQ(pos, 5 + 835);
    EXPECT_EQ(ByteBuf(two.begin() + 5, two.begin() + 11), Hex("2C 23 30 CB 03 3C"));
    EXPECT_EQ(ByteBuf(two.begin() + pos, two.end()), Hex("2C 23 30 8C 00 00 00"));
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), two));
}

TEST(DsMarkerBuf, WhichDatasetsAreExamined) {
    ByteBuf bad = SixOf(5);
    bad[3 + 19] = 133;  // MkCode of marker 1 out of range
    struct Case {
        int16_t type;
        const char* firmware;
        bool examined;
    } cases[] = {
        {2, "V08.10", true}, {2, "V09.02", true}, {2, "V10.0", true}, {2, "V8.55", true},
        {2, "V07.90", false}, {2, "V11.00", false}, {2, "", false}, {1, "V08.10", false},
        {254, "V08.10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        DsHeaderRec h = Examined();
        h.Type = c.type;
        h.Firmware = c.firmware;
        EXPECT_EQ(DsMarkerBufCheck(h, bad), !c.examined);
        EXPECT_TRUE(DsMarkerBufCheck(h, SixOf(5)));
        EXPECT_TRUE(DsMarkerBufCheck(h, {}));  // nothing to examine
    }
    EXPECT_EQ(DsFirmwareNumber("V08.10"), 8);
    EXPECT_EQ(DsFirmwareNumber("V8.5"), 8);   // halves to the even neighbour
    EXPECT_EQ(DsFirmwareNumber("V9.5"), 10);
    EXPECT_EQ(DsFirmwareNumber(""), 1);
    EXPECT_EQ(DsFirmwareNumber("X"), 0);
}

TEST(DsMarkerBuf, FieldRanges) {
    struct Case {
        int offset;
        ByteBuf value;
        bool ok;
    } cases[] = {
        {16, {9}, true},        {16, {10}, false},      // MkType
        {17, {1}, true},        {17, {2}, false},       // MkOn
        {18, {4}, false},                               // MkKind
        {19, {132}, true},      {19, {133}, false},     {19, {134}, true}, {19, {127}, false}, {19, {135}, false},
        {20, {2}, false},                               // MkCodeOn
        {53, {0xFF, 0xFF}, true}, {53, {0x01, 0x2D}, true}, {53, {0x01, 0x2E}, false}, {53, {0xFF, 0xFE}, false},
        {71, {36}, true},       {71, {37}, false},      {72, {37}, false},
        {85, {0x77}, true},                             // MkAux4: carried, not checked
        {110, {41}, true},      {110, {42}, false},     {111, {4}, false},
        {112, {37}, false},                             // MkDataUnit
        {113, {0x27, 0x0F}, true}, {113, {0x27, 0x10}, false}, {113, {0xFF, 0xFE}, false},
        {115, {0x00}, true},                            // MkText is not tested
        {134, {0x01, 0x18}, true}, {134, {0x01, 0x19}, false}, {136, {0x00, 0xBF}, false},
        {138, {2}, false},                              // MkPhaseWrap, version 6
        {0, {7}, false},                                // a record version above 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        for (int marker : {0, 5}) {
            ByteBuf misc = SixOf(6);
            for (size_t i = 0; i < c.value.size(); ++i) misc[3 + 147 * marker + c.offset + i] = c.value[i];
            EXPECT_EQ(DsMarkerBufCheck(Examined(), misc), c.ok) << "marker " << marker + 1;
        }
    }
}

TEST(DsMarkerBuf, RecordVersionsDecideWhatIsTested) {
    // Offset 110 is MkScaleCode of a version 4 record, but inside the second
    // record's MkX when the first has only the 86 bytes of version 2.
    ByteBuf v2 = SixOf(2), v4 = SixOf(4), v5 = SixOf(5);
    v2[3 + 110] = 99;
    v4[3 + 110] = 99;
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), v2));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), v4));
    // Offsets 113-114 are MkNumber from version 5 on, the second record's
    // date in a buffer of version 4 records.
    v4 = SixOf(4);
    v4[3 + 113] = 0x7F;
    v5[3 + 113] = 0x7F;
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), v4));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), v5));
    // Records of different versions side by side, each by its own length.
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), Block({Record(6), Record(2), Record(4), Record(5), Record(0), Record(3)})));
}

TEST(DsMarkerBuf, OtherBlocksAreSteppedOverAndNothingOutsideIsRead) {
    const ByteBuf other = Hex("8C 00 03 FF FF FF FD");  // kind 12 with bytes the check must not look at
    const ByteBuf sep = Hex("2C 23 30");
    auto join = [](std::initializer_list<ByteBuf> parts) {
        ByteBuf out;
        for (const ByteBuf& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    ByteBuf bad = SixOf(5);
    bad[3 + 138 * 2 + 53] = 0x7F;  // MkPoint of marker 3
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), join({other, sep, SixOf(5), sep, other})));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), join({other, sep, bad, sep, other})));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), join({other, sep, other, sep, bad})));
    // Damaged buffers fail: a block, a record or a separator past the end.
    const ByteBuf good = SixOf(6);
    for (size_t cut : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(150), good.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(DsMarkerBufCheck(Examined(), ByteBuf(good.begin(), good.begin() + long(cut))));
    }
    ByteBuf shortLen = good;  // the length promises fewer bytes than six records take
    shortLen[1] = 0x00;
    shortLen[2] = 0x10;
    shortLen.resize(3 + 0x10 + 1);
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), shortLen));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), join({good, sep})));
    EXPECT_FALSE(DsMarkerBufCheck(Examined(), join({other, Hex("2C 23")})));
    EXPECT_TRUE(DsMarkerBufCheck(Examined(), join({other, Hex("00 2C")})));  // no comma: the walk ends
}
