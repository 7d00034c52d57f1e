// A dataset in the byte form of its file, and the test that its buffers hold
// whole records, so that what is written reads back.
#pragma once

#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Header text, ",#0" and the node list, then ",#0" and each of the three
// buffers that is not empty, then the end byte 0.
ByteBuf DsSerialise(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                    const ByteBuf& refTrace, const ByteBuf& misc);
// The node list is node records ending exactly with the one marked last; each
// trace buffer is empty or one block record; MiscBuf is empty or block records
// joined by ",#0"; every block's checksum is right (read back, a wrong one
// would cut the block to its head). A node keeps its bytes whatever its
// checksum, so the node list reads back the same either way.
bool DsRecordsWhole(const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace, const ByteBuf& misc);
