// The block layout of the standards editor on the designed geometry.
#include <gtest/gtest.h>

#include "app/qtapp_fixture.h"
#include "editors/stdlayout.h"
#include "files/edcols.h"
#include "files/mdlfile.h"

namespace {

// Checks where the standards editor puts its controls for each measurement type, without building
// a form. For takes the designed layout, selects a type by its code and lets StdLayoutBlocks
// compute positions, sizes, visibility, captions and enabled states; the tests then read the
// entries of the ctl map by control name. The inputs are fields of the same StdLayout, such as
// typeIndex, refIndex, freqIndex and ticked, so a test can change one and run the layout again on
// its own result.
class StdLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        MdlSetKind(4);
    }
    // The kind is global state, so it is put back for the tests that run later in the same
    // process.
    void TearDown() override { MdlSetKind(0); }
    static StdLayout For(uint8_t code) {
        StdLayout s = StdDesignedLayout();
        // The layout expects a position in the type list, not the type code, so the code is looked
        // up first.
        s.typeIndex = EdColIndexOfUnit(gEdStdTypes, code);
        StdLayoutBlocks(s);
        return s;
    }
};

TEST_F(StdLayoutTest, EachTypeStacksItsRowsSizesItsBlocksAndTheForm) {
    struct Case {
        uint8_t code;
        int frame1Height, trcDetTop, buttonsLeft, helpTop, innerWidth, innerHeight;
    };
    // Each block is 420 twips wider than designed, for the captions and
    // lists of this platform's fonts.
    const Case cases[] = {{4, 5700, 4140, 5115, 6885, 6570, 7365},  {7, 5190, 4140, 5115, 6375, 6570, 6855},
                          {5, 4350, 3300, 5115, 5535, 6570, 6015},  {10, 7560, 4140, 10095, 8745, 11550, 9225},
                          {249, 7080, 4140, 15075, 8265, 16530, 8745}};
    // The figures hang together. Help stands 1185 below the height of Frame1 and the form ends 480
    // below that: 5700 + 1185 = 6885, and 6885 + 480 = 7365. The form is 1455 wider than the left
    // edge of the buttons, and each further block moves that edge by 4980: 5115, 10095, 15075.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        const StdLayout s = For(c.code);
        EXPECT_EQ(s.ctl.at("Frame1").height, c.frame1Height);
        EXPECT_EQ(s.ctl.at("CbTrcDet1").top, c.trcDetTop);
        EXPECT_EQ(s.ctl.at("LbTrcDet1").top, c.trcDetTop);
        for (const char* b : {"BtNew", "BtOpen", "BtSave", "BtClose", "BtHelp"}) EXPECT_EQ(s.ctl.at(b).left, c.buttonsLeft);
        EXPECT_EQ(s.ctl.at("BtHelp").top, c.helpTop);
        EXPECT_EQ(s.ctl.at("BtNew").top, 120);
        EXPECT_EQ(s.innerWidth, c.innerWidth);
        EXPECT_EQ(s.innerHeight, c.innerHeight);
    }
}

TEST_F(StdLayoutTest, CarrierNoiseAndCtbCsoPlaceTheirExtraRows) {
    // Rows follow each other at 480 twips: 4620, 5100, 5580, 6060. Controls inside a frame are
    // placed relative to it, which is why those of FrManualRef1 have small tops although the frame
    // itself starts at 6060.
    const StdLayout cn = For(10);
    const std::pair<const char*, int> cnTops[] = {
        {"TbCBW1", 4620},        {"CbFrqInputMode1", 5100}, {"CbCHPUnit1", 5580},        {"FrManualRef1", 6060},
        {"CbManualRefEnabled1", 840}, {"TbManualRef1", 810},   {"LbManualRef1", 810},     {"TbCBW2", 4620},
        {"TbRatioCBW2", 5100},   {"FrFreqCoupled2", 5580},  {"FrNoiseCorrection2", 6540}, {"CbRefMeas1", 360}};
    // at() throws for an unknown name, so a missing control fails the test instead of being
    // compared as a zero default.
    for (auto& [n, top] : cnTops) EXPECT_EQ(cn.ctl.at(n).top, top) << n;
    EXPECT_EQ(cn.ctl.at("FrManualRef1").height, 1215);
    // The manual reference frame ends at 6060 + 1215 = 7275, and 285 more give the block height of
    // 7560.
    EXPECT_EQ(cn.ctl.at("Frame2").height, 7560);

    // This type puts the frequency mode above the bandwidth, the reverse of carrier / noise. The
    // reference mode list is not shown, so what follows it in its frame moves up by one row: the
    // Enabled box from 840 to 360, the value from 810 to 330, and the frame height from 1215 to
    // 735.
    const StdLayout ctb = For(249);
    const std::pair<const char*, int> ctbTops[] = {
        {"CbFrqInputMode1", 4620}, {"TbCBW1", 5100},           {"LbCBW1", 5100},         {"CbCHPUnit1", 5580},
        {"FrManualRef1", 6060},    {"CbManualRefEnabled1", 360}, {"TbManualRef1", 330},  {"FrFreqCoupled2", 4620},
        {"FrNoiseCorrection2", 5580}, {"FrFreqCoupled3", 4620}, {"FrNoiseCorrection3", 5580}};
    for (auto& [n, top] : ctbTops) EXPECT_EQ(ctb.ctl.at(n).top, top) << n;
    EXPECT_EQ(ctb.ctl.at("FrManualRef1").height, 735);
    EXPECT_EQ(ctb.ctl.at("Frame3").height, 7080);
}

