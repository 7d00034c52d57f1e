// Reading the hand-written files of every kind, and the reader's rules for
// separators, kinds, headers and rows.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "instrfiles/mdl_fixture.h"

namespace {

// Adds the record and the failing line that the tests look at after a read. Tests that need values
// already in the record call MdlRead directly, as Read would wipe them.
class MdlReadTest : public MdlTest {
protected:
    // Reads with the kind set first; the record starts cleared.
    bool Read(int16_t kind, const std::string& path, bool showErrors = false) {
        // The kind is global and tells MdlRead what to expect, so it has to be set before the
        // call. A read with kFileAny changes it, which is why it is set anew each time.
        MdlSetKind(kind);
        rec = InstrFileRec{};
        return MdlRead(path, rec, failLine, showErrors);
    }
    InstrFileRec rec;
    int16_t failLine = -1;
};

TEST_F(MdlReadTest, CableModelsNativeAndCsv) {
    ASSERT_TRUE(Read(kFileCable, Fixture("rg58.zqc")));
    EXPECT_EQ(rec.Name, "RG58");
    EXPECT_EQ(rec.Description, "Lab cable 2 m");
    EXPECT_EQ(rec.Velocity, 198000000);
    ASSERT_EQ(rec.Count, 3);
    // These are MHz, the only x unit in the column table of cable models, so the 1000 further down
    // means 1 GHz.
    EXPECT_EQ(rec.X[0], 10);
    EXPECT_EQ(rec.Y[0], 0.05);
    EXPECT_EQ(rec.X[2], 1000);
    EXPECT_EQ(rec.Y[2], 0.5);

    // ";" with decimal commas, no description.
    ASSERT_TRUE(Read(kFileCable, Fixture("rg213.csv")));
    EXPECT_EQ(rec.Name, "RG213");
    EXPECT_EQ(rec.Description, "");
    EXPECT_EQ(rec.Velocity, 2e8);
    ASSERT_EQ(rec.Count, 2);
    EXPECT_EQ(rec.X[1], 500);
    EXPECT_EQ(rec.Y[1], 0.2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MdlReadTest, LimitLinesKeepTheirVerticalStep) {
    ASSERT_TRUE(Read(kFileLimit, Fixture("gsmmask.zql")));
    EXPECT_EQ(rec.Name, "GSM MASK");
    EXPECT_EQ(rec.Description, "upper mask");
    // The units are codes and not places in the column tables: y code 25 is entry 0 of the limit
    // line table, and code 22 is entry 1.
    EXPECT_EQ(rec.XUnit, 10);
    EXPECT_EQ(rec.XScaling, 1);
    EXPECT_EQ(rec.YUnit, 25);
    ASSERT_EQ(rec.Count, 6);
    // Points 1 and 2 share x = -200000 while y goes from -30 to 0. Such a step is valid in a limit
    // line, so the dropping of a repeated x that cable and transducer files get must not apply
    // here.
    EXPECT_EQ(rec.X[1], -200000);
    EXPECT_EQ(rec.X[2], -200000);
    EXPECT_EQ(rec.Y[1], -30);
    EXPECT_EQ(rec.Y[2], 0);
    EXPECT_EQ(rec.X[5], 2000000);

    // A ".CSV" file whose key only matches with ",".
    ASSERT_TRUE(Read(kFileLimit, Fixture("lowline.csv")));
    EXPECT_EQ(rec.Name, "LOW");
    EXPECT_EQ(rec.XUnit, 27);
    EXPECT_EQ(rec.XScaling, 0);  // "absolute" in any case
    EXPECT_EQ(rec.YUnit, 22);
    ASSERT_EQ(rec.Count, 2);
    EXPECT_EQ(rec.X[1], 12.5);
    EXPECT_EQ(rec.Y[1], -72.25);
}

TEST_F(MdlReadTest, TransducersDropARepeatedFrequency) {
    ASSERT_TRUE(Read(kFileTransducer, Fixture("ant1.zqt")));
    EXPECT_EQ(rec.Name, "ANT1");
    EXPECT_EQ(rec.YUnit, 29);
    ASSERT_EQ(rec.Count, 2);
    EXPECT_EQ(rec.X[0], 30000000);
    EXPECT_EQ(rec.Y[0], 12.5);
    EXPECT_EQ(rec.X[1], 1e9);
    EXPECT_EQ(rec.Y[1], 25);

    ASSERT_TRUE(Read(kFileTransducer, Fixture("probe.csv")));
    EXPECT_EQ(rec.Name, "PROBE");
    EXPECT_EQ(rec.Description, "near field");
    EXPECT_EQ(rec.YUnit, 25);
    ASSERT_EQ(rec.Count, 2);
    EXPECT_EQ(rec.X[0], 9000);
    EXPECT_EQ(rec.Y[0], -3.5);
    EXPECT_EQ(rec.Y[1], 1.25);
}

TEST_F(MdlReadTest, ChannelTables) {
    ASSERT_TRUE(Read(kFileChannels, Fixture("catv.zqf")));
    EXPECT_EQ(rec.Name, "CATV");
    EXPECT_EQ(rec.Description, "Europe");
    ASSERT_EQ(rec.Count, 2);
    // A row describes a run of channels, not a single one: three channels from number 2 at 48.25
    // MHz with a spacing of 7 MHz are channels 2, 3 and 4, the last at 62.25 MHz.
    EXPECT_EQ(rec.Channels[0].Band, "E");
    EXPECT_EQ(rec.Channels[0].FirstChannel, 2);
    EXPECT_EQ(rec.Channels[0].FirstFreq, 48250000);
    EXPECT_EQ(rec.Channels[0].ChannelCount, 3);
    EXPECT_EQ(rec.Channels[0].Spacing, 7000000);
    EXPECT_EQ(rec.Channels[1].Band, "S");
    EXPECT_EQ(rec.Channels[1].FirstChannel, 11);
    EXPECT_EQ(rec.Channels[1].ChannelCount, 49);

    // Rows straight after the name line.
    ASSERT_TRUE(Read(kFileChannels, Fixture("usa.csv")));
    EXPECT_EQ(rec.Name, "USA");
    EXPECT_EQ(rec.Description, "");
    ASSERT_EQ(rec.Count, 1);
    EXPECT_EQ(rec.Channels[0].Band, "VHF");
    EXPECT_EQ(rec.Channels[0].FirstFreq, 55250000);
    EXPECT_EQ(rec.Channels[0].ChannelCount, 5);
    EXPECT_EQ(rec.Channels[0].Spacing, 6000000);
}

TEST_F(MdlReadTest, ChannelPowerAndTdmaStandards) {
    ASSERT_TRUE(Read(kFileStandard, Fixture("wcdma.zqu")));
    EXPECT_EQ(rec.Name, "WCDMA");
    EXPECT_EQ(rec.Description, "3GPP");
    EXPECT_EQ(rec.MeasType, 4);
    EXPECT_EQ(rec.AutoRBW1, 0);
    // Bandwidths are stored as codes, and the two scales differ: code 6 is 1 MHz for RBW1 in the
    // GSM file below, but 10 kHz for VBW1 in the file read after it.
    EXPECT_EQ(rec.RBW1, 3);  // 30 kHz
    EXPECT_EQ(rec.AutoVBW1, 1);
    EXPECT_EQ(rec.VBW1, 9);  // 300 kHz
    EXPECT_EQ(rec.CBW1, 3840000);
    EXPECT_EQ(rec.AutoSWT1, 1);
    EXPECT_EQ(rec.SWT1, 0.1);
    EXPECT_EQ(rec.TrcDet1, 1);
    EXPECT_EQ(rec.AutoSpan1, 0);
    EXPECT_EQ(rec.Span1, 5000000);
    EXPECT_EQ(rec.Unit1, 22);
    // No block 2 or 3: their defaults.
    EXPECT_EQ(rec.FreqInputMode, 1);
    EXPECT_EQ(rec.CBW2, 3840000);
    EXPECT_EQ(rec.AutoRBW2, 1);
    EXPECT_EQ(rec.TrcDet2, 1);
    EXPECT_EQ(rec.AutoSpan3, 1);
    EXPECT_EQ(rec.TrcDet3, 1);

    rec = InstrFileRec{};
    // Set beforehand to show that the read replaces them: MeasTime1 goes from 9 to 0.000577 and
    // Unit1 from 24 to 22. MdlRead is called directly because Read would clear the record first.
    rec.MeasTime1 = 9;
    rec.Unit1 = 24;
    MdlSetKind(kFileStandard);
    ASSERT_TRUE(MdlRead(Fixture("gsm.zqu"), rec, failLine, false));
    EXPECT_EQ(rec.Name, "GSM");
    EXPECT_EQ(rec.MeasType, 5);
    EXPECT_EQ(rec.RBW1, 6);   // 1 MHz
    EXPECT_EQ(rec.VBW1, 11);  // 3 MHz
    EXPECT_EQ(rec.SWT1, 0.001);
    EXPECT_EQ(rec.TrcDet1, 4);
    EXPECT_EQ(rec.MeasTime1, 0.000577);
    EXPECT_EQ(rec.CBW1, 3840000);
    EXPECT_EQ(rec.AutoSpan1, 1);
    EXPECT_EQ(rec.Span1, 0);
    EXPECT_EQ(rec.Unit1, 22);

    ASSERT_TRUE(Read(kFileStandard, Fixture("obw.zqu")));
    EXPECT_EQ(rec.MeasType, 7);
    EXPECT_EQ(rec.RBW1, 1);  // 3 kHz
    EXPECT_EQ(rec.VBW1, 6);  // 10 kHz
    EXPECT_EQ(rec.CBW1, 200000);
    EXPECT_EQ(rec.TrcDet1, 3);
    EXPECT_EQ(rec.Span1, 1000000);
    EXPECT_EQ(rec.Unit1, 22);
    EXPECT_EQ(rec.MeasTime1, 0);

    ASSERT_TRUE(Read(kFileStandard, Fixture("dvb.csv")));
    EXPECT_EQ(rec.Name, "DVB-T");
    EXPECT_EQ(rec.RBW1, 4);
    EXPECT_EQ(rec.VBW1, 10);
    EXPECT_EQ(rec.CBW1, 7610000);
    EXPECT_EQ(rec.SWT1, 0.1);
    EXPECT_EQ(rec.Unit1, 24);
}

TEST_F(MdlReadTest, CarrierNoiseAndCsoStandards) {
    rec = InstrFileRec{};
    rec.ManualRefOn = 1;  // carrier to noise keeps it
    MdlSetKind(kFileStandard);
    ASSERT_TRUE(MdlRead(Fixture("cn.zqu"), rec, failLine, false));
    EXPECT_EQ(rec.MeasType, 10);
    EXPECT_EQ(rec.RBW1, 5);
    EXPECT_EQ(rec.VBW1, 5);
    EXPECT_EQ(rec.CBW1, 5000000);
    EXPECT_EQ(rec.TrcDet1, 2);
    EXPECT_EQ(rec.Unit1, 23);
    EXPECT_EQ(rec.FreqInputMode, 3);
    EXPECT_EQ(rec.RefMode, 2);
    EXPECT_EQ(rec.ManualRefOn, 1);
    EXPECT_EQ(rec.ManualRef, -20);
    EXPECT_EQ(rec.AutoRBW2, 0);
    EXPECT_EQ(rec.RBW2, 4);
    EXPECT_EQ(rec.VBW2, 2);
    EXPECT_EQ(rec.CBW2, 4750000);
    EXPECT_EQ(rec.SWT2, 2);
    EXPECT_EQ(rec.TrcDet2, 1);
    EXPECT_EQ(rec.AutoSpan2, 1);
    EXPECT_EQ(rec.RatioCBW2, 4000000);
    EXPECT_EQ(rec.FreqCoupled2, 1);
    EXPECT_EQ(rec.FreqOffset2, 2750000);
    EXPECT_EQ(rec.NoiseCorrection2, 0);
    EXPECT_EQ(rec.AutoRBW3, 1);
    EXPECT_EQ(rec.NoiseCorrection3, 0);

    rec = InstrFileRec{};
    // These three values are planted to show which fields a CSO file leaves alone. A caller that
    // reuses a record therefore keeps old values in them unless it clears the record.
    rec.RefMode = 2;
    rec.CBW2 = 123;
    rec.RatioCBW2 = 456;
    // The kind is still the standard one from the call above, as reading a standard with that kind
    // set does not change it.
    ASSERT_TRUE(MdlRead(Fixture("cso.zqu"), rec, failLine, false));
    EXPECT_EQ(rec.Name, "CSO 1");
    EXPECT_EQ(rec.MeasType, 249);
    EXPECT_EQ(rec.VBW1, 1);  // 30 Hz
    EXPECT_EQ(rec.Unit1, 24);
    EXPECT_EQ(rec.FreqInputMode, 1);
    EXPECT_EQ(rec.ManualRefOn, 1);
    EXPECT_EQ(rec.ManualRef, 10.5);
    EXPECT_EQ(rec.RBW2, 2);
    EXPECT_EQ(rec.VBW2, 0);
    EXPECT_EQ(rec.SWT2, 4);
    EXPECT_EQ(rec.Span2, 2000000);
    EXPECT_EQ(rec.FreqCoupled2, 1);
    EXPECT_EQ(rec.FreqOffset2, 250000);
    EXPECT_EQ(rec.NoiseCorrection2, 1);
    EXPECT_EQ(rec.AutoRBW3, 0);
    // Code 0 is a real bandwidth, so it cannot serve as a mark for "not set".
    EXPECT_EQ(rec.RBW3, 0);  // 1 kHz
    EXPECT_EQ(rec.VBW3, 8);  // 100 kHz
    EXPECT_EQ(rec.SWT3, 8);
    EXPECT_EQ(rec.TrcDet3, 5);
    EXPECT_EQ(rec.AutoSpan3, 0);
    EXPECT_EQ(rec.Span3, 1000000);
    EXPECT_EQ(rec.FreqCoupled3, 0);
    // Offsets are signed: block 2 reads 250000 and block 3 reads -750000.
    EXPECT_EQ(rec.FreqOffset3, -750000);
    EXPECT_EQ(rec.NoiseCorrection3, 1);
    // Not carried by CSO: kept from the record.
    EXPECT_EQ(rec.RefMode, 2);
    EXPECT_EQ(rec.CBW2, 123);
    EXPECT_EQ(rec.RatioCBW2, 456);
}

TEST_F(MdlReadTest, DateIsTheFilesModificationTime) {
    const std::string path = Write("t.zqc", "Cable Model Name,T\nPropagation Velocity, 2E8\n1, 1, 1\n");
    std::tm tm{};
    // The tm fields count years from 1900 and months from 0, so month 1 is February and the record
    // must show 2. The 29th exists because 2024 is a leap year.
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_hour = 13;
    tm.tm_min = 5;
    tm.tm_sec = 7;
    // With -1, mktime works out itself whether summer time applies. The time is local, so the
    // record has to be filled in local time too for the hour to match.
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    // The first entry is the access time, the second the modification time. They are set after
    // Write, which would otherwise stamp the file with the current time, and before the read.
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_TRUE(Read(kFileCable, path));
    EXPECT_EQ(rec.Year, 2024);
    EXPECT_EQ(rec.Month, 2);
    EXPECT_EQ(rec.Day, 29);
    EXPECT_EQ(rec.Hour, 13);
    EXPECT_EQ(rec.Minute, 5);
    EXPECT_EQ(rec.Second, 7);
}

// Files that must read, or fail at a given line; messages are off.
struct Case {
    // Goes into the trace, so that a failure names its case.
    const char* what;
    int16_t kind;
    // The extension changes the rules: an unknown key in the first line is accepted in a ".zqc"
    // file when the kind is given, but fails in a ".csv" one. "a.CsV" shows that its case does not
    // matter.
    const char* name;
    const char* text;
    bool ok;
    int16_t failLine;  // when not ok; -1: no parse started (line 0)
    // Points kept, not rows in the file: a row dropped for its repeated x is not counted.
    int16_t count;     // when ok
};

// Several cases stand on either side of a limit. Ten channels from 9990 end at 9999 and read,
// while eleven would reach 10000 and fail. Row numbers follow the rows of the file, dropped ones
// included: x values 10, 10, 11 numbered 1, 2, 3 leave two points. Only the last x is rounded to
// 15 digits, not the new one: after 10.0000000000000036, taken as 10, the smaller
// 10.0000000000000018 still counts as a rise and is kept.
const Case kCases[] = {
    {"semicolons in a native file", kFileCable, "a.zqc",
     "Cable Model Name;A\nPropagation Velocity; 2E8\n1; 1; 1\n", true, 0, 1},
    {"unknown key, expected kind", kFileCable, "a.zqc",
     "Cable Name,A\nPropagation Velocity, 2E8\n1, 1, 1\n", true, 0, 1},
    {"key in other case and blanks", kFileCable, "a.zqc",
     " cable model NAME ,A\n DESCRIPTION ,x\npropagation velocity, 2E8\n", true, 0, 0},
    {"first line a row: its last separator", kFileCable, "a.zqc",
     "1;Z\nPropagation Velocity; 2E8\n1; 1; 1\n", true, 0, 1},
    {"first line a row without a separator", kFileCable, "a.zqc", "1 Z\nPropagation Velocity, 2E8\n1, 1, 1\n", false,
     0, 0},
    {"csv with commas", kFileCable, "a.CsV", "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 1, 1\n", true, 0, 1},
    {"csv with an unknown key", kFileCable, "a.csv", "Cable Name,A\nPropagation Velocity, 2E8\n1, 1, 1\n", false, 0,
     0},
    {"lines mixing separators", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity; 2E8\n", false, 1, 0},
    {"velocity 499999", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 499999\n", false, 1, 0},
    {"velocity 300000000", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 300000000\n", true, 0, 0},
    {"velocity not a number", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity,fast\n", false, 1, 0},
    {"velocity overflowing", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity,1E999\n", false, 1, 0},
    {"description with a single quote", kFileCable, "a.zqc",
     "Cable Model Name,A\nDescription,it's\nPropagation Velocity, 2E8\n", false, 1, 0},
    {"description with a comma", kFileCable, "a.zqc",
     "Cable Model Name,A\nDescription,a,b\nPropagation Velocity, 2E8\n", false, 1, 0},
    {"name line with three fields", kFileCable, "a.zqc", "Cable Model Name,A,B\nPropagation Velocity, 2E8\n\n", false,
     0, 0},
    {"cable x beyond 6000 MHz", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 6000.5, 1\n",
     false, 2, 0},
    {"cable y beyond 100 dB/m", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10, 101\n",
     false, 2, 0},
    {"row number out of step", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n2, 1, 1\n", false,
     2, 0},
    {"row number not a number", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\nx, 1, 1\n",
     false, 2, 0},
    {"row number beyond 16 bits", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n40000, 1, 1\n", false, 2, 0},
    {"falling x", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10, 1\n2, 9, 1\n", false, 3,
     0},
    {"repeated x dropped", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10, 1\n2, 10, 2\n3, 11, 1\n", true, 0, 2},
    // The last x counts as its 15-digit text: 9.999999999999998 is 10 then,
    // and a 10 after it repeats it; a rise in the 14th digit is one.
    {"x repeated at 15 digits dropped", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 9.999999999999998, 1\n2, 10, 2\n", true, 0, 1},
    {"x above at 15 digits kept", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10, 1\n2, 10.0000000000001, 2\n", true, 0, 2},
    {"x below the last but not at 15 digits", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10.0000000000000036, 1\n2, 10.0000000000000018, 2\n",
     true, 0, 2},
    {"row number with leading zeros", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n 001 , 10, 1\n02, 11, 1\n", true, 0, 2},
    {"row number in 16 bits at most", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n32768, 1, 1\n", false, 2, 0},
    {"point row with two fields", kFileCable, "a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10\n", false,
     2, 0},
    {"blank line ends the rows", kFileCable, "a.zqc",
     "Cable Model Name,A\nPropagation Velocity, 2E8\n1, 10, 1\n\ngarbage\n", true, 0, 1},
    {"too few lines", kFileCable, "a.zqc", "Cable Model Name,A\n", false, -1, 0},
    {"empty file", kFileCable, "a.zqc", "", false, -1, 0},
    {"limit line x unit the column lacks", kFileLimit, "a.zql",
     "Limit Line Name,L\nX-unit,dBm\nX-scaling,Absolute\nY-unit,dB\n", false, 1, 0},
    {"limit line bad scaling", kFileLimit, "a.zql",
     "Limit Line Name,L\nX-unit,Hz\nX-scaling, Absolute\nY-unit,dB\n", false, 2, 0},
    {"limit line y unit the column lacks", kFileLimit, "a.zql",
     "Limit Line Name,L\nX-unit,s\nX-scaling,Absolute\nY-unit,MHz\n", false, 3, 0},
    {"transducer unit in dBm", kFileTransducer, "a.zqt", "Transducer Name,T\nUnit,dBm\n", false, 1, 0},
    {"channel 9990 with 10 channels", kFileChannels, "a.zqf", "Channel Table Name,C\n1,B,9990, 1E9,10, 1E6\n", true, 0,
     1},
    {"channel 9990 with 11 channels", kFileChannels, "a.zqf", "Channel Table Name,C\n1,B,9990, 1E9,11, 1E6\n", false,
     1, 0},
    {"no channels", kFileChannels, "a.zqf", "Channel Table Name,C\n1,B,0, 1E9,0, 1E6\n", false, 1, 0},
    {"band with a quote", kFileChannels, "a.zqf", "Channel Table Name,C\n1,B\"1,0, 1E9,1, 1E6\n", false, 1, 0},
    {"channel table without description or rows", kFileChannels, "a.zqf", "Channel Table Name,C\n", false, 1, 0},
    {"16 channel rows", kFileChannels, "a.zqf",
     "Channel Table Name,C\n1,B,0,0,1,0\n2,B,0,0,1,0\n3,B,0,0,1,0\n4,B,0,0,1,0\n5,B,0,0,1,0\n6,B,0,0,1,0\n"
     "7,B,0,0,1,0\n8,B,0,0,1,0\n9,B,0,0,1,0\n10,B,0,0,1,0\n11,B,0,0,1,0\n12,B,0,0,1,0\n13,B,0,0,1,0\n"
     "14,B,0,0,1,0\n15,B,0,0,1,0\n16,B,0,0,1,0\n",
     false, 16, 0},
};

TEST_F(MdlReadTest, CasesReadOrFailAtTheirLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Many cases share a name. Opening the file for writing empties it, so nothing of the case
        // before remains.
        const std::string path = Write(c.name, c.text);
        rec = InstrFileRec{};
        const bool ok = Read(c.kind, path);
        EXPECT_EQ(ok, c.ok);
        if (ok) { EXPECT_EQ(rec.Count, c.count); }
        // A bad first line and a file with too few lines both leave 0, so failLine alone does not
        // tell them apart.
        if (!ok) { EXPECT_EQ(failLine, c.failLine < 0 ? 0 : c.failLine); }
    }
    // The streamed text is evaluated only when the check fails, which means messages has an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(MdlReadTest, RowLimitsOfTheKinds) {
    // 20 cable rows read, a 21st fails, a blank line after the 20th ends them.
    std::string rows;
    // The counter serves as row number and as x, which keeps the numbers in step and x rising.
    // Only the number of rows can then make the read fail.
    for (int i = 1; i <= 20; ++i) rows += std::to_string(i) + ", " + std::to_string(i) + ", 1\n";
    const std::string head = "Cable Model Name,A\nPropagation Velocity, 2E8\n";
    ASSERT_TRUE(Read(kFileCable, Write("a.zqc", head + rows)));
    EXPECT_EQ(rec.Count, 20);
    EXPECT_FALSE(Read(kFileCable, Write("a.zqc", head + rows + "21, 30, 1\n")));
    EXPECT_EQ(failLine, 22);
    EXPECT_TRUE(Read(kFileCable, Write("a.zqc", head + rows + "\n21, 30, 1\n")));

    // A limit line holds 25 points, a transducer 300.
    std::string points;
    for (int i = 1; i <= 26; ++i) points += std::to_string(i) + ", " + std::to_string(i) + ", 1\n";
    const std::string limit = "Limit Line Name,L\nX-unit,Hz\nX-scaling,Absolute\nY-unit,dB\n";
    EXPECT_FALSE(Read(kFileLimit, Write("a.zql", limit + points)));
    // With four head lines, row n is on line n + 3, so the failing row is the 26th: 26 + 3 = 29.
    EXPECT_EQ(failLine, 29);
    std::string many;
    for (int i = 1; i <= 300; ++i) many += std::to_string(i) + ", " + std::to_string(i) + ", 1\n";
    ASSERT_TRUE(Read(kFileTransducer, Write("a.zqt", "Transducer Name,T\nUnit,dB\n" + many)));
    EXPECT_EQ(rec.Count, 300);
    EXPECT_EQ(rec.X[299], 300);
    EXPECT_FALSE(Read(kFileTransducer, Write("a.zqt", "Transducer Name,T\nUnit,dB\n" + many + "301, 301, 1\n")));
}

TEST_F(MdlReadTest, StandardLinesAfterTheLastSetting) {
    std::string gsm = Slurp(Fixture("gsm.zqu"));
    std::erase(gsm, '\r');  // Write puts them back
    EXPECT_TRUE(Read(kFileStandard, Write("a.zqu", gsm + "\nanything\n")));
    EXPECT_FALSE(Read(kFileStandard, Write("a.zqu", gsm + "Span, 1\n")));
    EXPECT_EQ(failLine, 10);
    // A setting line with the wrong key, an unknown detector, a VBW that is
    // no VBW value.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"Sweeptime, .001", "Sweep, .001"},
             {"Trace Detector,Max Peak", "Trace Detector,Max  Peak"},
             {"Video Bandwidth, 3000000", "Video Bandwidth, 2000000"},
             {"Resolution Bandwidth, 1000000", "Resolution Bandwidth, 1234"},
             {"Auto Sweeptime,Off", "Auto Sweeptime,off"},
             {"Measurement Type,TDMA Power", "Measurement Type,TDMA power"}}) {
        // Each pass starts from the intact text and spoils one line. The text in from must occur
        // in gsm.zqu exactly: if it does not, find gives npos and replace throws
        // std::out_of_range, so a change to that file may need one here.
        std::string bad = gsm;
        bad.replace(bad.find(from), from.size(), to);
        // The texts must match to the letter: a doubled blank in "Max  Peak", a small "off" or
        // "power" is enough to fail. Bandwidths must be one of the listed steps, and 2000000 falls
        // between 1 MHz and 3 MHz.
        EXPECT_FALSE(Read(kFileStandard, Write("a.zqu", bad))) << to;
    }
}

TEST_F(MdlReadTest, AnyKindTakesTheKindOfTheFile) {
    ASSERT_TRUE(Read(kFileAny, Fixture("ant1.zqt")));
    // The read leaves the kind it found in the global, together with its extension, so the caller
    // can learn from there what the record holds.
    EXPECT_EQ(gFileKind, kFileTransducer);
    EXPECT_EQ(gFileExt, ".zqt");
    EXPECT_EQ(rec.Count, 2);
    ASSERT_TRUE(Read(kFileAny, Fixture("usa.csv")));
    // The kind comes from the key in the first line, as ".csv" does not name one.
    EXPECT_EQ(gFileKind, kFileChannels);
    ASSERT_TRUE(Read(kFileAny, Fixture("cso.zqu")));
    EXPECT_EQ(gFileKind, kFileStandard);
    // Without a key that names a kind, or with a row first, there is no kind.
    EXPECT_FALSE(Read(kFileAny, Write("a.zqc", "Cable Name,A\nPropagation Velocity, 2E8\n1, 1, 1\n")));
    // The same text reads when a cable model is expected, since the unknown key is then
    // overlooked. Here nothing else tells the kind, not even the ".zqc" extension, and the global
    // stays at kFileAny.
    EXPECT_EQ(gFileKind, kFileAny);
    EXPECT_FALSE(Read(kFileAny, Write("a.zqc", "1,Z\nPropagation Velocity, 2E8\n1, 1, 1\n")));
    EXPECT_FALSE(Read(kFileAny, Write("a.zqc", "")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MdlReadTest, AnotherKindIsAlwaysReported) {
    // The false silences format errors only. A file of another kind still brings up its message,
    // so a caller that reads quietly must be ready for a dialog.
    EXPECT_FALSE(Read(kFileCable, Fixture("gsmmask.zql"), false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error: Found a limit line file while expecting a cable model file");
    // Found with ";" in a ".CSV" file too.
    EXPECT_FALSE(Read(kFileLimit, Fixture("probe.csv"), true));
    // The list is not cleared between the reads, so the second message is at index 1.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Error: Found a transducer factor file while expecting a limit line file");
}

TEST_F(MdlReadTest, FormatErrorsAreShownOnlyWhenAsked) {
    const std::string path = Write("bad one.zqc", "Cable Model Name,A\nDescription,it's\nPropagation Velocity, 2E8\n");
    EXPECT_FALSE(Read(kFileCable, path, false));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Read(kFileCable, path, true));
    ASSERT_EQ(messages.size(), 1u);
    // The message gives the bare file name without its folder.
    EXPECT_EQ(messages[0], "Error in line 2 of file bad one.zqc");
    // A missing file and a short file are silent either way.
    EXPECT_FALSE(Read(kFileCable, dir + "/none.zqc", true));
    EXPECT_FALSE(Read(kFileCable, Write("short.zqc", "Cable Model Name,A\n"), true));
    // Still the one message from before, so neither read has added any.
    EXPECT_EQ(messages.size(), 1u);
    // A folder of that name is no file.
    ASSERT_EQ(mkdir((dir + "/dir.zqc").c_str(), 0755), 0);
    EXPECT_FALSE(Read(kFileCable, dir + "/dir.zqc", true));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MdlReadTest, RowsStartAtTheRecordsBeginning) {
    // A record that was not cleared: rows go to the front, never past the end.
    MdlSetKind(kFileCable);
    rec = InstrFileRec{};
    // If new rows were added behind the old ones, Count would become 303 and the first point would
    // not be the file's 10.
    rec.Count = 300;
    ASSERT_TRUE(MdlRead(Fixture("rg58.zqc"), rec, failLine, false));
    EXPECT_EQ(rec.Count, 3);
    EXPECT_EQ(rec.X[0], 10);
    // A file without rows leaves Count as it was.
    rec.Count = 7;
    ASSERT_TRUE(MdlRead(Write("a.zqc", "Cable Model Name,A\nPropagation Velocity, 2E8\n"), rec, failLine, false));
    // Rows set Count, so a file without them leaves the old 7 in place. A caller that reuses a
    // record has to clear it first, or the file seems to hold points it does not have.
    EXPECT_EQ(rec.Count, 7);
}

}  // namespace
