// The instrument file commands against the simulated file store: listing,
// download, upload and delete byte by byte, the file text of each kind both
// ways with the plain-number rules, the count rules of a download, and the
// reduction of a transducer to 60 points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "files/filecmd.h"
#include "link/comport.h"
#include "comma_locale.h"
#include "link/sim_fixture.h"

namespace {

// Each fixture case drives a file command over a simulated link and compares up to three things:
// the characters the simulator received, the record or text handed back, and the error code.
// Reading the received characters with Rx also empties them, so each comparison covers what was
// sent since the previous read. The sim.Ctl calls act on the simulator directly, to prepare
// refusals, silences or canned answers and to look into its store. The FileText cases need no
// connection, because they check only how a record and its text convert into each other.
class FileCmdTest : public LinkSimTest {};

// Built from the byte range rather than from a C string, so the closing CR stays part of every
// comparison.
std::string Text(const ByteBuf& b) { return std::string(b.begin(), b.end()); }

// Text comparisons rely on a fresh record starting at zero: the cable velocity case leaves day,
// hour, minute and second unset and expects 0 for them.
std::unique_ptr<InstrFileRec> NewRec() { return std::make_unique<InstrFileRec>(); }

}  // namespace

TEST_F(FileCmdTest, ListingOfEachKind) {
    Connect();
    struct Case {
        int16_t kind;
        const char* rx;
        const char* answer;
    } cases[] = {
        {kFileCable, "\"LK\\r\"",
         "2,'RG58',2026,11,3,9,15,0,'50 ohm coax 66 %','LMR400',2026,11,3,9,20,0,'low loss'\r"},
        {kFileTransducer, "\"LT\\r\"", "1,'ANT1',2026,9,14,16,30,0,'log periodic'\r"},
        {kFileStandard, "\"LU\\r\"",
         "3,'WCDMA',2026,7,1,10,0,0,'3GPP downlink', 4,'CN_PAL',2026,7,1,10,5,0,'PAL carrier noise', 10,"
         "'CSO_EU',2026,7,1,10,10,0,'CSO and CTB', 249\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ByteBuf answer;
        // The listing comes back as the instrument sent it, with the leading count and the CR
        // still in place; splitting it is left to the caller.
        ASSERT_EQ(InstrFileList(answer, c.kind), 0);
        EXPECT_EQ(Text(answer), c.answer);
        EXPECT_EQ(Rx(), c.rx);
    }
    sim.Ctl("files-clear");
    ByteBuf answer;
    // An empty store is a success with the text "0\r", so callers have to tell it apart from an
    // error by the return value.
    ASSERT_EQ(InstrFileList(answer, kFileLimit), 0);
    EXPECT_EQ(Text(answer), "0\r");
    EXPECT_EQ(InstrFileList(answer, 5), kCmdBadData);
    EXPECT_EQ(Rx(), "\"LL\\r\"");  // a kind without a command sends nothing
    sim.Ctl("refuse LBD 4");
    // A digit the instrument refuses with becomes the return value, and the answer buffer is left
    // empty rather than holding an earlier listing.
    EXPECT_EQ(InstrFileList(answer, kFileChannels), 4);
    EXPECT_TRUE(answer.empty());
}

TEST_F(FileCmdTest, DownloadOfEachKind) {
    Connect();
    auto rec = NewRec();
    ASSERT_FALSE(InstrFileGet("GSM_MASK", *rec, kFileLimit, 0));
    // Two lines go out: the command with its CR, then the quoted name with its own CR. The type
    // code 0 is not sent for a limit line; only a standard carries its code after the name, as in
    // 'CN_PAL',10 below.
    EXPECT_EQ(Rx(), "\"QL\\r'GSM_MASK'\\r\"");
    EXPECT_EQ(rec->Name, "GSM_MASK");
    EXPECT_EQ(rec->Description, "GSM upper mask");
    EXPECT_EQ(rec->Year, 2026);
    EXPECT_EQ(rec->Minute, 0);
    EXPECT_EQ(rec->XUnit, 10);
    EXPECT_EQ(rec->YUnit, 22);
    ASSERT_EQ(rec->Count, 4);
    EXPECT_EQ(rec->X[1], 1810000000);
    EXPECT_EQ(rec->Y[1], -20);

    ASSERT_FALSE(InstrFileGet("RG58", *rec, kFileCable, 0));
    EXPECT_EQ(rec->Velocity, 198000000);
    EXPECT_EQ(rec->Count, 3);
    EXPECT_DOUBLE_EQ(rec->Y[0], 0.0046);

    ASSERT_FALSE(InstrFileGet("CATV_EU", *rec, kFileChannels, 0));
    ASSERT_EQ(rec->Count, 3);
    EXPECT_EQ(rec->Channels[1].Band, "S");
    EXPECT_EQ(rec->Channels[1].FirstChannel, 11);
    EXPECT_EQ(rec->Channels[2].FirstFreq, 471250000);
    EXPECT_EQ(rec->Channels[2].ChannelCount, 49);
    EXPECT_EQ(rec->Channels[2].Spacing, 8000000);

    // Drops the requests of the cable and channel downloads, so that the next comparison sees the
    // QU command alone.
    Rx();
    ASSERT_FALSE(InstrFileGet("CN_PAL", *rec, kFileStandard, 10));
    EXPECT_EQ(Rx(), "\"QU\\r'CN_PAL',10\\r\"");
    EXPECT_EQ(rec->MeasType, 10);
    EXPECT_EQ(rec->VBW1, 7);          // fourth field
    EXPECT_EQ(rec->Span1, 8000000);   // the span before the detector
    EXPECT_EQ(rec->TrcDet1, 6);
    EXPECT_EQ(rec->ManualRef, -20);
    EXPECT_EQ(rec->RatioCBW2, 4750000);
    EXPECT_EQ(rec->FreqOffset2, 2750000);
    // A standard has no point table, so Count must be reset; the channel table loaded before it
    // had left 3 here.
    EXPECT_EQ(rec->Count, 0);

    ASSERT_FALSE(InstrFileGet("CSO_EU", *rec, kFileStandard, 249));
    EXPECT_EQ(rec->ManualRefOn, 0);
    EXPECT_EQ(rec->FreqOffset2, 250000);
    EXPECT_EQ(rec->FreqOffset3, -750000);
    EXPECT_EQ(rec->NoiseCorrection3, 1);

    ASSERT_FALSE(InstrFileGet("WCDMA", *rec, kFileStandard, 4));
    EXPECT_EQ(rec->CBW1, 3840000);  // after the bandwidths
    EXPECT_EQ(rec->Span1, 5000000);
    EXPECT_EQ(rec->Unit1, 22);
    EXPECT_EQ(rec->MeasTime1, 0.5);

    // Not on the instrument: its digit, the record unchanged.
    rec->Name = "kept";
    // A refusal arrives before any field is parsed, which is why the old name survives. Bad data
    // found during parsing behaves differently, see the count rules.
    EXPECT_TRUE(InstrFileGet("NONE", *rec, kFileLimit, 0));
    EXPECT_EQ(gComError, 2);
    EXPECT_EQ(rec->Name, "kept");
}

TEST_F(FileCmdTest, TimeOutOfTheDownloadStaysATimeOut) {
    Connect();
    auto rec = NewRec();
    rec->Name = "kept";
    sim.Ctl("file-mute-arg");
    EXPECT_TRUE(InstrFileGet("GSM_MASK", *rec, kFileLimit, 0));
    EXPECT_EQ(gComError, kCmdTimeout);
    EXPECT_EQ(rec->Name, "kept");
    // The busy flag has to be released on the failure path too, not only after a complete answer.
    EXPECT_FALSE(gComBusy);
}

TEST_F(FileCmdTest, DownloadCountRules) {
    Connect();
    // Builds 8 header parts, 3 parts for units and the like, and 2 per point, so n points give 11
    // + 2n parts: 25 points make 61, the largest count accepted.
    auto points = [](int n) {
        std::string t = "'L',2026,1,2,3,4,5,'d', 1, 0, 22";
        for (int i = 0; i < n; ++i) t += ", " + std::to_string(i * 1000) + ",-" + std::to_string(i);
        return t;
    };
    // Builds 8 header parts and 5 per row, so 15 rows give 8 + 75 = 83 parts.
    auto rows = [](int n) {
        std::string t = "'T',2026,1,2,3,4,5,'d'";
        for (int i = 0; i < n; ++i) t += ",'B" + std::to_string(i) + "', 1, 1000000, 2, 8000000";
        return t;
    };
    // Nine parts up to the type 10, then 28 values: 37 in all, one short of what a carrier to
    // noise standard needs. The passing row adds the last one.
    std::string cn = "'S',2026,1,2,3,4,5,'d', 10";
    for (int i = 0; i < 28; ++i) cn += ", 1";
    struct Case {
        const char* what;
        int16_t kind;
        std::string answer;
        bool fails;
        int16_t count;
    } cases[] = {
        {"limit line of 25 points: 61 parts", kFileLimit, points(25), false, 25},
        {"26 points: 63 parts", kFileLimit, points(26), true, 0},
        {"no point: 11 parts", kFileLimit, points(0), true, 0},
        {"odd part count", kFileLimit, points(3) + ", 7", true, 0},
        {"channel table of 15 rows: 83 parts", kFileChannels, rows(15), false, 15},
        {"84 parts", kFileChannels, rows(15) + ",'x'", true, 0},
        {"carrier to noise with 38 parts", kFileStandard, cn + ", 9", false, 0},
        {"carrier to noise with 37 parts", kFileStandard, cn, true, 0},
        {"standard of type 11", kFileStandard, "'S',2026,1,2,3,4,5,'d', 11, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1", true, 0},
        {"x unit with a blank", kFileLimit, "'L',2026,1,2,3,4,5,'d', 22, 0, 22, 5, .5", false, 1},
        {"unquoted name", kFileLimit, "L,2026,1,2,3,4,5,'d', 22, 0, 22, 5, .5", true, 0},
        {"byte field beyond 255", kFileLimit, "'L',2026,1,2,3,4,5,'d', 256, 0, 22, 5, .5", true, 0},
    };
    // The old name and the count of 99 make sure a passing row really wrote its Count, even where
    // the expected value is 0. The count column is not looked at for rows that fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = NewRec();
        rec->Name = "old";
        rec->Count = 99;
        sim.Ctl("file-answer " + c.answer);
        EXPECT_EQ(InstrFileGet("L", *rec, c.kind, 10), c.fails);
        if (c.fails) {
            EXPECT_EQ(gComError, kCmdBadData);
        } else {
            EXPECT_EQ(rec->Count, c.count);
            EXPECT_EQ(rec->Year, 2026);
        }
    }
    // A number that does not convert: 14; the fields before it keep their
    // new values.
    auto rec = NewRec();
    // Eleven parts and one point pass the count rules, so the failure comes only when "x" is
    // converted. Fields are stored one after another, so a caller must not use the record after an
    // error.
    sim.Ctl("file-answer 'L',2026,1,2,3,4,5,'d', 1, 0, 22, 5, x");
    EXPECT_TRUE(InstrFileGet("L", *rec, kFileLimit, 0));
    EXPECT_EQ(gComError, kCmdBadData);
    EXPECT_EQ(rec->Name, "L");
    EXPECT_EQ(rec->X[0], 5);
    // The last y value still carries the CR: it parses cleanly.
    sim.Ctl("file-answer 'L',2026,1,2,3,4,5,'d', 1, 0, 22, 5,-1.25");
    EXPECT_FALSE(InstrFileGet("L", *rec, kFileLimit, 0));
    EXPECT_EQ(rec->Y[0], -1.25);
}

