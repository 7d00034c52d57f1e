// Settings objects of the simulated instrument, fetched over the line with
// "QS" and decoded, per firmware generation, model and measurement state.
#include <gtest/gtest.h>

#include "decode/stgdecode.h"
#include "decode/stgrec.h"
#include "decode/stgrequest.h"
#include "link/comport.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/sim_fixture.h"
#include "orvgen.h"

namespace {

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
        EXPECT_EQ(StgRequestSettings(list), 0);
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
        EXPECT_EQ(StgFixRTrim(r.UpperLimitName), gInstrFirmware < 2 ? "" : "GSM_MASK");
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

TEST_F(SimSettings, RequestFailures) {
    ByteBuf list = {1, 2, 3};
    EXPECT_EQ(StgRequestSettings(list), 8);  // not connected
    EXPECT_TRUE(list.empty());

    StartSim({"--firmware", "v11.00"});
    ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
    ASSERT_EQ(ConnectAt(19200), 0);
    // A refused announcement does not stop the request.
    ASSERT_EQ(sim.Ctl("refuse GR 2 1"), "ok");
    ASSERT_EQ(StgRequestSettings(list), 0);
    WvSettingsRec r;
    EXPECT_EQ(StgDecode(list, r, gInstrFirmware, gInstrModelCode), 0);
    EXPECT_EQ(r.MeasMode, 1);
    // The instrument's refusal digit, a corrupted node and silence come back
    // as errors with nothing kept.
    struct Case {
        const char* fault;
        int16_t err;
    };
    for (const Case& c : {Case{"refuse QS 2 1", 2}, Case{"bad-node 3", 7}, Case{"ignore QS 1", 9}}) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(sim.Ctl(c.fault), "ok");
        list = {1, 2, 3};
        EXPECT_EQ(StgRequestSettings(list), c.err);
        EXPECT_TRUE(list.empty());
        IntvWait(300);
        ComFlushIn();
    }
    // And the next request works again.
    ASSERT_EQ(StgRequestSettings(list), 0);
    EXPECT_EQ(StgDecode(list, r, gInstrFirmware, gInstrModelCode), 0);
}

}  // namespace
