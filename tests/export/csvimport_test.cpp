// Sweep texts opened as trace windows: the export's files of every mode read
// back and written again give the same text, hand-written files of the shapes
// the import must take or refuse, and the ways a file reaches the import.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "csv_fixture.h"
#include "csvimport_fixture.h"
#include "export/csvexport.h"
#include "export/csvimport.h"
#include "export/fileopen.h"
#include "export/zqs.h"
#include "files/mdlfile.h"
#include "frame/edval.h"
#include "platform/locale.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

namespace fs = std::filesystem;

namespace {

// Adds the export half of a round trip to the base fixture: a test writes a window to a file,
// imports that file, and finds the result by walking the window list and then the sweep chain.
class CsvImportTest : public CsvTest {
protected:
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. After
    // a failed export the test goes on with whatever Slurp finds at the path.
    std::string Export(int16_t win, const std::string& name, const std::string& sep = "\t") {
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(CsvExport(path, win, sep, kCsvTargetFile));
        return Slurp(path);
    }
    // The window the last import opened: the newest one.
    static int16_t Newest() {
        // Relies on WinNext visiting windows in the order they were opened. It stays 0 when none
        // is open, and after a refused import it names an older window, so callers check the
        // import's result first.
        int16_t last = 0;
        for (int16_t w = WinNext(0); w > 0; w = WinNext(w)) last = w;
        return last;
    }
    // Follows NextWv from the window's first sweep until an index is not above 0. The order is
    // that of the chain, so element t is the t-th sweep of the window.
    static std::vector<int16_t> Chain(int16_t win) {
        std::vector<int16_t> c;
        for (int16_t wv = WvWinGetFirstWv(win); wv > 0; wv = gWvSweepRecs[wv].NextWv) c.push_back(wv);
        return c;
    }
};

// Two texts of the export alike: every header and title field equal, the
// numbers of the rows within a sample count.
void ExpectSameText(const std::string& a, const std::string& b, const std::string& what) {
    // A failed ASSERT returns from this helper only. The calling test carries on with its next
    // statement.
    const std::vector<std::string> la = CsvTest::Lines(a), lb = CsvTest::Lines(b);
    ASSERT_EQ(la.size(), lb.size()) << what;
    bool rows = false;
    for (size_t i = 0; i < la.size(); ++i) {
        // The first empty line ends the header. Up to there lines must match exactly, and from
        // there on numbers may differ by rounding.
        if (la[i].empty()) rows = true;
        // A differing header line fails here as whole text. Row lines that are identical pass here
        // too, so just the unequal rows are split into fields.
        if (!rows || la[i] == lb[i]) {
            EXPECT_EQ(la[i], lb[i]) << what << " line " << i;
            continue;
        }
        const std::vector<std::string> fa = CsvTest::Fields(la[i]), fb = CsvTest::Fields(lb[i]);
        ASSERT_EQ(fa.size(), fb.size()) << what << " line " << i;
        for (size_t f = 0; f < fa.size(); ++f) {
            if (fa[f] == fb[f]) continue;
            const double x = EdVal(fa[f]), y = EdVal(fb[f]);
            // Two sample counts at 58054.9 counts per dB are about 0.0000344. The relative part
            // covers large x values: at 150000000 it adds 0.15, while at a level of -45 it adds
            // next to nothing.
            EXPECT_NEAR(x, y, 2.0 / 58054.9 + 1e-9 * std::fabs(x)) << what << " line " << i << ": " << la[i]
                                                                    << " | " << lb[i];
        }
    }
}

// One round trip: the state to open, an optional measurement mode to force on it, and the number
// of sweeps that must come back.
struct TripCase {
    const char* state;
    int8_t mode;  // 0: the state's own
    int sweeps;
};

TEST_F(CsvImportTest, EveryModeReadsBackToTheSameText) {
    const TripCase cases[] = {
        {"analyzer", 0, 1},     {"analyzer", 0, 4},  {"tracking", 0, 1},     {"smith-wide", 0, 1},
        {"powersensor", 0, 1},  {"powersensor-dir", 0, 1}, {"chpower", 0, 1}, {"tdma", 0, 1},
        {"dtf", 0, 1},          {"obw", 0, 1},       {"receiver", 0, 1},     {"scan", 0, 1},
        {"carriernoise", 0, 1}, {"isoant", 0, 1},    {"3gpp", 0, 1},         {"dtv", 0, 1},
        {"dtvlist", 0, 1},      {"atv", 0, 1},       {"atvscope", 0, 1},     {"tvcarrier", 0, 1},
        {"shoulder", 0, 1},     {"visionmod", 0, 1}, {"cso", 0, 1},          {"ctb", 0, 1},
        {"hum", 0, 1},          {"dtv", 0, 2},       {"chpower", 7, 1},
    };
    for (const TripCase& c : cases) {
        const std::string what = std::string(c.state) + " mode " + std::to_string(c.mode) + " x" +
                                 std::to_string(c.sweeps);
        const int16_t win = Open(c.state, c.sweeps);
        ASSERT_GT(win, 0) << what;
        // The mode is kept in two places, the settings of each sweep and the window record. Both
        // are changed before the export so that they agree.
        if (c.mode != 0) {
            for (int16_t wv : Chain(win)) gWvSettingsRecs[WvGetCvIdx(wv)].MeasMode = c.mode;
            gWvWinRecs[WinGetPoolIndex(win)].Mode = c.mode;
        }
        const std::string first = Export(win, "trip.txt");
        ASSERT_TRUE(CsvImportTxt(dir + "/trip.txt")) << what;
        const int16_t back = Newest();
        // A different index shows that the import opened a window of its own, so the second export
        // cannot simply repeat the source window.
        ASSERT_NE(back, win) << what;
        EXPECT_EQ(int(Chain(back).size()), c.sweeps) << what;
        // The text is compared instead of the records, so a field lost on the way in shows up as a
        // missing or changed line on the way out.
        ExpectSameText(first, Export(back, "again.txt"), what);
        EXPECT_EQ(Shown(), std::vector<std::string>{}) << what << ": every label is known";
        EXPECT_EQ(gWinReg[back].Modified, 0) << what;
        WinClose(back);
        // The source window is marked unmodified before it is closed. The imported one needs no
        // such step, as its flag was just checked to be 0.
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(CsvImportTest, ImportedSweepsGetTheirLimitsThresholdsAndColours) {
    const int16_t win = Open("analyzer", 4);
    ASSERT_GT(win, 0);
    Export(win, "four.txt");
    ASSERT_TRUE(CsvImportTxt(dir + "/four.txt"));
    const int16_t back = Newest();
    // The title is the bare file name, without the directory the import was given.
    EXPECT_EQ(gWinReg[back].TitleTemplate, "four.txt");
    const std::vector<int16_t> chain = Chain(back);
    ASSERT_EQ(chain.size(), 4u);
    // The sweeps carry no colour of their own in these checks: each gets the palette entry of its
    // position in the chain, so the order of the chain matters as well as its length.
    for (size_t t = 0; t < 4; ++t) {
        const WvSweepRec& w = gWvSweepRecs[chain[t]];
        const int16_t idx = WvGetCvIdx(chain[t]);
        const WvCurveRec& c = gWvCurveRecs[idx];
        EXPECT_EQ(w.Color, gWvColWv[t]) << t;
        EXPECT_EQ(w.VswrCheck, 1);
        EXPECT_DOUBLE_EQ(w.VswrLimit, 2.0);
        // The limit value of 2.0 is filled in and its check is set on the sweep, yet the limit
        // stays switched off in the settings.
        EXPECT_EQ(gWvSettingsRecs[idx].VswrLimitOn, 0);
        EXPECT_EQ(w.LowThrCheck, 0);
        EXPECT_EQ(w.UppThrCheck, 0);
        // Both thresholds start at the top edge of the grid. With 10 divisions of 10 above a
        // bottom of -110 that would be 10 * 10 - 110 = -10.
        EXPECT_DOUBLE_EQ(w.LowThrY, c.YDivs * c.YDiv + c.YBottom);
        EXPECT_DOUBLE_EQ(w.UppThrY, w.LowThrY);
        EXPECT_EQ(c.Tag, 253);
        EXPECT_EQ(c.Points, 301);
        // The slot's own count must agree with the curve's Points, since the two are separate
        // fields.
        EXPECT_EQ(c.Slots[0][0].Count, 301);
    }
}

// A hand-written TXT of one analyzer sweep with n rows.
std::string OneSweep(int rows, bool finalCrLf = true, const std::string& sep = "\t", const std::string& dec = ".") {
    std::string s;
    // Header lines are a label and a value with the chosen separator and CR LF. The lambda appends
    // to s by reference, so the order of the calls is the order of the lines.
    auto line = [&](const std::string& a, const std::string& b) { s += a + sep + b + "\r\n"; };
    line("Trace Name", "Hand made");
    line("Measurement Type", "Analyzer");
    // Centre 150 MHz and span 100 MHz make a sweep from 100 to 200 MHz, which the tests expect as
    // start and stop frequency.
    line("Center Frequency", "150000000");
    line("Span", "100000000");
    line("Reference Unit", "dBm");
    line("Reference Level", "-10");
    line("Trace Write Pointer", "301");
    // The empty line ends the header. The column titles and then the rows must follow it.
    s += "\r\n";
    s += "Freq. [Hz]" + sep + "Magnitude [dBm]" + sep + " \r\n";
    for (int i = 0; i < rows; ++i) {
        // Row i lies at 100000000 + i * 333333, so row 299 is at 199666567. The frequencies are
        // whole numbers, and only the level -4.5 needs the decimal separator.
        s += std::to_string(100000000 + i * 333333) + sep + "-4" + dec + "5" + sep + " ";
        // Leaves out just the CR LF of the last row when finalCrLf is false; the rows before it
        // keep theirs.
        if (i + 1 < rows || finalCrLf) s += "\r\n";
    }
    return s;
}

// Reads one raw count of the window's first sweep from its first slot. The index starts at 0 and
// is not checked against the slot's count here.
int32_t Sample(int16_t win, int i) {
    WvCurveSlotRec& s = gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))].Slots[0][0];
    return GenElemsLongGet(&s.SmpBuf, i);
}

