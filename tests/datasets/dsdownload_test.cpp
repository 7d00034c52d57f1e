// Datasets downloaded from the simulated instrument over the pseudo-terminal,
// stored as files and read back: the same header and buffers, whatever the
// size, and files the layout checker accepts.
#include <gtest/gtest.h>

#include <filesystem>

#include "datasets/ds_fixture.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsmarker.h"
#include "link/dsblocks.h"
#include "link/sim_fixture.h"

namespace {

class DsDownloadTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        char tmpl[] = "/tmp/orvdsdlXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
        gDsFolder = folder;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        LinkSimTest::TearDown();
    }
    std::string folder;
};

}  // namespace

TEST_F(DsDownloadTest, EveryDatasetStoredAndReadBack) {
    Connect();
    ByteBuf answer;
    ASSERT_EQ(InstrDsList(answer), 0);
    std::vector<DsHeaderRec> catalogue;
    ASSERT_TRUE(InstrDsListParse(answer, catalogue));
    ASSERT_EQ(catalogue.size(), 8u);
    std::vector<std::string> files;
    std::vector<DsData> stored;
    for (const DsHeaderRec& entry : catalogue) {
        SCOPED_TRACE(entry.Name);
        DsData d;
        ASSERT_EQ(InstrDsGet(entry.Name, d.hdr, d.nodes, d.act, d.ref, d.misc), 0);
        ASSERT_TRUE(DsMarkerBufCheck(d.hdr, d.misc));
        ASSERT_TRUE(DsFileWrite(d.hdr, d.nodes, d.act, d.ref, d.misc));
        files.push_back(DsFileFind(d.hdr.Name));
        DsData back;
        ASSERT_TRUE(DsFileRead(files.back(), back.hdr, back.nodes, back.act, back.ref, back.misc));
        EXPECT_EQ(InstrDsHeaderText(back.hdr), InstrDsHeaderText(d.hdr));
        EXPECT_EQ(back.hdr.Locked, d.hdr.Locked);
        EXPECT_EQ(back.hdr.Preset, d.hdr.Preset);
        EXPECT_EQ(back.hdr.Restricted, d.hdr.Restricted);
        EXPECT_EQ(back.nodes, d.nodes);
        EXPECT_EQ(back.ref, d.ref);
        if (InstrDsHasTrace(d.hdr.Type, d.hdr.Subtype, kInstrDsStored)) {
            EXPECT_EQ(back.act, d.act);
            EXPECT_EQ(back.misc, d.misc);
        } else {
            // On download type 254 begins with a trace whatever its subtype;
            // stored, only subtype 201 has one, so the block leads MiscBuf,
            // as the upload sends it.
            ByteBuf joined = d.act;
            if (!joined.empty() && !d.misc.empty()) joined.insert(joined.end(), {',', '#', '0'});
            joined.insert(joined.end(), d.misc.begin(), d.misc.end());
            EXPECT_TRUE(back.act.empty());
            EXPECT_EQ(back.misc, joined);
        }
        const ByteBuf& lastTrace = back.ref.empty() ? back.act : back.ref;
        if (!lastTrace.empty()) {
            EXPECT_EQ(back.hdr.TraceRecVer, InstrDsRecVer(lastTrace));
        }
        stored.push_back(back);
    }
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_GT(std::filesystem::file_size(DsFileFind("LARGE.008")), 50000u);
    // The marker buffer of firmware 8.10 was examined and passed.
    const DsData& markers = stored[6];
    ASSERT_EQ(markers.hdr.Name, "MARKERS.007");
    EXPECT_EQ(markers.misc[0], kDsMarkerBlockFlag);
    EXPECT_EQ(markers.hdr.MiscRecVer, 1);  // the results block behind it
    ByteBuf bad = markers.misc;
    bad[3 + 19] = 133;
    EXPECT_FALSE(DsMarkerBufCheck(markers.hdr, bad));
    const auto verdict = ZqdCheck(files);
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& v = verdict.at(files[i]);
        EXPECT_EQ(v.rfind("ok ", 0), 0u) << files[i] << ": " << v;
        const int blocks = std::atoi(v.substr(v.find("blocks=") + 7).c_str());
        EXPECT_EQ(v, ZqdCheckLine(stored[i], blocks));
    }
}