TEST_F(FileCmdTest, UploadOfEachKindByteByByteAndBack) {
    Connect();
    struct Case {
        int16_t kind;
        const char* name;
        int16_t code;
        const char* suffix;
    } cases[] = {{kFileCable, "LMR400", 0, "K"},        {kFileLimit, "GSM_MASK", 0, "L"},
                 {kFileTransducer, "ANT1", 0, "T"},     {kFileChannels, "CATV_EU", 0, "BD"},
                 {kFileStandard, "WCDMA", 4, "U"},      {kFileStandard, "CN_PAL", 10, "U"},
                 {kFileStandard, "CSO_EU", 249, "U"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = NewRec();
        ASSERT_FALSE(InstrFileGet(c.name, *rec, c.kind, c.code));
        // Names of standards are looked up together with their type code, so the code is appended
        // for that kind only.
        const std::string original = CtlValue(sim.Ctl(std::string("file-text ") + std::to_string(c.kind) + " " +
                                                      c.name + (c.kind == kFileStandard ? " " + std::to_string(c.code) : "")));
        // A new name keeps the upload from replacing the file it was read from.
        rec->Name = std::string(c.name) + "_2";
        Rx();
        ASSERT_EQ(InstrFilePut(*rec, c.kind), 0);
        const std::string text = InstrFileText(*rec, c.kind);
        // The same text the instrument sent, under the new name (the unread
        // closing field of a standard is not sent).
        std::string expect = original;
        // Position 0 is the opening quote, so the name starts at 1: 'LMR400' becomes 'LMR400_2'
        // and the rest of the text stays as it was.
        expect.replace(1, std::string(c.name).size(), rec->Name);
        if (!expect.empty() && expect.back() == ',') expect.pop_back();
        EXPECT_EQ(text, expect);
        EXPECT_EQ(Rx(), "\"P" + std::string(c.suffix) + "\\r" + text + "\\r\"");
        // Reading back into a fresh record shows that the values came from the instrument and not
        // from the record that was uploaded.
        auto back = NewRec();
        ASSERT_FALSE(InstrFileGet(rec->Name, *back, c.kind, c.code));
        EXPECT_EQ(InstrFileText(*back, c.kind), text);
    }
}

TEST_F(FileCmdTest, UploadRefusalsAndNamesThatCannotTravel) {
    Connect();
    auto rec = NewRec();
    ASSERT_FALSE(InstrFileGet("LOW_MASK", *rec, kFileLimit, 0));
    sim.Ctl("file-capacity 2");
    rec->Name = "THIRD";
    // THIRD is not in the store yet, so it needs a further location beyond the capacity of 2.
    EXPECT_EQ(InstrFilePut(*rec, kFileLimit), 3);  // no free location
    Rx();
    // The quote, the comma and the CR delimit the file text and the commands themselves, so a name
    // holding one could not be told from its surroundings. An empty name is refused as well, and
    // all three operations apply the same rule.
    for (const char* name : {"a'b", "a,b", "line\rend", ""}) {
        SCOPED_TRACE(name);
        rec->Name = name;
        EXPECT_EQ(InstrFilePut(*rec, kFileLimit), kCmdBadData);
        EXPECT_TRUE(InstrFileGet(name, *rec, kFileLimit, 0));
        EXPECT_EQ(gComError, kCmdBadData);
        InstrFileDelete(name, kFileLimit);
        EXPECT_EQ(gComError, kCmdBadData);
    }
    rec->Name = "OK";
    rec->Description = "it's";
    EXPECT_EQ(InstrFilePut(*rec, kFileLimit), kCmdBadData);
    // Rx was emptied before the loop, so this covers every refused upload, download and delete
    // above: the check runs before the first byte is sent.
    EXPECT_EQ(Rx(), "\"\"");  // nothing went out
}

TEST_F(FileCmdTest, DeleteByListedName) {
    Connect();
    // The name as listed carries a type suffix in brackets. It is cut off and turned into the code
    // the command needs: "CN_PAL (CN)" is sent as 'CN_PAL',10.
    InstrFileDelete("CN_PAL (CN)", kFileStandard);
    EXPECT_EQ(gComError, 0);
    EXPECT_EQ(Rx(), "\"DU\\r'CN_PAL',10\\r\"");
    InstrFileDelete("RG58", kFileCable);
    EXPECT_EQ(gComError, 0);
    EXPECT_EQ(Rx(), "\"DK\\r'RG58'\\r\"");
    // The store began with two cables, so one is left.
    EXPECT_EQ(CtlValue(sim.Ctl("file-count 0")), "1");
    InstrFileDelete("RG58", kFileCable);
    EXPECT_EQ(gComError, 2);  // the code stays for the caller
}

TEST_F(FileCmdTest, UploadsReplaceInAnyCaseAndLongTransducersAreRefused) {
    Connect();
    auto rec = NewRec();
    ASSERT_FALSE(InstrFileGet("ANT1", *rec, kFileTransducer, 0));
    rec->Name = "ant1";
    EXPECT_EQ(InstrFilePut(*rec, kFileTransducer), 0);
    // The count stays at 1 because "ant1" matches "ANT1"; the stored file then takes the new
    // spelling.
    EXPECT_EQ(CtlValue(sim.Ctl("file-count 2")), "1");
    EXPECT_EQ(CtlValue(sim.Ctl("file-text 2 ant1")).substr(0, 6), "'ant1'");
    rec->Count = 61;
    for (int i = 0; i < 61; ++i) {
        rec->X[i] = 1e6 * (i + 1);
        rec->Y[i] = 1;
    }
    rec->Name = "LONG";
    EXPECT_EQ(InstrFilePut(*rec, kFileTransducer), 4);
    // Only Count changes, so 60 against 61 points is the sole difference between the refused and
    // the accepted upload. The count of 2 afterwards is ant1 and LONG.
    rec->Count = 60;
    EXPECT_EQ(InstrFilePut(*rec, kFileTransducer), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("file-count 2")), "2");
}

