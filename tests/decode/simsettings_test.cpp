// Settings objects of the simulated instrument, fetched over the line with
// "QS" and decoded, per firmware generation, model and measurement state.
#include <gtest/gtest.h>

#include "decode/stgdecode.h"
#include "decode/stgrec.h"
#include "link/comport.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/sim_fixture.h"

namespace {

CmdErrorCode ReadSettings(ByteBuf& list) {
    list.clear();
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QS", gComLongTimeout);
    if (gComError == 0) list = InstrObjRead();
    ComEndCmd();
    return ComGetError();
}

class SimSettings : public LinkSimTest {
protected:
    // Connects to a simulator of that firmware and model in that state and
    // decodes its settings.
    int16_t Fetch(const std::string& firmware, const std::string& model, const std::string& state,
                  WvSettingsRec& rec) {
        StartSim({"--firmware", firmware, "--model", model});
        EXPECT_EQ(sim.Ctl("settings " + state), "ok");
        EXPECT_EQ(ConnectAt(19200), 0);
        ByteBuf list;
        EXPECT_EQ(ReadSettings(list), 0);
        rec = WvSettingsRec{};
        return StgDecode(list, rec, gInstrFirmware, gInstrModelCode);
    }
};

TEST_F(SimSettings, AnalyzerAcrossFirmware) {
    for (const char* fw : {"v1.50", "v3.03", "v4.30", "v8.00", "v9.10", "v13.00"}) {
        SCOPED_TRACE(fw);
        WvSettingsRec r;
        ASSERT_EQ(Fetch(fw, "13", "analyzer", r), 0);
        EXPECT_EQ(r.MeasMode, 1);
        EXPECT_EQ(r.StartFreq, 1e9);
        EXPECT_EQ(r.StopFreq, 2e9);
        EXPECT_EQ(r.RbwCode, 4);
        EXPECT_EQ(StgFixRTrim(r.DtfCableName), "RG58");
        EXPECT_EQ(r.UpperLimitOn, gInstrFirmware < 2 ? 0 : 1);
        EXPECT_EQ(StgFixRTrim(r.UpperLimitName), gInstrFirmware < 2 ? "" : "GSM MASK");
        sim.Stop();
    }
}

TEST_F(SimSettings, StatesOfTheOtherModes) {
    WvSettingsRec r;
    ASSERT_EQ(Fetch("v11.00", "13", "tracking", r), 0);
    EXPECT_EQ(r.MeasMode, 2);
    EXPECT_EQ(r.TgDisplay, 3);
    EXPECT_EQ(r.TgVectorReflCal, 1);
    sim.Stop();
    ASSERT_EQ(Fetch("v10.00", "13", "receiver", r), 0);
    EXPECT_EQ(r.MeasMode, 8);
    EXPECT_EQ(r.ChanFound, 1);
    EXPECT_EQ(r.ChanNumber, 21);
    EXPECT_EQ(StgFixRTrim(r.ChanBandName), "UHF");
    sim.Stop();
    ASSERT_EQ(Fetch("v7.00", "13", "receiver", r), 0);
    EXPECT_EQ(r.ChanNumber, 21);
    sim.Stop();
    ASSERT_EQ(Fetch("v12.00", "63", "cso", r), 0);
    EXPECT_EQ(r.MeasMode, -7);
    EXPECT_EQ(r.CsoRefChan, 21);
    EXPECT_EQ(r.CsoCarrierOffset, 250000);
    EXPECT_EQ(r.ChanFound, 1);
    sim.Stop();
    ASSERT_EQ(Fetch("v10.00", "63", "dtv", r), 0);
    EXPECT_EQ(r.MeasMode, -1);
    EXPECT_EQ(r.DtvQam, 5);
    EXPECT_EQ(r.PreselBypass, 1);
}

}  // namespace
