// The hand-written datasets of versions 5 to 8 brought to version 9 by the
// steps: their settings decode, the search limits land where the decoder
// reads them, an upgrade to the next version gives the bytes of the fixture
// written for that version, and no truncation of a buffer makes a step read
// or write outside it (run under the address sanitizer).
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsmarker.h"
#include "datasets/dsupgrade.h"
#include "datasets/hex_fixture.h"
#include "decode/stgdecode.h"
#include "link/dataobj.h"
#include "wvsettings.h"

namespace {

struct Ds {
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
};

Ds FromFixture(const std::string& file) {
    const HexFixture fx = HexFixtureNamed(file);
    auto section = [&fx](const char* s) { return fx.section.count(s) ? fx.section.at(s) : ByteBuf{}; };
    Ds d;
    d.hdr.Version = int16_t(std::stoi(fx.expect.at("version")));
    d.hdr.Type = int16_t(std::stoi(fx.expect.at("type")));
    d.hdr.Subtype = int16_t(std::stoi(fx.expect.at("subtype")));
    if (fx.expect.count("model")) d.hdr.ModelCode = fx.expect.at("model");
    if (fx.expect.count("firmware")) d.hdr.Firmware = fx.expect.at("firmware");
    d.hdr.Year = 2004, d.hdr.Month = 5, d.hdr.Day = 17, d.hdr.Hour = 14, d.hdr.Minute = 3, d.hdr.Second = 9;
    d.nodes = section("nodes");
    d.act = section("act");
    d.ref = section("ref");
    d.misc = section("misc");
    return d;
}

// One step from version v to v + 1 (5 to 8).
void Step(Ds& d, int v, int16_t part) {
    switch (v) {
    case 5: DsUpgradeV5toV6(d.nodes, d.act, d.misc, part); break;
    case 6: DsUpgradeV6toV7(d.nodes, d.act, d.misc, part); break;
    case 7: DsUpgradeV7toV8(d.hdr, d.nodes, d.act, d.misc, part); break;
    case 8: DsUpgradeV8toV9(d.hdr, d.nodes, d.act, d.misc, part); break;
    default: FAIL() << v;
    }
}

void UpgradeTo(Ds& d, int target) {
    for (int v = d.hdr.Version; v < target; ++v) Step(d, v, kDsUpgAll);
    d.hdr.Version = int16_t(target);
}

struct Fixture {
    const char* file;
    bool markers;  // carries a marker buffer
};
const Fixture kFixtures[] = {
    {"v5b-analyzer.hex", true}, {"v5b-zerospan.hex", true}, {"v5b-trackgen.hex", true},
    {"v5b-sensor.hex", false},  {"v5b-chpower.hex", false}, {"v5b-fault.hex", true},
    {"v6-analyzer.hex", true},  {"v7-trackgen.hex", true},  {"v8-cnoise.hex", true},
    {"v8-cnoise22.hex", true},  {"v9-cnoise.hex", true},    {"v8-chpower.hex", false},
    {"v9-sensor.hex", false},   {"v9-fault.hex", true},
};

// The marker buffer block of misc, empty when it has none.
ByteBuf MarkerBlock(const ByteBuf& misc) {
    size_t at = 0;
    while (at + 3 <= misc.size()) {
        const size_t len = size_t(misc[at + 1]) << 8 | misc[at + 2];
        if ((misc[at] & 0x3F) == 11) return ByteBuf(misc.begin() + long(at), misc.begin() + long(at + len + 4));
        at += len + 4;
        if (at >= misc.size() || misc[at] != ',') break;
        at += 3;
    }
    return {};
}

// Where two buffers first differ, for the failure message.
std::string FirstDiff(const ByteBuf& a, const ByteBuf& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
           std::to_string(i);
}

class DsUpgFixtures : public DsTest {};

TEST_F(DsUpgFixtures, EveryFixtureAtVersion9Decodes) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        Ds d = FromFixture(f.file);
        UpgradeTo(d, 9);
        WvSettingsRec r;
        EXPECT_EQ(StgDecode(d.nodes, r, 9.0, d.hdr.ModelCode), 0);
        std::vector<InstrNode> nodes;
        EXPECT_TRUE(InstrNodeSplit(d.nodes, nodes));
        const ByteBuf markers = MarkerBlock(d.misc);
        if (f.markers) {
            ASSERT_EQ(markers.size(), 828u + 4);
            EXPECT_EQ(markers[3 + 138 * 5], 5);
        } else {
            EXPECT_TRUE(markers.empty());
        }
        DsHeaderRec examined = d.hdr;
        examined.Type = 2;
        examined.Firmware = "V09.00";
        EXPECT_TRUE(DsMarkerBufCheck(examined, d.misc));
        if (!d.act.empty()) {
            EXPECT_EQ(d.act[0], 0xCA);
            EXPECT_EQ(d.act[3], 6);
            EXPECT_TRUE(InstrChecksumOk(ByteBuf(d.act.begin() + 3, d.act.end())));
        }
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(DsUpgFixtures, SearchLimitsOfFaultLocationAndZeroSpanDecode) {
    struct Case {
        const char* file;
        double start, stop;
    } cases[] = {
        {"v5b-fault.hex", 0.0, 100.0},   // the distance range
        {"v5b-zerospan.hex", 0.0, 0.1},  // the sweep time
        {"v5b-analyzer.hex", 1e9, 1.01e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (int target : {8, 9}) {
            Ds d = FromFixture(c.file);
            UpgradeTo(d, target);
            WvSettingsRec r;
            ASSERT_EQ(StgDecode(d.nodes, r, double(target), d.hdr.ModelCode), 0) << target;
            EXPECT_DOUBLE_EQ(r.SearchStart, c.start);
            EXPECT_DOUBLE_EQ(r.SearchStop, c.stop);
        }
    }
}

TEST_F(DsUpgFixtures, UpgradedBytesAreThoseOfTheNewerFixture) {
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"v5b-analyzer.hex", "v6-analyzer.hex"},
                 {"v5b-trackgen.hex", "v7-trackgen.hex"},
                 {"v5b-chpower.hex", "v8-chpower.hex"},
                 {"v5b-sensor.hex", "v9-sensor.hex"},
                 {"v5b-fault.hex", "v9-fault.hex"},
                 {"v8-cnoise.hex", "v9-cnoise.hex"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const Ds want = FromFixture(c.to);
        Ds d = FromFixture(c.from);
        UpgradeTo(d, want.hdr.Version);
        EXPECT_TRUE(d.nodes == want.nodes) << FirstDiff(d.nodes, want.nodes);
        EXPECT_TRUE(d.act == want.act) << FirstDiff(d.act, want.act);
        EXPECT_TRUE(d.misc == want.misc) << FirstDiff(d.misc, want.misc);
        EXPECT_EQ(d.hdr.Subtype, want.hdr.Subtype);
    }
}

TEST_F(DsUpgFixtures, CarrierToNoiseSubtype22Becomes25) {
    Ds d = FromFixture("v8-cnoise22.hex");
    UpgradeTo(d, 9);
    EXPECT_EQ(d.hdr.Subtype, 25);
}

TEST_F(DsUpgFixtures, AttenuationFixUpOnlyWhenEndingAt9) {
    Ds d = FromFixture("v5b-analyzer.hex");
    UpgradeTo(d, 9);
    EXPECT_EQ(InstrNodeGet(d.nodes, 35), ByteBuf{20});
    DsUpgradeV9Fix(d.hdr, d.nodes, d.act, d.misc, kDsUpgAll);
    EXPECT_EQ(InstrNodeGet(d.nodes, 35), ByteBuf{2});
}

TEST_F(DsUpgFixtures, PartsTouchOnlyTheirBuffers) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const Ds before = FromFixture(f.file);
        if (before.hdr.Version >= 9) continue;
        Ds all = before;
        UpgradeTo(all, 9);
        for (int16_t part : {kDsUpgNodes, kDsUpgTraces, kDsUpgMisc}) {
            SCOPED_TRACE(part);
            Ds d = before;
            for (int v = before.hdr.Version; v < 9; ++v) Step(d, v, part);
            EXPECT_EQ(d.nodes, part == kDsUpgNodes ? all.nodes : before.nodes);
            EXPECT_EQ(d.act == before.act, part != kDsUpgTraces || before.act.empty());
            EXPECT_EQ(d.misc == before.misc, part != kDsUpgMisc);
        }
    }
}

// Each step on every truncation of each buffer of each fixture (brought to
// the step's version first): nothing outside a buffer is touched, nothing
// cut grows into something that is no longer its buffer's kind of record.
TEST_F(DsUpgFixtures, EveryTruncationOfEveryBufferIsSafe) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        Ds start = FromFixture(f.file);
        for (int v = start.hdr.Version; v < 9; ++v) {
            SCOPED_TRACE(v);
            for (ByteBuf Ds::*buf : {&Ds::nodes, &Ds::act, &Ds::misc}) {
                const ByteBuf whole = start.*buf;
                for (size_t n = 0; n < whole.size(); ++n) {
                    Ds d = start;
                    (d.*buf).assign(whole.begin(), whole.begin() + long(n));
                    // A shrunk copy on the heap makes the sanitizer see any
                    // access past its end.
                    (d.*buf).shrink_to_fit();
                    Step(d, v, kDsUpgAll);
                }
            }
            Step(start, v, kDsUpgAll);
        }
    }
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
