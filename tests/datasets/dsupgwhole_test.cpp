// The whole upgrade chain over every hand-written dataset of versions 1 to
// 12: to 13 and to the versions an instrument may accept (9, 11), each result
// stored with the file writer and checked by the independent file checker
// and the marker check; at 13 the settings and every result block decode.
// An upgrade in one call equals the same upgrade in two.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datasets/ds_fixture.h"
#include "datasets/dsfolder.h"
#include "datasets/dsmarker.h"
#include "datasets/dsupgfiles.h"
#include "datasets/dsupgrade.h"
#include "datasets/hex_fixture.h"
#include "datasets/upg9to13_fixture.h"
#include "decode/metdecode.h"
#include "decode/stgdecode.h"
#include "orvgen.h"
#include "wvsettings.h"

namespace {

class DsUpgWholeTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // Cable models, transducers and limit lines are looked up in a
        // folder that holds only the cable model one fixture names; the
        // browser a miss opens is cancelled.
        files = dir + "/files";
        std::filesystem::create_directory(files);
        std::ofstream(files + "/RG58.zqc", std::ios::binary)
            << "Cable Model Name,RG58\r\nDescription,Thin coax of the lab bench fifty ohm\r\n"
               "Propagation Velocity, 198000000\r\n1, 1000, .5\r\n2, 2000, 1\r\n";
        gDsCmPath = gDsTfPath = gDsLlPath = files;
    }
    std::string files;
};

struct Fixture {
    HexFixture fx;
    DsData d;
};

DsData Upgraded(DsData d, int16_t target) {
    gDsCmPath = gDsTfPath = gDsLlPath = std::filesystem::path(gDsFolder + "/files").string();
    DsUpgrade(d.hdr, target, d.nodes, d.act, d.ref, d.misc, kDsUpgAll, "", "", 0);
    return d;
}

// The block records of MiscBuf (flag, length, data; no checksum).
std::vector<ByteBuf> Records(const ByteBuf& misc) {
    std::vector<ByteBuf> out;
    size_t at = 0;
    while (at + 3 <= misc.size()) {
        const size_t len = (size_t(misc[at + 1]) << 8) | misc[at + 2];
        if (at + 4 + len > misc.size()) break;
        out.emplace_back(misc.begin() + long(at), misc.begin() + long(at + 3 + len));
        at += 4 + len;
        if (at >= misc.size() || misc[at] != ',') break;
        at += 3;
    }
    return out;
}

TEST_F(DsUpgWholeTest, EveryOlderFixtureReachesThirteenNineAndEleven) {
    std::vector<Fixture> all;
    for (const std::string& p : HexFixturePaths()) {
        Fixture f;
        std::string error;
        ASSERT_TRUE(HexFixtureLoad(p, f.fx, error)) << error;
        const int v = std::stoi(f.fx.expect.count("version") ? f.fx.expect.at("version") : "0");
        if (f.fx.expect.at("read") != "ok" || v < 1 || v > 12) continue;
        const std::string file = Put(std::filesystem::path(p).stem().string() + ".zqd", f.fx.bytes);
        ASSERT_TRUE(Read(file, f.d)) << p;
        std::filesystem::remove(file);
        all.push_back(f);
    }
    ASSERT_GE(all.size(), 20u);
    TakeMessages();
    int decoded = 0;
    for (const Fixture& f : all) {
        SCOPED_TRACE(f.fx.file);
        for (int16_t target : {13, 11, 9}) {
            SCOPED_TRACE(target);
            const DsData u = Upgraded(f.d, target);
            EXPECT_EQ(u.hdr.Version, std::max(target, f.d.hdr.Version));
            for (const std::string& s : TakeMessages()) EXPECT_EQ(s.find("Assert"), std::string::npos) << s;
            EXPECT_TRUE(DsMarkerBufCheck(u.hdr, u.misc));
            ASSERT_TRUE(Write(u));
            const std::string path = DsFileTarget(u.hdr.Name);
            const std::string verdict = ZqdCheck({path}).at(path);
            EXPECT_EQ(verdict.rfind("ok version=" + std::to_string(u.hdr.Version), 0), 0u) << verdict;
            std::filesystem::remove(path);
            if (target != 13) continue;

            // Markers are six version 6 records.
            for (const ByteBuf& r : Records(u.misc)) {
                if ((r[0] & 0x3F) == kDsMarkerBlockKind) { EXPECT_EQ(r.size(), 3u + 882u); }
            }
            if (!f.fx.expect.count("decode13")) continue;
            ++decoded;
            WvSettingsRec stg;
            EXPECT_EQ(StgDecode(u.nodes, stg, 13, u.hdr.ModelCode), 0);
            // The viewer decodes MiscBuf as stored; each block on its own
            // decodes as well. Kind 16 goes behind the result values of
            // channel power, whose results take no kind 16 block.
            double when = 0;
            WvResultRec res;
            if (!u.misc.empty()) { EXPECT_EQ(MetDecodeResults(res, stg, u.misc, when), 0); }
            GenElemsFree(&res.DtvBlock);  // the constellation of a digital TV result
            for (const ByteBuf& r : Records(u.misc)) {
                if ((r[0] & 0x3F) == 16 && stg.MeasMode == 4) continue;
                WvResultRec one;
                EXPECT_EQ(MetDecodeResults(one, stg, r, when), 0) << "kind " << (r[0] & 0x3F);
                GenElemsFree(&one.DtvBlock);
            }
        }
    }
    EXPECT_GE(decoded, 12);
}

