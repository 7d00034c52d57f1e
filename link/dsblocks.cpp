/*
 * Walks the blocks behind a dataset's node list through two reads the caller supplies, one for a
 * separator and one for a block. The header, and for type 1 also a settings node, decides how many
 * leading blocks are traces; the rest goes to misc for as long as a comma follows. The last
 * separator is handed back in seen, and the caller judges whether it is a proper end.
 */
#include "link/dsblocks.h"

#include "link/dataobj.h"
#include "link/packets.h"

namespace {

constexpr uint8_t kNodeRefTrace = 84;
constexpr uint8_t kFlagRecVer = 0x40;

bool HasNoBlocks(int16_t type) { return type == 3 || type == 8 || type == 12 || type == 252 || type == 255; }

void Append(ByteBuf& to, const ByteBuf& b) { to.insert(to.end(), b.begin(), b.end()); }

}  // namespace

bool InstrDsHasTrace(int16_t type, int16_t subtype, InstrDsTraceRule rule) {
    if (type == 254 && rule == kInstrDsStored) return subtype == 201;
    return !HasNoBlocks(type);
}

bool InstrDsHasRefTrace(const DsHeaderRec& hdr, const ByteBuf& nodes) {
    if (hdr.Type != 1) return false;
    const ByteBuf ref = InstrNodeGet(nodes, kNodeRefTrace);
    return !ref.empty() && (ref[0] == 2 || ref[0] == 3);
}

uint8_t InstrDsRecVer(const ByteBuf& block) {
    // Length bytes of zero mean there is no data byte to take: 0x40, 0, 5, 12 gives 12, but 0x40,
    // 0, 0, 12 gives 0.
    return block.size() > 3 && (block[0] & kFlagRecVer) && (block[1] | block[2]) ? block[3] : 0;
}

InstrDsWalkEnd InstrDsBlocksRead(const DsHeaderRec& hdr, const ByteBuf& nodes, InstrDsTraceRule rule,
                                 const InstrDsBlockSource& src, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc,
                                 InstrDsBlocksSeen& seen) {
    actTrace.clear();
    refTrace.clear();
    misc.clear();
    seen = InstrDsBlocksSeen{};
    if (!src.sep(seen.last)) return kInstrDsWalkFailed;
    // A trace block, then the separator behind it. A byte other than "," in
    // front of a block ends the dataset there.
    auto trace = [&](ByteBuf& into) {
        if (seen.last != ',') return true;
        if (!src.block(into, seen.traceRecVer)) return false;
        seen.traceRead = true;
        return src.sep(seen.last);
    };
    if (InstrDsHasTrace(hdr.Type, hdr.Subtype, rule)) {
        if (!trace(actTrace)) return kInstrDsWalkFailed;
        if (InstrDsHasRefTrace(hdr, nodes) && !trace(refTrace)) return kInstrDsWalkFailed;
    }
    while (seen.last == ',') {
        uint8_t recVer = 0;
        // Blocks A and B become A,#0B, so InstrDsPut can send misc behind a single ,#0 of its own.
        if (seen.miscRead) Append(misc, ByteBuf{',', '#', '0'});
        if (!src.block(misc, recVer)) return kInstrDsWalkFailed;
        // Tested after the append, so misc is already over the limit on this return.
        if (int64_t(misc.size()) > kInstrObjMax) return kInstrDsWalkTooLarge;
        seen.miscRead = true;
        seen.miscRecVer = recVer;
        if (!src.sep(seen.last)) return kInstrDsWalkMiscSep;
    }
    return kInstrDsWalkOk;
}
