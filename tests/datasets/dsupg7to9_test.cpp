// Version 7 to 8 (search limits, standard record, marker positions, kind 16)
// and 8 to 9 (subtypes, new nodes, the on-channel byte, larger records), and
// the fix-up of datasets that end at version 9.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_bytes.h"
#include "decode/metdecode.h"
#include "link/dataobj.h"

namespace {

// The constants are doubles as the datasets store them, eight bytes with the most significant
// first. Spelling out the bytes keeps the expected values independent of any conversion code under
// test.
const ByteBuf k1e9 = UpgHex("41 cd cd 65 00 00 00 00");
const ByteBuf k101e9 = UpgHex("41 ce 19 b0 40 00 00 00");   // 1.01e9
const ByteBuf kHalf = UpgHex("3f e0 00 00 00 00 00 00");
// -1.0 marks a field without a value in the expected standard records.
const ByteBuf kMinus1 = UpgHex("bf f0 00 00 00 00 00 00");
const ByteBuf kTwo = UpgHex("40 00 00 00 00 00 00 00");
const ByteBuf k50 = UpgHex("40 49 00 00 00 00 00 00");
const ByteBuf kZero(8, 0);

// The date matters: user-defined standard records carry it as the text 20040517140309. The tests
// of the later steps use this header too and leave Version at 7, because they call the step
// functions directly.
DsHeaderRec Hdr() {
    DsHeaderRec h;
    h.Version = 7;
    h.Year = 2004, h.Month = 5, h.Day = 17, h.Hour = 14, h.Minute = 3, h.Second = 9;
    h.Type = 4;
    return h;
}

// The sweep time starts at byte 3 of node 13, behind three single bytes.
ByteBuf N13(const ByteBuf& swt) {
    return UpgCat({{0, 0, 1}, swt});
}

// Node 27, 28 or 40: a double, a byte and the standard selection.
ByteBuf StdNode(const ByteBuf& value, uint8_t sel) {
    // The value takes bytes 0 to 7 and 0x11 is byte 8, so the selection is byte 9, the index the
    // standard record test checks.
    return UpgCat({value, {0x11, sel}});
}

// Pads with 0 bytes up to 16. A longer text would be cut to 16 without a closing 0.
ByteBuf Name16(const std::string& s) {
    ByteBuf b = UpgText(s);
    b.resize(16, 0);
    return b;
}

// The nodes of a version 7 dataset of mode with the given frequencies.
ByteBuf Nodes7(uint8_t mode, const ByteBuf& start, const ByteBuf& stop, uint8_t sel, uint8_t dtfKind = 0) {
    // Node 30 is 35 bytes long: dtfKind is at offset 16 and the range at 16 + 1 + 10 = 27. The
    // search limit test depends on both.
    ByteBuf n30(16, 0);
    n30 = UpgCat({n30, {dtfKind}, ByteBuf(10, 0), UpgHex("40 59 00 00 00 00 00 00")});   // range 100.0
    // Several values come back in the expected results: the sweep time of node 13, the bytes 1, 4
    // and 0, 6 of nodes 15 and 16, and the names in 55 to 57. Node 56 has text behind its 0 byte
    // on purpose, to show that a name ends there.
    return UpgNodes({{10, start},
                     {11, stop},
                     {13, N13(UpgHex("3f b9 99 99 99 99 99 9a"))},   // sweep time 0.1
                     {15, {1, 4}},
                     {16, {0, 6}},
                     {24, {2}},
                     {25, {mode}},
                     {27, StdNode(UpgHex("41 3e 84 80 00 00 00 00"), sel)},   // 2e6
                     {28, StdNode(UpgHex("3f 50 62 4d d2 f1 a9 fc"), sel)},   // 0.001
                     {30, n30},
                     {40, StdNode(UpgHex("41 53 12 d0 00 00 00 00"), sel)},   // 5e6
                     {42, {1}},
                     {52, {1}},
                     {53, {0}},
                     {55, Name16("MYCHP")},
                     {56, UpgCat({UpgText("OBW1"), {0}, UpgText("junk/x"), ByteBuf(6, 0x20)})},
                     {57, Name16("MYTDMA")},
                     {61, {0, 0, 6, 0}},
                     {84, {0}}});
}

// The 104-byte standard record in writing: name, 33 NUL, date, time, then
// the fields from offset 63 on.
ByteBuf StdRec(const std::string& name, const std::string& date, const ByteBuf& fields) {
    // Name, zeros and stamp take 16 + 33 + 14 = 63 bytes, which leaves 41 for fields to reach 104.
    // For a user-defined standard, date is the header's date and time; otherwise it is
    // 19950101000000.
    return UpgCat({Name16(name), ByteBuf(33, 0), UpgText(date), fields});
}

class DsUpg7to8 : public DsTest {};

// Selection 0 builds the record from the dataset's own nodes, a listed selection from fixed
// values, and an unlisted one leaves the name empty and the doubles at -1. In the user channel
// power case the first double is node 27's 2e6, the second is the sweep time 0.1, and the third is
// 1e7, equal to stop minus start (1.01e9 - 1e9).
TEST_F(DsUpg7to8, StandardRecordByModeAndSelection) {
    struct Case {
        const char* name;
        uint8_t mode, sel;
        ByteBuf node70;
        // selNode is the node whose selection byte is reset, and nameNode the one that receives
        // the standard's name. 0 in both means that the mode has no standard and the nodes must
        // stay as they were.
        int selNode, nameNode;
        std::string newName;
    } cases[] = {
        {"channel power 3GPP", 4, 1,
         StdRec("3GPP WCDMA", "19950101000000",
                UpgCat({{4, 0, 3, 1, 0}, UpgHex("41 4d 4c 00 00 00 00 00"), {0}, kHalf, {1, 1}, kZero, {22}, kMinus1})),
         27, 55, "3GPP WCDMA"},
        {"TDMA GSM", 5, 1,
         StdRec("GSM / EDGE", "19950101000000",
                UpgCat({{5, 0, 5, 0, 10}, kMinus1, {0}, UpgHex("3f 50 62 4d d2 f1 a9 fc"), {3, 0}, kMinus1, {22},
                        UpgHex("3f 3e cd 4a a1 0e 02 21")})),
         28, 57, "GSM / EDGE"},
        {"channel power, user", 4, 0,
         StdRec("MYCHP", "20040517140309",
                UpgCat({{4, 1, 4, 0, 6}, UpgHex("41 3e 84 80 00 00 00 00"), {1}, UpgHex("3f b9 99 99 99 99 99 9a"),
                        {2, 1}, UpgHex("41 63 12 d0 00 00 00 00"), {22}, kMinus1})),
         27, 55, "MYCHP"},
        {"occupied bandwidth, user: the name cut at its 0 byte", 7, 0,
         StdRec("OBW1", "20040517140309",
                UpgCat({{7, 1, 4, 0, 6}, UpgHex("41 53 12 d0 00 00 00 00"), {1}, UpgHex("3f b9 99 99 99 99 99 9a"),
                        {2, 0}, UpgHex("41 63 12 d0 00 00 00 00"), {22}, kMinus1})),
         40, 56, "OBW1"},
        {"OBW cdmaOne", 7, 2,
         StdRec("OBW cdmaOne", "19950101000000",
                UpgCat({{7, 1, 7, 1, 0}, UpgHex("41 32 c4 b0 00 00 00 00"), {0}, kHalf, {1, 1}, kZero, {22}, kMinus1})),
         40, 56, "OBW cdmaOne"},
        {"TDMA, user", 5, 0,
         StdRec("MYTDMA", "20040517140309",
                UpgCat({{5, 1, 4, 0, 6}, kMinus1, {1}, UpgHex("3f b9 99 99 99 99 99 9a"), {2, 0}, kMinus1, {22},
                        UpgHex("3f 50 62 4d d2 f1 a9 fc")})),
         28, 57, "MYTDMA"},
        {"channel power, selection not listed", 4, 9,
         StdRec("", "19950101000000", UpgCat({{4, 0, 0, 0, 0}, kMinus1, {0}, kMinus1, {1, 0}, kMinus1, {22}, kMinus1})),
         27, 55, ""},
        {"spectrum", 1, 1,
         StdRec("", "19950101000000", UpgCat({{1, 0, 0, 0, 0}, kMinus1, {0}, kMinus1, {1, 0}, kMinus1, {22}, kMinus1})),
         0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsHeaderRec h = Hdr();
        ByteBuf nodes = Nodes7(c.mode, k1e9, k101e9, c.sel), act, misc;
        // The step changes nodes in place, so the comparison for the spectrum case needs a copy
        // from before.
        const ByteBuf before = nodes;
        DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgNodes);
        // This checks the table and not the step: a miscounted field in an expected record stops
        // the test here instead of showing up as a confusing mismatch.
        ASSERT_EQ(c.node70.size(), 104u);
        EXPECT_EQ(InstrNodeGet(nodes, 70), c.node70);
        if (c.selNode) {
            // The selection ends at 0 even where a listed standard was chosen. That standard
            // survives only in node 70 and in the name node, which is empty for the unlisted
            // selection 9.
            EXPECT_EQ(InstrNodeGet(nodes, c.selNode)[9], 0);
            EXPECT_EQ(InstrNodeGet(nodes, c.nameNode), Name16(c.newName));
        } else {
            // For a mode without a standard, none of the three selection nodes or three name nodes
            // may change.
            for (int id : {27, 28, 40, 55, 56, 57}) EXPECT_EQ(InstrNodeGet(nodes, id), InstrNodeGet(before, id));
        }
    }
}

TEST_F(DsUpg7to8, SmallNodes) {
    DsHeaderRec h = Hdr();
    ByteBuf nodes = Nodes7(1, k1e9, k101e9, 0), act, misc;
    DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgNodes);
    // The scan code in byte 2 changes from 6 to 13; the bytes around it stay.
    EXPECT_EQ(InstrNodeGet(nodes, 61), (ByteBuf{0, 0, 13, 0}));
    EXPECT_EQ(InstrNodeGet(nodes, 64), UpgCat({{0}, k1e9, k101e9, ByteBuf(32, 0)}));
    // Node 65 is checked in samples and not as a whole: its size, its first 14 bytes (with -1000.0
    // at offset 4), two doubles further in and the zeros at its end.
    const ByteBuf n65 = InstrNodeGet(nodes, 65);
    ASSERT_EQ(n65.size(), 126u);
    EXPECT_EQ(ByteBuf(n65.begin(), n65.begin() + 14), UpgHex("00 00 01 16 c0 8f 40 00 00 00 00 00 00 01"));
    EXPECT_EQ(ByteBuf(n65.begin() + 46, n65.begin() + 54), UpgHex("41 5e 84 80 00 00 00 00"));   // 8e6
    EXPECT_EQ(ByteBuf(n65.begin() + 86, n65.begin() + 94), UpgHex("c0 34 00 00 00 00 00 00"));   // -20
    EXPECT_EQ(ByteBuf(n65.end() - 8, n65.end()), ByteBuf(8, 0));
    // The second byte is 20 because Nodes7 has node 42 at 1; with node 42 at 2 it would be 0.
    EXPECT_EQ(InstrNodeGet(nodes, 66), (ByteBuf{0, 20}));
    // act is empty here, so there is no limit to take over: the flag is 0 and the limit falls back
    // to 2.0, followed by 50.0.
    EXPECT_EQ(InstrNodeGet(nodes, 67), UpgCat({{0}, kTwo, k50}));   // no trace
    EXPECT_EQ(InstrNodeGet(nodes, 68), ByteBuf{0});
    EXPECT_EQ(InstrNodeGet(nodes, 69), (ByteBuf{0, 10}));
}

