// Dataset files written and read back: datasets beyond 32,767 bytes, the size
// limit, names that differ only in case, names refused before they become
// paths, buffers that do not hold whole records, file times, the flag letter
// in place, damaged files, and the name correction that keeps a damaged
// block's bytes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "datasets/ds_fixture.h"
#include "datasets/dsbytes.h"
#include "datasets/dscorrect.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"

namespace {

class DsFileTest : public DsTest {};

// Records laid out by hand: id or flag byte, big-endian length, data, sum.
ByteBuf Rec(uint8_t head, const ByteBuf& data) {
    ByteBuf r = {head, uint8_t(data.size() >> 8), uint8_t(data.size())};
    r.insert(r.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t b : data) sum += b;
    r.push_back(uint8_t(sum));
    return r;
}

ByteBuf Pattern(size_t n, uint8_t seed) {
    ByteBuf b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

ByteBuf Cat(std::initializer_list<ByteBuf> parts) {
    ByteBuf out;
    for (const ByteBuf& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const ByteBuf kSep = {',', '#', '0'};

// A type 1 dataset whose node 84 asks for a reference trace; its trace and
// further blocks are large enough to reach far beyond 32,767 bytes.
DsData Large() {
    DsData d;
    d.hdr.Name = "BIG.001";
    d.hdr.Version = 13;
    d.hdr.Year = 2004;
    d.hdr.Month = 5;
    d.hdr.Day = 17;
    d.hdr.Hour = 14;
    d.hdr.Minute = 3;
    d.hdr.Second = 9;
    d.hdr.Type = 1;
    d.hdr.ModelCode = "13";
    d.hdr.SerialNo = "100200";
    d.hdr.Firmware = "V08.10";
    d.nodes = Cat({Rec(10, Pattern(8, 1)), Rec(84, {2, 0}), Rec(0x80 | 30, Pattern(5000, 3))});
    d.act = Rec(0xCA, Cat({{8}, Pattern(15000, 5)}));
    d.ref = Rec(0xCA, Cat({{8}, Pattern(9000, 9)}));
    // A marker buffer holds six records of the length their version gives.
    ByteBuf markers;
    for (uint8_t i = 0; i < 6; ++i) markers = Cat({markers, {6}, Pattern(146, uint8_t(11 + i))});
    d.misc = Cat({Rec(0xCB, markers), kSep, Rec(0x90, Pattern(11000, 13))});
    return d;
}

ByteBuf FileOf(const DsData& d) {
    return Cat({Bytes(InstrDsHeaderText(d.hdr)), kSep, d.nodes, kSep, d.act, kSep, d.ref, kSep, d.misc, {0}});
}

}  // namespace

TEST_F(DsFileTest, LargeDatasetRoundTrips) {
    const DsData d = Large();
    ASSERT_TRUE(Write(d));
    ASSERT_EQ(Files(), std::vector<std::string>{"BIG001.zqd"});
    const ByteBuf file = Get("BIG001.zqd");
    EXPECT_GT(file.size(), 40000u);
    EXPECT_EQ(file, FileOf(d));
    DsData back;
    ASSERT_TRUE(Read(PathOf("BIG001.zqd"), back));
    EXPECT_EQ(InstrDsHeaderText(back.hdr), InstrDsHeaderText(d.hdr));
    EXPECT_EQ(back.nodes, d.nodes);
    EXPECT_EQ(back.act, d.act);
    EXPECT_EQ(back.ref, d.ref);
    EXPECT_EQ(back.misc, d.misc);
    EXPECT_EQ(back.hdr.TraceRecVer, 8);  // of the reference trace, read last
    EXPECT_EQ(back.hdr.MiscRecVer, 0);   // the last further block has no version byte
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DsFileTest, DatasetsBeyondTheLinkLimitAreRefused) {
    DsData d = Large();
    // Further blocks up to just beyond the largest data object.
    for (int i = 0; i < 70; ++i) d.misc = Cat({d.misc, kSep, Rec(0x90, Pattern(60000, uint8_t(i)))});
    EXPECT_FALSE(Write(d));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error writing to file BIG001.zqd"});
    // The same bytes put there by someone else are not read.
    Put("BIG001.zqd", FileOf(d));
    DsData back;
    EXPECT_FALSE(Read(PathOf("BIG001.zqd"), back));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error reading from file BIG001.zqd"});
}

TEST_F(DsFileTest, TheFileOnDiskIsFoundWithoutRegardToCase) {
    DsData d = Large();
    d.hdr.Name = "TEST.001";
    Put("TEST001.ZQD", Bytes("'TEST.001',6,2001,1,1,0,0,0,'N',3,#0\x80\x00\x00\x00\x00"));
    ASSERT_TRUE(Write(d));
    EXPECT_EQ(Files(), std::vector<std::string>{"TEST001.ZQD"});  // replaced, no twin
    EXPECT_EQ(Get("TEST001.ZQD"), FileOf(d));
    ASSERT_TRUE(DsFileSetFlags("TEST.001", true, false, false));
    DsData back;
    ASSERT_TRUE(Read(PathOf("TEST001.ZQD"), back));
    EXPECT_TRUE(back.hdr.Locked);
    EXPECT_EQ(Files(), std::vector<std::string>{"TEST001.ZQD"});
    // A lower-case name in the header finds the same file.
    d.hdr.Name = "test.001";
    ASSERT_TRUE(Write(d));
    EXPECT_EQ(Files(), std::vector<std::string>{"TEST001.ZQD"});
    // Where both spellings exist, the exact one is meant.
    Put("test001.zqd", Get("TEST001.ZQD"));
    d.hdr.Name = "TEST.001";
    d.hdr.Second = 42;
    ASSERT_TRUE(Write(d));
    EXPECT_EQ(Files(), (std::vector<std::string>{"TEST001.ZQD", "test001.zqd"}));
    EXPECT_EQ(Get("TEST001.ZQD"), FileOf(d));
    // Only a dataset with no file of its name gets a new file.
    d.hdr.Name = "OTHER.002";
    ASSERT_TRUE(Write(d));
    EXPECT_EQ(Files(), (std::vector<std::string>{"OTHER002.zqd", "TEST001.ZQD", "test001.zqd"}));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DsFileTest, NamesThatAreNoDatasetNamesNeverBecomePaths) {
    std::filesystem::create_directory(dir + "/sub");
    DsData d = Large();
    for (const char* name : {"../OUT.001", "sub/IN.001", "..001", "A.B.001", ""}) {
        SCOPED_TRACE(name);
        d.hdr.Name = name;
        EXPECT_FALSE(Write(d));
        EXPECT_FALSE(DsFileSetFlags(name, true, false, false));
        EXPECT_FALSE(DsCorrectName(PathOf("X001.zqd"), name));
        EXPECT_EQ(TakeMessages().size(), 3u);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/sub"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/../OUT001.zqd"));
}

TEST_F(DsFileTest, BuffersThatAreNotWholeRecordsAreNotWritten) {
    const DsData good = Large();
    struct Case {
        const char* what;
        DsData d;
    } cases[] = {
        {"a block cut to its head", [&] { DsData d = good; d.act.resize(3); return d; }()},
        {"a further block cut to its head", [&] { DsData d = good; d.misc = Cat({ByteBuf(d.misc.begin(), d.misc.begin() + 3), kSep, Rec(0x90, {1})}); return d; }()},
        {"no node marked last", [&] { DsData d = good; d.nodes = Rec(10, {1, 2}); return d; }()},
        {"bytes behind the last node", [&] { DsData d = good; d.nodes.push_back(0); return d; }()},
        {"no node list", [&] { DsData d = good; d.nodes.clear(); return d; }()},
        {"two blocks as the trace", [&] { DsData d = good; d.act = Cat({d.act, kSep, d.act}); return d; }()},
        {"a separator behind the last further block", [&] { DsData d = good; d.misc = Cat({d.misc, kSep}); return d; }()},
        {"a block with a wrong checksum", [&] { DsData d = good; d.ref.back() ^= 1; return d; }()},
        // Two heads cut by checksum failures and the separator between them
        // have the length of one block.
        {"cut heads that look like a block", [&] { DsData d = good; d.misc = {0xCC, 0, 5, ',', '#', '0', 0xD0, 0, 0x10}; return d; }()},
        {"a quote in a header text", [&] { DsData d = good; d.hdr.Firmware = "V0'8"; return d; }()},
        {"a comma in a header text", [&] { DsData d = good; d.hdr.SerialNo = "1,2"; return d; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Write(c.d));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error writing to file BIG001.zqd"});
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(DsFileTest, FileTimeIsTheDatasetDateInLocalTime) {
    const char* saved = getenv("TZ");
    const std::string keep = saved ? saved : "";
    // Central European time: on 17 May the clocks are two hours ahead of UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    ASSERT_TRUE(Write(Large()));
    struct stat st {};
    ASSERT_EQ(stat(PathOf("BIG001.zqd").c_str(), &st), 0);
    std::tm utc{};
    utc.tm_year = 104;
    utc.tm_mon = 4;
    utc.tm_mday = 17;
    utc.tm_hour = 12;
    utc.tm_min = 3;
    utc.tm_sec = 9;
    EXPECT_EQ(st.st_mtime, timegm(&utc));
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_hour, 14);
    // A date that does not exist leaves the time of writing.
    DsData d = Large();
    d.hdr.Month = 2;
    d.hdr.Day = 30;
    const time_t before = time(nullptr);
    ASSERT_TRUE(Write(d));
    ASSERT_EQ(stat(PathOf("BIG001.zqd").c_str(), &st), 0);
    EXPECT_GE(st.st_mtime, before - 1);
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DsFileTest, FlagLetterRewrittenInPlace) {
    struct Case {
        const char* file;
        bool locked, preset, restricted;
        char letter;
    } cases[] = {
        {"LOCK001.zqd", true, false, false, 'Y'},
        {"LOCK001.ZQD", true, false, false, 'Y'},
        {"LOCK001.zqd", true, false, true, 'Q'},
        {"LOCK001.zqd", true, true, false, 'P'},
        {"LOCK001.zqd", false, false, false, 'N'},
    };
    const std::string text = "'LOCK.001',13,2026,1,2,3,4,5,'N',1,0,'13','1','V1',#0\x80\x00\x00\x00";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.letter);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        Put(c.file, Bytes(text + '\0'));
        ASSERT_TRUE(DsFileSetFlags("LOCK.001", c.locked, c.preset, c.restricted));
        ByteBuf want = Bytes(text + '\0');
        want[text.find("'N'") + 1] = uint8_t(c.letter);
        EXPECT_EQ(Get(c.file), want);
    }
    // No quote where the letter's field starts: nothing is written.
    const std::string odd = "'LOCK.001',13,2026,1,2,3,4,5,N,1,#0\x80\x00\x00\x00";
    Put("LOCK001.zqd", Bytes(odd));
    EXPECT_TRUE(DsFileSetFlags("LOCK.001", true, false, false));
    EXPECT_EQ(Get("LOCK001.zqd"), Bytes(odd));
    EXPECT_TRUE(TakeMessages().empty());
    // A file that ends before its letter, or none at all.
    Put("LOCK001.zqd", Bytes("'LOCK.001',13,2026,1,2,3,4,5,'"));
    EXPECT_FALSE(DsFileSetFlags("LOCK.001", true, false, false));
    EXPECT_EQ(Get("LOCK001.zqd"), Bytes("'LOCK.001',13,2026,1,2,3,4,5,'"));
    EXPECT_FALSE(DsFileSetFlags("NONE.001", true, false, false));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error writing to file LOCK001.zqd",
                                                        "Error writing to file NONE001.zqd"}));
}

