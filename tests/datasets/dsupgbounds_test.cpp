// Damaged buffers in the old upgrade steps: nothing outside a buffer is read
// or written (run under AddressSanitizer), and a block that is cut or too
// short for what a step reads or overwrites stays exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgfiles.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_helpers.h"

namespace {

// Points the global file search paths at an empty directory, so that no step depends on files of
// the machine it runs on.
class DsUpgBoundsTest : public DsTest {
protected:
    void SetUp() override {
        // The base class comes first because the path below is built from its dir.
        DsTest::SetUp();
        // Every file lookup misses and every browser is cancelled.
        empty = dir + "/empty";
        std::filesystem::create_directories(empty);
        gDsCmPath = gDsTfPath = gDsLlPath = empty;
    }
    void TearDown() override {
        // The paths are globals and outlive the fixture, so they must not keep pointing into this
        // test's directory.
        gDsCmPath.clear();
        gDsTfPath.clear();
        gDsLlPath.clear();
        DsTest::TearDown();
    }
    std::string empty;
};

using StepFn = void (*)(UpgData& d);
struct StepCase {
    const char* name;
    int from;
    StepFn run;
};
// The order is fixed: the step from version v must be at index v - 1, because SourcesOf and the
// step numbers in the tests below index the table that way.
const StepCase kSteps[] = {
    {"1to2", 1, [](UpgData& d) { DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0); }},
    {"2to3", 2, [](UpgData& d) { DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0); }},
    {"3to4", 3, [](UpgData& d) { DsUpgradeV3toV4(d.nodes, d.act, d.misc, 0); }},
    {"4to5", 4, [](UpgData& d) { DsUpgradeV4toV5(d.nodes, d.act, d.misc, "", "", 0, 0); }},
};

// Every upgrade fixture of a step's own version or older, the older ones
// brought there by the steps before; the version 1 analyzer first.
std::vector<UpgData> SourcesOf(int version) {
    std::vector<UpgData> out;
    auto files = UpgFixtureFiles();
    // The partition is stable, so the other files keep their order. Tests that need just one
    // source take element 0 and rely on this.
    std::stable_partition(files.begin(), files.end(), [](const auto& f) { return f.first == "upg-v1-mode1.hex"; });
    for (const auto& [file, fileVersion] : files) {
        if (fileVersion > version) continue;
        UpgData d = UpgLoad(file);
        // A version 1 file wanted at version 3 goes through kSteps[0] and kSteps[1].
        for (int v = fileVersion; v < version; ++v) kSteps[v - 1].run(d);
        out.push_back(d);
    }
    return out;
}

// The length has its high byte first, and the checksum is the low byte of the data's sum: data 1,
// 2, 3 give flag, 0, 3, 1, 2, 3, 6. Data must not exceed 65535 bytes.
ByteBuf Block(uint8_t flag, const ByteBuf& data) {
    ByteBuf b{flag, uint8_t(data.size() >> 8), uint8_t(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(uint8_t(std::accumulate(data.begin(), data.end(), 0u)));
    return b;
}

}  // namespace

TEST_F(DsUpgBoundsTest, EveryTruncationOfEveryBuffer) {
    for (const StepCase& s : kSteps) {
        SCOPED_TRACE(s.name);
        for (const UpgData& src : SourcesOf(s.from)) {
            // One buffer is cut at a time while the other two stay whole, so a step gets as far as
            // it can before it meets the damage.
            for (ByteBuf UpgData::*buf : {&UpgData::nodes, &UpgData::act, &UpgData::misc}) {
                const ByteBuf& whole = src.*buf;
                for (size_t n = 0; n < whole.size(); ++n) {
                    UpgData d = src;
                    (d.*buf).resize(n);
                    const ByteBuf cut = d.*buf;
                    // For cut nodes the run itself is the test, as their contents are not
                    // compared.
                    s.run(d);
                    // A cut block is never rewritten.
                    if (buf != &UpgData::nodes) { EXPECT_EQ(d.*buf, cut) << n; }
                }
            }
        }
    }
    TakeMessages();
}

// step is an index into kSteps, so the source version is step + 1. The two full blocks are not
// short but too long to grow: the 1to2 step adds 6 bytes to a trace, and 65530 + 6 = 65536 no
// longer fits the two length bytes.
TEST_F(DsUpgBoundsTest, BlocksTooShortForTheStepStayAsTheyWere) {
    struct Case {
        const char* what;
        int step;
        ByteBuf UpgData::*buf;
        ByteBuf block;
    } cases[] = {
        {"markers 1to2", 0, &UpgData::misc, Block(0x8B, ByteBuf(50, 1))},
        {"power sensor 2to3", 1, &UpgData::misc, Block(0xCD, ByteBuf(15, 1))},
        {"markers 2to3", 1, &UpgData::misc, Block(0xCB, ByteBuf(51, 1))},
        {"markers 3to4", 2, &UpgData::misc, Block(0xCB, ByteBuf(86, 1))},
        {"no data 3to4", 2, &UpgData::misc, Block(0xCC, {})},
        {"no data 4to5", 3, &UpgData::act, Block(0xCA, {})},
        {"power sensor 4to5", 3, &UpgData::misc, Block(0xCD, ByteBuf(32, 1))},
        {"head only", 0, &UpgData::act, ByteBuf{0x8A, 0x00, 0x2C}},
        {"length past the end", 0, &UpgData::misc, ByteBuf{0x8C, 0xFF, 0xFF, 1, 2, 3}},
        {"full trace 1to2", 0, &UpgData::act, Block(0x8A, ByteBuf(65530, 1))},
        {"full markers 2to3", 1, &UpgData::misc, Block(0xCB, ByteBuf(65530, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpgData d = SourcesOf(c.step + 1)[0];
        d.*c.buf = c.block;
        kSteps[c.step].run(d);
        EXPECT_EQ(d.*c.buf, c.block);
    }
    TakeMessages();
}

TEST_F(DsUpgBoundsTest, InsertsPastTheDataGoInFrontOfTheChecksum) {
    UpgData d = SourcesOf(1)[0];
    d.act = Block(0x8A, ByteBuf{1, 2, 3, 4, 5});
    DsUpgradeV1toV2(d.nodes, d.act, d.misc, 2);
    // The version 2 goes in front and five zeros behind the data, although the data end early.
    // Length and checksum are renewed for the 11 bytes, and the flag gets bit 6.
    EXPECT_EQ(d.act, Block(0xCA, ByteBuf{2, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0}));
}

TEST_F(DsUpgBoundsTest, FurtherBlocksBehindTheFirstAreKept) {
    for (const StepCase& s : kSteps) {
        SCOPED_TRACE(s.name);
        UpgData one = SourcesOf(s.from)[0];
        UpgData two = one;
        // A complete block with its separator: 02 + 7F + 3 * FF is 0x37E, hence the checksum 7E.
        // It must come through unchanged, its version byte included.
        const ByteBuf behind = {',', '#', '0', 0xCC, 0x00, 0x05, 0x02, 0x7F, 0xFF, 0xFF, 0xFF, 0x7E};
        two.misc.insert(two.misc.end(), behind.begin(), behind.end());
        // The same step runs with and without the extra block, so the comparison needs no
        // knowledge of what the step does to the first one.
        s.run(one);
        s.run(two);
        ByteBuf expected = one.misc;
        expected.insert(expected.end(), behind.begin(), behind.end());
        EXPECT_EQ(two.misc, expected);
    }
    TakeMessages();
}
