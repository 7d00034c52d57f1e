// Version 7 to 8 (search limits, C/N defaults, standard record, marker
// positions) and version 8 to 9 (new trigger, transducer and standard nodes,
// larger trace, marker and result records), and the fix-up of datasets that
// stay at version 9.
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "datasets/dsupgstd.h"

namespace {

constexpr uint8_t kRecordVersionBit = 0x40;
constexpr int32_t kMarkers = 6;
constexpr int32_t kMarkerV4 = 112, kMarkerV5 = 138;
const ByteBuf kSep{',', '#', '0'};
// A power-sensor record of version 3 ends its data behind the relative power
// (field 35 behind the record-version byte and the 14-digit time stamp); the
// byte version 4 adds goes there, so the watts value before it stays whole.
constexpr int32_t kPsExtraAt = 1 + 14 + 35;

// A block's new record version and bytes inserted at data offset at (in
// front of the checksum when at is past the data); false for a block
// without data.
bool VersionAndInsert(DsUpgBlock& b, uint8_t version, int32_t at, const ByteBuf& part) {
    if (!DsUpgBlockHas(b, 0, 1)) return false;
    DsUpgBlockPutByte(b, 0, version);
    DsUpgBlockInsert(b, at, part);
    return true;
}

uint8_t Kind(const DsUpgBlock& b) {
    return b.flag & 0x3F;
}

uint8_t Mode(const ByteBuf& nodes) {
    return DsUpgNodeByte(nodes, 25, 0);
}

// Rewrites the trace block of actTrace by fn (unchanged when fn declines or
// the block cannot be rebuilt).
void RewriteTrace(ByteBuf& actTrace, const char* assertText, const std::function<bool(DsUpgBlock&)>& fn) {
    DsUpgBlockRewrite(actTrace, assertText, fn);
}

// ---- 7 to 8 ---------------------------------------------------------------------

ByteBuf SearchLimits(const ByteBuf& nodes) {
    const double start = DsUpgNodeDbl(nodes, 10, 0), stop = DsUpgNodeDbl(nodes, 11, 0);
    constexpr int32_t kLen = 49;
    // The pairs lie where the settings decoder reads them: frequencies at 1,
    // distances at 17, times at 33.
    int32_t at = 0;
    double lo = 0, hi = 0;
    if (Mode(nodes) == 6 && DsUpgNodeByte(nodes, 30, 16) == 0) {
        at = 17;
        hi = DsUpgNodeDbl(nodes, 30, 27);
    } else if (start != stop) {
        at = 1;
        lo = start;
        hi = stop;
    } else {
        at = 33;
        hi = DsUpgNodeDbl(nodes, 13, 3);
    }
    return DsUpgRec(kLen).Zeros(at).Dbl(lo).Dbl(hi).Zeros(kLen - at - 16).b;
}

ByteBuf CnDefaults() {
    DsUpgRec d(126);
    d.Bytes({0, 0, 1, 22}).Dbl(-1000.0).Bytes({0, 1});
    for (int i = 0; i < 4; ++i) d.Dbl(1.5e9);
    for (int i = 0; i < 5; ++i) d.Dbl(8e6);
    for (int i = 0; i < 4; ++i) d.Dbl(-20.0);
    for (int i = 0; i < 4; ++i) d.Int(0);
    return std::move(d.b);
}

// The VSWR limit pair that ends a version 4 trace block's data.
ByteBuf LimitFromTrace(const ByteBuf& actTrace) {
    uint8_t flag = 0;
    double value = 2.0;
    if (!actTrace.empty()) {
        // Read in place from the bytes behind the block's head; the flag and
        // the value lie 10 and 9 bytes before the end.
        const int32_t n = actTrace.size() > 3 ? int32_t(actTrace.size()) - 3 : 0;
        flag = n >= 10 ? DsUpgByte(actTrace, 3 + n - 10) : 0;
        value = n >= 9 ? DsUpgDbl(actTrace, 3 + n - 9) : 0.0;
        if (flag == 0 && (value < 1 || value > 5)) value = 2.0;
    }
    return DsUpgRec(17).Byte(flag).Dbl(value).Dbl(50.0).b;
}

void Nodes7to8(const DsHeaderRec& hdr, ByteBuf& nodes, const ByteBuf& actTrace) {
    ByteBuf n61 = DsUpgNodeGet(nodes, 61);
    if (DsUpgByte(n61, 2) == 6) n61[2] = 13;
    DsUpgNodePut(nodes, 61, n61);
    DsUpgNodePut(nodes, 64, SearchLimits(nodes));
    DsUpgNodePut(nodes, 65, CnDefaults());
    DsUpgNodePut(nodes, 66, {0, uint8_t(DsUpgNodeByte(nodes, 42, 0) == 1 ? 20 : 0)});
    DsUpgNodePut(nodes, 67, LimitFromTrace(actTrace));
    DsUpgNodePut(nodes, 68, {0});
    DsUpgNodePut(nodes, 69, {0, 10});
    DsUpgradeStdRecs(hdr, nodes);
}

ByteBuf Kind16Data() {
    DsUpgRec d(40);
    for (int i = 0; i < 2; ++i) d.Byte(1).Text("19950101", 8, 0).Text("000000", 6, 0).Bytes({0, 0, 0, 0, 2});
    return std::move(d.b);
}

bool Markers7to8(DsUpgBlock& b) {
    if (!DsUpgBlockHas(b, 0, kMarkers * kMarkerV4)) return false;
    const ByteBuf x1 = GnlBufMid(b.work, 21, 8);
    for (int32_t i = 0; i < kMarkers; ++i) {
        const int32_t at = i * kMarkerV4;
        DsUpgBlockPutByte(b, at, 4);
        const uint8_t type = DsUpgBlockByte(b, at + 16);
        const ByteBuf own = GnlBufMid(b.work, at + 21, 8);
        if (type == 4 || type == 5) {
            DsUpgBlockPut(b, at + 21, x1);
            DsUpgBlockPut(b, at + 45, own);
        } else if (type == 6) {
            DsUpgBlockPut(b, at + 45, own);
        }
    }
    return true;
}

// ---- 8 to 9 ---------------------------------------------------------------------

void SubType8to9(DsHeaderRec& hdr, const ByteBuf& nodes, ByteBuf& misc) {
    if (nodes.empty() || Mode(nodes) != 10 || misc.empty()) return;
    bool found = false;
    uint8_t sel = 0;
    DsUpgMiscWalk(misc, "", [&](DsUpgBlock& b, ByteBuf&) {
        if (!found && Kind(b) == 18) {
            found = true;
            sel = DsUpgBlockByte(b, 49);
        }
        return false;
    });
    if (!found) return;
    if (hdr.Subtype == 21) hdr.Subtype = sel != 0 ? 24 : 23;
    else if (hdr.Subtype == 22) hdr.Subtype = 25;
}

ByteBuf IsoTransducers() {
    DsUpgRec d(3 + 3 * 65);
    d.Zeros(3);
    for (int i = 0; i < 3; ++i) d.Zeros(48).Text("19950101", 8, 0).Text("000000", 6, 0).Byte(29).Int(0);
    return std::move(d.b);
}

// A 16-byte name field of node id cut at its first 0 byte and padded again.
DsUpgRec& Name16(DsUpgRec& d, const ByteBuf& nodes, int32_t id) {
    int32_t len = 0;
    const uint8_t* p = DsUpgNodeData(nodes, id, len);
    int32_t n = 0;
    while (n < len && n < 16 && p[n] != 0) ++n;
    for (int32_t i = 0; i < n; ++i) d.Byte(p[i]);
    return d.Zeros(16 - n);
}

// Channel power or occupied bandwidth (with span flag) or TDMA power.
ByteBuf Standard(const ByteBuf& nodes, int32_t settings, int32_t spanFlag, int32_t name) {
    DsUpgRec d(28);
    d.Dbl(DsUpgNodeDbl(nodes, settings, 0)).Byte(DsUpgNodeByte(nodes, settings, 8));
    d.Byte(DsUpgNodeByte(nodes, settings, 9));
    if (spanFlag) d.Byte(DsUpgNodeByte(nodes, spanFlag, 0));
    return std::move(Name16(d, nodes, name).Byte(0).b);
}

void Nodes8to9(ByteBuf& nodes) {
    auto byteOf = [&nodes](int32_t id, int32_t at) { return DsUpgNodeByte(nodes, id, at); };
    DsUpgNodePut(nodes, 71, IsoTransducers());
    DsUpgRec n72(14);
    n72.Byte(byteOf(14, 0)).Int(DsUpgNodeInt(nodes, 14, 1)).Dbl(DsUpgNodeDbl(nodes, 14, 3)).Int(1).Byte(0);
    DsUpgNodePut(nodes, 72, n72.b);
    DsUpgNodePut(nodes, 73, {byteOf(43, 0), 0});
    DsUpgNodePut(nodes, 74, Standard(nodes, 27, 52, 55));
    DsUpgNodePut(nodes, 75, Standard(nodes, 40, 53, 56));
    DsUpgNodePut(nodes, 76, Standard(nodes, 28, 0, 57));
    DsUpgNodePut(nodes, 77, {byteOf(58, 0), 1});
    ByteBuf n78 = DsUpgNodeGet(nodes, 60);
    n78.insert(n78.begin() + (n78.empty() ? 0 : 1), DsUpgOnChannel(nodes));
    DsUpgNodePut(nodes, 78, n78);
    DsUpgNodePut(nodes, 79, {301 >> 8, 301 & 0xFF});
    DsUpgNodePut(nodes, 80, {0});
    const uint8_t b26 = byteOf(26, 1), b38 = byteOf(38, 2);
    DsUpgNodePut(nodes, 81, {uint8_t(b26 > 1 && b38 > 1 ? 0 : 1), 1});
    DsUpgNodePut(nodes, 82, DsUpgRec(7).Byte(0).Int(80).Int(54).Int(2).b);
    DsUpgNodePut(nodes, 83, {0});
}

uint8_t DataUnit(uint8_t mode) {
    return mode == 2 || mode == 6 ? 25 : 22;
}

bool Markers8to9(DsUpgBlock& b, uint8_t unit) {
    if (!DsUpgBlockHas(b, 0, kMarkers * kMarkerV4)) return false;
    const ByteBuf added = DsUpgRec(26).Bytes({unit, 0xFF, 0xFF}).Zeros(16).Bytes({0, 0, 2}).Int(80).Int(54).b;
    for (int32_t i = 0; i < kMarkers; ++i) {
        const int32_t at = i * kMarkerV5;
        DsUpgBlockPutByte(b, at, 5);
        DsUpgBlockInsert(b, at + kMarkerV4, added);
    }
    return true;
}

}  // namespace