TEST_F(CsvImportTest, HandWrittenFilesOfEveryShape) {
    // -4.5 * 58054.90123374351 is -261247.06, so the expected count is -261247. The comparisons
    // allow one count for rounding.
    const int32_t level = int32_t(std::lround(-4.5 * 58054.90123374351));
    ASSERT_TRUE(CsvImportTxt(CsvPutFile("one.txt", OneSweep(300))));
    int16_t w = Newest();
    EXPECT_NEAR(Sample(w, 299), level, 1);
    // Only 300 rows were given, so the 301st sample holds the mark for no value instead of a zero
    // or a repeated level.
    EXPECT_EQ(Sample(w, 300), int32_t(0x80000001u));
    const WvSettingsRec& s = gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(w))];
    // Start and stop come from centre and span, not from the rows: the last row of this file is at
    // 199666567, short of the 200 MHz expected as stop.
    EXPECT_DOUBLE_EQ(s.StartFreq, 100e6);
    EXPECT_DOUBLE_EQ(s.StopFreq, 200e6);
    ASSERT_TRUE(CsvImportTxt(CsvPutFile("open.txt", OneSweep(301, false))));
    EXPECT_NEAR(Sample(Newest(), 300), level, 1) << "the last row without CR LF is kept";
    EXPECT_TRUE(Shown().empty());

    // Taken after the two good imports, whose windows stay open. The refused files below must
    // bring the count back to this number.
    const int16_t windows = WinCount(0);
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("long.txt", OneSweep(302))));
    // A row too many gives two messages in this order, the exact reason first and the general
    // refusal after it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"File contains  302 samples instead of 301",
                                                 "Error loading CSV File (.CSV or .TXT)."}));
    std::string seventeen = OneSweep(3);
    // The 17 fields go in as the second line, straight after the trace name. That is one field
    // more than the four traces of a sweep text can take.
    seventeen.replace(seventeen.find("\r\n") + 2, 0, "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\tq\r\n");
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("wide.txt", seventeen)));
    std::string badMode = OneSweep(3);
    // The label is known but its value is not. This names the field in a message and then refuses
    // the file.
    badMode.replace(badMode.find("Analyzer"), 8, "Toaster");
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("mode.txt", badMode)));
    // This text ends inside the header, with no empty line and no final CR LF.
    std::string noEnd = "Trace Name\tA\r\nReference Level\t-10";
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("noend.txt", noEnd)));
    // The header is complete, but the write pointer's value is no number. Such a value is refused
    // with the general message alone.
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("number.txt", "Trace Name\tA\r\nTrace Write Pointer\tall\r\n\r\n")));
    // Five messages for four files: the wide one, the unknown mode with two, the one without an
    // end, and the bad number. Those of the long file were already taken by the earlier check.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Error loading CSV File (.CSV or .TXT).",
                                                 "Don't know what to do with field: Measurement Type",
                                                 "Error loading CSV File (.CSV or .TXT).",
                                                 "Error loading CSV File (.CSV or .TXT).",
                                                 "Error loading CSV File (.CSV or .TXT)."}));
    EXPECT_EQ(WinCount(0), windows) << "every refused file closes its window again";
}

