// Version 12 to 13: the calibration kit and the nodes 95 and 96, a unit byte
// in the 3GPP result, and a result-values block in front of the further
// blocks of an analyzer dataset.
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "link/dataobj.h"

namespace {

constexpr const char* kAssertMisc = "Assert: DsUpgradeV12toV13: Checksum on MiscBuf failed";
constexpr uint8_t kUnitDbm = 22;
constexpr uint8_t kUnitDb = 25;

ByteBuf Node94() {
    DsUpgRec n;
    n.Text("PVX CalKit", 16, ' ').Text("PVX-CK1/-CK2/-CK3", 33, ' ').Text("19950101000000", 14, 0);
    n.Dbl(0.00527).Byte(0).Text("USER", 16, ' ').Dbl(0.0).Dbl(0.0);
    return n.b;
}

// The analyzer's result-values block (kind 12) with nothing measured.
ByteBuf ResultValuesBlock() {
    DsUpgRec d;
    d.Byte(4).Text("19950101000000", 14, 0).Bytes({0, 0, kUnitDb}).Lng(0).Int(0).Int(0).Lng(0x7FFFFFFF);
    d.Dbl(1e33).Byte(0).Dbl(0.0).Dbl(0.0).Bytes({1, 0, 0}).Byte(0);
    DsUpgBlock blk;
    blk.flag = 0xCC;
    blk.work = d.b;  // the last byte is the checksum's place
    ByteBuf rec;
    DsUpgBlockClose(blk, kAssertMisc, rec);
    return rec;
}

}  // namespace

void DsUpgradeV12toV13(DsHeaderRec&, ByteBuf& nodes, ByteBuf&, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if ((part == kDsUpgAll || part == kDsUpgNodes) && !nodes.empty()) {
        DsUpgNodePut(nodes, 94, Node94());
        DsUpgNodePut(nodes, 95, DsUpgRec().Byte(0).DblFrom(DsUpgNodeGet(nodes, 44), 6).Dbl(-3.0).b);
        DsUpgNodePut(nodes, 96, DsUpgRec().Byte(0).Dbl(0.0).Dbl(0.0).b);
    }
    if ((part == kDsUpgAll || part == kDsUpgMisc) && !misc.empty()) {
        DsUpgMiscWalk(misc, kAssertMisc, [](DsUpgBlock& blk, ByteBuf&) {
            if ((blk.flag & 0x3F) != 19 || !DsUpgBlockHas(blk, 0, 1)) return false;
            DsUpgBlockPutByte(blk, 0, 3);
            DsUpgBlockInsert(blk, 250, GnlBufFromByte(kUnitDbm));
            return true;
        });
        if (DsUpgNodeByte(nodes, 25, 0) == 1)
            misc = GnlBufCat(GnlBufCat(ResultValuesBlock(), GnlBufFromStr(",#0")), misc);
    }
}
