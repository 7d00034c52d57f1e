// Writing the five kinds: the exact text, the round trip through the reader,
// the question before replacing a file, and a failed write.
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>

#include "instrfiles/mdl_fixture.h"

namespace {

// Every test here works inside the base fixture's dir, so fixtures are read from their own place
// and output lands in a scratch folder. The kind set with MdlSetKind stays in force for later
// MdlRead and MdlWrite calls, which take no kind argument.
class MdlWriteTest : public MdlTest {
protected:
    // Sets the kind before reading and resets rec, so values left from an earlier read cannot pass
    // for freshly read ones. The failing line number is dropped, because the callers need just
    // success or failure.
    bool ReadAs(int16_t kind, const std::string& path, InstrFileRec& rec) {
        MdlSetKind(kind);
        rec = InstrFileRec{};
        int16_t failLine = 0;
        return MdlRead(path, rec, failLine, false);
    }
};

// The table pins these rules: a number that is not negative gets a leading space where the minus
// sign would stand, the zero before the decimal point is dropped, and at most 15 significant
// digits are kept. 999999999999999.9 has 16 digits, rounds up to 1000000000000000 and so comes out
// as " 1E+15", while the 15 digits of 123456789012345 still fit in plain form. On the small side
// .0001 stays plain and 0.00001 turns into 1E-05.
TEST_F(MdlWriteTest, NumberForm) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, " 0"},          {3000, " 3000"},     {0.5, " .5"},
        {-0.25, "-.25"},    {1e15, " 1E+15"},    {123456789012345, " 123456789012345"},
        {198000000, " 198000000"}, {0.0001, " .0001"}, {0.00001, " 1E-05"},
        {-1.5e-7, "-1.5E-07"}, {1.0 / 3, " .333333333333333"}, {2.0 / 3, " .666666666666667"},
        {-1e100, "-1E+100"}, {999999999999999.9, " 1E+15"}, {12.5, " 12.5"}, {-3000000000.0, "-3000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(MdlNumText(c.v), c.text) << c.v;
}

TEST_F(MdlWriteTest, CableModelText) {
    MdlSetKind(kFileCable);
    InstrFileRec rec;
    rec.Name = "RG58";
    rec.Description = "Lab cable 2 m";
    // The file holds the velocity in m/s: 66 percent of 300000000 gives the 198000000 expected
    // below.
    rec.Velocity = 66;  // percent of 3e8 m/s
    rec.Count = 2;
    rec.X[0] = 10;
    rec.Y[0] = 0.05;
    rec.X[1] = 6000;
    rec.Y[1] = 12;
    const std::string path = dir + "/rg58.zqc";
    // Starts as false so that the true checked below must have been set by MdlWrite.
    bool written = false;
    ASSERT_TRUE(MdlWrite(path, rec, false, &written));
    EXPECT_TRUE(written);
    // Each point row is the point's number counted from 1, then X and Y in the MdlNumText form,
    // which is where the space after each comma comes from. Lines end in CR LF.
    EXPECT_EQ(Slurp(path),
              "Cable Model Name,RG58\r\nDescription,Lab cable 2 m\r\nPropagation Velocity, 198000000\r\n"
              "1, 10, .05\r\n2, 6000, 12\r\n");
    // A point beyond 6000 MHz writes nothing.
    rec.X[1] = 6000.5;
    EXPECT_FALSE(MdlWrite(dir + "/far.zqc", rec, true));
    EXPECT_FALSE(std::filesystem::exists(dir + "/far.zqc"));
    // This also covers the first write: with overwrite false, a path that is still free raises no
    // question.
    EXPECT_TRUE(messages.empty());
}