TEST_F(StdLayoutTest, VisibilityAndCaptionsFollowTheType) {
    // The time-based type shows a measuring time in place of span and channel bandwidth.
    const StdLayout tdma = For(5);
    EXPECT_FALSE(tdma.ctl.at("FrSpan1").visible);
    EXPECT_FALSE(tdma.ctl.at("TbCBW1").visible);
    EXPECT_TRUE(tdma.ctl.at("TbMeasTime1").visible);
    EXPECT_FALSE(tdma.ctl.at("Frame2").visible);
    const StdLayout obw = For(7);
    EXPECT_FALSE(obw.ctl.at("CbCHPUnit1").visible);
    EXPECT_TRUE(obw.ctl.at("TbCBW1").visible);
    const StdLayout cn = For(10);
    EXPECT_TRUE(cn.ctl.at("Frame2").visible);
    EXPECT_FALSE(cn.ctl.at("Frame3").visible);
    // The reference mode list and the Enabled box exclude each other: carrier / noise shows the
    // list, CTB / CSO the box.
    EXPECT_TRUE(cn.ctl.at("CbRefMeas1").visible);
    EXPECT_FALSE(cn.ctl.at("CbManualRefEnabled1").visible);
    EXPECT_EQ(cn.ctl.at("Frame1").caption, "Reference Measurement");
    EXPECT_EQ(cn.ctl.at("Frame2").caption, "Noise Measurement");
    EXPECT_EQ(cn.ctl.at("FrNoiseCorrection2").caption, "Inherent Noise Correction");
    EXPECT_EQ(cn.ctl.at("FrManualRef1").helpId, 19301);
    const StdLayout ctb = For(249);
    EXPECT_TRUE(ctb.ctl.at("Frame3").visible);
    EXPECT_FALSE(ctb.ctl.at("TbCBW2").visible);
    EXPECT_FALSE(ctb.ctl.at("CbRefMeas1").visible);
    EXPECT_TRUE(ctb.ctl.at("CbManualRefEnabled1").visible);
    EXPECT_EQ(ctb.ctl.at("Frame2").caption, "CTB Measurement");
    EXPECT_EQ(ctb.ctl.at("Frame3").caption, "CSO Measurement");
    EXPECT_EQ(ctb.ctl.at("FrManualRef1").caption, "Man. Reference");
    // The same frame has another caption under carrier / noise, so the layout has to set it by
    // type.
    EXPECT_EQ(ctb.ctl.at("FrNoiseCorrection2").caption, "System Noise Correction");
}

TEST_F(StdLayoutTest, ASecondRunChangesNothingAndNoTypeMeansChannelPower) {
    StdLayout s = StdDesignedLayout();
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 249);
    StdLayoutBlocks(s);
    StdLayout again = s;
    // The second run starts from the finished layout. Positions must therefore be computed afresh
    // and not added to the current ones, or the controls would drift whenever the layout is
    // repeated.
    StdLayoutBlocks(again);
    for (const auto& [name, c] : s.ctl) {
        const StdCtl& d = again.ctl.at(name);
        EXPECT_EQ(std::tie(c.left, c.top, c.width, c.height, c.visible, c.enabled),
                  std::tie(d.left, d.top, d.width, d.height, d.visible, d.enabled))
            << name;
    }
    EXPECT_EQ(s.freqItems, again.freqItems);
    EXPECT_EQ(s.innerWidth, again.innerWidth);

    StdLayout none = StdDesignedLayout();
    // With nothing selected the index is -1, which has to be handled as type 4 and not used to
    // look into the list.
    none.typeIndex = -1;
    StdLayoutBlocks(none);
    const StdLayout cp = For(4);
    EXPECT_EQ(none.ctl.at("Frame1").height, cp.ctl.at("Frame1").height);
    EXPECT_EQ(none.innerWidth, cp.innerWidth);
    EXPECT_TRUE(none.ctl.at("CbCHPUnit1").visible);
}

