/*
 * Reads a dataset in one forward pass, with a single cursor moving through header, node list and
 * blocks while InstrDsBlocksRead asks for each separator and block through callbacks.
 */
#include "datasets/dsparse.h"

#include "datasets/dsheader.h"
#include "datasets/dsrecords.h"
#include "link/dsblocks.h"

bool DsParse(const ByteBuf& bytes, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
             ByteBuf& misc) {
    refTrace.clear();
    DsCursor cur{bytes};
    if (DsHeaderParse(cur, hdr) != kDsHeaderOk) return false;
    // DsGetSuNodes skips two bytes unseen, so the cursor must already stand on "#0".
    if (!DsGetSuNodes(cur, nodes)) return false;
    InstrDsBlockSource src;
    // The end byte, or the end of the bytes, is the first separator that is
    // not a comma.
    src.sep = [&cur](uint8_t& b) {
        b = DsReadByte(cur);
        return true;
    };
    // Captured by reference, so both callbacks advance the same cursor.
    src.block = [&cur](ByteBuf& into, uint8_t& recVer) { return DsGetBlock(cur, into, recVer); };
    InstrDsBlocksSeen seen;
    if (InstrDsBlocksRead(hdr, nodes, kInstrDsStored, src, actTrace, refTrace, misc, seen) != kInstrDsWalkOk)
        return false;
    if (seen.traceRead) hdr.TraceRecVer = seen.traceRecVer;
    if (seen.miscRead) hdr.MiscRecVer = seen.miscRecVer;
    return true;
}
