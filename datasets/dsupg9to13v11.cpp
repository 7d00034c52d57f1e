// Version 10 to 11: the occupied-bandwidth and tracking-generator settings
// in new nodes, the group-delay, phase and Smith-chart settings, two more
// trace-block fields, the longer 3GPP result and version 6 marker records.
#include "datasets/dsmarker.h"
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"

namespace {

constexpr const char* kAssertAct = "Assert: DsUpgradeV10toV11: Checksum on ActTraceBuf failed";
constexpr const char* kAssertRef = "Assert: DsUpgradeV10toV11: Checksum on RefTraceBuf failed";
constexpr const char* kAssertMisc = "Assert: DsUpgradeV10toV11: Checksum on MiscBuf failed";

constexpr int32_t kV5RecLen = 138;
constexpr int32_t kV6RecLen = 147;

// The name of node 75 (bytes 11 to 26): cut at its first 0 byte only, then
// 15 characters and a 0.
std::string Node75Name(const ByteBuf& n75) {
    std::string name;
    for (int32_t i = 11; i <= 26; ++i) {
        const uint8_t c = DsUpgByte(n75, i);
        if (c == 0) break;
        name += char(c);
    }
    return name;
}

void NodePhase(ByteBuf& nodes) {
    const ByteBuf n75 = DsUpgNodeGet(nodes, 75);
    DsUpgRec n86;
    n86.DblFrom(n75, 0).Byte(DsUpgByte(n75, 8)).Byte(DsUpgByte(n75, 9)).Byte(DsUpgByte(n75, 10));
    n86.Text(Node75Name(n75), 15, ' ').Byte(0).Byte(DsUpgByte(n75, 27)).Dbl(99.0);
    DsUpgNodePut(nodes, 86, n86.b);

    const ByteBuf n26 = DsUpgNodeGet(nodes, 26);
    const ByteBuf n77 = DsUpgNodeGet(nodes, 77);
    const ByteBuf n21 = DsUpgNodeGet(nodes, 21);
    uint8_t display = DsUpgByte(n77, 0) != 0 ? 1 : 0;  // "Cable Loss" or "Magnitude"
    if (DsUpgByte(n21, 1) == 10) {
        // The Smith chart was a scale; it is now a tracking-generator display.
        DsUpgNodePut(nodes, 21, DsUpgFieldPut(n21, 1, GnlBufFromByte(1)));
        display = 3;
    }
    DsUpgRec n87;
    n87.Byte(DsUpgByte(n26, 0)).Byte(DsUpgByte(n26, 1)).Byte(display).Byte(DsUpgByte(n77, 1));
    DsUpgNodePut(nodes, 87, n87.b);
    DsUpgNodePut(nodes, 88, DsUpgRec().Int(10).Byte(29).Dbl(5e-8).b);
    DsUpgNodePut(nodes, 89, DsUpgRec().Byte(0).Dbl(45.0).Dbl(180.0).Byte(0).b);
    DsUpgNodePut(nodes, 90, DsUpgRec().Byte(3).Dbl(50.0).b);
}

void TracePhase(ByteBuf& trace, const char* assertText) {
    DsUpgFirstBlock(trace, assertText, [](DsUpgBlock& blk) {
        if (!DsUpgBlockHas(blk, 0, 1)) return false;
        DsUpgBlockPutByte(blk, 0, 8);
        DsUpgBlockAppend(blk, DsUpgRec().Byte(0).Dbl(45.0).b);
        return true;
    });
}

bool Rewrite3gpp(DsUpgBlock& blk) {
    if (!DsUpgBlockHas(blk, 0, 1)) return false;
    DsUpgRec add;
    add.Byte(0).Dbl(0.0).Byte(0).Dbl(0.0).Int(8);
    for (int i = 0; i < 8; ++i) add.Byte(0).Int(0).Int(0).Dbl(0.0);
    DsUpgBlockPutByte(blk, 0, 2);
    DsUpgBlockInsert(blk, 126, add.b);
    return true;
}

bool RewriteMarkers(DsUpgBlock& blk) {
    // Other lengths are not six version 5 records: inserts at the version 5
    // places would land inside the wrong records.
    if (DsUpgBlockLen(blk) != kDsMarkerCount * kV5RecLen) return false;
    for (int32_t i = 0; i < kDsMarkerCount; ++i) {
        DsUpgBlockPutByte(blk, kV6RecLen * i, 6);
        DsUpgBlockInsert(blk, kV6RecLen * i + kV5RecLen, DsUpgRec().Byte(0).Dbl(45.0).b);
    }
    return true;
}

}  // namespace

void DsUpgradeV10toV11(DsHeaderRec&, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc,
                       int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if ((part == kDsUpgAll || part == kDsUpgNodes) && !nodes.empty()) NodePhase(nodes);
    if (part == kDsUpgAll || part == kDsUpgTraces) {
        if (!actTrace.empty()) TracePhase(actTrace, kAssertAct);
        if (!refTrace.empty()) TracePhase(refTrace, kAssertRef);
    }
    if ((part == kDsUpgAll || part == kDsUpgMisc) && !misc.empty()) {
        DsUpgMiscWalk(misc, kAssertMisc, [](DsUpgBlock& blk, ByteBuf&) {
            const uint8_t kind = blk.flag & 0x3F;
            if (kind == 19) return Rewrite3gpp(blk);
            if (kind == kDsMarkerBlockKind) return RewriteMarkers(blk);
            return false;
        });
    }
}