// A number of zero or more gets a blank where the minus sign would stand, the zero before the
// decimal point is dropped, and at most 15 significant digits are written, as 1/3 shows. Negative
// zero is written as plain zero.
TEST(FileText, PlainNumbers) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0, " 0"},   {22, " 22"},         {-0.25, "-.25"},   {0.5, " .5"}, {198000000, " 198000000"},
                 {1.5, " 1.5"}, {-3, "-3"},        {1.0 / 3, " .333333333333333"}, {-0.0, " 0"},
                 {123456.789, " 123456.789"}};
    for (const auto& c : cases) EXPECT_EQ(InstrPlainNum(c.v), c.text) << c.v;
}

// The percentage is taken of 300000000 m/s, so 66 gives 198000000; the exact speed of light would
// give about 197863022. With VelocityRelative at 0 the value is already in m/s and is written
// unchanged. Date fields go out without the leading blank that the velocity and the points have.
TEST(FileText, CableVelocityInPercentTravelsInMetresPerSecond) {
    auto rec = NewRec();
    rec->Name = "C";
    rec->Year = 2026;
    rec->Month = 1;
    rec->Velocity = 66;
    rec->VelocityRelative = 1;
    rec->Count = 1;
    rec->X[0] = 1e6;
    rec->Y[0] = 0.05;
    EXPECT_EQ(InstrFileText(*rec, kFileCable), "'C',2026,1,0,0,0,0,'', 198000000, 1000000, .05");
    rec->VelocityRelative = 0;
    rec->Velocity = 2.5e8;
    EXPECT_EQ(InstrFileText(*rec, kFileCable), "'C',2026,1,0,0,0,0,'', 250000000, 1000000, .05");
}

