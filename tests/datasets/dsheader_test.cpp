// The header of a dataset file read on its own: the three header forms, the
// flag letters, and headers that do not read.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsheader.h"

namespace {

class DsHeaderTest : public DsTest {};

// Behind every header comes the node list; the header reader never gets there.
const std::string kBody = "#0\x80\x00\x01\x05\x05";

}  // namespace

TEST_F(DsHeaderTest, EachHeaderForm) {
    {
        // Version 6: ten fields; what looks like a subtype is not read.
        DsHeaderRec h;
        h.TraceRecVer = 7;
        h.MiscRecVer = 8;
        ASSERT_TRUE(DsFileReadHeader(Put("V6001.zqd", Bytes("'V6.001',6,2004,5,17,14,3,9,'Y',252,201,#0")), h));
        EXPECT_EQ(h.Name, "V6.001");
        EXPECT_EQ(h.Version, 6);
        EXPECT_EQ(h.Year, 2004);
        EXPECT_EQ(h.Month, 5);
        EXPECT_EQ(h.Day, 17);
        EXPECT_EQ(h.Hour, 14);
        EXPECT_EQ(h.Minute, 3);
        EXPECT_EQ(h.Second, 9);
        EXPECT_TRUE(h.Locked);
        EXPECT_FALSE(h.Preset || h.Restricted);
        EXPECT_EQ(h.Type, 252);
        EXPECT_EQ(h.Subtype, 0);
        EXPECT_EQ(h.ModelCode + h.SerialNo + h.Firmware, "");
        EXPECT_EQ(h.TraceRecVer, 7);  // only the whole file gives these
        EXPECT_EQ(h.MiscRecVer, 8);
    }
    {
        // Version 7: the three texts, no subtype.
        DsHeaderRec h;
        h.Subtype = 5;
        ASSERT_TRUE(DsFileReadHeader(Put("V7001.zqd", Bytes("'V7.001',7,2026,1,2,3,4,5,'P',3,'13','100200','V07.10'," + kBody)), h));
        EXPECT_TRUE(h.Preset);
        EXPECT_EQ(h.Type, 3);
        EXPECT_EQ(h.Subtype, 0);
        EXPECT_EQ(h.ModelCode, "13");
        EXPECT_EQ(h.SerialNo, "100200");
        EXPECT_EQ(h.Firmware, "V07.10");
    }
    {
        // Version 8 and later: subtype and texts; empty texts are two quotes.
        DsHeaderRec h;
        ASSERT_TRUE(DsFileReadHeader(Put("V13001.ZQD", Bytes("'V13.001',13,2026,12,31,23,59,59,'R',254,201,'','','V08.10'," + kBody)), h));
        EXPECT_EQ(h.Version, 13);
        EXPECT_TRUE(h.Restricted);
        EXPECT_EQ(h.Subtype, 201);
        EXPECT_EQ(h.ModelCode, "");
        EXPECT_EQ(h.Firmware, "V08.10");
        // A name that runs long still reads: nothing but the commas counts.
        const std::string longText(3000, 'x');
        ASSERT_TRUE(DsFileReadHeader(Put("LONG001.zqd", Bytes("'LONG.001',13,2026,1,1,0,0,0,'N',1,0,'13','1','" + longText + "',")), h));
        EXPECT_EQ(h.Firmware, longText);
    }
}

TEST_F(DsHeaderTest, FlagLetters) {
    struct Case {
        const char* letter;
        bool locked, preset, restricted;
    } cases[] = {
        {"N", false, false, false}, {"Y", true, false, false}, {"P", false, true, false},
        {"R", false, false, true},  {"Q", true, false, true},  {"q", true, false, true},
        {"y", true, false, false},  {"p", false, true, false}, {"r", false, false, true},
        {"x", false, false, false}, {"n", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        DsHeaderRec h;
        h.Locked = h.Preset = h.Restricted = true;
        ASSERT_TRUE(DsFileReadHeader(Put("F001.zqd", Bytes(std::string("'F.001',6,2026,1,1,0,0,0,'") + c.letter + "',1,")), h));
        EXPECT_EQ(h.Locked, c.locked);
        EXPECT_EQ(h.Preset, c.preset);
        EXPECT_EQ(h.Restricted, c.restricted);
    }
    // Written, preset wins over locked, so that pair reads back as preset alone.
    struct Out {
        bool locked, preset, restricted;
        const char* letter;
    } out[] = {{true, true, false, "P"},  {true, false, true, "Q"}, {false, true, true, "R"},
               {true, false, false, "Y"}, {false, false, false, "N"}};
    for (const auto& c : out) {
        DsHeaderRec h;
        h.Locked = c.locked;
        h.Preset = c.preset;
        h.Restricted = c.restricted;
        EXPECT_EQ(InstrDsFlagLetter(h), c.letter);
    }
}

TEST_F(DsHeaderTest, HeadersThatDoNotRead) {
    const char* cases[] = {
        "'A.001',6,20X4,1,1,0,0,0,'N',1,",      // a letter in the year
        "'A.001',6,2026,1,1,0,0,0,'N',1",       // the last field without its comma
        "'A.001',6,2026,1,1,0,0,0,'N',",        // ends inside the header
        "'A.001',7,2026,1,1,0,0,0,'N',1,'13','1',",  // version 7 without its third text
        "'A.001',8,2026,1,1,0,0,0,'N',1,'13','1','V1',",  // version 8 whose subtype is a text
        "'A.001',6,2026,1,1,0,0,0,N,1,",        // a flag field of one character
        "',6,2026,1,1,0,0,0,'N',1,",            // a name field of one character
        "'A.001',6,40000,1,1,0,0,0,'N',1,",     // beyond 16 bits
        "'A.001',6,+2026,1,1,0,0,0,'N',1,",
        "A.001',6,2026,1,1,0,0,0,'N',1,",       // not a dataset file: no quote first
        "",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        DsHeaderRec h;
        h.Name = "KEPT.001";
        EXPECT_FALSE(DsFileReadHeader(Put("BAD001.zqd", Bytes(c)), h));
        EXPECT_EQ(h.Name, "KEPT.001");
    }
    EXPECT_TRUE(TakeMessages().empty());
    DsHeaderRec h;
    EXPECT_FALSE(DsFileReadHeader(PathOf("NONE001.zqd"), h));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error reading from file " + PathOf("NONE001.zqd"));
}
