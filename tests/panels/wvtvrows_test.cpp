// The rows of the TV and 3GPP result tables, one case per sound standard
// group and settings choice.
#include <gtest/gtest.h>

#include <vector>

#include "windows/tables/wvtvtbl.h"

namespace {

// Rows are stored from index 1, so entry 0 is skipped and the range ends behind entry RowCount; a
// table without rows gives an empty list.
std::vector<int16_t> Ids(const WvTextTableRec& t) {
    return std::vector<int16_t>(t.ItemId + 1, t.ItemId + 1 + t.RowCount);
}

const std::vector<int16_t> kCarrierFixed = {16092, 16093, 17112, 17090, 17213, 16252, 17114, 16285};
const std::vector<int16_t> kAnalogFixed = {1, 2, 3, 4, 17213, 16252, 7, 8, 9, 10, 11};

// Takes the first list by value, so the shared constant passed in is copied and stays as it is.
std::vector<int16_t> Join(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(WvTvRows, CarrierRowsBySoundStandard) {
    const std::vector<int16_t> twoFm = {17116, 17121, 17220, 16285, 17117, 17122, 17221};
    const std::vector<int16_t> fmNicam = {17115, 17120, 17219, 16285, 17118};
    const std::vector<int16_t> oneFm = {17115, 17120, 17219};
    const std::vector<int16_t> amNicam = {17119, 17124, 16285, 17118};
    const std::vector<int16_t> am = {17119, 17124};
    // The position in this list is the sound code, 0 to 14, so the order must not change.
    const std::vector<std::vector<int16_t>> bySound = {twoFm, fmNicam, oneFm, twoFm,  twoFm, fmNicam, oneFm, oneFm,
                                                       oneFm, twoFm,   oneFm, fmNicam, oneFm, amNicam, am};
    for (uint8_t sound = 0; sound < bySound.size(); ++sound) {
        // A new table for each code, because rows are added behind those already there.
        WvTextTableRec t;
        ASSERT_TRUE(WvTvCarrierRows(t, sound));
        EXPECT_EQ(Ids(t), Join(kCarrierFixed, bySound[sound])) << int(sound);
    }
    WvTextTableRec t;
    ASSERT_TRUE(WvTvCarrierRows(t, 14));
    // Eight fixed rows and the two of code 14.
    EXPECT_EQ(t.RowCount, 10) << "AM 6.5 MONO";
    // From the first code past the list to the largest a uint8_t holds. A refused code must leave
    // the table empty, without even the fixed rows.
    for (const uint8_t sound : {15, 16, 255}) {
        WvTextTableRec none;
        EXPECT_FALSE(WvTvCarrierRows(none, sound)) << int(sound);
        EXPECT_EQ(none.RowCount, 0);
    }
}

TEST(WvTvRows, AnalogRowsBySoundStandard) {
    const std::vector<int16_t> twoFm = {17223, 17224, 16};
    const std::vector<int16_t> fmNicam = {17222, 17, 18, 19};
    const std::vector<int16_t> oneFm = {17222};
    const std::vector<int16_t> btsc = {17222, 20};
    // Again indexed by sound code. Codes 7 and 8 add row 20 here, while their carrier rows equal
    // those of the other single FM codes.
    const std::vector<std::vector<int16_t>> bySound = {
        twoFm, fmNicam, oneFm, twoFm, twoFm, fmNicam, oneFm, btsc, btsc, twoFm, oneFm, fmNicam, oneFm, {12, 17, 18, 19},
        {12}};
    for (uint8_t sound = 0; sound < bySound.size(); ++sound) {
        WvTextTableRec t;
        ASSERT_TRUE(WvTvAnalogRows(t, sound));
        EXPECT_EQ(Ids(t), Join(kAnalogFixed, bySound[sound])) << int(sound);
    }
    WvTextTableRec none;
    EXPECT_FALSE(WvTvAnalogRows(none, 15));
    EXPECT_EQ(none.RowCount, 0);
}

TEST(WvTvRows, ThreeGppRowsByChannelDisplayAndPowerMode) {
    // The two settings act apart: chanMode decides row 4, display decides rows 13, 17 and 18.
    // Displays 0 and 1 share one set of rows; 2, 3 and 7 share the other.
    struct Case {
        uint8_t chanMode, display;
        int16_t row4, row13, row17, row18;
    } cases[] = {
        {0, 0, 17043, 16271, 16275, 16276}, {1, 1, 16052, 16271, 16275, 16276},
        {0, 2, 17043, 16340, 16341, 16342}, {1, 3, 16052, 16340, 16341, 16342},
        {0, 7, 17043, 16340, 16341, 16342},
    };
    for (const Case& k : cases) {
        // Cleared, so the fields not set below are zero and can't vary between runs.
        WvSettingsRec s{};
        s.ChanMode = k.chanMode;
        s.G3Display = k.display;
        WvTextTableRec t;
        Wv3GRows(t, s);
        // Stops here on a wrong count, before rows up to 18 are read.
        ASSERT_EQ(t.RowCount, 18);
        EXPECT_EQ(t.ItemId[4], k.row4) << int(k.display);
        EXPECT_EQ(t.ItemId[13], k.row13) << int(k.display);
        EXPECT_EQ(t.ItemId[17], k.row17) << int(k.display);
        EXPECT_EQ(t.ItemId[18], k.row18) << int(k.display);
        EXPECT_EQ(t.ItemId[11], 16285);
        EXPECT_EQ(t.ItemId[16], 16285);
    }
}

TEST(WvTvRows, TwentyRowsAtMost) {
    WvTextTableRec t;
    // Ids 21 to 25 find no room and are dropped; the rows already there stay.
    for (int16_t id = 1; id <= 25; ++id) WvGenTxtAddRow(t, id);
    EXPECT_EQ(t.RowCount, 20);
    EXPECT_EQ(t.ItemId[20], 20);
    // Marks by id, not by row; the two agree here because id 7 was the seventh added.
    WvGenTxtSetMark(t, 7, 1);
    WvGenTxtSetMark(t, 99, 1);
    EXPECT_EQ(t.RowMark[7], 1);
    int marks = 0;
    // Sums the whole array, so a mark set anywhere else by the unknown id 99 would raise the total
    // above 1.
    for (const int16_t m : t.RowMark) marks += m;
    EXPECT_EQ(marks, 1) << "an id no row has changes nothing";
}
