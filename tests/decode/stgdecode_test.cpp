/*
 * Builds a settings node list for a chosen firmware version, runs it through StgDecode and checks
 * the record fields and the return code, which is 0 for a usable list and 14 for bad data.
 * Typically a test starts from the full fixture list, changes or drops single nodes and decodes
 * again, so a changed result points at that node. The version and model passed beside the list
 * decide which nodes count. Fields are compared with the fixture's distinctive values or with the
 * defaults that StgDecode puts in before reading.
 */
#include "decode/stgdecode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "decode/stg_fixture.h"
#include "decode/stgrec.h"

namespace {

constexpr const char* kModel = "13";    // a model without television nodes
constexpr const char* kTvModel = "63";  // the television model

// The record is zeroed before the call, so a test can reuse one record for several decodes without
// values leaking from the previous one. The list is written afresh from the nodes on each call, so
// edits made to a node between two calls take effect.
int16_t Decode(const StgNodes& n, WvSettingsRec& r, double v, const char* model = kModel) {
    r = WvSettingsRec{};
    return StgDecode(n.List(), r, v, model);
}

std::string Trim(const char* f, size_t n) { return StgFixRTrim(f, n); }
// The argument must be a real char array, because sizeof supplies the field length and a pointer
// would give the pointer's size instead. An element of an array of names, such as r.IsoTrdName[2],
// works too.
#define FIX(field) Trim(field, sizeof field)

TEST(StgDecode, EveryFirmwareGenerationDecodes) {
    // The versions lie on both sides of the limits used in the expectations below: the limit at 5
    // is covered by 4.3 and 6.0, the one at 7 by 6.0 and 8.0. A limit such as 3.03 is the same
    // literal in the list and in the comparison, so that version counts as the newer side.
    for (double v : {1.0, 2.0, 3.03, 4.3, 6.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0}) {
        SCOPED_TRACE(v);
        WvSettingsRec r;
        // ASSERT ends the test at the first failed decode, since the field checks after it would
        // then compare a half-filled record.
        ASSERT_EQ(Decode(StgFixtureNodes(v), r, v), 0);
        EXPECT_EQ(r.StartFreq, 1e9);
        EXPECT_EQ(r.StopFreq, 2e9);
        EXPECT_EQ(r.SweepTime, 0.05);
        EXPECT_EQ(r.RbwCode, 4);
        EXPECT_EQ(r.VbwCode, 5);
        EXPECT_EQ(r.MeasMode, 1);
        EXPECT_EQ(r.Detector, 2);
        EXPECT_EQ(r.Flags, 0x3F);
        EXPECT_EQ(FIX(r.DtfCableName), "RG58");
        EXPECT_EQ(r.DtfCableLength, 25.0);
        // Trigger from node 14 before firmware 9, from node 72 after.
        EXPECT_EQ(r.TrigMode, v < 9 ? 1 : 2);
        // The two trigger nodes carry different delays, 0.001 and 0.002, so a value read from the
        // wrong node shows up here.
        EXPECT_EQ(r.TrigDelay, v < 9 ? 0.001 : 0.002);
        // Limit lines, transducers and attenuation from firmware 2 on; the
        // level then carries the transducer offset of 2 dB.
        EXPECT_EQ(r.UpperLimitOn, v < 2 ? 0 : 1);
        EXPECT_EQ(FIX(r.UpperLimitName), v < 2 ? "" : "UPPER1");
        EXPECT_EQ(r.PassFailOn, 1);
        EXPECT_EQ(r.AttenKnown, v < 2 ? 0 : 1);
        // The fixture level is -20 dBm; with the 2 dB transducer offset it becomes -20 + 2 = -18.
        EXPECT_DOUBLE_EQ(r.RefLevel, v < 2 ? -20.0 : -18.0);
        EXPECT_EQ(r.DistUnit, 27);
        EXPECT_EQ(r.Preamp, v < 3.03 ? 0 : 1);
        // The sensor: node 29 before 4.3, node 45 (with the model) from 3.03.
        EXPECT_EQ(r.PsFreq, v < 3.03 ? 900e6 : 1.8e9);
        EXPECT_EQ(FIX(r.PsModel), v < 3.03 ? "Unknown" : "PVX-PA1");
        EXPECT_EQ(FIX(r.PsFirmware), v < 5 ? "Unknown" : "V1.20");
        EXPECT_EQ(r.DynRange, v < 7 ? 0 : 1);
        EXPECT_EQ(r.CisprRbwCode, v < 7 ? 0 : 12);
        EXPECT_EQ(r.SearchRangeOn, v < 8 ? 0 : 1);
        EXPECT_EQ(r.SearchStart, v < 8 ? 0 : 1.1e9);
        EXPECT_EQ(r.VswrLimit, v < 8 ? 2.0 : 1.5);
        EXPECT_EQ(FIX(r.IsoTrdName[2]), v < 9 ? "" : "ISOZ");
        // The name has three sources over time: none before 6, "CHP-A" at 6 and 8, and "MYCHP"
        // from 9 on. ObwUserStd below has a fourth step, because its source changes again at 11.
        EXPECT_EQ(FIX(r.ChpUserStd), v < 6 ? "" : v < 9 ? "CHP-A" : "MYCHP");
        EXPECT_EQ(r.Bridge, v < 9 ? 0 : 1);
        EXPECT_EQ(r.DtfPropVelocity, v < 10 ? 300000000 : 2.0e8);
        EXPECT_EQ(r.G3PrimScr, v < 10 ? 0 : 100);
        EXPECT_EQ(r.ObwPercent, v < 11 ? 0 : 99);
        EXPECT_EQ(FIX(r.ObwUserStd), v < 6 ? "" : v < 9 ? "OBW-A" : v < 11 ? "MYOBW" : "OBW-N");
        EXPECT_EQ(r.Z0, v < 11 ? 0 : 50);
        EXPECT_EQ(r.PhaseWrap, -1);
        // From 12 on the node's value equals the default of the versions before 8, so this check
        // alone can't tell them apart; CnRefOn on the next line does.
        EXPECT_EQ(r.CnBandwidth, v < 8 ? 8000000 : v < 12 ? 7.61e6 : 8e6);
        EXPECT_EQ(r.CnRefOn, v < 12 ? 0 : 1);
        EXPECT_EQ(FIX(r.StdName), v < 8 ? "" : v < 12 ? "ETSI-STD" : "STD-12");
        EXPECT_EQ(FIX(r.CalKitName), v < 13 ? "- - -" : "KIT-A");
        EXPECT_EQ(r.NdbDownOn, v < 13 ? 0 : 1);
        // Not a television model: no preselector.
        EXPECT_EQ(r.PreselConnected, 0);
        EXPECT_EQ(r.PreselBypass, 1);
    }
}

TEST(StgDecode, RangeMemoIsResetAndDefaultsComeFirst) {
    // gStgRangeMemo is global and outlives a decode. It starts at 5 here to show that StgDecode
    // sets it back to 1 and doesn't carry over the range of the dataset decoded before.
    gStgRangeMemo = 5;
    WvSettingsRec r;
    std::memset(&r, 0x55, sizeof r);
    ASSERT_EQ(Decode(StgFixtureNodes(1.0), r, 1.0), 0);
    EXPECT_EQ(gStgRangeMemo, 1);
    // Decode passed in a zeroed record, so these ones are put there by StgDecode itself.
    EXPECT_EQ(r.ChpResultsOn, 1);
    EXPECT_EQ(r.DtfZoomFactor, 1.0);
}

TEST(StgDecode, FrequenciesAloneAreBadData) {
    StgNodes n;
    n[10].F64(0, 1e9);
    n[11].F64(0, 2e9);
    WvSettingsRec r;
    EXPECT_EQ(Decode(n, r, 1.0), 14);
    // The start frequency is stored although the decode fails: fields are filled as their nodes
    // are read and aren't rolled back. After a return of 14 the record is partly new, so a caller
    // can't take it as unchanged.
    EXPECT_EQ(r.StartFreq, 1e9);
}

TEST(StgDecode, ShortMultiByteValuesAreBadDataShortBytesAreZero) {
    struct {
        double v;
        int node;
        int size;
    } const cases[] = {
        {13.0, 13, 10}, {1.0, 14, 4},   {1.0, 20, 11},  {1.0, 21, 17},  {1.0, 29, 25},  {1.0, 30, 34},
        {2.0, 33, 41},  {3.0, 37, 15},  {4.0, 44, 229}, {5.0, 46, 24},  {7.0, 61, 11},  {8.0, 64, 16},
        {8.0, 65, 53},  {8.0, 67, 8},   {8.0, 69, 1},   {9.0, 71, 67},  {9.0, 72, 12},  {9.0, 74, 7},
        {10.0, 48, 69}, {10.0, 85, 3},  {11.0, 86, 35}, {11.0, 88, 10}, {11.0, 90, 8},  {12.0, 91, 149},
        {13.0, 96, 16},
    };
    // Sizes in the table cut into a number of two or more bytes. Node 72 has a 16-bit value at
    // bytes 11 and 12, so 12 bytes lose its second half; node 67 has a double at bytes 1 to 8, so
    // 8 bytes lose its last one. The other nodes stay whole, which ties the 14 to the shortened
    // node.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " node " << c.node);
        StgNodes n = StgFixtureNodes(c.v);
        n[c.node].Size(c.size);
        WvSettingsRec r;
        EXPECT_EQ(Decode(n, r, c.v), 14);
    }
    // Nodes read only byte-wise may be missing altogether.
    StgNodes n = StgFixtureNodes(9.0);
    // A byte beyond the end of a node, or in a missing node, reads as 0 and isn't an error. Node
    // 25 holds the measurement mode, so dropping it turns the fixture's mode 1 into 0.
    for (int id : {22, 23, 24, 25, 31, 35, 39, 41, 59, 73, 80, 81}) n.Drop(id);
    WvSettingsRec r;
    EXPECT_EQ(Decode(n, r, 9.0), 0);
    EXPECT_EQ(r.MeasMode, 0);
    EXPECT_EQ(r.Bridge, 0);
}

