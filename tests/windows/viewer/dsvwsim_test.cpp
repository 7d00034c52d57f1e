// Every dataset the simulated instrument holds, downloaded and stored as a
// file, opens in the viewer as stored, and a copy of it brought up to
// version 13 decodes; datasets that cannot be shown say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsviewer.h"
#include "decode/stgdecode.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/dscmd.h"
#include "link/sim_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

class DsVwSimTest : public DsVwTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DsVwTest::SetUp();
        gDsFolder = dir;
        ASSERT_TRUE(sim.Start({"--firmware", GetParam()}));
        SimLinkUp(sim);
        ASSERT_TRUE(gInstrConnected);
    }
    void TearDown() override {
        InstrDisconnect(false);
        if (gComPort.IsOpen == -1) GenComClose(&gComPort);
        gInstrConnected = false;
        sim.Stop();
        unsetenv("ORVISTA_COM1");
        DsVwTest::TearDown();
    }
    std::vector<DsHeaderRec> Catalogue() {
        ByteBuf answer;
        std::vector<DsHeaderRec> list;
        EXPECT_EQ(InstrDsList(answer), 0);
        EXPECT_TRUE(InstrDsListParse(answer, list));
        return list;
    }
    // The dataset downloaded into a file of the test folder; its path.
    std::string Download(const std::string& name) {
        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        EXPECT_EQ(InstrDsGet(name, hdr, nodes, act, ref, misc), 0);
        EXPECT_TRUE(DsFileWrite(hdr, nodes, act, ref, misc));
        return DsFileFind(name);
    }
    SimProcess sim;
};

const WvCurveRec& CurveOf(int16_t win) { return gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))]; }

}  // namespace

TEST_P(DsVwSimTest, EveryDatasetOpensAndItsCurrentCopyDecodes) {
    const std::vector<DsHeaderRec> catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 8u);
    int16_t win = -1;
    for (const DsHeaderRec& entry : catalogue) {
        SCOPED_TRACE(entry.Name);
        const std::string path = Download(entry.Name);
        ASSERT_TRUE(DsVwLoad(path, win, 0));
        win = gDsVwWinNo;
        EXPECT_EQ(Texts(), std::vector<std::string>{});
        const WvSettingsRec& shown = gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(win))];
        if (WvIsTraceStg(shown)) {
            EXPECT_EQ(CurveOf(win).Slots[0][0].Count, 301);
        }
        WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))];
        if (c.Hdr.MagPhase == -1) {
            // A passive load: |S11| at most 0 dB; the phase turns 2.4 degrees a
            // point through the band (720 degrees over the sweep), whatever
            // the record's phase form.
            int32_t lo = INT32_MAX, hi = INT32_MIN;
            for (int32_t i = 0; i < c.Slots[0][1].Count; ++i) {
                const int32_t mag = GenElemsLongGet(&c.Slots[0][0].SmpBuf, i);
                const int32_t phase = GenElemsLongGet(&c.Slots[0][1].SmpBuf, i);
                EXPECT_LE(c.Hdr.RefDbm + mag / 58054.90123374351, 0.0) << i;
                lo = std::min(lo, phase);
                hi = std::max(hi, phase);
            }
            EXPECT_NEAR((double(hi) - lo) * 360 / 8388608, 720, 3);
        }

        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        ASSERT_TRUE(DsFileRead(path, hdr, nodes, act, ref, misc));
        DsUpgrade(hdr, 13, nodes, act, ref, misc, 0, "", "", 0);
        EXPECT_EQ(hdr.Version, 13);
        WvSettingsRec stg{};
        EXPECT_EQ(StgDecode(nodes, stg, 13, hdr.ModelCode), 0);
        EXPECT_EQ(stg.MeasMode, shown.MeasMode);
        // A stored trace carries its record version behind flag bit 6; the
        // upgrade leaves it at the newest record.
        if (!act.empty()) {
            EXPECT_EQ(act[0] & 0xC0, 0xC0);
            EXPECT_EQ(act[3], 8);
        }
        EXPECT_EQ(Texts(), std::vector<std::string>{});
    }
}

// A version-6 header over nodes of version 13 does not decode; a curve's
// settings in a dataset of a type that stores no trace leave nothing to
// draw. Both are reported with the file's name and open nothing.
TEST_P(DsVwSimTest, DatasetsThatCannotBeShownSaySo) {
    struct Case {
        const char* header;
        const char* file;
    } cases[] = {
        {"'OLDHEAD.009',6,2026,1,2,3,4,5,'N',1", "OLDHEAD009.zqd"},
        {"'NOTRACE.010',13,2026,1,2,3,4,5,'N',12,0,'13','123456','v3.03'", "NOTRACE010.zqd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(sim.Ctl(std::string("ds-add-header ") + c.header), "ok");
        std::string name = c.header + 1;
        name.resize(name.find('\''));
        const std::string path = Download(name);
        EXPECT_FALSE(DsVwLoad(path, -1, 0));
        EXPECT_EQ(WinCount(0), 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Error reading from file ") + c.file});
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, DsVwSimTest, ::testing::Values("v12.00", "v13.00"));
