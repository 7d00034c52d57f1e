// The dataset's six markers in the viewer: the marker block decoded into
// gDsVwMarkers, and the label, x readout and level readouts the marker
// table of the viewer's window shows, as the instrument had computed them.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"

struct WvWindowRec;

// Label kinds: 1 marker, 2 delta of type 4 or 5, 3 delta of type 3,
// 4 reference marker.
constexpr int32_t kDsVwLabelMarker = 1, kDsVwLabelDelta = 2, kDsVwLabelDelta3 = 3, kDsVwLabelRef = 4;

// The marker block (flag, length, six version 6 records, checksum) into
// gDsVwMarkers and gDsVwMarkerCount, and the readout format and Z0 of the
// window gDsVwWinNo from its settings. Reads nothing outside the block;
// fields it lacks read 0. True when every record version is at most 6, the
// block holds all six records and its checksum is right.
bool DsVwMarkersDecode(const ByteBuf& block);
std::string DsVwMarkerLabel(int16_t m, int32_t& kind);
std::string DsVwMarkerXText(int16_t m, std::string& unit);
// unit and lcUnit keep what the caller passed until they are set.
void DsVwMarkerYTexts(const WvWindowRec& win, int16_t m, bool vector, std::string& level, std::string& unit,
                      std::string& lc, std::string& lcUnit);
