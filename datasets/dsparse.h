// A whole dataset read from the bytes of its file: header text, ",#0", the
// node list, and each block behind a ",#0" up to the end byte. Which blocks
// are trace blocks follows from the type, as on upload (link/dsblocks.h).
#pragma once

#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Fills the header and the four buffers; TraceRecVer and MiscRecVer take the
// record-version bytes of the last trace and further block read and stay as
// they were where none is read. Checksum failures show their assertion box
// and the read goes on. False when the bytes end inside the header, a node
// or a block, or a header field does not convert.
bool DsParse(const ByteBuf& bytes, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
             ByteBuf& misc);
