/*
 * Checks the settings record's fixed byte image, its space-padded text fields and the defaults
 * filled in by version. StgImageOffset gives a field's place in the image, StgRecToImage and
 * StgRecFromImage convert both ways, and StgUpgradeRec fills in what a record of a given version
 * lacks.
 */
#include "decode/stgrec.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(StgRecImage, FieldOffsetsOfTheExchangeImage) {
    struct {
        int field;
        int32_t offset;
    } const cases[] = {
        {1, 0},      {3, 16},     {4, 20},     {30, 126},   {31, 127},   {32, 128},   {34, 144},
        {38, 148},   {52, 208},   {69, 316},   {87, 381},   {90, 393},   {91, 436},   {126, 808},
        {127, 812},  {231, 1196}, {241, 1236}, {245, 1252}, {246, 1256}, {262, 1368}, {263, -1},
    };
    // Fields follow each other without alignment gaps being added: 30 and 31 are single bytes at
    // 126 and 127, and 127 is a double at 812, which isn't a multiple of 8. A number past the last
    // field gives -1.
    for (const auto& c : cases) EXPECT_EQ(StgImageOffset(c.field), c.offset) << c.field;
    // Every field the libraries name lies where the record's image puts it.
    const struct {
        size_t libOffset;
        int field;
    } named[] = {
        {offsetof(WvSettingsImg, StartFreq), 1},         {offsetof(WvSettingsImg, StopFreq), 2},
        {offsetof(WvSettingsImg, RefUnit), 30},          {offsetof(WvSettingsImg, ScaleCode), 31},
        {offsetof(WvSettingsImg, RefLevel), 32},         {offsetof(WvSettingsImg, RefOffset), 33},
        {offsetof(WvSettingsImg, Impedance), 34},        {offsetof(WvSettingsImg, MeasMode), 38},
        {offsetof(WvSettingsImg, TransducerOffset), 69}, {offsetof(WvSettingsImg, VswrLimitOn), 126},
        {offsetof(WvSettingsImg, VswrLimit), 127},       {offsetof(WvSettingsImg, PreselConnected), 231},
        {offsetof(WvSettingsImg, TgDisplay), 241},       {offsetof(WvSettingsImg, PhaseWrap), 245},
        {offsetof(WvSettingsImg, PhaseRange), 246},
    };
    // An unknown field's -1 becomes a huge size_t, so it can't match a real offset by accident.
    for (const auto& n : named) EXPECT_EQ(n.libOffset, static_cast<size_t>(StgImageOffset(n.field))) << n.field;
}

TEST(StgRecImage, RoundTripAndLittleEndianNumbers) {
    WvSettingsRec r{};
    // Version 0 fills in the defaults; PhaseWrap, checked as -1 at the end, comes from here.
    StgUpgradeRec(r, 0);
    r.StartFreq = 1.5e9;
    r.MeasMode = -7;
    r.TrigLevel = -300;
    r.TvScopeStart = 0x01020304;
    r.Markers[5].Value = -1.25;
    StgFixSet(r.CalKitName, "KIT");
    uint8_t image[kStgImageSize];
    StgRecToImage(r, image);
    // -7 in one byte is 256 - 7 = 249, or 0xF9.
    EXPECT_EQ(image[148], 0xF9);  // mode -7
    int32_t at = StgImageOffset(177);
    EXPECT_EQ(image[at], 0x04);
    EXPECT_EQ(image[at + 3], 0x01);
    WvSettingsRec back{};
    StgRecFromImage(back, image);
    uint8_t again[kStgImageSize];
    StgRecToImage(back, again);
    // Images are compared rather than records, so a field lost on the way back shows up whichever
    // it is.
    EXPECT_EQ(std::memcmp(image, again, kStgImageSize), 0);
    EXPECT_EQ(back.MeasMode, -7);
    EXPECT_EQ(back.Markers[5].Value, -1.25);

    WvSettingsImg img;
    StgRecToImg(r, img);
    EXPECT_EQ(img.StartFreq, 1.5e9);
    EXPECT_EQ(img.MeasMode, -7);
    EXPECT_EQ(img.PhaseWrap, -1);
}

TEST(StgRecFixed, CutAndPad) {
    char f[16];
    // A full field has no terminator: of the 20 letters 16 fit, so the length must come from the
    // array.
    StgFixSet(f, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(StgFixGet(f), "ABCDEFGHIJKLMNOP");
    StgFixSet(f, "abc");
    EXPECT_EQ(StgFixGet(f), "abc             ");
    EXPECT_EQ(StgFixRTrim(f), "abc");
    StgFixSet(f, "  x ");
    EXPECT_EQ(StgFixTrim(f), "x");
}

TEST(StgUpgradeRec, BlocksByVersion) {
    auto upgraded = [](int16_t version) {
        WvSettingsRec r;
        // Zeroing first makes an untouched CalKitName distinguishable from the "- - -" that an
        // upgrade writes.
        std::memset(&r, 0, sizeof r);
        r.ChpResultsOn = 7;  // stored values of a file
        r.MeasMode = 5;
        r.TdmaStdSel = 1;
        r.TvTimeBase = 9;
        r.PreselBypass = 9;
        r.TgApertureSteps = 99;
        StgUpgradeRec(r, version);
        return r;
    };
    WvSettingsRec r = upgraded(0);
    EXPECT_EQ(r.ChpResultsOn, 1);
    EXPECT_EQ(StgFixRTrim(r.StdName), "");  // fresh: no name
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "- - -");
    r = upgraded(1);
    EXPECT_EQ(r.ChpResultsOn, 7);
    EXPECT_EQ(r.PassFailOn, 1);
    EXPECT_EQ(StgFixRTrim(r.StdName), "GSM / EDGE");
    EXPECT_EQ(StgFixRTrim(r.PsModel), "Unknown");
    // For a record of version 10 the blocks for 11 and 13 apply, but not the one for 10 itself, so
    // TvTimeBase keeps its stored 9.
    r = upgraded(10);
    EXPECT_EQ(r.TvTimeBase, 9);      // block below 10 not applied
    EXPECT_EQ(r.PreselBypass, 1);    // below 11
    EXPECT_EQ(r.TgApertureSteps, 10);  // below 13
    EXPECT_EQ(StgFixRTrim(r.CalKitName), "- - -");
    // From version 14 on nothing is changed, so stored values and even the empty name survive.
    for (int16_t v : {14, 15}) {
        r = upgraded(v);
        EXPECT_EQ(r.TgApertureSteps, 99);
        EXPECT_EQ(r.CalKitName[0], '\0');
        EXPECT_EQ(r.PreselBypass, 9);
    }
}

}  // namespace
