// Version 11 to 12: the C/N settings of node 65 in node 91, the measurement
// standard of node 92, the scrambling codes in node 93, the CSO and CTB
// settings of class 2 in nodes 113 and 112, and three longer result kinds.
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "frame/captions.h"

namespace {

constexpr const char* kAssertMisc = "Assert: DsUpgradeV11toV12: Checksum on MiscBuf failed";
constexpr int32_t kTextUser = 15914;
constexpr int32_t kInvalidLevel = 0x7FFFFFFF;

// The C/N user selection: byte 49 of the last kind 18 block.
uint8_t CnUserSelection(const ByteBuf& misc) {
    uint8_t sel = 0;
    ByteBuf copy = misc;
    DsUpgMiscWalk(copy, kAssertMisc, [&sel](DsUpgBlock& blk, ByteBuf&) {
        if ((blk.flag & 0x3F) == 18) sel = DsUpgBlockByte(blk, 49);
        return false;
    });
    return sel;
}

ByteBuf Node91(const ByteBuf& n65, uint8_t sel) {
    const uint8_t type = DsUpgByte(n65, 0);
    // F, S, R (doubles of node 65) and W (int16) of the set in use, and the
    // bytes a, b, c, e, g and the double v that go with it.
    DsUpgRec f, s, r;
    int16_t w = 512;
    uint8_t a = 1, b = 4, c = 10, e = 1, g = 1;
    double v = 9600000.0;
    int32_t group = -1;  // 0..2 the type's, 3 the user's values
    if (sel != 0) {
        group = 3;
    } else if (type <= 2) {
        group = type;
    }
    if (group < 0) {
        f.Dbl(1500000000.0), s.Dbl(8000000.0), r.Dbl(-20.0);
    } else {
        f.DblFrom(n65, 14 + 8 * group), s.DblFrom(n65, 54 + 8 * group), r.DblFrom(n65, 86 + 8 * group);
        w = DsUpgInt(n65, 118 + 2 * group);
    }
    if (group == 1) {
        a = 0, b = 5, c = 9, v = 8000000.0, e = 2, g = 0;
    } else if (group == 2) {
        c = 8, v = 8000000.0, e = 2, g = 0;
    }
    DsUpgRec n;
    n.Byte(sel).DblFrom(n65, 46).Byte(DsUpgByte(n65, 2)).Bytes({0, 0}).Text(LangStr(kTextUser), 16, 0);
    n.Bytes({a, b, 1, c, 1}).Dbl(0.1).Byte(DsUpgByte(n65, 13)).Dbl(v).Dbl(9600000.0).Byte(e);
    n.Byte(DsUpgByte(n65, 3)).DblFrom(n65, 4).Byte(g).Cat(r.b).Cat(s.b).Cat(f.b).Int(w);
    n.Bytes({1, 4, 1, 10, 1}).Dbl(0.1).Byte(DsUpgByte(n65, 13)).Dbl(9600000.0).Dbl(0.0).Byte(1);
    n.DblFrom(n65, 110).DblFrom(n65, 78).Dbl(8000000.0).DblFrom(n65, 38).Int(DsUpgInt(n65, 124));
    n.Byte(0).Dbl(0.0);
    return n.b;
}

// The 109 bytes nodes 113 and 112 begin with.
DsUpgRec CsoCtbHead(const ByteBuf& src, const std::string& name) {
    DsUpgRec n;
    n.Byte(DsUpgByte(src, 0)).Byte(DsUpgByte(src, 1)).Byte(DsUpgByte(src, 2)).DblFrom(src, 3).Byte(0);
    n.Text(name, 16, 0).Int(DsUpgInt(src, 13)).DblFrom(src, 15).Byte(DsUpgByte(src, 23)).Byte(DsUpgByte(src, 24));
    n.Bytes({0, 5, 1, 10, 1}).Dbl(0.1).Byte(DsUpgByte(src, 25)).DblFrom(src, 26).DblFrom(src, 34).Byte(2);
    n.DblFrom(src, 42).DblFrom(src, 50).Byte(DsUpgByte(src, 12)).Byte(0).Dbl(0.0).Int(DsUpgInt(src, 58));
    n.DblFrom(src, 60).Byte(DsUpgByte(src, 68)).Byte(DsUpgByte(src, 69));
    return n;
}

ByteBuf Node113(const ByteBuf& n120) {
    DsUpgRec n = CsoCtbHead(n120, LangStr(kTextUser));
    n.Bytes({0, 5, 0, 0, 1}).Dbl(0.1).Byte(DsUpgByte(n120, 70)).DblFrom(n120, 71).DblFrom(n120, 79).Byte(4);
    n.DblFrom(n120, 87).Byte(0).Byte(DsUpgByte(n120, 12)).Byte(0);
    return n.b;
}

ByteBuf Node112(const ByteBuf& n119) {
    DsUpgRec n = CsoCtbHead(n119, "");
    n.Dbl(double(DsUpgByte(n119, 70))).Dbl(0.0).Bytes({0, 5, 0, 0, 1}).Dbl(0.1).Byte(DsUpgByte(n119, 71));
    n.DblFrom(n119, 72).DblFrom(n119, 80).Byte(4).DblFrom(n119, 88).Byte(0).Byte(DsUpgByte(n119, 12));
    return n.b;
}

// Hertz of a carrier offset code; 0 for a code without one.
double CarrierOffset(uint8_t code) {
    static const double kOffsets[] = {-250000.0, 250000.0, -750000.0, 750000.0, -1250000.0, 1250000.0};
    return code < 6 ? kOffsets[code] : 0.0;
}

}  // namespace

