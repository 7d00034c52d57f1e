// The upgrade driver: which steps run for a version and a target, the
// version it leaves in the header; and the question which dataset version
// the connected instrument accepts.
#include <gtest/gtest.h>

#include "datasets/dsupgrade.h"
#include "datasets/dsupgtrace.h"
#include "datasets/dsversion.h"
#include "datasets/upg_helpers.h"
#include "link/identity.h"
#include "link/sim_fixture.h"

namespace {

// Checks which steps DsUpgrade runs, which version it leaves in the header and that buffers and
// part code reach the steps; a second group checks DsInstrVersionGet against the simulated
// instrument. Step names arrive through the hook gDsUpgradeStepSeen. Its lambda captures nothing,
// so it finds the list to fill through this global pointer, which StepsRun sets for the length of
// one call.
std::vector<std::string>* gSteps = nullptr;

// Returns the step names in the order they ran and hands back the final header version in reached.
// The buffers stay empty, since only the choice of steps matters here.
std::vector<std::string> StepsRun(int16_t version, int16_t target, int16_t& reached, int16_t part = 0) {
    std::vector<std::string> steps;
    // Points at a local vector, so it must be set before the hook can fire and reset before the
    // function returns, or it would dangle.
    gSteps = &steps;
    gDsUpgradeStepSeen = [](const char* s) { gSteps->push_back(s); };
    DsHeaderRec h;
    h.Version = version;
    ByteBuf nodes, act, ref, misc;
    DsUpgrade(h, target, nodes, act, ref, misc, part, "", "", 0);
    // The hook goes first because it dereferences gSteps.
    gDsUpgradeStepSeen = nullptr;
    gSteps = nullptr;
    reached = h.Version;
    return steps;
}

using Steps = std::vector<std::string>;

}  // namespace

TEST(DsUpgrade, RunsTheStepsBetweenVersionAndTarget) {
    // Versions below 1 count as 1, and a target past 13 stops at 13, as in {7, 20, 13}.
    // DsUpgradeV9Fix runs only when the target is 9, even from 9 itself; {9, 10} goes without it.
    struct Case {
        int16_t version, target, reached;
        Steps steps;
    } cases[] = {
        {3, 5, 5, {"DsUpgradeV3toV4", "DsUpgradeV4toV5"}},
        {9, 9, 9, {"DsUpgradeV9Fix"}},
        {9, 10, 10, {"DsUpgradeV9toV10"}},
        {8, 9, 9, {"DsUpgradeV8toV9", "DsUpgradeV9Fix"}},
        {13, 13, 13, {}},
        {12, 11, 12, {}},  // never down
        {0, 2, 2, {"DsUpgradeV1toV2"}},
        {-4, 3, 3, {"DsUpgradeV1toV2", "DsUpgradeV2toV3"}},
        {0, 1, 1, {}},     // counts as 1, and 1 is the target
        {1, 1, 1, {}},
        {7, 20, 13,
         {"DsUpgradeV7toV8", "DsUpgradeV8toV9", "DsUpgradeV9toV10", "DsUpgradeV10toV11", "DsUpgradeV11toV12",
          "DsUpgradeV12toV13"}},
        {1, 13, 13,
         {"DsUpgradeV1toV2", "DsUpgradeV2toV3", "DsUpgradeV3toV4", "DsUpgradeV4toV5", "DsUpgradeV5toV6",
          "DsUpgradeV6toV7", "DsUpgradeV7toV8", "DsUpgradeV8toV9", "DsUpgradeV9toV10", "DsUpgradeV10toV11",
          "DsUpgradeV11toV12", "DsUpgradeV12toV13"}},
        {10, 12, 12, {"DsUpgradeV10toV11", "DsUpgradeV11toV12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " -> " + std::to_string(c.target));
        // The part code limits what the steps change, not which steps run, so the list is the same
        // for each code.
        for (int16_t part : {0, 1, 2, 3}) {
            int16_t reached = 0;
            EXPECT_EQ(StepsRun(c.version, c.target, reached, part), c.steps) << part;
            EXPECT_EQ(reached, c.reached) << part;
        }
    }
}

TEST(DsUpgrade, HandsTheDatasetToTheSteps) {
    // From 3 to 5 the buffers are exactly those of the two steps run by hand.
    UpgData byHand = UpgLoad("upg-v1-mode1.hex");
    DsUpgradeV1toV2(byHand.nodes, byHand.act, byHand.misc, 0);
    DsUpgradeV2toV3(byHand.nodes, byHand.act, byHand.misc, 0);
    // This copy is taken at version 3. From here one copy goes through the two steps by hand and
    // the other through the driver.
    UpgData driven = byHand;
    DsUpgradeV3toV4(byHand.nodes, byHand.act, byHand.misc, 0);
    DsUpgradeV4toV5(byHand.nodes, byHand.act, byHand.misc, "", "", 0, 0);
    // The steps called by hand above were not given the header, so the starting version is set
    // here.
    driven.hdr.Version = 3;
    DsUpgrade(driven.hdr, 5, driven.nodes, driven.act, driven.ref, driven.misc, 0, "", "", 0);
    EXPECT_EQ(driven.hdr.Version, 5);
    EXPECT_EQ(driven.nodes, byHand.nodes);
    EXPECT_EQ(driven.act, byHand.act);
    EXPECT_EQ(driven.misc, byHand.misc);
    // Part codes reach the steps: only the traces change.
    UpgData part = UpgLoad("upg-v1-mode1.hex");
    const UpgData v1 = part;
    part.hdr.Version = 1;
    DsUpgrade(part.hdr, 2, part.nodes, part.act, part.ref, part.misc, 2, "", "", 0);
    EXPECT_EQ(part.hdr.Version, 2);
    EXPECT_EQ(part.nodes, v1.nodes);
    EXPECT_EQ(part.misc, v1.misc);
    EXPECT_NE(part.act, v1.act);
}

class DsInstrVersionTest : public LinkSimTest {
protected:
    // gInstrDsVersion is global, so it goes back to 1 for the tests that follow.
    void TearDown() override {
        gInstrDsVersion = 1;
        LinkSimTest::TearDown();
    }
};

TEST_F(DsInstrVersionTest, OldFirmwareIsNeverAsked) {
    Connect({"--firmware", "v1.50"});
    ASSERT_LT(gInstrFirmware, 2);
    // The simulator would answer 11 and the variable holds 7, so a result of 1 can come from
    // neither an answer nor a leftover value.
    sim.Ctl("ds-version 11");
    gInstrDsVersion = 7;
    DsInstrVersionGet();
    EXPECT_EQ(gInstrDsVersion, 1);
    EXPECT_EQ(Rx().find("DV"), std::string::npos);
}

TEST_F(DsInstrVersionTest, TheInstrumentsAnswerOrOne) {
    Connect({"--firmware", "v3.03"});
    sim.Ctl("ds-version 11");
    DsInstrVersionGet();
    EXPECT_EQ(gInstrDsVersion, 11);
    EXPECT_EQ(Rx(), "\"DV\\r\"");
    // The variable still holds 11 from the first call, so 1 shows that an empty answer replaces
    // the old value.
    sim.Ctl("ds-version-empty");
    DsInstrVersionGet();
    EXPECT_EQ(gInstrDsVersion, 1);
    // Switched off so that the next call meets the refusal and not the empty answer.
    sim.Ctl("ds-version-empty off");
    sim.Ctl("refuse DV 1");
    DsInstrVersionGet();
    EXPECT_EQ(gInstrDsVersion, 1);
    EXPECT_TRUE(TakeMessages().empty());
}