TEST_F(StdLayoutTest, FrequencyInputModesDropThePilotCarrierUnderCtbCso) {
    StdLayout s = StdDesignedLayout();
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 10);
    s.freqIndex = -1;
    StdLayoutBlocks(s);
    ASSERT_EQ(s.freqItems.size(), 4u);
    EXPECT_EQ(s.freqItems[s.freqIndex], "Channel");  // nothing selected: Channel
    // The index is looked up in the full list of modes, so it fits freqItems while that holds all
    // four entries.
    s.freqIndex = EdColIndexOfUnit(gEdStdFreqModes, 2);
    EXPECT_EQ(s.freqItems[s.freqIndex], "8 VSB Pilot Carrier Freq.");
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 249);
    // The list loses the selected pilot carrier entry here, so the selection falls back to Channel
    // instead of sliding to a neighbour.
    StdLayoutBlocks(s);
    EXPECT_EQ(s.freqItems.size(), 3u);
    EXPECT_EQ(s.freqItems[s.freqIndex], "Channel");
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 10);
    StdLayoutBlocks(s);
    EXPECT_EQ(s.freqItems.size(), 4u);
    // Going back restores the fourth entry but not the earlier choice, which the fallback has
    // replaced.
    EXPECT_EQ(s.freqItems[s.freqIndex], "Channel");
}

TEST_F(StdLayoutTest, AutoOnEnabledAndTheReferenceModeEnableTheirControls) {
    StdLayout s = StdDesignedLayout();
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 10);
    // A box that is not named here counts as not ticked. CbAutoRBW1 is missing, so CbRBW1 stays
    // enabled below.
    s.ticked = {{"CbAutoRBW3", true}, {"CbAutoSWT1", true}, {"CbFreqCoupled2", true}, {"CbManualRefEnabled1", true}};
    s.refIndex = EdColIndexOfUnit(gEdStdRefModes, 0);
    StdLayoutBlocks(s);
    EXPECT_FALSE(s.ctl.at("CbRBW3").enabled);  // in a hidden block too
    EXPECT_TRUE(s.ctl.at("CbRBW1").enabled);
    EXPECT_FALSE(s.ctl.at("TbSWT1").enabled);
    EXPECT_FALSE(s.ctl.at("LbSWTUnit1").enabled);
    // Coupling works the other way round from the Auto boxes: a tick enables the offset, while an
    // Auto tick disables the value it controls.
    EXPECT_TRUE(s.ctl.at("TbFreqOffset2").enabled);
    EXPECT_FALSE(s.ctl.at("TbFreqOffset3").enabled);
    // Carrier / noise: only the reference mode decides.
    EXPECT_FALSE(s.ctl.at("TbManualRef1").enabled);
    s.refIndex = EdColIndexOfUnit(gEdStdRefModes, 2);
    // Both inputs are now reversed. The field becomes enabled although the box is no longer
    // ticked, so the mode must be what decides.
    s.ticked["CbManualRefEnabled1"] = false;
    StdLayoutBlocks(s);
    EXPECT_TRUE(s.ctl.at("TbManualRef1").enabled);
    EXPECT_TRUE(s.ctl.at("LbManualRefUnit1").enabled);
    // CTB / CSO: only the Enabled box decides.
    s.typeIndex = EdColIndexOfUnit(gEdStdTypes, 249);
    StdLayoutBlocks(s);
    // The reference mode is still the one that enabled the field a moment ago, yet the unticked
    // box disables it under this type.
    EXPECT_FALSE(s.ctl.at("TbManualRef1").enabled);
    s.ticked["CbManualRefEnabled1"] = true;
    // Mode 0 disabled the field under carrier / noise; with the box ticked it must have no effect
    // here.
    s.refIndex = EdColIndexOfUnit(gEdStdRefModes, 0);
    s.unitText = "dBmV";
    StdLayoutBlocks(s);
    EXPECT_TRUE(s.ctl.at("TbManualRef1").enabled);
    // The unit beside the manual reference follows the text of the chosen unit.
    EXPECT_EQ(s.ctl.at("LbManualRefUnit1").caption, "dBmV");
}

}  // namespace
