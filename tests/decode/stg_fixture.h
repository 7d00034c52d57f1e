// Settings node lists for the decoder tests, written byte by byte from the
// node layouts: a node is its id, its big-endian data length, the data and a
// checksum; the last node has bit 7 of its id set.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/bytebuf.h"
#include "wvsettings.h"

// Data bytes of one node, put together field by field at explicit positions.
struct StgData {
    ByteBuf b;
    StgData& U8(int32_t at, uint8_t v);
    StgData& I16(int32_t at, int16_t v);
    StgData& I32(int32_t at, int32_t v);
    StgData& F64(int32_t at, double v);
    StgData& Txt(int32_t at, const std::string& text);  // no terminator
    StgData& Size(int32_t n);                            // pad or cut to n bytes
};

// A node list by id; List() writes it in id order behind "#0".
struct StgNodes {
    std::map<int, StgData> nodes;
    StgData& operator[](int id) { return nodes[id]; }
    void Drop(int id) { nodes.erase(id); }
    ByteBuf List() const;
};

// Every node a firmware of version v sends, with distinctive values
// (reference level -20 dBm, span 1 GHz to 2 GHz, mode as given).
StgNodes StgFixtureNodes(double v, int8_t mode = 1);
WvSettingsRec StgFresh();
// The television nodes of a model rated 2 (for a CSO or CTB sweep).
void StgFixtureTvNodes(StgNodes& n, double v);
