// Result blocks of the simulated instrument, requested with "GR" and "QM"
// as the instrument sends them (checksummed blocks joined by "," and ended by
// CR) and decoded with the settings of the same state.
#include <gtest/gtest.h>

#include "decode/metdecode.h"
#include "decode/metrequest.h"
#include "decode/stgdecode.h"
#include "link/comport.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/sim_fixture.h"
#include "orvgen.h"

namespace {

// Runs the whole path from simulator state to decoded result, so the tests below need only compare
// fields.
class SimResults : public LinkSimTest {
protected:
    // Starts a simulator in the given state, reads and decodes its settings, then requests a sweep
    // and decodes that with them. The settings have to come first because MetDecodeResults takes
    // them as input. Returns the decoder's code, or -1 when no command could be started.
    int16_t Fetch(const std::string& model, const std::string& state, WvSettingsRec& stg, WvResultRec& res) {
        StartSim({"--firmware", "v11.00", "--model", model});
        EXPECT_EQ(sim.Ctl("settings " + state), "ok");
        EXPECT_EQ(ConnectAt(19200), 0);
        if (!ComBeginCmd()) return -1;
        InstrCmd("QS", gComLongTimeout);
        ByteBuf list;
        // After a failed command the list stays empty, so ComEndCmd still runs and the failure
        // shows in the decode check below.
        if (gComError == 0) list = InstrObjRead(kInstrSettingsObjMax);
        ComEndCmd();
        // The tests pass the same record for state after state; clearing it keeps values of the
        // previous state out of the checks.
        stg = WvSettingsRec{};
        EXPECT_EQ(StgDecode(list, stg, gInstrFirmware, gInstrModelCode), 0);
        ByteBuf block;
        EXPECT_EQ(MetRequestSweep(block), 0);
        double date = 0;
        return MetDecodeResults(res, stg, block, date);
    }
};

TEST_F(SimResults, ResultsOfEachState) {
    WvSettingsRec s;
    {
        WvResultRec r;
        // An assertion, as the field checks mean nothing after a failed fetch.
        ASSERT_EQ(Fetch("13", "analyzer", s, r), 0);
        EXPECT_EQ(r.Valid, 1);
        EXPECT_EQ(r.Unit, 10);
        EXPECT_EQ(r.Value, 2.35e6);
        EXPECT_EQ(r.PointLeft, 140);
        EXPECT_EQ(r.PointRight, 161);
        // Each state gets its own simulator, so this one has to end before the next Fetch starts
        // another.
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
        // At 50 ohm the step is 120 + 10 * log10(0.001 * 50) = 106.9897 dB, so -47.2 dBm becomes
        // about 59.79 dBuV.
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
        // A handle to a separate memory block, not a pointer. Stop here if it is 0, since the
        // lines below lock and read it.
        ASSERT_NE(r.DtvBlock, 0);
        // The pointer may be used until the unlock below; after that the block has to be reached
        // through the handle again.
        const uint8_t* p = static_cast<const uint8_t*>(GenElemsLock(&r.DtvBlock));
        ASSERT_NE(p, nullptr);
        // The simulator's first symbol: a plus around unit (8, 8), one bit per unit.
        EXPECT_EQ(p[8 * 32 + 1], 0x03);
        // A row takes 32 bytes, lowest bit first. Bit 7 of byte 0 is unit 7, and bits 0 and 1 of
        // byte 1 are units 8 and 9: the horizontal arm of the plus, centred on 8.
        EXPECT_EQ(p[8 * 32], 0x80);
        EXPECT_EQ(p[0], 0);
        GenElemsUnlock(&r.DtvBlock);
        // The test owns the block, and the record doesn't release it here by itself.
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

// The states of the result tables, each with what its tables show.
TEST_F(SimResults, ResultsOfTheTableStates) {
    WvSettingsRec s;
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "3gpp", s, r), 0);
        EXPECT_EQ(s.MeasMode, 12);
        EXPECT_EQ(s.G3PrimScr, 123);
        EXPECT_EQ(s.G3SecScr, 5);
        EXPECT_EQ(r.G3SyncValid, 1);
        EXPECT_EQ(r.G3Slot, 7);
        EXPECT_EQ(r.G3CpichPower, -30.26);
        EXPECT_EQ(r.G3PowerUnit, 22);
        EXPECT_EQ(r.G3Channels[1].Used, 1);
        EXPECT_EQ(r.G3Channels[1].Number1, 87);
        EXPECT_EQ(r.G3Channels[2].Power, -41.05);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "atv", s, r), 0);
        EXPECT_EQ(s.MeasMode, -2);
        EXPECT_EQ(s.SoundStd, 0);
        EXPECT_EQ(s.TvDisplay, 0);
        EXPECT_EQ(r.TvVisionDetState, 1);
        EXPECT_EQ(r.TvFm2CarrierState, 1);
        EXPECT_NEAR(r.TvVisionLevel, -35, 1e-4);
        EXPECT_NEAR(r.TvLuminance, 0.7, 1e-9);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "atvscope", s, r), 0);
        EXPECT_EQ(s.TvDisplay, 1);
        EXPECT_EQ(s.TvScopeStart, 1200);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "tvcarrier", s, r), 0);
        EXPECT_EQ(s.MeasMode, -4);
        EXPECT_NEAR(r.TvVisionLevel, -30, 1e-4);
        EXPECT_NEAR(r.TcFm1Ratio, 13, 1e-4);
        EXPECT_EQ(r.TcFm2Freq, 5742000);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "shoulder", s, r), 0);
        EXPECT_EQ(s.MeasMode, -5);
        EXPECT_EQ(r.ShStandard, 1);
        EXPECT_NEAR(r.Value, -25, 1e-4);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "visionmod", s, r), 0);
        EXPECT_EQ(s.MeasMode, -6);
        EXPECT_NEAR(r.VmVisionLevel, -28, 1e-4);
        EXPECT_EQ(r.VmModDepth, 87.5);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("63", "dtvlist", s, r), 0);
        EXPECT_EQ(s.MeasMode, -1);
        EXPECT_EQ(s.DtvDisplay, 0);
        EXPECT_EQ(r.DtvMerDb, 38.5);
        // The list display decodes a block as well, so it is freed although no check reads it.
        GenElemsFree(&r.DtvBlock);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "scan", s, r), 0);
        EXPECT_EQ(s.MeasMode, 9);
        EXPECT_EQ(s.UpperThrOn, 1);
        EXPECT_EQ(s.LowerThrLevel, -80);
        sim.Stop();
    }
    {
        WvResultRec r;
        ASSERT_EQ(Fetch("13", "powersensor", s, r), 0);
        EXPECT_EQ(s.MeasMode, 3);
        EXPECT_EQ(r.Valid, 1);
        // The sensor reading is in watts: 2.5 mW, or about 3.98 dBm.
        EXPECT_EQ(r.Value, 0.0025);
        sim.Stop();
    }
}