// A dataset brought up from before version 10 carries a cable model only
// when it named one, and a preselector attenuation only when it measured
// analog TV: without the node the record keeps its default. A node that is
// there but too short is still bad data.
TEST(StgDecode, NoCableModelAndNoPreselectorAttenuationNode) {
    for (double v : {10.0, 13.0}) {
        SCOPED_TRACE(v);
        StgNodes n = StgFixtureNodes(v, -1);
        StgFixtureTvNodes(n, v);
        n.Drop(48);
        n.Drop(114);
        WvSettingsRec r;
        ASSERT_EQ(Decode(n, r, v, kTvModel), 0);
        EXPECT_EQ(r.DtfPropVelocity, 300000000);
        EXPECT_EQ(r.PreselAtten, 0);
        EXPECT_EQ(r.PreselConnected, 1);
        for (int id : {48, 114}) {
            SCOPED_TRACE(id);
            StgNodes shortNode = n;
            // Both nodes were dropped from n, so operator[] creates an empty one and Size pads it
            // to a length that is still too short. The other node stays absent, which was accepted
            // above, so the 14 comes from the short one.
            shortNode[id].Size(id == 48 ? 69 : 7);
            EXPECT_EQ(Decode(shortNode, r, v, kTvModel), 14);
        }
    }
}