// Node 66 follows node 42: 1 gives {0, 20} and 2 gives {0, 0}. A missing node 61 is added without
// data.
TEST_F(DsUpg7to8, ScanCodeAndPreampNodeByTheirOldValues) {
    struct Case {
        const char* name;
        ByteBuf n42;
        bool with61;
        ByteBuf n61, n66;
    } cases[] = {
        {"code 6 renumbered, node 42 on", {1}, true, {0, 0, 13, 0}, {0, 20}},
        {"node 42 off", {2}, true, {0, 0, 13, 0}, {0, 0}},
        {"no node 61: appended empty", {1}, false, {}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, ByteBuf>> list = {{25, {1}}, {42, c.n42}};
        // Node 61 goes in between 42 and 84, so that the list stays in ascending order of ids.
        if (c.with61) list.push_back({61, {0, 0, 6, 0}});
        list.push_back({84, {0}});
        DsHeaderRec h = Hdr();
        ByteBuf nodes = UpgNodes(list), act, misc;
        DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgNodes);
        int32_t len = -1;
        // An empty value alone would not show that node 61 is there, so its position is asked for
        // as well.
        EXPECT_GE(InstrNodeFind(nodes, 61, len), 0);
        EXPECT_EQ(InstrNodeGet(nodes, 61), c.n61);
        EXPECT_EQ(InstrNodeGet(nodes, 66), c.n66);
    }
}