TEST(FileText, TransducerReducedToSixtyPoints) {
    // 100 points on y = 0.2x - 5 from x = 10 to 109 (dB within the interpolation's range).
    auto rec = NewRec();
    rec->Name = "T";
    rec->Count = 100;
    for (int i = 0; i < 100; ++i) {
        rec->X[i] = 10 + i;
        rec->Y[i] = 0.2 * (10 + i) - 5;
    }
    rec->Description = "kept";
    InstrFileResample(*rec);
    ASSERT_EQ(rec->Count, 60);
    EXPECT_EQ(rec->Description, "kept");
    const double span = 99;
    for (int k = 0; k < 59; ++k) {
        // X and Y use different scales. X runs evenly over the whole span, while Y is taken at
        // grid index 299k/59 of 300 steps. For k = 30, X is 10 + 99 * 30 / 59 = 60.34, but Y is
        // the line's value at 60.17, about 7.034. The index is not rounded to a whole step, or the
        // tolerance of 1e-6 would fail.
        EXPECT_NEAR(rec->X[k], 10 + span * k / 59, 1e-9) << k;
        // On the line at the grid position the point stands for.
        EXPECT_NEAR(rec->Y[k], 0.2 * (10 + span * (299.0 * k / 59) / 300) - 5, 1e-6) << k;
    }
    EXPECT_NEAR(rec->X[59], 109, 1e-9);
    // Y is the line's value at 10 + 99 * 299 / 300 = 108.67, which is 16.734, whereas the line at
    // the stored X of 109 would give 16.8.
    EXPECT_NEAR(rec->Y[59], 0.2 * (10 + span * 299 / 300) - 5, 1e-6);  // index 299, not 300
    // Entries beyond the new Count are cleared; before the reduction X[60] was 70 and Y[99] was
    // 16.8.
    EXPECT_EQ(rec->X[60], 0);
    EXPECT_EQ(rec->Y[99], 0);
}

