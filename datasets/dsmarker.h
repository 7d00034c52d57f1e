// The marker buffer of a dataset: one block of MiscBuf (kind 11) holding six
// marker records, the default block an upgrade inserts, and the plausibility
// check run before a dataset is stored or sent.
//
// Block: flag 0xCB (kind 11, record-version byte first, last mark), length L
// big-endian, six records (marker 1 first), checksum (sum of the L bytes).
// Record: its version byte fixes its length (0-2: 86, 3-4: 112, 5: 138, 6:
// 147 bytes); offsets within the record, numbers big-endian:
//    0 byte version   1 "yyyymmdd"   9 "hhmmss"   15 spare byte
//   16 byte MkType 0-9      17 byte MkOn 0-1       18 byte MkKind 0-3
//   19 byte MkCode 128-132 or 134                  20 byte MkCodeOn 0-1
//   21 double MkX   29 double MkXOffset   37 double MkX2   45 double MkXRef
//   53 int16 MkPoint -1..301   55/59/63/67 int32 MkLevel1..MkLevel4
//   71 byte MkXUnit 0-36   72 byte MkYUnit 0-36   73/77/81 int32 MkAux1..3
//   85 byte MkAux4
//   from version 3:  86 int32 MkLevel1B   90 int32 MkLevel3B
//     94 double MkRefLevel   102 double MkLevelOffset
//     110 byte MkScaleCode 0-41   111 byte MkImpedance 0-3
//   from version 5: 112 byte MkDataUnit 0-36   113 int16 MkNumber -1..9999
//     115 16 bytes MkText   131/132/133 byte MkAux6..8
//     134 int16 MkScreenX -1..280   136 int16 MkScreenY -1..190
//   version 6:      138 byte MkPhaseWrap 0-1   139 double MkValue6
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "link/dscmd.h"

constexpr uint8_t kDsMarkerBlockFlag = 0xCB;
constexpr uint8_t kDsMarkerBlockKind = 11;
constexpr int32_t kDsMarkerCount = 6;
constexpr int32_t kDsMarkerDefaultBlockLen = 832;  // head, six version 5 records, checksum

// One marker as the viewer holds it: the fields of a version 6 record from
// MkType on (the date, time and spare byte of the file are not kept).
struct DsMarkerRec {
    int32_t MkType = 0;
    int16_t MkOn = 0;  // -1 on
    int32_t MkKind = 0;
    uint8_t MkCode = 0;
    uint8_t MkCodeOn = 0;
    double MkX = 0, MkXOffset = 0, MkX2 = 0, MkXRef = 0;  // 1e33: no value
    int16_t MkPoint = -1;
    int32_t MkLevel1 = 0, MkLevel2 = 0, MkLevel3 = 0, MkLevel4 = 0;  // DetectorData
    uint8_t MkXUnit = 0, MkYUnit = 0;
    int32_t MkAux1 = 0, MkAux2 = 0, MkAux3 = 0;
    uint8_t MkAux4 = 0;
    int32_t MkLevel1B = 0, MkLevel3B = 0;
    double MkRefLevel = 0;     // dBm
    double MkLevelOffset = 0;  // dB
    uint8_t MkScaleCode = 0;
    uint8_t MkImpedance = 0;
    uint8_t MkDataUnit = 0;
    int16_t MkNumber = -1;
    std::string MkText;  // 16 characters, padded with blanks
    uint8_t MkAux6 = 0, MkAux7 = 0, MkAux8 = 0;
    int16_t MkScreenX = 0, MkScreenY = 0;
    uint8_t MkPhaseWrap = 0;
    double MkValue6 = 0;
};

// Length of a marker record of the version; 0 for a version above 6.
int32_t DsMarkerRecLen(uint8_t version);

// Inserts ",#0" and the default marker block at pos (a byte offset into
// misc, taken as 0 below and as the end beyond it) and moves pos behind the
// inserted bytes (3 + 832 on).
void DsMarkerBufDefault(ByteBuf& misc, int32_t& pos);

// False when a dataset the check examines (firmware number 8, 9 or 10, type
// 2, MiscBuf not empty) has a marker record outside its ranges, a record
// version above 6, or a block or record that runs past the end of misc;
// true otherwise. Reads nothing outside misc and changes nothing.
bool DsMarkerBufCheck(const DsHeaderRec& hdr, const ByteBuf& misc);
// The number in the firmware text after its leading letter (at most three
// characters, a dot as decimal point, "V08.10" gives 8), to the nearest whole
// number; 1 for an empty text.
int32_t DsFirmwareNumber(const std::string& firmware);
