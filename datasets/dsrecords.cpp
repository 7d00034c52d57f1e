#include "datasets/dsrecords.h"


#include "frame/msg.h"
#include "link/dataobj.h"

namespace {

constexpr uint8_t kFlagRecVer = 0x40;

// Length of the record whose head is at the cursor; -1 (shortRead set) when
// the head or the L data bytes and checksum behind it are not all there.
int32_t RecordLen(DsCursor& cur) {
    if (cur.Left() < 3) {
        cur.shortRead = true;
        return -1;
    }
    const int32_t len = (int32_t(cur.bytes[size_t(cur.pos) + 1]) << 8) | cur.bytes[size_t(cur.pos) + 2];
    if (cur.Left() < 3 + len + 1) {
        cur.shortRead = true;
        return -1;
    }
    return len;
}

// The checksum of the record at the cursor is the sum of its data bytes.
bool SumOk(const DsCursor& cur, int32_t len) {
    const uint8_t* data = cur.bytes.data() + cur.pos + 3;
    return DsByteSum(data, size_t(len)) == data[len];
}

void Take(ByteBuf& into, DsCursor& cur, int32_t n) {
    into.insert(into.end(), cur.bytes.begin() + cur.pos, cur.bytes.begin() + cur.pos + n);
}

}  // namespace

bool DsGetSuNodes(DsCursor& cur, ByteBuf& nodes) {
    nodes.clear();
    if (!DsSkip(cur, 2)) return false;
    for (;;) {
        const int32_t len = RecordLen(cur);
        if (len < 0) return false;
        const bool last = (cur.bytes[size_t(cur.pos)] & kInstrNodeLastBit) != 0;
        if (!SumOk(cur, len)) MsgAssertBox("Assert: DsGetSuNodes: Checksum on node failed");
        Take(nodes, cur, 3 + len + 1);
        cur.pos += 3 + len + 1;
        if (last) return true;
    }
}

bool DsGetBlock(DsCursor& cur, ByteBuf& into, uint8_t& recVer) {
    recVer = 0;
    if (!DsSkip(cur, 2)) return false;
    const int32_t len = RecordLen(cur);
    if (len < 0) return false;
    if ((cur.bytes[size_t(cur.pos)] & kFlagRecVer) && len > 0) recVer = cur.bytes[size_t(cur.pos) + 3];
    if (SumOk(cur, len)) {
        Take(into, cur, 3 + len + 1);
    } else {
        MsgAssertBox("Assert: DsGetBlock: Checksum on block failed");
        Take(into, cur, 3);
    }
    cur.pos += 3 + len + 1;
    return true;
}
