// The node list and the blocks of a dataset file, read from the cursor. A
// record whose checksum is wrong is reported in an assertion box and the read
// goes on: a node keeps its bytes, a block keeps only its three head bytes.
// A record that runs past the end of the bytes fails the read.
#pragma once

#include <cstdint>

#include "datasets/dsbytes.h"

// "#0" (not looked at) and the node records up to the one marked last, as
// SuNodes holds them. False when the bytes end first.
bool DsGetSuNodes(DsCursor& cur, ByteBuf& nodes);
// "#0" (not looked at) and one block record (flag, length, data and
// checksum) appended to into; recVer gets the first data byte when flag bit
// 6 is set, else 0. False when the bytes end inside the block.
bool DsGetBlock(DsCursor& cur, ByteBuf& into, uint8_t& recVer);