void DsUpgradeV7toV8(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (!nodes.empty() && DsUpgPartHas(part, kDsUpgNodes)) Nodes7to8(hdr, nodes, actTrace);
    if (!actTrace.empty() && DsUpgPartHas(part, kDsUpgTraces)) {
        RewriteTrace(actTrace, "Assert: DsUpgradeV7toV8: Checksum on ActTraceBuf failed", [](DsUpgBlock& b) {
            b.flag |= kRecordVersionBit;
            return VersionAndInsert(b, 5, DsUpgBlockLen(b), {0, 10, 0, 10});
        });
    }
    if (misc.empty() || !DsUpgPartHas(part, kDsUpgMisc)) return;
    const uint8_t mode = Mode(nodes);
    const bool kind16 = mode == 1 || mode == 2 || mode == 6 || mode == 9;
    const std::string text = "Assert: DsUpgradeV7toV8: Checksum on MiscBuf failed";
    DsUpgMiscWalk(misc, text, [&](DsUpgBlock& b, ByteBuf& behind) {
        if (Kind(b) == 11) {
            if (kind16) {
                behind = kSep;
                DsUpgAdd(behind, DsUpgBlockNew(0xD0, Kind16Data(), text));
            }
            return Markers7to8(b);
        }
        return Kind(b) == 13 && VersionAndInsert(b, 4, kPsExtraAt, {0});
    });
}