void DsUpgradeV11toV12(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf&, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    const ByteBuf n65 = DsUpgNodeGet(nodes, 65);
    double carrierOffset = 0.0;
    if ((part == kDsUpgAll || part == kDsUpgNodes) && !nodes.empty()) {
        uint8_t sel = CnUserSelection(misc);
        DsUpgNodePut(nodes, 91, Node91(n65, sel));
        DsUpgradeTvRecs(hdr, nodes, sel);
        const ByteBuf n85 = DsUpgNodeGet(nodes, 85);
        if (!n85.empty()) {
            ByteBuf n93 = GnlBufMid(n85, 0, 6);
            n93.resize(6, 0);  // fields past a short node read 0
            DsUpgNodePut(nodes, 93, n93);
        }
        if (DsUpgModelClass(hdr) == 2) {
            DsUpgNodePut(nodes, 113, Node113(DsUpgNodeGet(nodes, 120)));
            const ByteBuf n119 = DsUpgNodeGet(nodes, 119);
            carrierOffset = CarrierOffset(DsUpgByte(n119, 70));
            DsUpgNodePut(nodes, 112, Node112(n119));
        }
    }
    if ((part == kDsUpgAll || part == kDsUpgMisc) && !misc.empty()) {
        DsUpgRec add58, add18;
        add58.Byte(carrierOffset != 0.0 ? 1 : 0).Dbl(carrierOffset);
        add18.Lng(kInvalidLevel).DblFrom(n65, 46);
        DsUpgMiscWalk(misc, kAssertMisc, [&](DsUpgBlock& blk, ByteBuf&) {
            const uint8_t kind = blk.flag & 0x3F;
            if ((kind != 61 && kind != 58 && kind != 18) || !DsUpgBlockHas(blk, 0, 1)) return false;
            if (kind == 61) {
                DsUpgBlockPutByte(blk, 0, 3);
                DsUpgBlockInsert(blk, 8331, GnlBufFromByte(0));
            } else if (kind == 58) {
                DsUpgBlockPutByte(blk, 0, 2);
                DsUpgBlockInsert(blk, 57, add58.b);
            } else {
                // The noise bandwidth at data offset 56, where the results
                // decoder reads it, behind the invalid level at 52.
                DsUpgBlockPutByte(blk, 0, 2);
                DsUpgBlockInsert(blk, 52, add18.b);
            }
            return true;
        });
    }
}