// Reading a fixture and writing the record back must lose nothing, neither number formatting nor
// line ends. The comparison is on whole files, so a change of the writer's text form shows up here
// for four of the kinds.
TEST_F(MdlWriteTest, HandWrittenFilesAreRewrittenByteForByte) {
    const struct {
        int16_t kind;
        const char* name;
    } files[] = {{kFileCable, "rg58.zqc"}, {kFileLimit, "gsmmask.zql"}, {kFileChannels, "catv.zqf"},
                 {kFileStandard, "wcdma.zqu"}, {kFileStandard, "gsm.zqu"}, {kFileStandard, "obw.zqu"},
                 {kFileStandard, "cn.zqu"}, {kFileStandard, "cso.zqu"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        InstrFileRec rec;
        ASSERT_TRUE(ReadAs(f.kind, Fixture(f.name), rec));
        // The copy goes to dir under the same name, which keeps the fixture itself untouched and
        // the extension equal.
        const std::string out = dir + "/" + f.name;
        ASSERT_TRUE(MdlWrite(out, rec, true));
        EXPECT_EQ(Slurp(out), Slurp(Fixture(f.name)));
    }
}

TEST_F(MdlWriteTest, WrittenFilesReadBack) {
    // Kinds without a byte-exact fixture: the transducer and the ".CSV" forms.
    const struct {
        // The source and target names may differ in extension, as with lowline.csv and low.zql, so
        // a record read from one form is also written under the other.
        int16_t kind;
        const char* from;
        const char* to;
    } files[] = {{kFileTransducer, "ant1.zqt", "ant1.zqt"}, {kFileTransducer, "probe.csv", "probe.csv"},
                 {kFileCable, "rg213.csv", "rg213.csv"}, {kFileLimit, "lowline.csv", "low.zql"},
                 {kFileChannels, "usa.csv", "usa.csv"}, {kFileStandard, "dvb.csv", "dvb.zqu"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.from);
        // Here a is what the fixture held and b is what came back from the written copy. The
        // values are compared without a tolerance, so the written text has to carry them exactly.
        InstrFileRec a, b;
        ASSERT_TRUE(ReadAs(f.kind, Fixture(f.from), a));
        ASSERT_TRUE(MdlWrite(dir + "/" + f.to, a, true));
        ASSERT_TRUE(ReadAs(f.kind, dir + "/" + f.to, b));
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.Description, a.Description);
        EXPECT_EQ(b.Velocity, a.Velocity);
        EXPECT_EQ(b.XUnit, a.XUnit);
        EXPECT_EQ(b.XScaling, a.XScaling);
        EXPECT_EQ(b.YUnit, a.YUnit);
        // Must stop the test on a mismatch, because the loop below indexes both records up to
        // a.Count.
        ASSERT_EQ(b.Count, a.Count);
        for (int i = 0; i < a.Count; ++i) {
            // Channel tables keep their rows in Channels, while the other kinds use the X and Y
            // arrays.
            if (f.kind == kFileChannels) {
                EXPECT_EQ(b.Channels[i].Band, a.Channels[i].Band);
                EXPECT_EQ(b.Channels[i].FirstChannel, a.Channels[i].FirstChannel);
                EXPECT_EQ(b.Channels[i].FirstFreq, a.Channels[i].FirstFreq);
                EXPECT_EQ(b.Channels[i].ChannelCount, a.Channels[i].ChannelCount);
                EXPECT_EQ(b.Channels[i].Spacing, a.Channels[i].Spacing);
            } else {
                EXPECT_EQ(b.X[i], a.X[i]);
                EXPECT_EQ(b.Y[i], a.Y[i]);
            }
        }
        EXPECT_EQ(b.MeasType, a.MeasType);
        EXPECT_EQ(b.RBW1, a.RBW1);
        EXPECT_EQ(b.VBW1, a.VBW1);
        EXPECT_EQ(b.CBW1, a.CBW1);
        EXPECT_EQ(b.SWT1, a.SWT1);
        EXPECT_EQ(b.Unit1, a.Unit1);
    }
    // The writer uses "," in a ".CSV" file too.
    EXPECT_EQ(Slurp(dir + "/usa.csv"), "Channel Table Name,USA\r\n1,VHF,2, 55250000,5, 6000000\r\n");
}

TEST_F(MdlWriteTest, DescriptionWithACommaIsWrittenButDoesNotReadBack) {
    MdlSetKind(kFileTransducer);
    InstrFileRec rec;
    rec.Name = "T";
    rec.Description = "a,b";
    // Unit code 25 is written as the text dB, as the expected file shows.
    rec.YUnit = 25;
    ASSERT_TRUE(MdlWrite(dir + "/t.zqt", rec, true));
    EXPECT_EQ(Slurp(dir + "/t.zqt"), "Transducer Name,T\r\nDescription,a,b\r\nUnit,dB\r\n");
    int16_t failLine = 0;
    EXPECT_FALSE(MdlRead(dir + "/t.zqt", rec, failLine, false));
    // The description is the second line of the file, so a value of 1 means that failLine counts
    // from zero.
    EXPECT_EQ(failLine, 1);
}

