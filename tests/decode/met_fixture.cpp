/*
 * Builds result records byte by byte for the decoder tests and checks tables of expected result
 * texts. MetRecData collects the data fields, MetRecord or MetRecordLen puts flag, length, version
 * and time stamp in front, and MetBlock joins finished records for the decoder. MetStg gives
 * matching settings. The text fixture replaces the locale for the length of one test, so SetUp and
 * TearDown must stay a pair.
 */
#include "met_fixture.h"

#include <cmath>
#include <cstring>
#include <string>

#include "decode/mettext.h"
#include "platform/locale.h"

namespace {

// Grows the buffer with zeros when a field ends past it and never shortens it, so fields can be
// set in any order and gaps read as 0. The highest byte goes first: 0x1234 with width 2 becomes 12
// 34.
void Put(ByteBuf& b, int32_t at, uint64_t v, int32_t width) {
    if (static_cast<int32_t>(b.size()) < at + width) b.resize(at + width, 0);
    for (int32_t i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * (width - 1 - i)));
}

}  // namespace

// About 58055 counts make one dB, so -10 dB gives -580549 and rounding costs less than 0.00001 dB.
int32_t MetCounts(double db) {
    return static_cast<int32_t>(std::lround(db * 58054.90123374351));
}

MetRecData& MetRecData::U8(int32_t at, uint8_t v) {
    Put(b, at, v, 1);
    return *this;
}
MetRecData& MetRecData::I16(int32_t at, int16_t v) {
    Put(b, at, static_cast<uint16_t>(v), 2);
    return *this;
}
MetRecData& MetRecData::I32(int32_t at, int32_t v) {
    Put(b, at, static_cast<uint32_t>(v), 4);
    return *this;
}
MetRecData& MetRecData::F32(int32_t at, float v) {
    // The bits are copied, not converted, because the record holds the float's own pattern in
    // big-endian order.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put(b, at, bits, 4);
    return *this;
}
MetRecData& MetRecData::F64(int32_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Put(b, at, bits, 8);
    return *this;
}
MetRecData& MetRecData::Size(int32_t n) {
    b.resize(n, 0);
    return *this;
}

// length is written unchecked, which lets tests lie about it. Version -1 leaves out the version
// byte and the two top flag bits that announce it.
ByteBuf MetRecordLen(uint8_t kind, int16_t version, const MetRecData& data, int16_t length) {
    ByteBuf r;
    r.push_back(version >= 0 ? static_cast<uint8_t>(kind | 0xC0) : kind);
    r.push_back(static_cast<uint8_t>(static_cast<uint16_t>(length) >> 8));
    r.push_back(static_cast<uint8_t>(length));
    if (version >= 0) r.push_back(static_cast<uint8_t>(version));
    const char* stamp = "20261221193045";
    r.insert(r.end(), stamp, stamp + 14);
    r.insert(r.end(), data.b.begin(), data.b.end());
    return r;
}

ByteBuf MetRecord(uint8_t kind, int16_t version, const MetRecData& data, const char* stamp) {
    // The length counts what follows it: 43 data bytes with a version byte give 14 + 1 + 43 = 58.
    const int16_t length = static_cast<int16_t>(14 + (version >= 0 ? 1 : 0) + data.b.size());
    ByteBuf r = MetRecordLen(kind, version, data, length);
    // Overwrites the default stamp, which starts at byte 4 behind a version byte and at 3 without
    // one. stamp must hold at least 14 characters.
    std::memcpy(r.data() + (version >= 0 ? 4 : 3), stamp, 14);
    return r;
}

ByteBuf MetBlock(std::initializer_list<ByteBuf> records) {
    ByteBuf b;
    bool first = true;
    for (const ByteBuf& r : records) {
        if (!first) b.push_back(',');
        first = false;
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

WvSettingsRec MetStg(int8_t mode) {
    WvSettingsRec s{};
    s.MeasMode = mode;
    return s;
}

void MetTextLines::SetUp() {
    LocSettingsRec loc;
    loc.decimalSep = ".";
    LocSetOverride(loc);
}

void MetTextLines::TearDown() { LocClearOverride(); }

void MetTextLines::Check(int8_t mode, const MetTextLine* lines, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const MetTextLine& c = lines[i];
        WvSettingsRec s{};
        s.MeasMode = mode;
        WvResultRec r;
        // Settings and result are new for each line, and setup runs after the mode is set, so it
        // may change the mode as well.
        if (c.setup) c.setup(s, r);
        // The start values make it visible whether MetResultText writes an output: a line
        // expecting "caller" as its unit states that the caller's unit is left alone.
        std::string label = "?", value = "?", unit = "caller";
        MetResultText(r, s, label, value, unit, c.item);
        EXPECT_EQ(label, c.label) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(unit, c.unit) << c.name;
    }
}
