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
constexpr int32_t kMarkerV2 = 86, kMarkerV3 = 112;

// What the version 5 settings say about levels.
struct Levels {
    uint8_t U = 0, S = 0, I = 0;
    double R = 0, F = 0, X = 0, T = 0, Y = 0;
    double O = 0;  // total level offset
    double N = 0;  // new reference level
};

Levels NewLevels(const ByteBuf& nodes) {
    Levels v;
    const ByteBuf n21 = DsUpgNodeGet(nodes, 21);
    v.U = DsUpgByte(n21, 0);
    v.S = DsUpgByte(n21, 1);
    v.R = DsUpgDbl(n21, 2);
    v.F = DsUpgDbl(n21, 10);
    v.I = DsUpgByte(DsUpgNodeGet(nodes, 22), 0);
    v.X = DsUpgDbl(DsUpgNodeGet(nodes, 33), 34);
    v.T = DsUpgDbl(DsUpgNodeGet(nodes, 34), 1);
    v.Y = DsUpgDbl(DsUpgNodeGet(nodes, 30), 27);
    v.O = v.F + v.X;
    if (v.U == kUnitDb) {
        // Old firmware kept relative levels 20 dB low.
        v.R += 20;
        v.T += 20;
        v.N = v.R;
        v.T = v.S == 3 ? v.T - v.R : v.T + v.O;
    } else {
        double n = ConvertRefLevelUnitToUnit(v.R + v.O, kUnitDbm, 0, v.U, v.I);
        n = RoundRefLevel(n, v.U);
        v.N = ConvertRefLevelUnitToUnit(n, v.U, v.I, kUnitDbm, 0) - v.O;
    }
    return v;
}

// Counts between the old relative samples and absolute ones: 10·log10(1.5)
// dB more at impedance code 1.
int32_t SampleOffset(uint8_t impedance) {
    return impedance == 1 ? -8054158 : -8156388;
}

ByteBuf LevelTail(const Levels& v) {
    ByteBuf t = GnlBufFromDbl(v.N);
    ByteBuf o = GnlBufFromDbl(v.O);
    t.insert(t.end(), o.begin(), o.end());
    t.push_back(v.S);
    t.push_back(v.I);
    return t;
}

void Nodes5to6(ByteBuf& nodes, const Levels& v) {
    DsUpgNodePut(nodes, 21, DsUpgFieldPut(DsUpgNodeGet(nodes, 21), 2, GnlBufFromDbl(v.R)));
    DsUpgNodePut(nodes, 34, DsUpgFieldPut(DsUpgNodeGet(nodes, 34), 1, GnlBufFromDbl(v.T)));
    ByteBuf n51 = GnlBufFromDbl(v.Y);
    n51.push_back(1);
    DsUpgNodePut(nodes, 51, n51);
    DsUpgNodePut(nodes, 52, GnlBufFromByte(1));
    DsUpgNodePut(nodes, 53, GnlBufFromByte(1));
    DsUpgNodePut(nodes, 54, GnlBufFromByte(0));
    ByteBuf user = DsUpgText("USER", 5);
    user.resize(16, ' ');
    for (int32_t id = 55; id <= 57; ++id) DsUpgNodePut(nodes, id, user);
}

bool Trace5to6(DsUpgBlock& b, const Levels& v) {
    const bool twoSets = (DsUpgBlockByte(b, 46) & kTwoSets) != 0;
    const int32_t need = (twoSets ? kTraceSecond : kTraceSamples) + 4 * kTracePoints;
    if (!DsUpgBlockHas(b, 0, need)) return false;
    const int32_t d = v.U == kUnitDb ? DsUpgBlockLng(b, 25) : SampleOffset(v.I);
    b.flag |= kRecordVersionBit;
    DsUpgBlockPut(b, 0, GnlBufFromByte(4));
    DsUpgBlockPut(b, 24, GnlBufFromByte(v.U));
    DsUpgBlockPut(b, 33, GnlBufFromByte(0));
    DsUpgBlockPut(b, 39, GnlBufFromLng(ConvertUnitToDetectorData(v.T, kUnitDbm, 0.0, kUnitDbm, 0)));
    DsUpgBlockShiftRun(b, kTraceSamples, kTracePoints, d);
    if (twoSets) DsUpgBlockShiftRun(b, kTraceSecond, kTracePoints, d);
    ByteBuf tail = LevelTail(v);
    tail.push_back(0);
    const ByteBuf limit = GnlBufFromDbl(2.0);
    tail.insert(tail.end(), limit.begin(), limit.end());
    DsUpgBlockAppend(b, tail);
    return true;
}

bool Results5to6(DsUpgBlock& b, const Levels& v) {
    if (!DsUpgBlockHas(b, 0, 30)) return false;
    DsUpgBlockPut(b, 0, GnlBufFromByte(3));
    DsUpgBlockShift(b, 26, SampleOffset(v.I));
    DsUpgBlockAppend(b, LevelTail(v));
    return true;
}

