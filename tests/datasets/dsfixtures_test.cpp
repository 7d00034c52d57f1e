// Every hand-written fixture read as a file: the header and buffers it names,
// its assertion boxes, the verdict of zqdcheck.py, and the writer giving the
// same bytes back (or refusing a block cut to its head).
#include <gtest/gtest.h>

#include <filesystem>

#include "datasets/ds_fixture.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsmarker.h"
#include "datasets/dsnames.h"
#include "datasets/hex_fixture.h"

namespace {

class DsFixtureTest : public DsTest {};

// "v04.hex" becomes "v04", which names both the dataset file put for the reader and the file in
// the expected error message.
std::string Stem(const HexFixture& fx) { return std::filesystem::path(fx.file).stem().string(); }

// A record-version byte the reader must leave as it was.
constexpr uint8_t kUntouched = 0xEE;

// Compares as text only the fields the fixture states; a key missing from expect is not compared.
void ExpectHeader(const HexFixture& fx, const DsHeaderRec& h) {
    // A version still at 0xEE shows as "-", so a fixture can state that the reader set none.
    auto recVer = [](uint8_t v) { return v == kUntouched ? std::string("-") : std::to_string(v); };
    const std::pair<const char*, std::string> fields[] = {
        {"name", h.Name},
        {"version", std::to_string(h.Version)},
        {"type", std::to_string(h.Type)},
        {"subtype", std::to_string(h.Subtype)},
        {"flags", InstrDsFlagLetter(h)},
        {"model", h.ModelCode},
        {"serial", h.SerialNo},
        {"firmware", h.Firmware},
        {"tracerv", recVer(h.TraceRecVer)},  // "-": left as it was
        {"miscrv", recVer(h.MiscRecVer)},
    };
    for (const auto& [key, actual] : fields) {
        const auto it = fx.expect.find(key);
        if (it != fx.expect.end()) {
            EXPECT_EQ(actual, it->second) << key;
        }
    }
    // Tested whether or not the fixture states these fields: headers below version 7 carry no such
    // texts. The joined string is empty only if all three are.
    if (h.Version < 7) {
        EXPECT_EQ(h.ModelCode + h.SerialNo + h.Firmware, "");
    }
}

}  // namespace

// Two passes: every fixture is loaded and put as a file first, so that one ZqdCheck call covers
// them all. Its verdicts are then looked up by file path.
TEST_F(DsFixtureTest, EveryFixtureReadsAsItSays) {
    const auto paths = HexFixturePaths();
    // Without a minimum, a folder that yields no fixtures would let the loops pass without testing
    // anything.
    ASSERT_GE(paths.size(), 20u);
    std::vector<std::string> files;
    std::vector<HexFixture> fixtures;
    for (const std::string& p : paths) {
        HexFixture fx;
        std::string error;
        ASSERT_TRUE(HexFixtureLoad(p, fx, error)) << error;
        files.push_back(Put(Stem(fx) + ".zqd", fx.bytes));
        fixtures.push_back(fx);
    }
    const auto verdict = ZqdCheck(files);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        const HexFixture& fx = fixtures[i];
        SCOPED_TRACE(fx.file);
        DsData d;
        // Must be set before the read; a version the reader does not set then stays recognisable
        // in ExpectHeader.
        d.hdr.TraceRecVer = d.hdr.MiscRecVer = kUntouched;
        const bool read = Read(files[i], d);
        const auto shown = TakeMessages();
        const std::string& v = verdict.at(files[i]);
        // A file that does not read gives exactly one message and a verdict starting with "bad ".
        // There is no data to compare or write back, so the rest is skipped.
        if (fx.expect.at("read") == "fail") {
            EXPECT_FALSE(read);
            EXPECT_EQ(shown, std::vector<std::string>{"Error reading from file " + Stem(fx) + ".zqd"});
            EXPECT_EQ(v.rfind("bad ", 0), 0u) << v;
            continue;
        }
        ASSERT_TRUE(read);
        // Assertion boxes do not make the read fail: the data is still compared below, whatever
        // their number.
        const size_t boxes = size_t(std::stoi(fx.expect.at("boxes")));
        EXPECT_EQ(shown.size(), boxes);
        for (const std::string& s : shown) EXPECT_EQ(s.rfind("Assert: DsGet", 0), 0u) << s;
        ExpectHeader(fx, d.hdr);
        // A section the fixture leaves out counts as empty, so the reader must have left that
        // buffer empty too.
        auto section = [&fx](const char* s) { return fx.section.count(s) ? fx.section.at(s) : ByteBuf{}; };
        EXPECT_EQ(d.nodes, section("nodes"));
        EXPECT_EQ(d.act, section("act"));
        EXPECT_EQ(d.ref, section("ref"));
        EXPECT_EQ(d.misc, section("misc"));
        if (boxes == 0) {
            // The 7 skips "blocks=", and atoi stops behind the digits. The count comes from the
            // verdict itself, so the comparison tests the rest of the line, not the count.
            const int blocks = std::atoi(v.substr(v.find("blocks=") + 7).c_str());
            EXPECT_EQ(v, ZqdCheckLine(d, blocks));
        } else {
            EXPECT_NE(v.find("checksum wrong"), std::string::npos) << v;
        }
        if (fx.expect.count("markers")) {
            EXPECT_TRUE(DsMarkerBufCheck(d.hdr, d.misc));
        }
        const std::string target = DsFileTarget(d.hdr.Name);
        // The file written is named after the dataset in the header, not after the fixture. A
        // refused write must also leave no file behind.
        if (fx.expect.at("writeback") == "same") {
            ASSERT_TRUE(Write(d));
            EXPECT_EQ(Get(std::filesystem::path(target).filename().string()), fx.bytes);
        } else {
            EXPECT_FALSE(Write(d));
            EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error writing to file " + DsNameToFile(d.hdr.Name)});
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(DsFixtureTest, MarkerRecordsOfEachVersionAreChecked) {
    // The fixtures' marker buffers of record versions 2, 4, 5 and 6, checked
    // as those of a type 2 dataset of firmware 8.
    struct Case {
        const char* file;
        int recLen;
    } cases[] = {{"v04.hex", 86}, {"v08.hex", 112}, {"v09.hex", 138}, {"v11.hex", 147}};
    // This header stands in for the fixtures' own: the check examines records only for type 2 and
    // firmware 8 to 10, and would otherwise pass the damaged buffers.
    DsHeaderRec examined;
    examined.Type = 2;
    examined.Firmware = "V08.10";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ByteBuf misc = HexFixtureNamed(c.file).section.at("misc");
        ASSERT_EQ(misc[0], 0xCB);
        EXPECT_TRUE(DsMarkerBufCheck(examined, misc));
        // The first and the last of six records. The last is reached only by stepping with the
        // right length: in v08.hex its code is at 3 + 112 * 5 + 19 = 582, the 3 being the kind
        // byte and two length bytes.
        for (int marker : {0, 5}) {
            ByteBuf bad = misc;
            bad[size_t(3 + c.recLen * marker + 19)] = 133;  // MkCode
            EXPECT_FALSE(DsMarkerBufCheck(examined, bad)) << marker;
            // Starts again from the good buffer, so that the point alone is wrong. The value is
            // stored high byte first: 0x012E is 302, one above the highest accepted.
            bad = misc;
            bad[size_t(3 + c.recLen * marker + 53)] = 0x01;  // MkPoint 302
            bad[size_t(3 + c.recLen * marker + 54)] = 0x2E;
            EXPECT_FALSE(DsMarkerBufCheck(examined, bad)) << marker;
        }
    }
}
