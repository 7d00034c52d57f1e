// The old steps against hand-written datasets of the next version, and every
// upgrade fixture brought to version 5 and written as a sound dataset file.
#include <gtest/gtest.h>

#include <filesystem>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgfiles.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_helpers.h"

namespace {

// Runs DsUpgrade over fixture files and checks the buffers it leaves. One test compares nodes,
// act, ref and misc with a fixture written for the target version. The other reads older fixtures
// as dataset files, takes them to version 5, checks node sizes and leading bytes, then writes the
// dataset and reads it back. Both run with three global paths pointing at one empty directory made
// under dir after the base SetUp, and TearDown clears those globals because they outlive the test.
class DsUpgChainTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        const std::string empty = dir + "/empty";
        std::filesystem::create_directories(empty);
        gDsCmPath = gDsTfPath = gDsLlPath = empty;
    }
    void TearDown() override {
        gDsCmPath.clear();
        gDsTfPath.clear();
        gDsLlPath.clear();
        DsTest::TearDown();
    }
};

}  // namespace

TEST_F(DsUpgChainTest, StepsGiveTheHandWrittenNextVersion) {
    struct Case {
        const char *from, *to;
        // The target can lie several steps ahead: {1, 3} passes through version 2, so an error in
        // either step shows up in the compared buffers.
        int16_t version, target;
    } cases[] = {
        {"upg-v1-mode6.hex", "upg-v2-mode6.hex", 1, 2},
        {"upg-v1-mode2.hex", "upg-v3-mode2.hex", 1, 3},
        {"upg-v3-mode2.hex", "upg-v4-mode2.hex", 3, 4},
        {"upg-v4-mode2.hex", "upg-v5-mode2.hex", 4, 5},
        {"upg-v1-mode2.hex", "upg-v5-mode2.hex", 1, 5},
        {"upg-v1-mode1.hex", "upg-v5-mode1.hex", 1, 5},
        {"upg-v1-mode4.hex", "upg-v5-mode4.hex", 1, 5},
        {"upg-v1-mode10.hex", "upg-v5-mode10.hex", 1, 5},
        {"upg-v1-mode6.hex", "upg-v5-mode6.hex", 1, 5},
        {"upg-v1-mode3.hex", "upg-v5-mode3-from1.hex", 1, 5},
        {"upg-v2-mode6.hex", "upg-v5-mode6.hex", 2, 5},
        {"upg-v4-mode3.hex", "upg-v5-mode3.hex", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        UpgData d = UpgLoad(c.from);
        const UpgData want = UpgLoad(c.to);
        // The driver chooses its steps from the header version, so this must be set before the
        // call.
        d.hdr.Version = c.version;
        DsUpgrade(d.hdr, c.target, d.nodes, d.act, d.ref, d.misc, 0, "", "", 0);
        EXPECT_EQ(d.hdr.Version, c.target);
        EXPECT_EQ(d.nodes, want.nodes);
        EXPECT_EQ(d.act, want.act);
        EXPECT_EQ(d.ref, want.ref);
        EXPECT_EQ(d.misc, want.misc);
    }
    // Checked once after the loop, so a message raised by any case fails the test.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST_F(DsUpgChainTest, EveryFixtureReachesVersion5Whole) {
    for (const auto& [file, version] : UpgFixtureFiles()) {
        // Fixtures already at version 5 or later have no step to run here.
        if (version >= 5) continue;
        SCOPED_TRACE(file);
        DsData d;
        ASSERT_TRUE(Read(Put("source.zqd", HexFixtureNamed(file).bytes), d));
        DsUpgrade(d.hdr, 5, d.nodes, d.act, d.ref, d.misc, 0, "", "", 0);
        EXPECT_EQ(d.hdr.Version, 5);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        std::vector<InstrNode> nodes;
        ASSERT_TRUE(InstrNodeSplit(d.nodes, nodes));
        // The nodes of the steps run: id, size, the step's first version.
        const struct {
            int id;
            size_t size;
            int step;
        } sizes[] = {{32, 36, 1}, {33, 42, 1}, {34, 9, 1},  {35, 2, 1},   {36, 8, 2},   {37, 16, 2},
                     {38, 3, 2},  {39, 1, 2},  {40, 10, 3}, {41, 1, 3},   {42, 1, 3},   {43, 1, 3},
                     {44, 231, 3}, {45, 34, 3}, {46, 25, 4}, {47, 10, 4}, {49, 130, 4}, {50, 134, 4}};
        // A node is checked only if the step that makes it has run. For a version 3 fixture, nodes
        // 32 to 39 are passed over and 40 to 50 must have the listed sizes.
        for (const auto& n : sizes)
            if (n.step >= version) { EXPECT_EQ(UpgNode(d.nodes, n.id).size(), n.size) << n.id; }
        // A dataset may have no trace, and reading the first byte of an empty buffer would be out
        // of bounds.
        if (!d.act.empty()) {
            EXPECT_EQ(d.act[0] & 0x40, 0x40);
            EXPECT_EQ(UpgBlockData(d.act)[0], 3);
        }
        const ByteBuf misc = UpgBlockData(d.misc);
        ASSERT_FALSE(misc.empty());
        // The low six bits of the flag byte give the block kind: 0xCC & 0x3F is 12. Any kind other
        // than 11, 12 or 13 fails the test.
        switch (d.misc[0] & 0x3F) {
            case 11: EXPECT_EQ(misc.size(), 516u); EXPECT_EQ(misc[0], 2); break;
            case 12: EXPECT_EQ(misc[0], 2); break;
            case 13: EXPECT_EQ(misc.size(), 50u); EXPECT_EQ(misc[0], 3); break;
            default: ADD_FAILURE() << "kind " << (d.misc[0] & 0x3F);
        }
        // Written and read back: the same dataset (zqdcheck looks at the file
        // when the test ends).
        ASSERT_TRUE(Write(d));
        DsData back;
        ASSERT_TRUE(Read(written.back(), back));
        EXPECT_EQ(back.nodes, d.nodes);
        EXPECT_EQ(back.act, d.act);
        EXPECT_EQ(back.misc, d.misc);
    }
}