TEST_F(CsvImportTest, FilesAreReadOnlyNeverCreatedAndSizeChecked) {
    const std::string ro = CsvPutFile("ro.txt", OneSweep(301));
    ::chmod(ro.c_str(), 0444);
    EXPECT_TRUE(CsvImportTxt(ro)) << "a read-only file imports";
    ::chmod(ro.c_str(), 0644);
    const int16_t windows = WinCount(0);
    const std::string missing = dir + "/missing.txt";
    EXPECT_FALSE(CsvImportTxt(missing));
    EXPECT_FALSE(fs::exists(missing)) << "reading creates nothing";
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error loading CSV File (.CSV or .TXT)."})
        << "a file that cannot be opened says so";
    std::string big = OneSweep(301);
    // The file starts with a sweep that would import. The added blanks alone equal the limit, so
    // the size check has to refuse it.
    big += std::string(size_t(kCsvMaxFileBytes), ' ');
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("big.txt", big)));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error loading CSV File (.CSV or .TXT)."});
    EXPECT_EQ(WinCount(0), windows);
}

TEST_F(CsvImportTest, DecimalCommaAndSemicolonFilesImportUnderTheirLocale) {
    // Starts from the current settings and changes three separators. The list separator must
    // differ from the decimal comma, or a level such as -4,5 would split into two fields.
    LocSettingsRec loc = LocCurrent();
    loc.decimalSep = ",";
    loc.thousandSep = ".";
    loc.listSep = ";";
    LocSetOverride(loc);
    // A file named .csv goes through the TXT entry here. The field separator is read from the
    // text, so the semicolon is found all the same.
    ASSERT_TRUE(CsvImportTxt(CsvPutFile("comma.csv", OneSweep(301, true, ";", ","))));
    EXPECT_NEAR(Sample(Newest(), 7), std::lround(-4.5 * 58054.90123374351), 1);
    const int16_t win = Open("analyzer");
    const std::string first = Export(win, "comma2.csv", ";");
    // The second half takes a text the export wrote under the same locale, so writer and reader
    // are checked against each other and not only against the hand-made file.
    ASSERT_TRUE(CsvImport(dir + "/comma2.csv", true, false));
    ExpectSameText(first, Export(Newest(), "comma3.csv", ";"), "decimal comma");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CsvImportTest, FileOpenTakesCsvAndTxtAndAZqsRoundTripGivesTheFirstText) {
    const int16_t win = Open("analyzer");
    WvSettingsRec& s = gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(win))];
    // Changed before the first export, because that text is the yardstick for the later ones.
    s.PreselConnected = 0;
    const std::string csv = Export(win, "sweep.csv", ";");
    Export(win, "sweep.txt");
    const int16_t windows = WinCount(0);
    bool first = true;
    EXPECT_TRUE(FileOpenByExt(dir + "/sweep.csv", first, false));
    EXPECT_TRUE(FileOpenByExt(dir + "/sweep.txt", first, false));
    // Each of the two opens adds a window of its own, although both files came from the same
    // sweep.
    EXPECT_EQ(WinCount(0), windows + 2);
    ASSERT_TRUE(CsvImport(dir + "/sweep.csv", true, false));
    const std::string imported = Export(Newest(), "imported.csv", ";");
    ExpectSameText(csv, imported, "csv");
    ASSERT_TRUE(CsvImport(dir + "/imported.csv", true, false));
    // The window saved here is itself an import of imported.csv. The last text has therefore
    // passed through two CSV imports and one save and load.
    ASSERT_TRUE(ZqsSave(dir + "/sweep.zqs", Newest()));
    ASSERT_TRUE(ZqsLoad(dir + "/sweep.zqs"));
    // Compared with the imported text, the one the saved window was read from, so a difference
    // points to the ZQS step or the import just before it.
    ExpectSameText(imported, Export(Newest(), "again.csv", ";"), "csv, zqs, csv");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CsvImportTest, TheSeparatorIsTheByteAfterTheTraceNameLabelWhateverStandsBefore) {
    // The label is 10 characters long, so the separator is the byte at index 10. In "0123456789|x"
    // that is the bar. A text of 10 bytes or fewer has none and gives a zero byte.
    const struct {
        const char* bytes;
        char sep;
    } cases[] = {{"Trace Name;A\r\n", ';'}, {"Trace Name\tA", '\t'}, {"0123456789|x", '|'},
                 {"Trace Name", '\0'},       {"", '\0'}};
    for (const auto& c : cases) {
        // Preset to a letter no case expects, so a zero result shows that the call wrote it.
        char sep = 'x';
        EXPECT_TRUE(CsvImportSep(CsvPutFile("sep.txt", c.bytes), sep)) << c.bytes;
        EXPECT_EQ(sep, c.sep) << c.bytes;
    }
    char sep = 'x';
    // A file that is missing fails, while one that is merely too short succeeds with a zero
    // separator.
    EXPECT_FALSE(CsvImportSep(dir + "/none.txt", sep));
    // A first line that does not begin with the label still splits at that byte.
    ASSERT_TRUE(CsvImportTxt(CsvPutFile("other.txt", "Name......|A\r\nReference Level|-10\r\n\r\n")));
    // An unknown label is reported with its value and the import still succeeds, unlike an unknown
    // measurement type, which ends it.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Don't know what to do with field: Name...... A"});
}