TEST_F(MdlWriteTest, ReplacingAnExistingFileIsAsked) {
    MdlSetKind(kFileCable);
    // Write stores the line end as CR LF, which is why the untouched file is compared with "\r\n"
    // below.
    const std::string path = Write("old.zqc", "old content\n");
    InstrFileRec rec;
    rec.Name = "N";
    // Unlike the 66 in CableModelText, this value is already in m/s and is written unchanged as
    // 200000000.
    rec.Velocity = 2e8;
    answer = "BtNo";
    // Starts as true so that the false after the declined question must come from MdlWrite.
    bool written = true;
    EXPECT_TRUE(MdlWrite(path, rec, false, &written));  // declined counts as success ...
    EXPECT_FALSE(written);                              // ... but nothing was written
    ASSERT_EQ(messages.size(), 1u);
    // The question names the file without its folder.
    EXPECT_EQ(messages[0], "old.zqc Exists\n\nOverwrite?");
    EXPECT_EQ(Slurp(path), "old content\r\n");
    answer = "BtYes";
    EXPECT_TRUE(MdlWrite(path, rec, false, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(Slurp(path), "Cable Model Name,N\r\nPropagation Velocity, 200000000\r\n");
    // With overwrite set nothing is asked.
    EXPECT_TRUE(MdlWrite(path, rec, true));
    // The count stays at two: one question that was declined and one that was accepted.
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(MdlWriteTest, AFailedWriteKeepsTheOldFile) {
    MdlSetKind(kFileTransducer);
    const std::string path = Write("keep.zqt", "Transducer Name,OLD\nUnit,dB\n");
    InstrFileRec rec;
    rec.Name = "NEW";
    rec.YUnit = 25;
    // Enough rows to pass the limit set below: even a row as short as "1, 10, .05" takes 12 bytes
    // with its CR LF, so 300 of them need 3600 bytes against 1024.
    rec.Count = 300;
    for (int i = 0; i < 300; ++i) rec.X[i] = 1e6 * (i + 1);
    // A file-size limit makes the write fail part way, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that MdlWrite can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering just the soft limit leaves the hard one in place, so the old value can be restored
    // without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = MdlWrite(path, rec, true);
    // The limit holds for the whole process, so it is lifted before the checks below read files or
    // print anything.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Slurp(path), "Transducer Name,OLD\r\nUnit,dB\r\n");
    // keep.zqt must be the sole regular file in dir, so a partly written file under another name
    // would raise the count to two.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "the temporary file was left behind";
    // A folder that does not exist fails too.
    EXPECT_FALSE(MdlWrite(dir + "/none/x.zqt", rec, true));
}

// kFileAny stands for no particular file form, so MdlWrite refuses it even with a valid cable
// extension and creates no file.
TEST_F(MdlWriteTest, KindFiveWritesNothing) {
    MdlSetKind(kFileAny);
    InstrFileRec rec;
    rec.Name = "X";
    EXPECT_FALSE(MdlWrite(dir + "/x.zqc", rec, true));
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.zqc"));
}

}  // namespace

TEST_F(MdlWriteTest, ACsvLimitLineReadsAsCsvElsewhere) {
    MdlSetKind(kFileLimit);
    auto rec = std::make_unique<InstrFileRec>();
    int16_t failLine = 0;
    ASSERT_TRUE(MdlRead(Fixture("lowline.csv"), *rec, failLine, false));
    const std::string out = dir + "/LOW.CSV";
    ASSERT_TRUE(MdlWrite(out, *rec, true));
    // Another program's CSV reader sees the header pairs and the point rows.
    const std::string cmd = "python3 -c \"import csv,sys\n"
                            "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
                            "print('|'.join(';'.join(c.strip() for c in r) for r in rows))\" " + out + " > " + dir +
                            "/rows.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Slurp(dir + "/rows.txt"),
              "Limit Line Name;LOW|X-unit;m|X-scaling;Absolute|Y-unit;dBm|1;0;-80|2;12.5;-72.25\n");
}