bool Markers5to6(DsUpgBlock& b, const Levels& v) {
    if (!DsUpgBlockHas(b, 0, kMarkers * kMarkerV2)) return false;
    const int32_t d = v.U == kUnitDb ? DsUpgBlockLng(b, 73) : SampleOffset(v.I);
    ByteBuf added(8, 0);
    const ByteBuf tail = LevelTail(v);
    added.insert(added.end(), tail.begin(), tail.end());
    for (int32_t i = 0; i < kMarkers; ++i) {
        const int32_t at = i * kMarkerV3;
        DsUpgBlockPut(b, at, GnlBufFromByte(3));
        for (int32_t f = 55; f <= 67; f += 4) DsUpgBlockShift(b, at + f, d);
        DsUpgBlockPut(b, at + 72, GnlBufFromByte(v.U));
        DsUpgBlockInsert(b, at + kMarkerV2, added);
    }
    return true;
}

// The result-values block a version 7 tracking-generator dataset carries.
ByteBuf TgResultData() {
    ByteBuf d{3};
    for (const ByteBuf& p : {GnlBufFromStr("19950101"), GnlBufFromStr("000000"), ByteBuf{0, 0, kUnitDb},
                             GnlBufFromLng(0), GnlBufFromInt(0), GnlBufFromInt(0), GnlBufFromLng(0x7FFFFFFF),
                             GnlBufFromDbl(1e33), ByteBuf{0}, GnlBufFromDbl(0), GnlBufFromDbl(0), ByteBuf{1, 0}})
        DsUpgAdd(d, p);
    return d;
}

ByteBuf ChannelTable() {
    ByteBuf d(4, 0);
    for (const ByteBuf& p : {DsUpgText("No Bands", 16), ByteBuf(33, 0), GnlBufFromStr("19950101"),
                             GnlBufFromStr("000000"), GnlBufFromInt(0), DsUpgText("User", 16), GnlBufFromInt(1),
                             GnlBufFromDbl(1.5e9), GnlBufFromInt(1), GnlBufFromDbl(1e6)})
        DsUpgAdd(d, p);
    return d;
}

ByteBuf ScanSettings() {
    ByteBuf d{0, 0, 6, 0};
    for (const ByteBuf& p : {GnlBufFromDbl(0.1), DsUpgText("Scan", 16), GnlBufFromInt(0), GnlBufFromDbl(1e6),
                             GnlBufFromInt(10000), GnlBufFromDbl(1e7)})
        DsUpgAdd(d, p);
    return d;
}

}  // namespace

void DsUpgradeV5toV6(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    const Levels v = NewLevels(nodes);
    if (!nodes.empty() && DsUpgPartHas(part, kDsUpgNodes)) Nodes5to6(nodes, v);
    if (!actTrace.empty() && DsUpgPartHas(part, kDsUpgTraces)) {
        DsUpgBlock b;
        ByteBuf rec;
        if (DsUpgBlockOpen(actTrace, b) && Trace5to6(b, v) &&
            DsUpgBlockClose(b, "Assert: DsUpgradeV5toV6: Checksum on ActTraceBuf failed", rec))
            actTrace = std::move(rec);
    }
    if (!misc.empty() && DsUpgPartHas(part, kDsUpgMisc)) {
        // A version 5 MiscBuf holds one block; should it hold more, the
        // others stay behind the first as they are.
        DsUpgFirstBlock(misc, "Assert: DsUpgradeV5toV6: Checksum on MiscBuf failed", [&v](DsUpgBlock& b) {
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
        DsUpgNodePut(nodes, 58, GnlBufFromByte(0));
        DsUpgNodePut(nodes, 59, GnlBufFromByte(0));
        DsUpgNodePut(nodes, 60, ChannelTable());
        DsUpgNodePut(nodes, 61, ScanSettings());
        DsUpgNodePut(nodes, 62, GnlBufFromDbl(0));
        ByteBuf n63(3, 0);
        const ByteBuf zero = GnlBufFromDbl(0);
        n63.insert(n63.end(), zero.begin(), zero.end());
        n63.insert(n63.end(), zero.begin(), zero.end());
        DsUpgNodePut(nodes, 63, n63);
    }
    const uint8_t mode = DsUpgByte(DsUpgNodeGet(nodes, 25), 0);
    if (misc.empty() || !DsUpgPartHas(part, kDsUpgMisc) || mode != 2) return;
    ByteBuf out = DsUpgBlockNew(0xCC, TgResultData(), "Assert: DsUpgradeV6toV7: Checksum on MiscBuf failed");
    out.push_back(',');
    out.push_back('#');
    out.push_back('0');
    out.insert(out.end(), misc.begin(), misc.end());
    misc = std::move(out);
}