TEST_F(CsvImportTest, InstrumentFilesOpenTheirEditorOrNothing) {
    const std::string limit = Slurp(std::string(ORV_TESTS_DIR) + "/instrfiles/fixtures/lowline.csv");
    const int16_t windows = WinCount(0);
    // As TXT (no editor allowed) a valid instrument file opens nothing and
    // says nothing.
    EXPECT_FALSE(CsvImportTxt(CsvPutFile("lowline.txt", limit)));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(gFileKind, 1) << "the kind comes from the first line";
    // As CSV with editors allowed it opens the limit-line editor on itself.
    MdlSetKind(0);
    // The same bytes that opened nothing as TXT succeed here. The kind was reset to 0 just before,
    // so the 1 checked next comes from this call.
    EXPECT_TRUE(CsvImport(CsvPutFile("lowline.csv", limit), true, true));
    EXPECT_EQ(gFileKind, 1);
    // The limit-line editor opens on it (the test's seam closes it), and no
    // message comes.
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the entry begins
    // with the editor's name.
    EXPECT_EQ(shown[0].rfind("FmEditor|", 0), 0u) << shown[0];
    // The entry was read straight from the list, so it is removed by hand before the next check of
    // messages.
    shown.clear();
    // An instrument file that does not read is refused with the instrument
    // file's own message, for the kind its first line names, not as a CSV
    // file.
    EXPECT_FALSE(CsvImport(CsvPutFile("bad.zql", "Cable Model Name,x\r\nnonsense\r\n"), false, true));
    EXPECT_EQ(WinCount(0), windows);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error in line 2 of file bad.zql"});
}

}  // namespace

