// The results record's stored image: fields at their fixed offsets,
// little-endian, gaps zero, and a round trip that keeps every field.
#include "decode/metrec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
double LeF64(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

TEST(MetRec, ImageOffsetsAndGaps) {
    WvResultRec r;
    r.Valid = 0xA1;
    r.Unit = 22;
    r.VvMagnitude = -2;
    r.Value = -31.25;
    r.PointLeft = -1;
    r.PointRight = 300;
    r.ShStandard = 3;
    r.LevelKind = 2;
    r.DtvBer = 2e-5;
    r.DtvBlock = 77;  // a handle of this run only
    r.TvFm2CarrierValue = 50;
    r.G3Channels[7].Power = -21;
    r.G3Channels[7].Number2 = -4;
    r.G3PowerUnit = 29;
    uint8_t img[kMetResultImageSize];
    std::memset(img, 0xEE, sizeof img);
    MetResultToImage(r, img);
    EXPECT_EQ(img[0], 0xA1);
    EXPECT_EQ(img[1], 22);
    EXPECT_EQ(img[2], 0);  // gap
    EXPECT_EQ(Le32(img + 4), 0xFFFFFFFEu);
    EXPECT_EQ(LeF64(img + 8), -31.25);
    EXPECT_EQ(img[94], 0xFF);
    EXPECT_EQ(img[96], 44);  // 300 = 0x012C
    EXPECT_EQ(img[97], 1);
    EXPECT_EQ(img[124], 3);
    EXPECT_EQ(img[228], 2);
    EXPECT_EQ(LeF64(img + 452), 2e-5);
    EXPECT_EQ(Le32(img + 504), 0u);  // no handle in a stored record
    EXPECT_EQ(LeF64(img + 620), 50);
    EXPECT_EQ(img[972 + 16 * 7 + 4], 0xFC);
    EXPECT_EQ(LeF64(img + 972 + 16 * 7 + 8), -21);
    EXPECT_EQ(img[1120], 29);
    for (int at : {28, 35, 125, 227, 356, 367, 1121, 1123}) EXPECT_EQ(img[at], 0) << at;

    WvResultRec back;
    back.DtvBlock = 5;
    MetResultFromImage(back, img);
    EXPECT_EQ(back.Valid, 0xA1);
    EXPECT_EQ(back.VvMagnitude, -2);
    EXPECT_EQ(back.Value, -31.25);
    EXPECT_EQ(back.PointLeft, -1);
    EXPECT_EQ(back.PointRight, 300);
    EXPECT_EQ(back.DtvBer, 2e-5);
    EXPECT_EQ(back.DtvBlock, 0);
    EXPECT_EQ(back.G3Channels[7].Number2, -4);
    EXPECT_EQ(back.G3PowerUnit, 29);

    // Writing the read record gives the same image.
    uint8_t again[kMetResultImageSize];
    MetResultToImage(back, again);
    EXPECT_EQ(std::memcmp(img, again, sizeof img), 0);
}

TEST(MetRec, PrepareResetsOnlyTheMainResultAndTheSoundValidity) {
    WvResultRec r;
    r.Valid = 1;
    r.Unit = 22;
    r.Value = -20;
    r.PointLeft = 3;
    r.PointRight = 9;
    r.LevelKind = 2;
    r.TvNicamBerValid = r.TvFmModeValid = r.TvBtscModeValid = r.TvNicamModeValid = 1;
    r.TvSnBarValid = 1;
    r.DtvBlock = 12;
    MetResultPrepare(r);
    EXPECT_EQ(r.Valid, 0);
    EXPECT_EQ(r.Unit, 0);
    EXPECT_EQ(r.PointLeft, -1);
    EXPECT_EQ(r.PointRight, -1);
    EXPECT_EQ(r.LevelKind, 0);
    EXPECT_EQ(r.TvNicamBerValid + r.TvFmModeValid + r.TvBtscModeValid + r.TvNicamModeValid, 0);
    EXPECT_EQ(r.Value, -20);      // stale until the next record
    EXPECT_EQ(r.TvSnBarValid, 1);
    EXPECT_EQ(r.DtvBlock, 12);    // released with the sweep's records, not here
}

}  // namespace
