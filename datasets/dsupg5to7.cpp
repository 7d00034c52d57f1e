// Version 5 to 6 (absolute levels, the reference level carried with the
// trace and markers) and version 6 to 7 (channel table, scan settings and the
// tracking generator's result block).
#include <cmath>

#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "orvgen.h"

namespace {

constexpr uint8_t kUnitDbm = 22, kUnitDb = 25;
constexpr int32_t kTracePoints = 301;
constexpr int32_t kTraceSamples = 53;                       // first sample
constexpr int32_t kTraceSecond = kTraceSamples + 4 * kTracePoints;  // second set
constexpr uint8_t kTwoSets = 0x40;
constexpr uint8_t kRecordVersionBit = 0x40;
constexpr int32_t kMarkers = 6;
// The step from 86 to 112 bytes is the 26 that Markers5to6 inserts: 8 zeros and the 18-byte level
// tail.
constexpr int32_t kMarkerV2 = 86, kMarkerV3 = 112;

// What the version 5 settings say about levels.
struct Levels {
    uint8_t U = 0, S = 0, I = 0;
    double R = 0, F = 0, X = 0, T = 0, Y = 0;
    double O = 0;  // total level offset
    double N = 0;  // new reference level
};

// Must run on the version 5 nodes: Nodes5to6 overwrites R in node 21 and T in node 34, so a second
// pass over its result in the dB case would raise both by another 20.
Levels NewLevels(const ByteBuf& nodes) {
    Levels v;
    const ByteBuf n21 = DsUpgNodeGet(nodes, 21);
    v.U = DsUpgByte(n21, 0);
    v.S = DsUpgByte(n21, 1);
    v.R = DsUpgDbl(n21, 2);
    v.F = DsUpgDbl(n21, 10);
    v.I = DsUpgNodeByte(nodes, 22, 0);
    v.X = DsUpgNodeDbl(nodes, 33, 34);
    v.T = DsUpgNodeDbl(nodes, 34, 1);
    v.Y = DsUpgNodeDbl(nodes, 30, 27);
    v.O = v.F + v.X;
    if (v.U == kUnitDb) {
        // Old firmware kept relative levels 20 dB low.
        v.R += 20;
        v.T += 20;
        v.N = v.R;
        // The 20 added to both cancels in the difference: R = -10 and T = -30 become 10 and -10,
        // and T ends as -20. For other values of S, T takes the total offset instead.
        v.T = v.S == 3 ? v.T - v.R : v.T + v.O;
    } else {
        // The reference level is rounded in the unit the user sees, with the offset included, then
        // converted back to dBm and freed of the offset. T stays as read on this path.
        double n = ConvertRefLevelUnitToUnit(v.R + v.O, kUnitDbm, 0, v.U, v.I);
        n = RoundRefLevel(n, v.U);
        v.N = ConvertRefLevelUnitToUnit(n, v.U, v.I, kUnitDbm, 0) - v.O;
    }
    return v;
}

// Counts between the old relative samples and absolute ones: 10·log10(1.5)
// dB more at impedance code 1.
int32_t SampleOffset(uint8_t impedance) {
    // The two values lie 102230 counts apart, which for 1.761 dB makes about 58055 counts per dB.
    return impedance == 1 ? -8054158 : -8156388;
}

constexpr int32_t kLevelTailLen = 18;

// Appends 8 + 8 + 1 + 1 = 18 bytes to t and returns t itself, so callers can chain further fields.
DsUpgRec& LevelTail(DsUpgRec& t, const Levels& v) {
    return t.Dbl(v.N).Dbl(v.O).Byte(v.S).Byte(v.I);
}

ByteBuf LevelTail(const Levels& v) {
    DsUpgRec t(kLevelTailLen);
    return std::move(LevelTail(t, v).b);
}

void Nodes5to6(ByteBuf& nodes, const Levels& v) {
    DsUpgNodePut(nodes, 21, DsUpgFieldPut(DsUpgNodeGet(nodes, 21), 2, GnlBufFromDbl(v.R)));
    DsUpgNodePut(nodes, 34, DsUpgFieldPut(DsUpgNodeGet(nodes, 34), 1, GnlBufFromDbl(v.T)));
    // Nodes 52, 53 and 55 to 57 are inputs of a later step: Nodes8to9 copies them as span flags
    // and names into nodes 74 to 76.
    DsUpgNodePut(nodes, 51, DsUpgRec(9).Dbl(v.Y).Byte(1).b);
    DsUpgNodePut(nodes, 52, {1});
    DsUpgNodePut(nodes, 53, {1});
    DsUpgNodePut(nodes, 54, {0});
    ByteBuf user = DsUpgText("USER", 5);
    user.resize(16, ' ');
    for (int32_t id = 55; id <= 57; ++id) DsUpgNodePut(nodes, id, user);
}

bool Trace5to6(DsUpgBlock& b, const Levels& v) {
    const bool twoSets = (DsUpgBlockByte(b, 46) & kTwoSets) != 0;
    // Every sample must be there before the first write: 53 + 4 * 301 = 1257 bytes for one set,
    // 2461 for two. A shorter block is declined unchanged.
    const int32_t need = (twoSets ? kTraceSecond : kTraceSamples) + 4 * kTracePoints;
    if (!DsUpgBlockHas(b, 0, need)) return false;
    // In the dB case the block carries its own shift at offset 25; otherwise the shift follows
    // from the impedance code.
    const int32_t d = v.U == kUnitDb ? DsUpgBlockLng(b, 25) : SampleOffset(v.I);
    b.flag |= kRecordVersionBit;
    DsUpgBlockPutByte(b, 0, 4);
    DsUpgBlockPutByte(b, 24, v.U);
    DsUpgBlockPutByte(b, 33, 0);
    DsUpgBlockPut(b, 39, GnlBufFromLng(ConvertUnitToDetectorData(v.T, kUnitDbm, 0.0, kUnitDbm, 0)));
    DsUpgBlockShiftRun(b, kTraceSamples, kTracePoints, d);
    if (twoSets) DsUpgBlockShiftRun(b, kTraceSecond, kTracePoints, d);
    DsUpgRec tail(kLevelTailLen + 9);
    // The 0 byte and the 2.0 have to stay last: LimitFromTrace finds them by counting back from
    // the block's end in the step to version 8.
    DsUpgBlockAppend(b, LevelTail(tail, v).Byte(0).Dbl(2.0).b);
    return true;
}

bool Results5to6(DsUpgBlock& b, const Levels& v) {
    // 30 bytes cover the 4-byte level at offset 26, the last one touched here.
    if (!DsUpgBlockHas(b, 0, 30)) return false;
    DsUpgBlockPutByte(b, 0, 3);
    DsUpgBlockShift(b, 26, SampleOffset(v.I));
    DsUpgBlockAppend(b, LevelTail(v));
    return true;
}

bool Markers5to6(DsUpgBlock& b, const Levels& v) {
    if (!DsUpgBlockHas(b, 0, kMarkers * kMarkerV2)) return false;
    // The first marker's value at offset 73 serves as the shift for all six.
    const int32_t d = v.U == kUnitDb ? DsUpgBlockLng(b, 73) : SampleOffset(v.I);
    DsUpgRec added(8 + kLevelTailLen);
    LevelTail(added.Zeros(8), v);
    for (int32_t i = 0; i < kMarkers; ++i) {
        // Works front to back at the new spacing. Each insert pushes the markers behind it 26
        // bytes on, so marker 1 has moved from 86 to 112 by the time its turn comes.
        const int32_t at = i * kMarkerV3;
        DsUpgBlockPutByte(b, at, 3);
        // Four 4-byte levels, at 55, 59, 63 and 67.
        for (int32_t f = 55; f <= 67; f += 4) DsUpgBlockShift(b, at + f, d);
        DsUpgBlockPutByte(b, at + 72, v.U);
        DsUpgBlockInsert(b, at + kMarkerV2, added.b);
    }
    return true;
}

// The result-values block a version 7 tracking-generator dataset carries.
ByteBuf TgResultData() {
    DsUpgRec d(58);
    d.Byte(3).Text("19950101", 8, 0).Text("000000", 6, 0).Bytes({0, 0, kUnitDb}).Lng(0).Int(0).Int(0);
    d.Lng(0x7FFFFFFF).Dbl(1e33).Byte(0).Dbl(0).Dbl(0).Bytes({1, 0});
    return std::move(d.b);
}

// Becomes node 60, which Nodes8to9 later copies into node 78 with one byte inserted behind the
// first.
ByteBuf ChannelTable() {
    DsUpgRec d(113);
    d.Zeros(4).Text("No Bands", 16, 0).Zeros(33).Text("19950101", 8, 0).Text("000000", 6, 0).Int(0);
    d.Text("User", 16, 0).Int(1).Dbl(1.5e9).Int(1).Dbl(1e6);
    return std::move(d.b);
}

ByteBuf ScanSettings() {
    DsUpgRec d(48);
    // Nodes7to8 looks for the 6 at offset 2 and turns it into 13.
    d.Bytes({0, 0, 6, 0}).Dbl(0.1).Text("Scan", 16, 0).Int(0).Dbl(1e6).Int(10000).Dbl(1e7);
    return std::move(d.b);
}

}  // namespace