void DsUpgradeV8toV9(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    SubType8to9(hdr, nodes, misc);
    const uint8_t unit = DataUnit(Mode(nodes));
    if (!nodes.empty() && DsUpgPartHas(part, kDsUpgNodes)) Nodes8to9(nodes);
    if (!actTrace.empty() && DsUpgPartHas(part, kDsUpgTraces)) {
        RewriteTrace(actTrace, "Assert: DsUpgradeV8toV9: Checksum on ActTraceBuf failed", [unit](DsUpgBlock& b) {
            b.flag |= kRecordVersionBit;
            return VersionAndInsert(b, 6, DsUpgBlockLen(b), {10, 10, unit, 0, 2, 0, 80, 0, 54});
        });
    }
    if (misc.empty() || !DsUpgPartHas(part, kDsUpgMisc)) return;
    DsUpgMiscWalk(misc, "Assert: DsUpgradeV8toV9: Checksum on MiscBuf failed", [unit](DsUpgBlock& b, ByteBuf&) {
        if (Kind(b) == 11) return Markers8to9(b, unit);
        return Kind(b) == 12 && VersionAndInsert(b, 4, 57, {0});
    });
}

void DsUpgradeV9Fix(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (nodes.empty() || !DsUpgPartHas(part, kDsUpgNodes)) return;
    ByteBuf n35 = DsUpgNodeGet(nodes, 35);
    if (n35.empty()) return;
    if (n35[0] == 10 || n35[0] == 20 || n35[0] == 30) {
        n35[0] = uint8_t(n35[0] / 10);
        DsUpgNodePut(nodes, 35, n35);
    }
}
