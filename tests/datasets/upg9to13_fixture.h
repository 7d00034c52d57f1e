// Building blocks for the tests of the upgrade steps from version 9 on:
// bytes written as hex, node and block records laid out as the file layout
// has them (length and checksum added), numbers in their big-endian form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/bytebuf.h"
#include "link/dscmd.h"

// Hex pairs; blanks and '|' are ignored.
ByteBuf UpgHex(const std::string& text);
ByteBuf UpgDbl(double v);
ByteBuf UpgText(const std::string& text);
ByteBuf UpgCat(std::initializer_list<ByteBuf> parts);
// A node list (the last node marked) of (id, data) pairs.
ByteBuf UpgNodes(const std::vector<std::pair<int, ByteBuf>>& nodes);
// One block record: flag, 16-bit length, data, checksum.
ByteBuf UpgBlock(uint8_t flag, const ByteBuf& data);
// Block records joined by ",#0".
ByteBuf UpgMisc(std::initializer_list<ByteBuf> blocks);
// The data of the n-th block record of misc (n from 0), or empty.
ByteBuf UpgBlockData(const ByteBuf& misc, int n);
// A header of the model code, version and type.
DsHeaderRec UpgHeader(const std::string& model, int16_t version, int16_t type);
