// The dataset commands against the simulated dataset store: header texts per
// version and flag letters, the catalogue and its parse, download of every
// dataset type, upload and header rewrite, delete and the accepted version,
// with the faults of each.
#include <gtest/gtest.h>

#include "link/comport.h"
#include "link/dataobj.h"
#include "link/dscmd.h"
#include "link/sim_fixture.h"

namespace {

class DsCmdTest : public LinkSimTest {};

struct Body {
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
};

CmdErrorCode Get(const std::string& name, Body& b) {
    return InstrDsGet(name, b.hdr, b.nodes, b.act, b.ref, b.misc);
}

// Blocks in a joined buffer (block, ",#0", block, ...).
int BlockCount(const ByteBuf& joined) {
    int n = 0;
    size_t at = 0;
    while (at + 3 <= joined.size()) {
        ++n;
        at += 3 + ((size_t(joined[at + 1]) << 8) | joined[at + 2]) + 1;
        if (at < joined.size()) at += 3;  // ",#0"
    }
    return at == joined.size() ? n : -1;
}

DsHeaderRec Header(int16_t version) {
    DsHeaderRec h;
    h.Name = "TEST.001";
    h.Version = version;
    h.Year = 2026;
    h.Month = 12;
    h.Day = 21;
    h.Hour = 9;
    h.Minute = 5;
    h.Second = 0;
    h.Type = 252;
    h.Subtype = 201;
    h.ModelCode = "13";
    h.SerialNo = "100200";
    h.Firmware = "v3.03";
    return h;
}

}  // namespace

TEST(DsHeaderText, PerVersion) {
    struct Case {
        int16_t version;
        const char* text;
    } cases[] = {
        {6, "'TEST.001',6,2026,12,21,9,5,0,'N',252"},
        {7, "'TEST.001',7,2026,12,21,9,5,0,'N',252,'13','100200','v3.03'"},
        {8, "'TEST.001',8,2026,12,21,9,5,0,'N',252,201,'13','100200','v3.03'"},
        {13, "'TEST.001',13,2026,12,21,9,5,0,'N',252,201,'13','100200','v3.03'"},
    };
    for (const auto& c : cases) EXPECT_EQ(InstrDsHeaderText(Header(c.version)), c.text);
    DsHeaderRec active = Header(6);
    active.Name = "";
    EXPECT_EQ(InstrDsHeaderText(active).substr(0, 3), "'',");
}

TEST(DsHeaderText, FlagLetters) {
    struct Case {
        bool locked, preset, restricted;
        const char* letter;
    } cases[] = {{true, false, true, "Q"},  {false, false, true, "R"}, {true, true, false, "P"},
                 {false, true, false, "P"}, {true, false, false, "Y"}, {false, false, false, "N"},
                 {true, true, true, "Q"}};
    for (const auto& c : cases) {
        DsHeaderRec h;
        h.Locked = c.locked;
        h.Preset = c.preset;
        h.Restricted = c.restricted;
        EXPECT_EQ(InstrDsFlagLetter(h), c.letter);
    }
    struct Read {
        const char* letter;
        bool locked, preset, restricted;
    } reads[] = {{"Q", true, false, true}, {"q", true, false, true}, {"R", false, false, true},
                 {"r", false, false, true}, {"P", false, true, false}, {"p", false, true, false},
                 {"Y", true, false, false}, {"y", true, false, false}, {"N", false, false, false},
                 {"n", false, false, false}, {"X", false, false, false}, {"", false, false, false}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.letter);
        DsHeaderRec h;
        h.Locked = h.Preset = h.Restricted = true;
        InstrDsFlagsFromLetter(r.letter, h);
        EXPECT_EQ(h.Locked, r.locked);
        EXPECT_EQ(h.Preset, r.preset);
        EXPECT_EQ(h.Restricted, r.restricted);
    }
}