void DsUpgradeV5toV6(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    // Taken before any node is rewritten, and whichever part is wanted, because the trace and
    // marker conversions need the old levels too.
    const Levels v = NewLevels(nodes);
    if (!nodes.empty() && DsUpgPartHas(part, kDsUpgNodes)) Nodes5to6(nodes, v);
    if (!actTrace.empty() && DsUpgPartHas(part, kDsUpgTraces)) {
        DsUpgBlockRewrite(actTrace, "Assert: DsUpgradeV5toV6: Checksum on ActTraceBuf failed",
                          [&v](DsUpgBlock& b) { return Trace5to6(b, v); });
    }
    if (!misc.empty() && DsUpgPartHas(part, kDsUpgMisc)) {
        // A version 5 MiscBuf holds one block; should it hold more, the
        // others stay behind the first as they are.
        DsUpgFirstBlock(misc, "Assert: DsUpgradeV5toV6: Checksum on MiscBuf failed", [&v](DsUpgBlock& b) {
            // The low six bits are the block's kind; the mask drops the record version bit. Other
            // kinds are declined.
            switch (b.flag & 0x3F) {
            case 12: return Results5to6(b, v);
            case 11: return Markers5to6(b, v);
            default: return false;
            }
        });
    }
}

void DsUpgradeV6toV7(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (!nodes.empty() && DsUpgPartHas(part, kDsUpgNodes)) {
        DsUpgNodePut(nodes, 58, {0});
        DsUpgNodePut(nodes, 59, {0});
        DsUpgNodePut(nodes, 60, ChannelTable());
        DsUpgNodePut(nodes, 61, ScanSettings());
        DsUpgNodePut(nodes, 62, DsUpgRec(8).Dbl(0).b);
        DsUpgNodePut(nodes, 63, DsUpgRec(19).Zeros(3).Dbl(0).Dbl(0).b);
    }
    const uint8_t mode = DsUpgNodeByte(nodes, 25, 0);
    // An empty misc stays empty; the result block is added just for mode 2, and in front of
    // existing data.
    if (misc.empty() || !DsUpgPartHas(part, kDsUpgMisc) || mode != 2) return;
    // 0xCC masked with 0x3F is 12, the kind Results5to6 handles and DsUpgradeV8toV9 extends.
    ByteBuf out = DsUpgBlockNew(0xCC, TgResultData(), "Assert: DsUpgradeV6toV7: Checksum on MiscBuf failed");
    // The bytes ",#0" separate two blocks, as kSep does in the step to version 8.
    out.push_back(',');
    out.push_back('#');
    out.push_back('0');
    out.insert(out.end(), misc.begin(), misc.end());
    misc = std::move(out);
}