TEST_F(DsUpgWholeTest, OneCallEqualsTwo) {
    int checked = 0;
    for (const std::string& p : HexFixturePaths()) {
        HexFixture fx;
        std::string error;
        ASSERT_TRUE(HexFixtureLoad(p, fx, error)) << error;
        const int v = std::stoi(fx.expect.count("version") ? fx.expect.at("version") : "0");
        if (fx.expect.at("read") != "ok" || v < 1 || v > 12) continue;
        SCOPED_TRACE(fx.file);
        DsData d;
        const std::string file = Put(std::filesystem::path(p).stem().string() + ".zqd", fx.bytes);
        ASSERT_TRUE(Read(file, d));
        std::filesystem::remove(file);
        const int16_t mid = v < 7 ? 7 : 11;
        const DsData once = Upgraded(d, 13);
        const DsData twice = Upgraded(Upgraded(d, mid), 13);
        EXPECT_EQ(once.hdr.Version, 13);
        EXPECT_EQ(twice.nodes, once.nodes);
        EXPECT_EQ(twice.act, once.act);
        EXPECT_EQ(twice.ref, once.ref);
        EXPECT_EQ(twice.misc, once.misc);
        EXPECT_EQ(twice.hdr.Subtype, once.hdr.Subtype);
        checked += v == 1;
    }
    EXPECT_GE(checked, 1);
    TakeMessages();
}

TEST_F(DsUpgWholeTest, CarrierToNoiseBandwidthFromNode65) {
    for (const char* file : {"v11c-cn0.hex", "v11c-cn1.hex", "v11c-cn2.hex"}) {
        SCOPED_TRACE(file);
        const HexFixture fx = HexFixtureNamed(file);
        DsData d;
        d.hdr = UpgHeader("13", 11, 10);
        d.nodes = fx.section.at("nodes");
        d.act = fx.section.at("act");
        d.misc = fx.section.at("misc");
        for (int16_t target : {12, 13}) {
            const DsData u = Upgraded(d, target);
            WvSettingsRec stg;
            ASSERT_EQ(StgDecode(u.nodes, stg, target, u.hdr.ModelCode), 0);
            WvResultRec res;
            double when = 0;
            EXPECT_EQ(MetDecodeResults(res, stg, u.misc, when), 0);
            EXPECT_EQ(res.CnNoiseBw, 3.84e6);  // the double at 46 of node 65
        }
    }
}

TEST_F(DsUpgWholeTest, FileCheckerCountsMarkerRecords) {
    const HexFixture fx = HexFixtureNamed("v9c-chpmark.hex");
    const ByteBuf& bytes = fx.bytes;
    // The marker block: "CB 03 3C" behind the result values.
    size_t at = 0;
    for (size_t i = 0; i + 2 < bytes.size(); ++i)
        if (bytes[i] == 0xCB && bytes[i + 1] == 0x03 && bytes[i + 2] == 0x3C) at = i;
    ASSERT_GT(at, 0u);
    auto fixSum = [at](ByteBuf b) {
        const size_t len = (size_t(b[at + 1]) << 8) | b[at + 2];
        unsigned s = 0;
        for (size_t i = 0; i < len; ++i) s += b[at + 3 + i];
        b[at + 3 + len] = uint8_t(s);
        return b;
    };
    struct Case {
        const char* what;
        size_t offset;  // record byte changed
        uint8_t value;
        const char* verdict;
    } cases[] = {
        {"a version 7 record", 138 * 2, 7, "record 3 of version 7"},
        // The second record is then looked for inside the first (at a digit).
        {"first record of version 6", 0, 6, "record 2 of version 49"},
        {"last record of version 6", 138 * 5, 6, "828 data bytes for records of 837"},
        {"last record of version 4", 138 * 5, 4, "828 data bytes for records of 802"},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        ByteBuf b = bytes;
        b[at + 3 + c.offset] = c.value;
        paths.push_back(Put(std::string("m") + std::to_string(paths.size()) + ".zqd", fixSum(b)));
    }
    const auto verdict = ZqdCheck(paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NE(verdict.at(paths[i]).find("bad marker buffer"), std::string::npos) << verdict.at(paths[i]);
        EXPECT_NE(verdict.at(paths[i]).find(cases[i].verdict), std::string::npos) << verdict.at(paths[i]);
        std::filesystem::remove(paths[i]);
    }
}

}  // namespace