TEST_F(DsCmdTest, CatalogueListedAndParsed) {
    Connect();
    ByteBuf answer;
    ASSERT_EQ(InstrDsList(answer), 0);
    EXPECT_EQ(Rx(), "\"LD\\r\"");
    const std::string text(answer.begin(), answer.end());
    EXPECT_EQ(text.rfind("8,'SWEEP1.001',13,2026,12,1,10,0,0,'N',1,0,'13','123456','v3.03','CHPOW.002',8,2026", 0), 0u)
        << text;
    std::vector<DsHeaderRec> headers;
    ASSERT_TRUE(InstrDsListParse(answer, headers));
    ASSERT_EQ(headers.size(), 8u);
    EXPECT_EQ(headers[0].Name, "SWEEP1.001");
    EXPECT_EQ(headers[1].Second, 15);
    EXPECT_TRUE(headers[1].Locked);
    EXPECT_TRUE(headers[2].Preset);
    EXPECT_EQ(headers[2].Firmware, "v3.00");  // version 7: texts, no subtype
    EXPECT_EQ(headers[3].Version, 6);         // 10 fields
    EXPECT_TRUE(headers[3].Restricted);
    EXPECT_EQ(headers[3].ModelCode, "");
    EXPECT_EQ(headers[4].Type, 254);          // 14 fields
    EXPECT_EQ(headers[4].Subtype, 200);
    EXPECT_EQ(headers[4].Firmware, "v3.03");  // the closing CR is not part of it
    EXPECT_TRUE(headers[4].Locked && headers[4].Restricted);
    EXPECT_TRUE(TakeMessages().empty());

    sim.Ctl("datasets-clear");
    ASSERT_EQ(InstrDsList(answer), 0);
    EXPECT_FALSE(InstrDsListParse(answer, headers));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DsCmdTest, BrokenCataloguesGiveTheMessage) {
    const char* cases[] = {
        "2,'A.001',6,2026,1,1,0,0,0,'N',1\r",                      // fewer fields than two headers need
        "30000,'A.001',6,2026,1,1,0,0,0,'N',1\r",                  // a count the text cannot hold
        "1,'A,B.001',6,2026,1,1,0,0,0,'N',1\r",                    // a comma in the name shifts the fields
        "1,'A.001',8,2026,1,1,0,0,0,'N',1,0,'13','1'\r",           // a version-8 header cut short
        "x,'A.001',6,2026,1,1,0,0,0,'N',1\r",
        "",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        std::vector<DsHeaderRec> headers(3);
        const std::string t = c;
        EXPECT_FALSE(InstrDsListParse(ByteBuf(t.begin(), t.end()), headers));
        EXPECT_TRUE(headers.empty());
        EXPECT_TRUE(SawMessage("Error in data received from instrument"));
        TakeMessages();
    }
}

TEST_F(DsCmdTest, DownloadOfEachType) {
    Connect();
    struct Case {
        const char* name;
        bool act, ref;
        int misc;
    } cases[] = {
        {"SWEEP1.001", true, true, 1},   // type 1, node 84 = 2: trace, reference, results
        {"OLD.004", true, false, 2},     // type 1, node 84 = 0: the second block is misc
        {"CHPOW.002", true, false, 2},
        {"PRESET.003", false, false, 1}, // type 3 has no trace
        {"DTV.005", true, false, 1},     // type 254: one trace on download
        {"SETUP.006", false, false, 0},  // CR right behind the node list
        {"MARKERS.007", true, false, 2}, // trace, marker buffer, results
        {"LARGE.008", true, true, 4},    // beyond 32,767 bytes
        {"", true, true, 1},             // the active settings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body b;
        b.act = {9};  // buffers of an earlier dataset are emptied
        b.ref = {1, 2, 3};
        b.misc = {4};
        ASSERT_EQ(Get(c.name, b), 0);
        EXPECT_EQ(Rx(), "\"QD\\r'" + std::string(c.name) + "'\\r\"");
        EXPECT_EQ(b.hdr.Name, c.name);
        EXPECT_EQ(!b.act.empty(), c.act);
        if (c.act) {
            EXPECT_EQ(b.act[0], 0xCA);  // kind 10, last, the record version first
        }
        EXPECT_EQ(!b.ref.empty(), c.ref);
        EXPECT_EQ(BlockCount(b.misc), c.misc);
        std::vector<InstrNode> nodes;
        EXPECT_TRUE(InstrNodeSplit(b.nodes, nodes));
    }
    Body b;
    ASSERT_EQ(Get("OLD.004", b), 0);
    EXPECT_EQ(b.hdr.Version, 6);
    EXPECT_TRUE(b.hdr.Restricted);
    EXPECT_EQ(b.hdr.Firmware, "");
    ASSERT_EQ(Get("CHPOW.002", b), 0);
    EXPECT_EQ(b.hdr.Minute, 30);
    EXPECT_EQ(b.hdr.SerialNo, "123456");
}