TEST_F(DsFileTest, DamagedFilesDoNotRead) {
    const ByteBuf file = FileOf(Large());
    // Cut anywhere: the read fails with its message or, where the cut falls
    // between two records, gives what stands before it.
    for (size_t n = 0; n < file.size(); n += (n < 200 || file.size() - n < 300) ? 1 : 997) {
        SCOPED_TRACE(n);
        Put("CUT001.zqd", ByteBuf(file.begin(), file.begin() + long(n)));
        DsData back;
        if (Read(PathOf("CUT001.zqd"), back)) {
            const ByteBuf again = FileOf(back);
            // Written out again it is a prefix of the file, end byte aside.
            EXPECT_LE(again.size() - 1, n);
            EXPECT_TRUE(std::equal(again.begin(), again.end() - 1, file.begin()));
        } else {
            EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error reading from file CUT001.zqd"});
        }
    }
    // A length that runs past the end.
    ByteBuf longer = file;
    const size_t actAt = file.size() - 1 - Large().misc.size() - 3 - Large().ref.size() - 3 - Large().act.size();
    longer[actAt + 1] = 0xFF;
    Put("LEN001.zqd", longer);
    DsData back;
    EXPECT_FALSE(Read(PathOf("LEN001.zqd"), back));
    // Not a dataset file by its extension, or not there.
    Put("CUT001.zqx", file);
    EXPECT_FALSE(Read(PathOf("CUT001.zqx"), back));
    EXPECT_FALSE(Read(PathOf("NONE001.zqd"), back));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error reading from file LEN001.zqd",
                                                        "Error reading from file " + PathOf("CUT001.zqx"),
                                                        "Error reading from file " + PathOf("NONE001.zqd")}));
}