// The instrument's numbers have a "." whatever the desktop's number locale:
// a decimal-comma C locale must change neither the written nor the read form.
TEST(FileText, NumbersIgnoreTheDesktopNumberLocale) {
    std::string dir;
    if (!CommaLocaleBegin(dir)) {
        // The cleanup is called on the skipping path too, before GTEST_SKIP leaves the function.
        CommaLocaleEnd(dir);
        GTEST_SKIP() << "no decimal-comma locale on this system";
    }
    EXPECT_EQ(InstrPlainNum(-0.25), "-.25");
    EXPECT_EQ(InstrPlainNum(1.5), " 1.5");
    auto rec = NewRec();
    const std::string text = "'C',2026,1,0,0,0,0,'', 250000000, 1000000, -.25\r";
    InstrFileParse(ByteBuf(text.begin(), text.end()), *rec, kFileCable);
    // The locale is restored before the first ASSERT, which returns at once on failure and would
    // otherwise leave the comma locale in force for later tests.
    CommaLocaleEnd(dir);
    ASSERT_EQ(rec->Count, 1);
    EXPECT_DOUBLE_EQ(rec->Velocity, 2.5e8);
    EXPECT_DOUBLE_EQ(rec->X[0], 1e6);
    EXPECT_DOUBLE_EQ(rec->Y[0], -0.25);
}