// Node 64 is one byte and three pairs of doubles, at offsets 1, 17 and 33. Just one pair is filled
// and the others stay 0: frequencies go to the first, distance to the second, time to the third.
// Equal start and stop frequencies select the time pair, as in the last case, where it holds 0 and
// the sweep time 0.1.
TEST_F(DsUpg7to8, SearchLimitsWhereTheDecoderReadsThem) {
    struct Case {
        const char* name;
        uint8_t mode, dtfKind;
        ByteBuf start, stop, node64;
    } cases[] = {
        {"frequencies", 1, 0, k1e9, k101e9, UpgCat({{0}, k1e9, k101e9, ByteBuf(32, 0)})},
        {"distance to fault: 0 and the range at 17",
         6, 0, k1e9, k101e9, UpgCat({{0}, ByteBuf(16, 0), kZero, UpgHex("40 59 00 00 00 00 00 00"), ByteBuf(16, 0)})},
        {"fault display in frequency", 6, 1, k1e9, k101e9, UpgCat({{0}, k1e9, k101e9, ByteBuf(32, 0)})},
        {"zero span: 0 and the sweep time at 33",
         1, 0, k1e9, k1e9, UpgCat({{0}, ByteBuf(32, 0), kZero, UpgHex("3f b9 99 99 99 99 99 9a")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsHeaderRec h = Hdr();
        ByteBuf nodes = Nodes7(c.mode, c.start, c.stop, 0, c.dtfKind), act, misc;
        DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgAll);
        EXPECT_EQ(InstrNodeGet(nodes, 64), c.node64);
    }
}

// A version 4 trace block whose data end with the VSWR flag and limit.
ByteBuf Trace4(uint8_t flag, const ByteBuf& limit) {
    // The limit is the last eight data bytes and the flag the one before them. With the version
    // byte and the 40 filler bytes that makes 50, the flag being at offset 41.
    return UpgRec(0xCA, UpgCat({{4}, ByteBuf(40, 7), {flag}, limit}));
}

// A limit that is switched on is taken over as it is, even 8.0. One that is switched off is kept
// if it is plausible, like 3.0, while 0.5 and 8.0 are replaced by 2.0.
TEST_F(DsUpg7to8, TraceBlockAndTheLimitItCarries) {
    struct Case {
        const char* name;
        uint8_t flag;
        ByteBuf limit, node67;
    } cases[] = {
        {"limit on", 1, UpgHex("40 20 00 00 00 00 00 00"), UpgCat({{1}, UpgHex("40 20 00 00 00 00 00 00"), k50})},
        {"off, 3.0 kept", 0, UpgHex("40 08 00 00 00 00 00 00"), UpgCat({{0}, UpgHex("40 08 00 00 00 00 00 00"), k50})},
        {"off, 8.0 becomes 2.0", 0, UpgHex("40 20 00 00 00 00 00 00"), UpgCat({{0}, kTwo, k50})},
        {"off, 0.5 becomes 2.0", 0, kHalf, UpgCat({{0}, kTwo, k50})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsHeaderRec h = Hdr();
        ByteBuf nodes = Nodes7(1, k1e9, k101e9, 0), act = Trace4(c.flag, c.limit), misc;
        DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgAll);
        EXPECT_EQ(InstrNodeGet(nodes, 67), c.node67);
        // The limit is only copied to node 67. The block itself keeps its flag and limit, moves to
        // version 5 and gets four more bytes at the end of its data.
        EXPECT_EQ(act, UpgRec(0xCA, UpgCat({{5}, ByteBuf(40, 7), {c.flag}, c.limit, {0, 10, 0, 10}})));
    }
    // Part 2: only the trace; an old trace without bit 6 gets it.
    DsHeaderRec h = Hdr();
    // Two data bytes are too few to hold a flag and a limit, yet the version and the four added
    // bytes must still come. The nodes are compared with nodes0 since only the trace part was
    // asked for.
    const ByteBuf nodes0 = Nodes7(1, k1e9, k101e9, 0);
    ByteBuf nodes = nodes0, act = UpgRec(0x8A, {4, 1}), misc;
    DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgTraces);
    EXPECT_EQ(act, UpgRec(0xCA, {5, 1, 0, 10, 0, 10}));
    EXPECT_EQ(nodes, nodes0);
}

// Six 112-byte marker records of version 3: type and MkX per record.
ByteBuf Markers112(const std::vector<std::pair<uint8_t, ByteBuf>>& recs, uint8_t version = 3) {
    // Within a record the version is byte 0, the type byte 16, MkX bytes 21 to 28 and MkXRef bytes
    // 45 to 52. In the finished block, record i starts at 3 + 112 * i, behind the flag and the two
    // length bytes.
    ByteBuf data;
    for (const auto& [type, x] : recs) {
        ByteBuf r(112, 0);
        r[0] = version;
        r[16] = type;
        std::copy(x.begin(), x.end(), r.begin() + 21);
        // A reference of 0x44 bytes differs from every x used here, so it shows whether the step
        // wrote the field or left it alone.
        std::fill(r.begin() + 45, r.begin() + 53, 0x44);   // MkXRef
        r[85] = 0xFF;
        data.insert(data.end(), r.begin(), r.end());
    }
    return UpgRec(0xCB, data);
}

const ByteBuf k2e9 = UpgHex("41 dd cd 65 00 00 00 00");
// Length 0x28 is 40: two equal entries of 20 bytes, each a 1, the stamp 19950101000000 as text,
// four zeros and a 2.
const ByteBuf kKind16 = UpgHex(
    "D0 00 28 | 01 31 39 39 35 30 31 30 31 30 30 30 30 30 30 00 00 00 00 02"
    "| 01 31 39 39 35 30 31 30 31 30 30 30 30 30 30 00 00 00 00 02 | 7A");

TEST_F(DsUpg7to8, MarkerPositionsAndTheKind16Block) {
    // The checksum was typed in by hand, so it is checked before it serves as an expected value.
    // It is the low byte of the sum of the 40 data bytes.
    ASSERT_EQ(UpgSum(ByteBuf(kKind16.begin() + 3, kKind16.end() - 1)), kKind16.back());
    const ByteBuf k3e9 = UpgHex("41 e6 5a 0b c0 00 00 00");
    // The order of the types is mixed so that each rule shows: records 2 and 3 (types 5 and 4) are
    // relative to marker 1, record 4 (type 6) only gets its reference, and types 0, 1 and 3 change
    // nothing but their version.
    const ByteBuf in = Markers112({{0, k1e9}, {1, k3e9}, {5, k2e9}, {4, k3e9}, {6, k2e9}, {3, k3e9}});
    const ByteBuf ref(8, 0x44);
    // Types 4 and 5 take marker 1's x and keep their own as reference; 6
    // copies its x into the reference.
    ByteBuf want = in;
    for (int i = 0; i < 6; ++i) want[3 + 112 * i] = 4;
    // 224 is 2 * 112, the third record. It is of type 5 with x at 2e9, so it ends with x 1e9,
    // taken from the first record, and reference 2e9.
    std::copy(k1e9.begin(), k1e9.end(), want.begin() + 3 + 224 + 21);
    std::copy(k2e9.begin(), k2e9.end(), want.begin() + 3 + 224 + 45);
    std::copy(k1e9.begin(), k1e9.end(), want.begin() + 3 + 336 + 21);
    std::copy(k3e9.begin(), k3e9.end(), want.begin() + 3 + 336 + 45);
    // 448 is 4 * 112, the type 6 record: its x stays 2e9 and the reference becomes the same.
    std::copy(k2e9.begin(), k2e9.end(), want.begin() + 3 + 448 + 45);
    // The edits above changed data bytes, so the checksum is computed again over everything
    // between the three head bytes and the last byte.
    want.back() = UpgSum(ByteBuf(want.begin() + 3, want.end() - 1));
    // A version 3 power-sensor record (version byte, stamp, 35 data bytes)
    // and one byte more behind it: the new byte goes behind the 35.
    const ByteBuf kind13 = UpgRec(0xCD, UpgCat({{3}, ByteBuf(49, 5), {7}}));
    const ByteBuf kind13new = UpgRec(0xCD, UpgCat({{4}, ByteBuf(49, 5), {0}, {7}}));
    struct Case {
        uint8_t mode;
        ByteBuf misc, want;
    } cases[] = {
        {1, in, UpgCat({want, UpgText(",#0"), kKind16})},
        {9, UpgCat({in, UpgText(",#0"), kind13}), UpgCat({want, UpgText(",#0"), kKind16, UpgText(",#0"), kind13new})},
        {4, UpgCat({kind13, UpgText(",#0"), in}), UpgCat({kind13new, UpgText(",#0"), want})},
        {6, UpgCat({kind13, UpgText(",#0"), in}), UpgCat({kind13new, UpgText(",#0"), want, UpgText(",#0"), kKind16})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        DsHeaderRec h = Hdr();
        const ByteBuf nodes0 = Nodes7(c.mode, k1e9, k101e9, 0);
        ByteBuf nodes = nodes0, act, misc = c.misc;
        DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgMisc);
        EXPECT_EQ(misc, c.want);
        // With only the misc part asked for, the step may read the nodes, for the mode for
        // instance, but must not change them.
        EXPECT_EQ(nodes, nodes0);
        EXPECT_TRUE(TakeMessages().empty());
    }
}

// One byte missing from the last record keeps the whole block from being converted, the five
// complete records included. A power-sensor block without data stays too. Neither keeps the kind
// 16 block from being added.
TEST_F(DsUpg7to8, ShortRecordsStayButTheKind16BlockComes) {
    ByteBuf shortMarkers = Markers112({{0, k1e9}, {0, k1e9}, {0, k1e9}, {0, k1e9}, {0, k1e9}, {5, k2e9}});
    // end() - 2 is the last data byte, as the checksum is behind it. That leaves 6 * 112 - 1 = 671
    // bytes, which is 0x029F, the length written next, so the block is short but consistent.
    shortMarkers.erase(shortMarkers.end() - 2);   // 671 data bytes
    shortMarkers[1] = 0x02, shortMarkers[2] = 0x9F;
    shortMarkers.back() = UpgSum(ByteBuf(shortMarkers.begin() + 3, shortMarkers.end() - 1));
    const ByteBuf empty13 = UpgRec(0xCD, {});
    DsHeaderRec h = Hdr();
    ByteBuf nodes = Nodes7(2, k1e9, k101e9, 0), act,
            misc = UpgCat({empty13, UpgText(",#0"), shortMarkers});
    DsUpgradeV7toV8(h, nodes, act, misc, kDsUpgMisc);
    EXPECT_EQ(misc, UpgCat({empty13, UpgText(",#0"), shortMarkers, UpgText(",#0"), kKind16}));
}

class DsUpg8to9 : public DsTest {};

// The low bits of the flag hold the kind: 0xD2 - 0xC0 is 0x12, or 18. The selection is at offset
// 49 of the data.
ByteBuf CnBlock(uint8_t sel) {
    ByteBuf d(60, 0);
    d[0] = 1;
    d[49] = sel;
    return UpgRec(0xD2, d);
}

// In mode 10, subtype 21 becomes 23 for selection 0 and 24 for selections 1 and 2, while 22
// becomes 25. Without a kind 18 block, or in another mode, the subtype stays. It is part of the
// header, so it changes whichever part is asked for.
TEST_F(DsUpg8to9, CarrierToNoiseSubtypes) {
    struct Case {
        const char* name;
        uint8_t mode;
        int16_t subtype;
        bool withCn;
        uint8_t sel;
        int16_t part, want;
    } cases[] = {
        {"21, selection 0", 10, 21, true, 0, kDsUpgAll, 23},
        {"21, selection 2", 10, 21, true, 2, kDsUpgAll, 24},
        {"22", 10, 22, true, 0, kDsUpgAll, 25},
        {"22, trace part only", 10, 22, true, 0, kDsUpgTraces, 25},
        {"21, misc part only", 10, 21, true, 1, kDsUpgMisc, 24},
        {"other subtype", 10, 3, true, 0, kDsUpgAll, 3},
        {"no kind 18 block", 10, 21, false, 0, kDsUpgAll, 21},
        {"another mode", 4, 21, true, 0, kDsUpgAll, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsHeaderRec h = Hdr();
        h.Subtype = c.subtype;
        ByteBuf nodes = UpgNodes({{25, {c.mode}}, {84, {0}}}), act;
        const ByteBuf other = UpgRec(0xCD, {9});
        // The block that counts is neither the first in misc nor the only one of its kind. The
        // second always has selection 0, so a result of 24 shows that the first was used.
        ByteBuf misc = c.withCn ? UpgCat({other, UpgText(",#0"), CnBlock(c.sel), UpgText(",#0"), CnBlock(0)}) : other;
        DsUpgradeV8toV9(h, nodes, act, misc, c.part);
        EXPECT_EQ(h.Subtype, c.want);
    }
}

// A channel table node (node 60 layout) with the given rows.
struct Row {
    // A row takes 36 bytes in the node: a 16-byte name, first (2), freq (8), count (2) and spacing
    // (8).
    int16_t first;
    ByteBuf freq;
    int16_t count;
    ByteBuf spacing;
};
ByteBuf Table(uint8_t chanMode, uint8_t fixed, int16_t k, const std::vector<Row>& rows) {
    // chanMode is byte 0 and fixed byte 3. k follows at offset 67 with its high byte first, so the
    // rows start at 69.
    ByteBuf d{chanMode, 0, 0, fixed};
    d.resize(67, 0);
    d.push_back(uint8_t(k >> 8));
    d.push_back(uint8_t(k));
    for (const Row& r : rows) {
        const ByteBuf name = Name16("BAND");
        d = UpgCat({d, name, {uint8_t(r.first >> 8), uint8_t(r.first)}, r.freq, {uint8_t(r.count >> 8), uint8_t(r.count)},
                    r.spacing});
    }
    return d;
}

// The byte is 1 if the centre of start and stop falls on a channel. The second row starts with
// channel 100 at 2e9 in steps of 2e5, so channel 101 is at 2.0002e9. With fixed at 0, k is the
// number of rows to try; with fixed at 1, it is the index of the one row to use, counted from 0.
TEST_F(DsUpg8to9, OnChannelByteOfNode78) {
    const std::vector<Row> rows = {{1, k1e9, 10, UpgHex("41 2e 84 80 00 00 00 00")},
                                   {100, k2e9, 10, UpgHex("41 08 6a 00 00 00 00 00")}};   // 1e6, 2e5
    const ByteBuf stopOn = UpgHex("41 dd ce eb a0 00 00 00");   // 2.0004e9: centre 2.0002e9
    const ByteBuf stopOff = UpgHex("41 dd ce ff 28 00 00 00");  // 2.00042e9: centre 2.00021e9
    struct Case {
        const char* name;
        uint8_t mode;
        ByteBuf table, stop;
        uint8_t want;
    } cases[] = {
        {"on channel 101 of the second row", 1, Table(1, 0, 2, rows), stopOn, 1},
        {"between two channels", 1, Table(1, 0, 2, rows), stopOff, 0},
        {"only the first row tried", 1, Table(1, 0, 1, rows), stopOn, 0},
        {"fixed band: row k", 4, Table(1, 1, 1, rows), stopOn, 1},
        {"fixed band: row k off frequency", 4, Table(1, 1, 0, rows), stopOn, 0},
        {"channel mode off", 1, Table(0, 0, 2, rows), stopOn, 0},
        {"tracking generator", 2, Table(1, 0, 2, rows), stopOn, 0},
        {"rows counted past the node's end", 1, Table(1, 0, 30000, rows), stopOff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsHeaderRec h = Hdr();
        ByteBuf nodes = UpgNodes({{10, k2e9}, {11, c.stop}, {25, {c.mode}}, {36, kZero}, {60, c.table}, {84, {0}}});
        ByteBuf act, misc;
        DsUpgradeV8toV9(h, nodes, act, misc, kDsUpgNodes);
        // Node 78 is a copy of node 60 with the on-channel byte put in at index 1, which moves the
        // rest up by one. It is also made when that byte is 0.
        ByteBuf want = c.table;
        want.insert(want.begin() + 1, c.want);
        EXPECT_EQ(InstrNodeGet(nodes, 78), want);
        EXPECT_EQ(InstrNodeGet(nodes, 60), c.table);
    }
}

TEST_F(DsUpg8to9, NewNodes) {
    DsHeaderRec h = Hdr();
    // The source nodes have values that differ from each other, so that a new node filled from the
    // wrong one shows.
    ByteBuf nodes = UpgNodes({{14, UpgCat({{2, 0xFF, 0xF6}, kHalf})},
                              {25, {4}},
                              {26, {0, 2}},
                              {27, StdNode(UpgHex("41 4d 4c 00 00 00 00 00"), 1)},
                              {28, StdNode(kHalf, 0)},
                              {38, {0, 0, 3}},
                              {40, StdNode(k1e9, 2)},
                              {43, {1}},
                              {52, {1}},
                              {53, {0}},
                              {55, Name16("3GPP WCDMA")},
                              {56, UpgCat({UpgText("AB"), {0}, UpgText("CD")})},
                              {57, Name16("GSM / EDGE")},
                              {58, {1}},
                              {84, {0}}});
    ByteBuf act, misc;
    DsUpgradeV8toV9(h, nodes, act, misc, kDsUpgNodes);
    // One entry is 48 + 14 + 3 = 65 bytes. Node 71 has three of them behind three zeros, which
    // gives the 198 bytes checked at the end.
    const ByteBuf iso = UpgCat({ByteBuf(48, 0), UpgText("19950101000000"), {29, 0, 0}});
    EXPECT_EQ(InstrNodeGet(nodes, 71), UpgCat({{0, 0, 0}, iso, iso, iso}));
    EXPECT_EQ(InstrNodeGet(nodes, 72), UpgCat({{2, 0xFF, 0xF6}, kHalf, {0, 1, 0}}));
    EXPECT_EQ(InstrNodeGet(nodes, 73), (ByteBuf{1, 0}));
    // Nodes 74, 75 and 76 join a value node with its name node: 27 with 55, 40 with 56 and 28 with
    // 57. 74 and 75 have one more byte behind the selection, which 76 lacks. The name from node 56
    // ends at its 0 byte, so CD is dropped.
    EXPECT_EQ(InstrNodeGet(nodes, 74), UpgCat({UpgHex("41 4d 4c 00 00 00 00 00"), {0x11, 1, 1}, Name16("3GPP WCDMA"), {0}}));
    EXPECT_EQ(InstrNodeGet(nodes, 75), UpgCat({k1e9, {0x11, 2, 0}, Name16("AB"), {0}}));
    EXPECT_EQ(InstrNodeGet(nodes, 76), UpgCat({kHalf, {0x11, 0}, Name16("GSM / EDGE"), {0}}));
    EXPECT_EQ(InstrNodeGet(nodes, 77), (ByteBuf{1, 1}));
    EXPECT_EQ(InstrNodeGet(nodes, 79), (ByteBuf{0x01, 0x2D}));
    EXPECT_EQ(InstrNodeGet(nodes, 80), ByteBuf{0});
    EXPECT_EQ(InstrNodeGet(nodes, 81), (ByteBuf{0, 1}));   // node 26 byte 1 is 2 and node 38 byte 2 is 3
    EXPECT_EQ(InstrNodeGet(nodes, 82), UpgHex("00 00 50 00 36 00 02"));
    EXPECT_EQ(InstrNodeGet(nodes, 83), ByteBuf{0});
    EXPECT_EQ(InstrNodeGet(nodes, 71).size(), 198u);
}

// In these cases the first byte is 0 when both calibration bytes are 2 or more, and 1 as soon as
// one of them is 0 or 1. The second byte is 1 throughout.
TEST_F(DsUpg8to9, Node81ByTheCalibrationBytes) {
    struct Case {
        uint8_t n26, n38, want;
    } cases[] = {{2, 3, 0}, {0, 3, 1}, {2, 1, 1}, {1, 0, 1}, {255, 2, 0}};
    for (const Case& c : cases) {
        DsHeaderRec h = Hdr();
        ByteBuf nodes = UpgNodes({{26, {0, c.n26}}, {38, {0, 0, c.n38}}}), act, misc;
        DsUpgradeV8toV9(h, nodes, act, misc, kDsUpgNodes);
        EXPECT_EQ(InstrNodeGet(nodes, 81), (ByteBuf{c.want, 1})) << int(c.n26) << " " << int(c.n38);
    }
}

TEST_F(DsUpg8to9, TraceMarkersAndResults) {
    ByteBuf markers = Markers112({{0, k1e9}, {1, k1e9}, {2, k1e9}, {3, k1e9}, {4, k1e9}, {5, k1e9}}, 4);
    // The new byte belongs at offset 57, behind the version and 56 data bytes. The short record
    // has only 21 bytes, so there it goes to the end.
    const ByteBuf result = UpgRec(0xCC, UpgCat({{3}, ByteBuf(56, 1), ByteBuf(18, 2)}));
    const ByteBuf shortResult = UpgRec(0xCC, UpgCat({{3}, ByteBuf(20, 1)}));
    for (uint8_t mode : {uint8_t(1), uint8_t(2), uint8_t(6)}) {
        SCOPED_TRACE(int(mode));
        // The unit code depends on the mode: 22 for mode 1, and 25 for modes 2 and 6. The trace
        // and every marker record get the same one.
        const uint8_t unit = mode == 1 ? 22 : 25;
        DsHeaderRec h = Hdr();
        ByteBuf nodes = UpgNodes({{25, {mode}}, {84, {0}}}), act = UpgRec(0xCA, {5, 9, 9});
        ByteBuf misc = UpgCat({result, UpgText(",#0"), markers, UpgText(",#0"), shortResult});
        DsUpgradeV8toV9(h, nodes, act, misc, kDsUpgAll);
        EXPECT_EQ(act, UpgRec(0xCA, {6, 9, 9, 10, 10, unit, 0, 2, 0, 80, 0, 54}));
        // 3 + 16 + 7 = 26 bytes are added to each marker record, so 112 becomes 138 and six
        // records make 828.
        const ByteBuf added = UpgCat({{unit, 0xFF, 0xFF}, ByteBuf(16, 0), {0, 0, 2, 0, 80, 0, 54}});
        ByteBuf want;
        // Each slice starts one byte into its record, as the old version byte is replaced by 5.
        // The added bytes go behind each record, not once at the end of the block.
        for (int i = 0; i < 6; ++i)
            want = UpgCat({want, {5}, ByteBuf(markers.begin() + 4 + 112 * i, markers.begin() + 3 + 112 * (i + 1)), added});
        ASSERT_EQ(want.size(), 828u);
        const ByteBuf wantResult = UpgRec(0xCC, UpgCat({{4}, ByteBuf(56, 1), {0}, ByteBuf(18, 2)}));
        const ByteBuf wantShort = UpgRec(0xCC, UpgCat({{4}, ByteBuf(20, 1), {0}}));
        EXPECT_EQ(misc, UpgCat({wantResult, UpgText(",#0"), UpgRec(0xCB, want), UpgText(",#0"), wantShort}));
    }
}

class DsUpgV9Fix : public DsTest {};

// Only 10, 20 and 30 are turned into codes; 0 and 25 stay as they are, and so does the second byte
// of the node. The fix belongs to the node part, so asking for misc leaves 20 alone.
TEST_F(DsUpgV9Fix, AttenuationValuesBecomeCodes) {
    struct Case {
        uint8_t in, want;
        int16_t part;
    } cases[] = {{10, 1, kDsUpgAll}, {20, 2, kDsUpgNodes}, {30, 3, kDsUpgAll}, {25, 25, kDsUpgAll},
                 {0, 0, kDsUpgAll}, {20, 20, kDsUpgMisc}};
    for (const Case& c : cases) {
        DsHeaderRec h = Hdr();
        ByteBuf nodes = UpgNodes({{35, {c.in, 7}}, {84, {0}}}), act, misc;
        DsUpgradeV9Fix(h, nodes, act, misc, c.part);
        EXPECT_EQ(InstrNodeGet(nodes, 35), (ByteBuf{c.want, 7})) << int(c.in);
    }
    // No node 35, or an empty one: nothing changes.
    for (const ByteBuf& nodes0 : {UpgNodes({{84, {0}}}), UpgNodes({{35, {}}, {84, {0}}})}) {
        DsHeaderRec h = Hdr();
        ByteBuf nodes = nodes0, act, misc;
        DsUpgradeV9Fix(h, nodes, act, misc, kDsUpgAll);
        EXPECT_EQ(nodes, nodes0);
    }
}

// A power-sensor dataset as a version 7 instrument stores it, taken to 13 and
// decoded: the reading of 1 uW stays 1 uW and the byte version 4 added reads 0.
TEST(DsUpgPowerSensor, Version7ReadingSurvivesToThirteen) {
    // Measuring mode 3 in node 25 matches the Type 3 set below and the MeasMode given to the
    // decoder.
    const ByteBuf nodes = UpgNodes({{10, k1e9}, {25, {3}}, {45, ByteBuf(49, 0)}});
    // Record version 3: stamp, valid (complemented), unit dBm, relative unit
    // dB, offset 1.5 dB, reference -3 dB, 1e-6 W, relative power 0.25.
    const ByteBuf stamp = UpgText("20040517140309");
    // The valid byte is stored complemented: 0xFE is the complement of 1, so the decoder has to
    // return 1. Three bytes and four doubles make the 35 bytes of a version 3 record.
    const ByteBuf fields = UpgCat({{0xFE, 22, 25},
                                   UpgHex("3f f8 00 00 00 00 00 00"),
                                   UpgHex("c0 08 00 00 00 00 00 00"),
                                   UpgHex("3e b0 c6 f7 a0 b5 ed 8d"),
                                   UpgHex("3f d0 00 00 00 00 00 00")});
    ASSERT_EQ(fields.size(), 35u);
    DsHeaderRec h = Hdr();
    h.Type = 3;
    ByteBuf n = nodes, act, ref, misc = UpgRec(0xCD, UpgCat({{3}, stamp, fields}));
    DsUpgrade(h, 13, n, act, ref, misc, kDsUpgAll, "", "", 0);
    ASSERT_EQ(h.Version, 13);
    // Over all the steps to 13 the record changes just once: it gets version 4 and a 0 at its end.
    // Stamp and fields must come through byte for byte.
    EXPECT_EQ(misc, UpgRec(0xCD, UpgCat({{4}, stamp, fields, {0}})));

    WvSettingsRec stg{};
    stg.MeasMode = 3;
    WvResultRec res;
    double when = 0;
    // If decoding fails, the fields of res mean nothing, so the test stops here.
    ASSERT_EQ(MetDecodeResults(res, stg, misc, when), kMetOk);
    // The value stays in watts although the unit code is the one for dBm; the unit must not cause
    // a conversion.
    EXPECT_DOUBLE_EQ(res.Value, 1e-06);
    EXPECT_EQ(res.Valid, 1);
    EXPECT_EQ(res.Unit, 22);
    EXPECT_EQ(res.PsRelUnit, 25);
    EXPECT_DOUBLE_EQ(res.RefOffset, 1.5);
    EXPECT_DOUBLE_EQ(res.PsRefDb, -3.0);
    EXPECT_DOUBLE_EQ(res.PsRelPower, 0.25);
    EXPECT_EQ(res.PsExtra, 0);
}

}  // namespace
