// What the upgrade steps from version 9 on share beyond the node and block
// procedures of every step: the measurement mode and model class a dataset
// is upgraded by, and the measurement standard of node 92 that the step from 11 to 12 adds.
#pragma once

#include <cstdint>
#include <string>

#include "datasets/dsupgshared.h"
#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Byte 0 of node 25 as a signed byte (-9 analog TV and HUM, -2 analog and -1
// digital TV receiver, 4 channel power, 10 C/N, -7 CSO, ...); 0 when absent.
int8_t DsUpgMode(const ByteBuf& nodes);
// 1 or 2 for the model codes of the two classes, 0 for any other model.
int16_t DsUpgModelClass(const DsHeaderRec& hdr);

// Writes node 92 (the measurement standard: C/N and CSO get their own, any
// other mode a copy of node 70) and, for a C/N dataset, node 28 (node 65
// with its first byte 0). cnSel is the C/N user selection found in MiscBuf.
void DsUpgradeTvRecs(const DsHeaderRec& hdr, ByteBuf& nodes, uint8_t& cnSel);