TEST(StgDecode, SensorNodeByFirmware) {
    WvSettingsRec r;
    // 4.3 exactly: node 45 only; 4.29 reads node 29, then node 45 wins.
    StgNodes n = StgFixtureNodes(4.3);
    // This is a complete node 29 of 26 bytes, its last double at 18 to 25, so it is ignored
    // because of the version and not because of its length. Its 1 MHz would show up in PsFreq if
    // it were read.
    n[29].F64(0, 1e6).U8(8, 22).F64(9, 0).U8(17, 1).F64(18, 0);
    ASSERT_EQ(Decode(n, r, 4.3), 0);
    EXPECT_EQ(r.PsFreq, 1.8e9);
    ASSERT_EQ(Decode(StgFixtureNodes(4.29), r, 4.29), 0);
    EXPECT_EQ(r.PsFreq, 1.8e9);
    // PsFreq is 1.8e9 on both sides of 4.3 and can't show the difference between the versions;
    // N17Byte can, with 1 at 4.29 and 0 at 4.3.
    EXPECT_EQ(r.N17Byte, 1);
    ASSERT_EQ(Decode(StgFixtureNodes(4.3), r, 4.3), 0);
    EXPECT_EQ(r.N17Byte, 0);
}

TEST(StgDecode, TriggerFromNode72FromFirmware9) {
    StgNodes n = StgFixtureNodes(8.99);
    n[72].U8(0, 5).I16(1, 0).F64(3, 0).I16(11, 7).U8(13, 0);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 8.99), 0);
    EXPECT_EQ(r.TrigMode, 1);
    EXPECT_EQ(r.TvTrigLine, 1);
    n = StgFixtureNodes(9.0);
    n[14].U8(0, 3).I16(1, 0).F64(3, 0);
    ASSERT_EQ(Decode(n, r, 9.0), 0);
    EXPECT_EQ(r.TrigMode, 2);
}

