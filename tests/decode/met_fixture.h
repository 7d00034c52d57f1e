// Result records for the decoder tests, put together byte by byte from the
// record layouts: flag byte (kind, +192 with a version byte), big-endian
// signed 16-bit length of what follows, [version], 14-digit time stamp,
// data with big-endian fields at explicit offsets.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "decode/metrec.h"
#include "frame/bytebuf.h"
#include "wvsettings.h"

// DetectorData counts of a level in dB (rounded).
int32_t MetCounts(double db);

struct MetRecData {
    ByteBuf b;
    MetRecData& U8(int32_t at, uint8_t v);
    MetRecData& I16(int32_t at, int16_t v);
    MetRecData& I32(int32_t at, int32_t v);
    MetRecData& F32(int32_t at, float v);
    MetRecData& F64(int32_t at, double v);
    MetRecData& Size(int32_t n);  // pad or cut the data to n bytes
};

// One record; version -1 writes none (flag = kind). The stamp is
// "20261221193045" unless given.
ByteBuf MetRecord(uint8_t kind, int16_t version, const MetRecData& data,
                  const char* stamp = "20261221193045");
// The same with the length field forced to length.
ByteBuf MetRecordLen(uint8_t kind, int16_t version, const MetRecData& data, int16_t length);
// Records joined by ",".
ByteBuf MetBlock(std::initializer_list<ByteBuf> records);

// Settings of a sweep in the given mode, everything else 0 (reference
// offset 0, impedance 0, no preselector).
WvSettingsRec MetStg(int8_t mode);

// One expected line of a result text: what the sweep holds, the item asked
// for, and the label, value and unit that must come back.
struct MetTextLine {
    const char* name;
    std::function<void(WvSettingsRec&, WvResultRec&)> setup;
    int32_t item;
    const char* label;
    const char* value;
    const char* unit;
};

// Result texts under a "." decimal separator.
class MetTextLines : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Every line through MetResultText in the given measurement mode.
    void Check(int8_t mode, const MetTextLine* lines, size_t n);
};
