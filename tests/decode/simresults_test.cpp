// Result blocks of the simulated instrument, fetched over the line with
// "QM" as the instrument sends them (checksummed blocks joined by "," and
// ended by CR) and decoded with the settings of the same state.
#include <gtest/gtest.h>

#include "decode/metdecode.h"
#include "decode/stgdecode.h"
#include "link/comport.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/sim_fixture.h"
#include "orvgen.h"

namespace {

// The blocks without "#0" and checksum, the "," between them kept.
CmdErrorCode ReadResults(ByteBuf& block) {
    block.clear();
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QM", gComLongTimeout);
    while (gComError == 0) {
        const ByteBuf rec = InstrPacketRead(false, true);
        if (ComGetError() != 0) break;
        block.insert(block.end(), rec.begin(), rec.end());
        const ByteBuf next = ComReadN(1, false);
        if (next.size() == 1 && next[0] == ',') {
            block.push_back(',');
            continue;
        }
        if (next.size() != 1 || next[0] != kInstrCR) ComSetError(kCmdBadData);
        break;
    }
    ComEndCmd();
    return ComGetError();
}

class SimResults : public LinkSimTest {
protected:
    int16_t Fetch(const std::string& model, const std::string& state, WvSettingsRec& stg, WvResultRec& res) {
        StartSim({"--firmware", "v11.00", "--model", model});
        EXPECT_EQ(sim.Ctl("settings " + state), "ok");
        EXPECT_EQ(ConnectAt(19200), 0);
        if (!ComBeginCmd()) return -1;
        InstrCmd("QS", gComLongTimeout);
        ByteBuf list;
        if (gComError == 0) list = InstrObjRead();
        ComEndCmd();
        stg = WvSettingsRec{};
        EXPECT_EQ(StgDecode(list, stg, gInstrFirmware, gInstrModelCode), 0);
        ByteBuf block;
        EXPECT_EQ(ReadResults(block), 0);
        double date = 0;
        return MetDecodeResults(res, stg, block, date);
    }
};

TEST_F(SimResults, ResultsOfEachState) {
    WvSettingsRec s;
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "analyzer", s, r), 0);
        EXPECT_EQ(r.Valid, 1);
        EXPECT_EQ(r.Unit, 10);
        EXPECT_EQ(r.Value, 2.35e6);
        EXPECT_EQ(r.PointLeft, 140);
        EXPECT_EQ(r.PointRight, 161);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "chpower", s, r), 0);
        EXPECT_EQ(s.MeasMode, 4);
        EXPECT_NEAR(r.Value, -25.3, 1e-4);
        EXPECT_EQ(r.RefLevel, -20);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "receiver", s, r), 0);
        EXPECT_EQ(s.MeasMode, 8);
        EXPECT_EQ(r.Unit, 24);
        EXPECT_NEAR(r.Value, -47.2 + 106.98970004336019, 1e-4);  // dBm as dBuV at 50 ohm
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "dtv", s, r), 0);
        EXPECT_EQ(s.MeasMode, -1);
        EXPECT_EQ(r.DtvFecState, 1);
        EXPECT_EQ(r.DtvMerDb, 38.5);
        EXPECT_NEAR(r.DtvPower, -41.5, 1e-4);
        ASSERT_NE(r.DtvBlock, 0);
        const uint8_t* p = static_cast<const uint8_t*>(GenElemsLock(&r.DtvBlock));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[1], 48);  // the simulator's constellation pattern: 37 i + 11
        GenElemsUnlock(&r.DtvBlock);
        GenElemsFree(&r.DtvBlock);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "cso", s, r), 0);
        EXPECT_EQ(s.MeasMode, -7);
        EXPECT_EQ(r.CsoValid, 1);
        EXPECT_EQ(r.CsoUnit, 34);
        EXPECT_NEAR(r.Cso, -58, 1e-4);
        EXPECT_NEAR(r.CsoRef, -20, 1e-4);
        EXPECT_EQ(r.CarrierOffset, 250000);
        EXPECT_EQ(r.CsoPoint2, 180);
        sim.Stop();
    }
}

}  // namespace