TEST(StgDecode, ReferenceLevelCorrections) {
    // Byte 0 of node 21 is the level unit (22 is dBm) and the double at 10 is the reference
    // offset. The checks inside are EXPECT, because ASSERT can't be used in a function that
    // returns a value.
    auto level = [](double v, uint8_t unit) {
        StgNodes n = StgFixtureNodes(v);
        n[21].U8(0, unit).F64(10, 3.0);
        WvSettingsRec r;
        EXPECT_EQ(Decode(n, r, v), 0);
        EXPECT_EQ(r.RefOffset, 3.0);
        return r.RefLevel;
    };
    // In dBm the level carries the reference and transducer offsets.
    EXPECT_DOUBLE_EQ(level(5.9, 22), -20.0 + 3 + 2);
    // At 1.9 neither correction is applied, although RefOffset itself is still decoded as 3.
    EXPECT_DOUBLE_EQ(level(1.9, 22), -20.0);
    // Relative levels of firmware before 6 are 20 dB higher.
    EXPECT_DOUBLE_EQ(level(5.9, 25) - level(6.0, 25), 20.0);
}

TEST(StgDecode, SmithChartRange) {
    StgNodes n = StgFixtureNodes(8.0);
    // A range byte of 10 isn't kept as a scale: it selects display 3 and sets the scale code to 1,
    // while the measurement mode stays as sent.
    n[21].U8(1, 10);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 8.0), 0);
    EXPECT_EQ(r.ScaleCode, 1);
    EXPECT_EQ(r.TgDisplay, 3);
    EXPECT_EQ(r.MeasMode, 1);
}

// Which pair lands in SearchStart and SearchStop depends on other settings: frequencies for a
// normal span, times when start and stop frequency are equal, distances in mode 6. The mode and
// the frequencies must therefore be known before the pair is chosen.
TEST(StgDecode, SearchRangePairs) {
    WvSettingsRec r;
    StgNodes n = StgFixtureNodes(8.0);
    ASSERT_EQ(Decode(n, r, 8.0), 0);
    EXPECT_EQ(r.SearchStart, 1.1e9);
    EXPECT_EQ(r.SearchStop, 1.9e9);
    n[11].F64(0, 1e9);  // zero span: times
    ASSERT_EQ(Decode(n, r, 8.0), 0);
    EXPECT_EQ(r.SearchStart, 0.001);
    EXPECT_EQ(r.SearchStop, 0.002);
    n = StgFixtureNodes(8.0, 6);  // distance to fault showing distance
    ASSERT_EQ(Decode(n, r, 8.0), 0);
    EXPECT_EQ(r.SearchStart, 1);
    EXPECT_EQ(r.SearchStop, 20);
}

TEST(StgDecode, VswrLimitOutsideItsRangeWhenOff) {
    struct {
        uint8_t check;
        double limit, expected;
    } const cases[] = {{0, 0.5, 2.0}, {0, 5.5, 2.0}, {0, 3.0, 3.0}, {1, 0.5, 0.5}};
    for (const auto& c : cases) {
        StgNodes n = StgFixtureNodes(8.0);
        n[67].U8(0, c.check).F64(1, c.limit);
        WvSettingsRec r;
        ASSERT_EQ(Decode(n, r, 8.0), 0);
        EXPECT_EQ(r.VswrLimit, c.expected) << c.limit;
    }
}

