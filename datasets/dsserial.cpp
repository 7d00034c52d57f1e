#include "datasets/dsserial.h"

#include "datasets/dsbytes.h"
#include "link/dataobj.h"

namespace {

void Append(ByteBuf& to, const ByteBuf& b) { to.insert(to.end(), b.begin(), b.end()); }

// Offset behind the record at o (head, L data bytes, checksum), or -1 when it
// does not fit in the buffer.
int64_t RecordEnd(const ByteBuf& b, size_t o) {
    if (o + 3 > b.size()) return -1;
    const size_t end = o + 4 + ((size_t(b[o + 1]) << 8) | b[o + 2]);
    return end <= b.size() ? int64_t(end) : -1;
}

bool NodesWhole(const ByteBuf& nodes) {
    size_t o = 0;
    while (o < nodes.size()) {
        const int64_t end = RecordEnd(nodes, o);
        if (end < 0) return false;
        if (nodes[o] & kInstrNodeLastBit) return size_t(end) == nodes.size();
        o = size_t(end);
    }
    return false;  // no node marked last: a reader would run into the blocks
}

bool BlocksWhole(const ByteBuf& b, bool single) {
    size_t o = 0;
    while (o < b.size()) {
        const int64_t end = RecordEnd(b, o);
        // A wrong checksum would cut the block to its head when read back.
        if (end < 0 || DsByteSum(b.data() + o + 3, size_t(end) - o - 4) != b[size_t(end) - 1]) return false;
        if (size_t(end) == b.size()) return true;
        if (single || size_t(end) + 3 > b.size() || b[size_t(end)] != ',' || b[size_t(end) + 1] != '#' ||
            b[size_t(end) + 2] != '0')
            return false;
        o = size_t(end) + 3;
    }
    return b.empty();
}

}  // namespace

ByteBuf DsSerialise(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                    const ByteBuf& refTrace, const ByteBuf& misc) {
    const ByteBuf sep = {',', '#', '0'};
    ByteBuf out = GnlBufFromStr(InstrDsHeaderText(hdr));
    out.reserve(out.size() + nodes.size() + actTrace.size() + refTrace.size() + misc.size() + 13);
    Append(out, sep);
    Append(out, nodes);
    for (const ByteBuf* b : {&actTrace, &refTrace, &misc}) {
        if (b->empty()) continue;
        Append(out, sep);
        Append(out, *b);
    }
    out.push_back(0);
    return out;
}

bool DsRecordsWhole(const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace, const ByteBuf& misc) {
    return NodesWhole(nodes) && BlocksWhole(actTrace, true) && BlocksWhole(refTrace, true) &&
           BlocksWhole(misc, false);
}
