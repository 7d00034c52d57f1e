// Version 9 to 10: node 84, one more trace-block byte, the reference offset
// and impedance in the TV receiver results of class 2, and for channel power
// a marker buffer and a kind 16 block behind the result values.
#include "datasets/dsmarker.h"
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "link/dataobj.h"

namespace {

constexpr const char* kAssertTrace = "Assert: DsUpgradeV9toV10: Checksum on ActTraceBuf failed";
constexpr const char* kAssertMisc = "Assert: DsUpgradeV9toV10: Checksum on MiscBuf failed";

// The kind 16 block inserted for channel power: two identical entries.
ByteBuf Kind16Block() {
    DsUpgRec entry;
    entry.Byte(1).Text("19950101000000", 14, 0).Bytes({0, 0}).Int(0).Byte(2);
    ByteBuf data = GnlBufCat(entry.b, entry.b);
    DsUpgRec rec;
    rec.Byte(0xD0).Int(int16_t(data.size())).Cat(data).Byte(InstrDataSum(data));
    return rec.b;
}

bool HasKind(const ByteBuf& misc, uint8_t kind) {
    bool found = false;
    ByteBuf copy = misc;
    DsUpgMiscWalk(copy, kAssertMisc, [&](DsUpgBlock& blk, ByteBuf&) {
        if ((blk.flag & 0x3F) == kind) found = true;
        return false;
    });
    return found;
}

}  // namespace

void DsUpgradeV9toV10(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    const int16_t cls = DsUpgModelClass(hdr);
    int8_t mode = 0;  // stays 0 when the node phase does not run, so MiscBuf stays too
    const ByteBuf n21 = DsUpgNodeGet(nodes, 21);
    const uint8_t impedance = DsUpgNodeByte(nodes, 22, 0);
    const uint8_t n23b1 = DsUpgNodeByte(nodes, 23, 1);

    if ((part == kDsUpgAll || part == kDsUpgNodes) && !nodes.empty()) {
        mode = DsUpgMode(nodes);
        if (mode == -9 && cls == 2) {
            const uint8_t b = DsUpgNodeByte(nodes, 31, 0);
            if (b & 0x02) DsUpgNodePut(nodes, 31, GnlBufFromByte(uint8_t(b & ~0x02)));
        }
        if (mode == -2 && cls == 2) DsUpgNodePut(nodes, 114, GnlBufFromDbl(0.0));
        DsUpgNodePut(nodes, 84, GnlBufFromByte(0));
    }

    if ((part == kDsUpgAll || part == kDsUpgTraces) && !actTrace.empty()) {
        DsUpgFirstBlock(actTrace, kAssertTrace, [](DsUpgBlock& blk) {
            if (!DsUpgBlockHas(blk, 0, 1)) return false;
            DsUpgBlockPutByte(blk, 0, 7);
            DsUpgBlockAppend(blk, GnlBufFromByte(0));
            return true;
        });
    }

    if ((part == kDsUpgAll || part == kDsUpgMisc) && !misc.empty()) {
        if (cls == 2 && mode == -2) {
            DsUpgRec add;
            add.Int(10).Int(0).Int(int16_t(n23b1)).DblFrom(n21, 10).Byte(impedance);
            DsUpgMiscWalk(misc, kAssertMisc, [&](DsUpgBlock& blk, ByteBuf&) {
                if ((blk.flag & 0x3F) != 60 || !DsUpgBlockHas(blk, 0, 1)) return false;
                DsUpgBlockPutByte(blk, 0, 3);
                DsUpgBlockAppend(blk, add.b);
                return true;
            });
        } else if (cls == 2 && mode == -1) {
            DsUpgRec add;
            add.DblFrom(n21, 10).Byte(impedance);
            DsUpgMiscWalk(misc, kAssertMisc, [&](DsUpgBlock& blk, ByteBuf&) {
                if ((blk.flag & 0x3F) != 61 || !DsUpgBlockHas(blk, 0, 1)) return false;
                DsUpgBlockPutByte(blk, 0, 2);
                DsUpgBlockAppend(blk, add.b);
                return true;
            });
        } else if (mode == 4) {
            // One marker buffer per dataset: the default goes in only when
            // the dataset has none, and only once.
            bool markers = HasKind(misc, kDsMarkerBlockKind);
            const ByteBuf k16 = GnlBufCat(GnlBufFromStr(",#0"), Kind16Block());
            DsUpgMiscWalk(misc, kAssertMisc, [&](DsUpgBlock& blk, ByteBuf& behind) {
                if ((blk.flag & 0x3F) != 12) return false;
                if (!markers) {
                    int32_t pos = 0;
                    DsMarkerBufDefault(behind, pos);
                    markers = true;
                }
                behind = GnlBufCat(behind, k16);
                return false;
            });
        }
    }
}