TEST(StgDecode, CisprOneMegahertzCode) {
    StgNodes n = StgFixtureNodes(7.0);
    // The byte is translated, not copied: a 6 in node 61 becomes code 13, where the unchanged
    // fixture gives 12.
    n[61].U8(2, 6);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 7.0), 0);
    EXPECT_EQ(r.CisprRbwCode, 13);
}

TEST(StgDecode, CarrierToNoiseUnitFromRatioBandwidth) {
    // The unit hangs on an exact comparison with 1.0: a ratio of 1.0000001 already gives 0 instead
    // of 255. A tolerance in the decoder would break the second case.
    for (double ratio : {1.0, 1.0000001}) {
        StgNodes n = StgFixtureNodes(12.0);
        n[91].F64(142, ratio).U8(68, 1);
        WvSettingsRec r;
        ASSERT_EQ(Decode(n, r, 12.0), 0);
        EXPECT_EQ(r.CnUnit, ratio == 1.0 ? 255 : 0);
        EXPECT_EQ(r.CnRefOn, 0);
    }
}

TEST(StgDecode, FixedLengthNodesOfFirmware13) {
    WvSettingsRec r;
    StgNodes n = StgFixtureNodes(13.0);
    // Node 94 is refused at 103 and at 105 bytes, so its length has to match exactly, unlike nodes
    // that are merely tested for being too short. The name is already stored when the check fails.
    n[94].Size(103);
    EXPECT_EQ(Decode(n, r, 13.0), 14);
    EXPECT_EQ(FIX(r.CalKitName), "KIT-A");
    n = StgFixtureNodes(13.0);
    n[94].Size(105);
    EXPECT_EQ(Decode(n, r, 13.0), 14);
    EXPECT_EQ(r.CalKitOffsetLen, 0.012);
    // The fixture switches NdbDownOn on, so the 0 shows that decoding stopped at node 94 before
    // these settings were taken over.
    EXPECT_EQ(r.NdbDownOn, 0);
    n = StgFixtureNodes(13.0);
    n[95].Size(18);
    EXPECT_EQ(Decode(n, r, 13.0), 14);
    n = StgFixtureNodes(13.0);
    n[96].Size(16);
    EXPECT_EQ(Decode(n, r, 13.0), 14);
    n = StgFixtureNodes(13.0);
    n[95].F64(9, 6.0);
    ASSERT_EQ(Decode(n, r, 13.0), 0);
    EXPECT_EQ(r.NdbDownValue, 6.0);
}

TEST(StgDecode, IsotropicTransducerBlocksFollowTheirPointCounts) {
    StgNodes n = StgFixtureNodes(9.0);
    // Block X with 2 points, block Y with 1 point.
    StgData& d = n[71];
    // A block is a name, a 16-bit point count 63 bytes after its start and 8 bytes per point. X
    // starts at 3, has its count at 66 and ends at 68 + 2 * 8 = 84; Y starts there, has its count
    // at 147 and ends at 149 + 8 = 157, where Z's name begins.
    d.b.clear();
    d.U8(0, 1).U8(1, 1).U8(2, 1).Txt(3, "AX").I16(66, 2).Size(84);
    d.Txt(84, "AY").I16(84 + 63, 1).Size(84 + 65 + 8).Txt(157, "AZ").Size(173);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 9.0), 0);
    EXPECT_EQ(FIX(r.IsoTrdName[0]), "AX");
    EXPECT_EQ(FIX(r.IsoTrdName[1]), "AY");
    EXPECT_EQ(FIX(r.IsoTrdName[2]), "AZ");
    EXPECT_EQ(r.IsoTrdOn[2], 1);
    // A hostile count moves the next block beyond the node: bad data.
    d.I16(66, 30000);
    EXPECT_EQ(Decode(n, r, 9.0), 14);
}