TEST_F(SimResults, RequestFailures) {
    // Filled beforehand so that the empty checks prove a failed request clears the buffer.
    ByteBuf block = {1, 2, 3};
    EXPECT_EQ(MetRequestSweep(block), 8);  // not connected
    EXPECT_TRUE(block.empty());

    StartSim({"--firmware", "v11.00"});
    ASSERT_EQ(sim.Ctl("settings chpower"), "ok");
    ASSERT_EQ(ConnectAt(19200), 0);
    // A refused remote command ends the request with its digit.
    ASSERT_EQ(sim.Ctl("refuse GR 2 1"), "ok");
    // The code equals the refusal digit. The fault is used up by this request, which lets the next
    // ones get past "GR" to "QM".
    EXPECT_EQ(MetRequestSweep(block), 2);
    EXPECT_TRUE(block.empty());
    // No sweep available: the instrument refuses "QM" with 2.
    ASSERT_EQ(sim.Ctl("refuse QM 2 1"), "ok");
    EXPECT_EQ(MetRequestSweep(block), 2);
    EXPECT_TRUE(block.empty());
    // An unanswered request times out.
    ASSERT_EQ(sim.Ctl("ignore QM 1"), "ok");
    EXPECT_EQ(MetRequestSweep(block), 9);
    EXPECT_TRUE(block.empty());
    // And the next request works again.
    IntvWait(300);
    // Drops bytes that arrive late from the unanswered request; otherwise the next one could take
    // them for its own reply.
    ComFlushIn();
    EXPECT_EQ(MetRequestSweep(block), 0);
    EXPECT_EQ(block.size(), 61u);
}

}  // namespace
