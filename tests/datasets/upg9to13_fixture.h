// What the tests of the upgrade steps from version 9 on add to the shared
// upgrade test bytes: doubles in their big-endian form, MiscBuf built from
// block records and taken apart again, a header of a model.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "datasets/upg_bytes.h"
#include "frame/bytebuf.h"
#include "link/dscmd.h"

ByteBuf UpgDbl(double v);
// One block record: flag, 16-bit length, data, checksum.
inline ByteBuf UpgBlock(uint8_t flag, const ByteBuf& data) { return UpgRec(flag, data); }
// Block records joined by ",#0".
ByteBuf UpgMisc(std::initializer_list<ByteBuf> blocks);
// The data of the n-th block record of misc (n from 0), or empty.
ByteBuf UpgMiscBlockData(const ByteBuf& misc, int n);
// A header of the model code, version and type.
DsHeaderRec UpgHeader(const std::string& model, int16_t version, int16_t type);