// A dataset of the television model made before version 9 holds none of
// the television nodes, and no upgrade step adds them (from version 12 on the
// CTB and CSO nodes are built, from nothing): a node that is not there leaves
// its settings at the record's defaults, as before the model had them. A
// node that is there but too short is still bad data.
TEST(StgDecode, TelevisionNodesAnOldDatasetLacks) {
    for (double v : {9.0, 11.0, 13.0}) {
        SCOPED_TRACE(v);
        StgNodes n = StgFixtureNodes(v, 4);
        StgFixtureTvNodes(n, v);
        // Pairs of a node id and a length too short for that node. Nodes 120 and 119 join below
        // version 12, as later datasets do have them.
        std::vector<std::pair<int, int>> lacking = {{126, 29}, {125, 11}, {122, 8}, {118, 19}};
        if (v < 12) lacking.insert(lacking.end(), {{120, 94}, {119, 95}});
        StgNodes without = n;
        for (const auto& [id, size] : lacking) without.Drop(id);
        WvSettingsRec r;
        ASSERT_EQ(Decode(without, r, v, kTvModel), 0);
        // Defaults are taken from a fresh record rather than written out, so the test keeps its
        // meaning when a default changes.
        const WvSettingsRec fresh = StgFresh();
        EXPECT_EQ(r.MeasMode, 4);
        EXPECT_EQ(r.TvStd, fresh.TvStd);
        EXPECT_EQ(r.TvTimeBase, fresh.TvTimeBase);
        EXPECT_EQ(r.TvQuietLine[1], fresh.TvQuietLine[1]);
        EXPECT_EQ(r.TvN126Real, fresh.TvN126Real);
        EXPECT_EQ(r.TvScopeStart, fresh.TvScopeStart);
        EXPECT_EQ(r.TvSideband, fresh.TvSideband);
        EXPECT_EQ(r.DtvStd, fresh.DtvStd);
        EXPECT_EQ(r.DtvQam, fresh.DtvQam);
        EXPECT_EQ(r.DtvSymbolRate, fresh.DtvSymbolRate);
        EXPECT_EQ(r.ShResultsOn, fresh.ShResultsOn);
        EXPECT_EQ(r.ShChanBw, fresh.ShChanBw);
        EXPECT_EQ(r.HumChan, fresh.HumChan);
        EXPECT_EQ(r.HumVision, fresh.HumVision);
        EXPECT_EQ(r.HumResultsOn, fresh.HumResultsOn);
        if (v < 12) {
            EXPECT_EQ(r.CtbResultsOn, fresh.CtbResultsOn);
            EXPECT_EQ(r.CtbMeasChan, fresh.CtbMeasChan);
            EXPECT_EQ(r.CsoManRefUnit, fresh.CsoManRefUnit);
            EXPECT_EQ(r.CsoCarrierOffset, fresh.CsoCarrierOffset);
        } else {
            EXPECT_EQ(r.CtbMeasChan, 22);
        }
        // The television nodes that are there still count.
        EXPECT_EQ(r.VmUnit, 23);
        EXPECT_EQ(r.TvTrigSource, 1);
        EXPECT_EQ(r.PreselConnected, 1);
        for (const auto& [id, size] : lacking) {
            SCOPED_TRACE(id);
            // The cut is made in a copy of the full list, with the other television nodes present,
            // so the short node alone causes the 14.
            StgNodes shortNode = n;
            shortNode[id].Size(size);
            EXPECT_EQ(Decode(shortNode, r, v, kTvModel), 14);
        }
    }
}

TEST(StgDecode, TelevisionNodesOnlyForTheTelevisionModel) {
    for (double v : {9.0, 11.0, 12.0}) {
        SCOPED_TRACE(v);
        StgNodes n = StgFixtureNodes(v, -7);
        StgFixtureTvNodes(n, v);
        WvSettingsRec r;
        // The same list is decoded for two models, so the model argument alone decides whether the
        // television nodes count. For the other model they are passed over without an error.
        ASSERT_EQ(Decode(n, r, v, kModel), 0);
        EXPECT_EQ(r.TvStd, 0);
        EXPECT_EQ(r.PreselConnected, 0);
        EXPECT_EQ(r.PreselBypass, 1);
        EXPECT_EQ(r.CsoRefChan, 0);

        ASSERT_EQ(Decode(n, r, v, kTvModel), 0);
        EXPECT_EQ(r.MeasMode, -7);
        EXPECT_EQ(r.TvStd, 3);
        EXPECT_EQ(r.TvQuietLine[1], 274);
        EXPECT_EQ(r.TvScopeStart, 1200);
        EXPECT_EQ(r.DtvQam, 5);
        EXPECT_EQ(r.DtvSymbolRate, 5.360537e6);
        EXPECT_EQ(r.CsoRefChan, 31);
        EXPECT_EQ(r.CsoRefVision, 551.25e6);
        EXPECT_EQ(r.CsoMeasChan, 32);
        // The offset is positive in the older node and negative from 12 on, so the two layouts
        // can't be mixed up unnoticed.
        EXPECT_EQ(r.CsoCarrierOffset, v < 12 ? 750000 : -750000);
        EXPECT_EQ(r.CsoByte204, v < 12 ? 0 : 6);
        // The unit byte exists only in the older nodes.
        EXPECT_EQ(r.CsoManRefUnit, v < 12 ? 23 : 22);
        EXPECT_EQ(r.CtbMeasChan, 22);
        EXPECT_EQ(r.HumChan, 40);
        EXPECT_EQ(r.TvTrigSource, 1);
        EXPECT_EQ(r.PreselConnected, 1);
        EXPECT_EQ(r.PreselBypass, 0);
        // A connected preselector works at 75 ohm from firmware 10.
        EXPECT_EQ(r.Impedance, v < 10 ? 0 : 2);
        EXPECT_EQ(r.PreselAtten, v < 10 ? 0 : 6.5);
        // Cable-TV modes name their standard "USER" between firmware 8 and 12.
        EXPECT_EQ(FIX(r.StdName), v < 12 ? "USER" : "STD-12");
    }
}