TEST_F(DsFileTest, CorrectNameKeepsEveryOtherByte) {
    DsData d = Large();
    d.hdr.Name = "WRONG.007";
    ByteBuf file = FileOf(d);
    // The further block's checksum is wrong: a rewrite from what the reader
    // keeps would lose its data.
    file[file.size() - 2] ^= 0x55;
    Put("RIGHT001.ZQD", file);
    ASSERT_TRUE(DsCorrectName(PathOf("RIGHT001.ZQD"), "RIGHT.001"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Assert: DsGetBlock: Checksum on block failed"});
    ByteBuf want = file;
    const std::string oldName = "'WRONG.007'";
    const std::string newName = "'RIGHT.001'";
    std::copy(newName.begin(), newName.end(), want.begin());
    EXPECT_EQ(Get("RIGHT001.ZQD"), want);
    EXPECT_EQ(Files(), std::vector<std::string>{"RIGHT001.ZQD"});
    struct stat st {};
    ASSERT_EQ(stat(PathOf("RIGHT001.ZQD").c_str(), &st), 0);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year, 104);
    EXPECT_EQ(local.tm_min, 3);
    // A name that does not belong to the file changes nothing.
    EXPECT_FALSE(DsCorrectName(PathOf("RIGHT001.ZQD"), "OTHER.001"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"assert: DsCorrectName: parameters do not match"});
    // A damaged file is not rewritten.
    Put("CUT001.zqd", ByteBuf(file.begin(), file.begin() + 100));
    EXPECT_FALSE(DsCorrectName(PathOf("CUT001.zqd"), "CUT.001"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error reading from file CUT001.zqd"});
    EXPECT_EQ(Get("CUT001.zqd"), ByteBuf(file.begin(), file.begin() + 100));
    // A name of another length moves the rest of the file along.
    Put("LONGER NAME001.zqd", file);
    ASSERT_TRUE(DsCorrectName(PathOf("LONGER NAME001.zqd"), "LONGER NAME.001"));
    TakeMessages();
    DsData back;
    ASSERT_TRUE(Read(PathOf("LONGER NAME001.zqd"), back));
    EXPECT_EQ(back.hdr.Name, "LONGER NAME.001");
    EXPECT_EQ(back.nodes, d.nodes);
    EXPECT_EQ(back.ref, d.ref);
    EXPECT_EQ(TakeMessages().size(), 1u);  // the damaged block, still there
}

TEST_F(DsFileTest, WriteFailures) {
    // A folder where the file would go is not replaced.
    std::filesystem::create_directory(PathOf("BIG001.zqd"));
    EXPECT_FALSE(Write(Large()));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("BIG001.zqd")));
    // A dataset folder that is gone.
    gDsFolder = dir + "/gone";
    EXPECT_FALSE(Write(Large()));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error writing to file BIG001.zqd",
                                                        "Error writing to file BIG001.zqd"}));
    EXPECT_EQ(Files(), std::vector<std::string>{"BIG001.zqd"});
}