TEST_F(DsCmdTest, DownloadFaults) {
    Connect();
    struct Case {
        const char* control;
        const char* name;
        CmdErrorCode want;
    } cases[] = {
        {"ds-extra", "PRESET.003", kCmdBadData},                // a byte after the closing CR
        {"ds-garbage-after-trace", "CHPOW.002", kCmdBadData},   // neither "," nor CR after a block
        {"", "NONE.009", 2},                                    // not on the instrument
        {"refuse QD 6", "PRESET.003", 6},
        {"silent 1", "SWEEP1.001", kCmdTimeout},
        {"drop 5", "SWEEP1.001", kCmdChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        if (*c.control) sim.Ctl(c.control);
        Body b;
        EXPECT_EQ(Get(c.name, b), c.want);
        EXPECT_FALSE(gComBusy);
        ComDrainWait();
    }
    Body b;
    EXPECT_EQ(Get("A'B.001", b), kCmdBadData);
    EXPECT_EQ(Rx().find("A'B"), std::string::npos);
}

TEST_F(DsCmdTest, UploadSendsTheDownloadedBytesBack) {
    Connect();
    Body b;
    ASSERT_EQ(Get("SWEEP1.001", b), 0);
    b.hdr.Name = "NEW.006";
    Rx();
    ASSERT_EQ(InstrDsPut(b.hdr, b.nodes, b.act, b.ref, b.misc), 0);
    const std::string rx = Rx();
    EXPECT_EQ(rx.rfind("\"PD\\r'NEW.006',13,2026,12,1,10,0,0,'N',1,0,'13','123456','v3.03',#0", 0), 0u) << rx;
    EXPECT_EQ(CtlValue(sim.Ctl("ds-header NEW.006")), InstrDsHeaderText(b.hdr));
    EXPECT_EQ(CtlValue(sim.Ctl("ds-blocks NEW.006")), "3");
    Body back;
    ASSERT_EQ(Get("NEW.006", back), 0);
    EXPECT_EQ(back.nodes, b.nodes);
    EXPECT_EQ(back.act, b.act);
    EXPECT_EQ(back.ref, b.ref);
    EXPECT_EQ(back.misc, b.misc);

    // Type 254 sends its trace only with subtype 201.
    Body dtv;
    ASSERT_EQ(Get("DTV.005", dtv), 0);
    ASSERT_FALSE(dtv.act.empty());
    dtv.hdr.Name = "DTV2.007";
    ASSERT_EQ(InstrDsPut(dtv.hdr, dtv.nodes, dtv.act, dtv.ref, dtv.misc), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("ds-blocks DTV2.007")), "1");
    dtv.hdr.Subtype = 201;
    ASSERT_EQ(InstrDsPut(dtv.hdr, dtv.nodes, dtv.act, dtv.ref, dtv.misc), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("ds-blocks DTV2.007")), "2");
    // Type 3 sends no trace at all.
    Body pre;
    ASSERT_EQ(Get("PRESET.003", pre), 0);
    pre.hdr.Name = "PRE2.008";
    pre.act = b.act;
    ASSERT_EQ(InstrDsPut(pre.hdr, pre.nodes, pre.act, pre.ref, pre.misc), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("ds-blocks PRE2.008")), "1");
}

TEST_F(DsCmdTest, UploadRefusals) {
    Connect();
    Body b;
    ASSERT_EQ(Get("OLD.004", b), 0);
    b.hdr.Name = "FULL.010";
    sim.Ctl("ds-capacity 8");
    EXPECT_EQ(InstrDsPut(b.hdr, b.nodes, b.act, b.ref, b.misc), 3);
    sim.Ctl("ds-capacity 10");
    sim.Ctl("ds-version 5");
    EXPECT_EQ(InstrDsPut(b.hdr, b.nodes, b.act, b.ref, b.misc), 2);
    Rx();
    for (const char* name : {"A'B.001", "A,B.001", "A\rB"}) {
        b.hdr.Name = name;
        EXPECT_EQ(InstrDsPut(b.hdr, b.nodes, b.act, b.ref, b.misc), kCmdBadData);
        EXPECT_EQ(InstrDsPutHeader(b.hdr), kCmdBadData);
        EXPECT_EQ(InstrDsDelete(name), kCmdBadData);
    }
    b.hdr.Name = "OK.001";
    b.hdr.SerialNo = "1'2";
    EXPECT_EQ(InstrDsPut(b.hdr, b.nodes, b.act, b.ref, b.misc), kCmdBadData);
    EXPECT_EQ(Rx(), "\"\"");
}

TEST_F(DsCmdTest, HeaderRewriteDeleteAndVersion) {
    Connect();
    ByteBuf answer;
    ASSERT_EQ(InstrDsList(answer), 0);
    std::vector<DsHeaderRec> headers;
    ASSERT_TRUE(InstrDsListParse(answer, headers));
    DsHeaderRec h = headers[2];  // PRESET.003, preset
    h.Preset = false;
    h.Locked = true;
    Rx();
    ASSERT_EQ(InstrDsPutHeader(h), 0);
    EXPECT_EQ(Rx(), "\"PD\\r'PRESET.003',7,2026,10,2,8,15,0,'Y',3,'13','123456','v3.00'\\r\"");
    EXPECT_EQ(CtlValue(sim.Ctl("ds-header PRESET.003")), "'PRESET.003',7,2026,10,2,8,15,0,'Y',3,'13','123456','v3.00'");
    h.Name = "GONE.099";
    EXPECT_EQ(InstrDsPutHeader(h), 2);
    Rx();

    ASSERT_EQ(InstrDsDelete("CHPOW.002"), 0);
    EXPECT_EQ(Rx(), "\"DD\\r'CHPOW.002'\\r\"");
    EXPECT_EQ(CtlValue(sim.Ctl("ds-count")), "7");
    EXPECT_EQ(InstrDsDelete("CHPOW.002"), 2);
    Rx();

    int16_t version = 7;
    ASSERT_EQ(InstrDsVersionGet(version), 0);
    EXPECT_EQ(version, 13);
    EXPECT_EQ(Rx(), "\"DV\\r\"");
    sim.Ctl("ds-version-empty");
    version = 7;
    ASSERT_EQ(InstrDsVersionGet(version), 0);
    EXPECT_EQ(version, 7);
    sim.Ctl("refuse DV 1");
    EXPECT_EQ(InstrDsVersionGet(version), 1);
    EXPECT_EQ(version, 7);
}