namespace {

TEST_F(CsvImportTest, DamagedInstrumentFilesSayWhatIsWrongWithThem) {
    const struct {
        const char* name;
        const char* bytes;
        const char* message;
    } cases[] = {
        // The first line names the kind; the reader stops at the bad line.
        {"limit.zqt", "Limit Line Name,L1\r\nX-unit,Hz\r\nX-scaling,Toaster\r\nY-unit,dB\r\n",
         "Error in line 3 of file limit.zqt"},
        {"cable.zqc", "Cable Model Name,C1\r\nPropagation Velocity, 199\r\n1, 10, .05\r\n",
         "Error in line 2 of file cable.zqc"},
        // Too short for the kind its extension names, or empty.
        {"short.zqc", "Cable Model Name,C1\r\n", "Error reading from file short.zqc"},
        {"empty.zql", "", "Error reading from file empty.zql"},
        // No name line: read as the extension's kind.
        {"nokey.zqf", "Table,T1\r\n1,Band,2,100000000,3,8000000\r\n", "Error in line 1 of file nokey.zqf"},
    };
    const int16_t windows = WinCount(0);
    for (const auto& c : cases) {
        bool first = true;
        EXPECT_FALSE(FileOpenByExt(CsvPutFile(c.name, c.bytes), first, true)) << c.name;
        // Exactly one message is expected, so the general CSV refusal must not follow the
        // instrument file's own.
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_EQ(WinCount(0), windows);
}

}  // namespace

namespace {

TEST_F(CsvImportTest, ADateOrTimeThatIsNoneEndsTheImportWithItsMessage) {
    const int16_t win = Open("analyzer");
    const std::string text = Export(win, "date.csv", ",");
    // Gives a copy of the exported text with one line replaced. The leading CR LF and the trailing
    // comma make the search match a whole label at the start of a line, so a label on the very
    // first line would not be found.
    const auto withLine = [&](const std::string& label, const std::string& line) {
        std::string t = text;
        const size_t at = t.find("\r\n" + label + ",");
        EXPECT_NE(at, std::string::npos) << label;
        const size_t end = t.find("\r\n", at + 2);
        // at + 2 skips the CR LF before the line, and the length stops short of the one after it.
        // With at 20 and end 40, the 18 characters from 22 are replaced and both line ends stay.
        t.replace(at + 2, end - at - 2, line);
        return t;
    };
    const struct {
        const char* label;
        const char* line;
        // The list also decides the outcome: when it is empty the import must succeed and leave
        // one more window. An empty or blank date passes, while a text that is no date ends the
        // import.
        std::vector<std::string> messages;  // none: the import goes through
    } cases[] = {
        {"Date", "Date,banana",
         {"Don't know what to do with field: Date", "Error loading CSV File (.CSV or .TXT)."}},
        {"Time", "Time,banana",
         {"Don't know what to do with field: Time", "Error loading CSV File (.CSV or .TXT)."}},
        {"Date", "Date,", {}},
        {"Date", "Date, ", {}},
    };
    for (const auto& c : cases) {
        // Counted anew for each case, as the windows of the successful imports stay open.
        const int16_t windows = WinCount(0);
        bool first = true;
        EXPECT_EQ(FileOpenByExt(CsvPutFile("dates.csv", withLine(c.label, c.line)), first, true),
                  c.messages.empty())
            << c.line;
        EXPECT_EQ(Shown(), c.messages) << c.line;
        EXPECT_EQ(WinCount(0), windows + (c.messages.empty() ? 1 : 0)) << c.line;
    }
}

}  // namespace