TEST(StgDecode, CableTvChannelOfFirmware12IsLookedUpAfterItsNode) {
    for (double v : {11.0, 12.0}) {
        SCOPED_TRACE(v);
        StgNodes n = StgFixtureNodes(v, -7);
        StgFixtureTvNodes(n, v);
        n[78].b.clear();
        // The band starts at channel 30 with 543.25 MHz and a spacing of 8 MHz, which puts channel
        // 31 at 543.25 + 8 = 551.25 MHz, the reference carrier in the CSO node. The lookup thus
        // needs the table from node 78 and the channel from the CSO node, and has to run after
        // both.
        n[78].U8(0, 1).U8(1, 1).U8(4, 0).Txt(5, "CATV").Size(21).I16(68, 1).Txt(70, "S-BAND").Size(86)
            .I16(86, 30).F64(88, 543.25e6).I16(96, 5).F64(98, 8e6);
        WvSettingsRec r;
        ASSERT_EQ(Decode(n, r, v, kTvModel), 0);
        EXPECT_EQ(r.CsoRefChan, 31);
        EXPECT_EQ(r.ChanFound, 1);
        EXPECT_EQ(r.ChanNumber, 31);
        EXPECT_EQ(FIX(r.ChanBandName), "S-BAND");
    }
}

TEST(StgDecode, StandardNameBeforeFirmware8ComesFromTheSelector) {
    StgNodes n = StgFixtureNodes(6.0, 4);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 6.0), 0);
    EXPECT_EQ(FIX(r.StdName), "3GPP WCDMA");
    // With the selector byte at 0 the name is the user standard "CHP-A" from the same dataset;
    // otherwise it is a built-in name.
    n[27].U8(9, 0);
    ASSERT_EQ(Decode(n, r, 6.0), 0);
    EXPECT_EQ(FIX(r.StdName), "CHP-A");
}

TEST(StgDecode, MeasurementModeIsASignedByte) {
    StgNodes n = StgFixtureNodes(9.0);
    // 254 as a signed byte is 254 - 256 = -2. Read as unsigned, the negative modes such as -7
    // would be lost.
    n[25].U8(0, 254);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 9.0), 0);
    EXPECT_EQ(r.MeasMode, -2);
}

TEST(StgDecode, OptionalScramblingNodeIsSkippedWhenEmpty) {
    StgNodes n = StgFixtureNodes(12.0);
    // An empty node 85 is skipped, whereas one of 3 bytes is bad data in the table of short nodes
    // above. The scrambling code 300 then comes from node 93.
    n[85].Size(0);
    n[93].I16(0, 300).I16(2, 7).U8(4, 2).U8(5, 1);
    WvSettingsRec r;
    ASSERT_EQ(Decode(n, r, 12.0), 0);
    EXPECT_EQ(r.G3PrimScr, 300);
    EXPECT_EQ(r.G3AntDiv, 2);
    EXPECT_EQ(r.G3Display, 1);
}

}  // namespace
