// The sweep text: the header grid and the blocks, the sample rows, the three
// targets, and what Python's csv module makes of the files.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <filesystem>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "export/csvclip.h"
#include "export/csvexport.h"
#include "export/csvval.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "orvgen.h"
#include "export/filesave.h"
#include "platform/locale.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "csv_fixture.h"

namespace {

namespace fs = std::filesystem;

using Strings = std::vector<std::string>;

// Starts from the current settings and fixes the separators and the date and time forms, so
// expected texts do not depend on the machine.
LocSettingsRec Locale(const std::string& dec, const std::string& list) {
    LocSettingsRec r = LocCurrent();
    r.decimalSep = dec;
    r.listSep = list;
    // The grouping mark is the opposite of the decimal mark, so the two never coincide for "." and
    // ",".
    r.thousandSep = dec == "," ? "." : ",";
    r.shortDateFormat = "M/d/yyyy";
    r.longTimeFormat = "h:mm:ss AP";
    return r;
}

// Stops at the end of a short text; the shorter list then fails the comparison instead of reading
// past the lines.
Strings Labels(const Strings& lines, size_t n) {
    Strings out;
    for (size_t i = 0; i < n && i < lines.size(); ++i) out.push_back(CsvTest::Fields(lines[i])[0]);
    return out;
}

TEST_F(CsvTest, ValueFormsReadBackByTheirPartners) {
    EXPECT_EQ(CsvOnOffText(2), "On");
    EXPECT_EQ(CsvOnOffText(0), "Off");
    // Not a full round trip: code 2 is written as "On" but reads back as 1. The word must match in
    // case, as "on" gives -1.
    EXPECT_EQ(CsvOnOffFromText("On"), 1);
    EXPECT_EQ(CsvOnOffFromText("on"), -1);
    EXPECT_EQ(CsvAvgPepFromText(CsvAvgPepText(1)), 1);
    EXPECT_EQ(CsvAvgPepText(7), "");
    for (uint8_t code : {0, 1, 2}) EXPECT_EQ(CsvLockFromText(CsvLockText(code)), code);
    // 9 is neither of the expected results, so the checks below prove that valid was written.
    uint8_t valid = 9;
    EXPECT_EQ(CsvNormInvFromText(CsvNormInvText(1, 1), valid), 1);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(CsvNormInvFromText(CsvNormInvText(1, 0), valid), 0);
    EXPECT_EQ(valid, 0);

    // Unit values: an invalid one keeps its unit; an unknown unit word is an
    // error that leaves valid and unit alone.
    EXPECT_EQ(CsvUnitValText(-20, 0, 22), "- dBm");
    uint8_t unit = 0, result = 0;
    valid = 1;
    EXPECT_EQ(CsvUnitValFromText("- dBm", valid, unit, result), 0);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(unit, 22);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(CsvUnitValFromText("-20 dBm", valid, unit, result), -20);
    EXPECT_EQ(valid, 1);
    // Values unlike any result expected here, to show that the failed read leaves both untouched;
    // the error is reported through result alone.
    valid = 7;
    unit = 8;
    CsvUnitValFromText("3 furlongs", valid, unit, result);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(valid, 7);
    EXPECT_EQ(unit, 8);
    // Unit 0 has no word, yet the space after the number stays.
    EXPECT_EQ(CsvUnitValText(5, 1, 0), "5 ");

    // Ratios with their counts; anything after or before the bracket fails.
    const std::string ratio = CsvRatioText(0.0001, 1, 12, 100000);
    EXPECT_EQ(ratio, "0.0001 (12/100000)");
    double value = 0;
    int32_t a = 0, b = 0;
    ASSERT_TRUE(CsvRatioFromText(ratio, value, valid, a, b));
    EXPECT_DOUBLE_EQ(value, 0.0001);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 100000);
    // In turn: a space before the closing bracket, text after it, no first count, no value in
    // front, and no bracket at all.
    for (const char* bad : {"0.0001 (12/100000 )", "0.0001 (12/100000) x", "0.0001 (/5)", " (1/2)", "0.5"})
        EXPECT_FALSE(CsvRatioFromText(bad, value, valid, a, b)) << bad;
    // A lone "-" is not an error but the written form of an invalid ratio: the read succeeds and
    // valid becomes 0.
    EXPECT_TRUE(CsvRatioFromText("-", value, valid, a, b));
    EXPECT_EQ(valid, 0);

    // Qualified values.
    struct Qual {
        std::string text;
        uint8_t kind, suffix;
        double value;
    };
    // Kind 0 is "-", 1 a plain number, 2 a leading ">" and 3 a leading "<"; suffix 1 is
    // "(Inrush)". A ">" with no number behind it falls back to kind 1 with value 0.
    const Qual quals[] = {
        {">30 (Inrush)", 2, 1, 30}, {">", 1, 0, 0}, {"<-5", 3, 0, -5}, {"-5", 1, 0, -5}, {"-", 0, 0, 0},
        {"12.5 (Inrush)", 1, 1, 12.5},
    };
    EXPECT_EQ(CsvQualValText(30, 2, 1), ">30 (Inrush)");
    // Kind 0 wins over the rest: neither the 30 nor the suffix is written.
    EXPECT_EQ(CsvQualValText(30, 0, 1), "-");
    for (const Qual& q : quals) {
        uint8_t kind = 9, suffix = 9;
        EXPECT_DOUBLE_EQ(CsvQualValFromText(q.text, kind, suffix), q.value) << q.text;
        EXPECT_EQ(kind, q.kind) << q.text;
        EXPECT_EQ(suffix, q.suffix) << q.text;
    }
    uint8_t kind = 9;
    EXPECT_EQ(CsvQualNumFromText("<-5", kind), -5);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(CsvQualNumFromText(CsvQualNumText(-5, 1), kind), -5);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(CsvQualNumFromText("-", kind), 0);
    EXPECT_EQ(kind, 0);

    uint8_t state = 5;
    // Unreadable text gives 0 and leaves state at 5, so 0 alone does not tell a caller that the
    // read worked.
    EXPECT_EQ(CsvCarrierValFromText("beyond", state), 0);
    EXPECT_EQ(state, 5);
    // The language's own text for this state also gives 0, but sets state to 2; a readable number
    // sets it to 1.
    EXPECT_EQ(CsvCarrierValFromText(LangStr(16123), state), 0);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(CsvCarrierValFromText("-1.5", state), -1.5);
    EXPECT_EQ(state, 1);

    const uint8_t buf[] = {0, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
    // The lowest byte comes first and the offset need not be a multiple of four: FE FF FF FF from
    // offset 1 is -2.
    EXPECT_EQ(CsvBufLong(buf, 1), -2);
    EXPECT_EQ(CsvBufLong(buf, 5), 0x04030201);
}

TEST_F(CsvTest, NumbersInTheUsersLocale) {
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    // No grouping marks, even in 1234567.891. 1e8 is still written out, while 2.5e20 and 1e-5 take
    // an exponent of at least three digits with its sign.
    const Case cases[] = {
        {1.5, "1.5", "1,5"},     {1e8, "100000000", "100000000"}, {1e-5, "1E-005", "1E-005"},
        {2.5e20, "2.5E+020", "2,5E+020"}, {-0.25, "-0.25", "-0,25"}, {1234567.891, "1234567.891", "1234567,891"},
    };
    for (const Case& c : cases) {
        // The override is replaced on each pass and removed in TearDown.
        LocSetOverride(Locale(".", ";"));
        EXPECT_EQ(CsvNumText(c.value), c.point);
        LocSetOverride(Locale(",", ";"));
        EXPECT_EQ(CsvNumText(c.value), c.comma);
    }
}

TEST_F(CsvTest, AnalyzerSweepHeaderTitlesAndRows) {
    const int16_t win = Open("analyzer");
    ASSERT_GT(win, 0);
    const int16_t idx = FirstIdx(win);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    // These settings decide which optional header lines appear. Zeroing them fixes the header at
    // the 32 lines listed below.
    s.ChanMode = 0;
    s.TraceMode = 0;
    s.TrigMode = 0;
    s.PreselConnected = 0;
    // An empty label is exported as "No Name".
    gWvSweepRecs[WvWinGetFirstWv(win)].Label.clear();
    const Strings lines = DragLines(win);
    const Strings labels = {"Trace Name", "Date", "Time", "Instrument Model Number", "Instrument Serial Number",
                            "Measurement Type", "Center Frequency", "Span", "Frequency Offset",
                            "Resolution Bandwidth", "Video Bandwidth", "Sweeptime", "Reference Unit",
                            "Reference Level", "Reference Offset", "Reference Range", "Trace Mode",
                            "Trace Detector", "RF Attenuator Setting", "Trace Write Pointer", "Trigger Mode",
                            "Trigger Delay", "Trigger Level", "Transducer", "Transducer (dB)",
                            "Transducer Offset", "Preamplifier", "Dynamic Range", "Input Value (Ohm)",
                            "BNC I/O Mode", "External Reference", "Preselector"};
    // 32 header lines, the empty line, the title line and 301 samples make 335 lines: the titles
    // are at index 33 and the samples at 34 to 334.
    ASSERT_EQ(lines.size(), 32u + 1 + 1 + 301);
    EXPECT_EQ(Labels(lines, 32), labels);
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(Value(lines, "Trace Name"), "No Name");
    EXPECT_EQ(Value(lines, "Trigger Delay"), "-");
    EXPECT_EQ(Value(lines, "Trigger Level"), "-");
    EXPECT_EQ(Value(lines, "Preselector"), "Not connected");
    EXPECT_EQ(lines[0], "Trace Name\tNo Name");
    const WvCurveRec& c = gWvCurveRecs[idx];
    const Strings title = Fields(lines[33]);
    ASSERT_EQ(title.size(), 3u);
    EXPECT_EQ(title[0], "Freq. [Hz]");
    const Strings row0 = Fields(lines[34]), row300 = Fields(lines[334]);
    EXPECT_EQ(row0[0], CsvNumText(c.X0));
    // The x value is computed from the start and the step, so the last of the 301 samples lies 300
    // steps after the first.
    EXPECT_EQ(row300[0], CsvNumText(300 * c.XStep + c.X0));

    // Averaging adds its line; a channel table its two.
    s.TraceMode = 1;
    gWvCurveRecs[idx].Hdr.Aux9 = 3;
    gWvCurveRecs[idx].Hdr.Aux10 = 16;
    s.ChanMode = 1;
    const Strings more = DragLines(win);
    EXPECT_EQ(Value(more, "Averaging"), "3/16");
    // The channel table comes in right after Measurement Type, at the index where Center Frequency
    // stood before.
    EXPECT_EQ(Labels(more, 9)[6], "Channel Table");
    // One line for averaging and two for the channel table.
    EXPECT_EQ(more.size(), lines.size() + 3);
}

TEST_F(CsvTest, SweepsSideBySideShorterBlocksPadded) {
    const int16_t win = Open("analyzer", 2);
    ASSERT_GT(win, 0);
    const int16_t first = WvWinGetFirstWv(win);
    const int16_t second = gWvSweepRecs[first].NextWv;
    ASSERT_GT(second, 0);
    for (int16_t wv : {first, second}) {
        WvSettingsRec& s = gWvSettingsRecs[gWvSweepRecs[wv].RecFirst];
        s.ChanMode = 0;
        s.TraceMode = 0;
        s.PreselConnected = 0;
    }
    // The second sweep gets 32 + 2 + 1 = 35 header lines against 32 in the first, so the left
    // block has to be padded for three lines.
    WvSettingsRec& s2 = gWvSettingsRecs[gWvSweepRecs[second].RecFirst];
    s2.ChanMode = 1;  // 2 more lines
    s2.PreselConnected = 1;  // and the preselector's attenuation
    s2.PreselBypass = 0;
    s2.PreselAtten = 6;
    gWvSweepRecs[first].Label = "Left";
    gWvSweepRecs[second].Label = "Right";
    WinSetActive(win);
    QGuiApplication::clipboard()->setText("before");
    ClipMnCopyData();
    const Strings lines = Lines(QGuiApplication::clipboard()->text().toStdString());
    ASSERT_EQ(lines.size(), 35u + 1 + 1 + 301);
    // A block is three columns wide and an empty column separates it from the next. After "Left"
    // come the empty third column and the separator, so the second block starts at field 4.
    EXPECT_EQ(lines[0].substr(0, 27), "Trace Name\tLeft\t\t\tTrace Nam");
    for (size_t k = 32; k < 35; ++k) {
        // Four tabs stand for the padded left block and its separator. The fifth character must
        // already belong to the right block's label.
        EXPECT_EQ(lines[k].substr(0, 4), "\t\t\t\t") << k;
        EXPECT_NE(lines[k][4], '\t') << k;
    }
    EXPECT_EQ(Fields(lines[34])[4], "Preselector Attenuation");
    EXPECT_EQ(Fields(lines[34])[5], "6 dB");
    EXPECT_EQ(lines[35], "");
    // The titles of both sweeps share one line although their headers differ in length: 3 + 1 + 3
    // = 7 fields.
    EXPECT_EQ(Fields(lines[36]), (Strings{"Freq. [Hz]", "Min. [dBm]", "Max. [dBm]", "", "Freq. [Hz]",
                                          "Min. [dBm]", "Max. [dBm]"}));
    EXPECT_EQ(Fields(lines[37]).size(), 7u);

    // The drag text is the active sweep alone.
    Win(win).ActWv = second;
    // Without the left sweep there are no padding columns, and the samples have 3 fields again.
    // The line count stays the same because the right sweep had the longer header.
    const Strings drag = DragLines(win);
    EXPECT_EQ(drag[0], "Trace Name\tRight");
    EXPECT_EQ(Fields(drag[40]).size(), 3u);
    EXPECT_EQ(drag.size(), 35u + 1 + 1 + 301);

    // No window or an empty one leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText("kept");
    ClipCopyWin(0);
    const int16_t empty = Empty();
    WinSetActive(empty);
    ClipMnCopyData();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "kept");
}

TEST_F(CsvTest, FailuresBeforeAnyLineAndBeforeTheRows) {
    const int16_t win = Open("analyzer");
    ASSERT_GT(win, 0);
    const int16_t idx = FirstIdx(win);
    const std::string path = dir + "/sweep.csv";
    Write(path, "the old text");

    // A mode without a header block: no line at all, the old file stays.
    gWvSettingsRecs[idx].MeasMode = -3;
    // Discards messages collected so far, so the next call returns those of this save alone.
    Shown();
    EXPECT_FALSE(CsvSave(path, win));
    EXPECT_EQ(Shown(), (Strings{"Error in setup information", "Error saving CSV file."}));
    EXPECT_EQ(Slurp(path), "the old text");
    gDdText = "stale";
    EXPECT_FALSE(CsvExportTab("", win, 2));
    // The drag target is emptied rather than left with its old text, and unlike the file save it
    // shows no message.
    EXPECT_EQ(gDdText, "");
    EXPECT_TRUE(Shown().empty());

    // 300 samples in the first curve.
    gWvSettingsRecs[idx].MeasMode = 1;
    // One sample short of the 301 the export insists on.
    std::vector<int32_t> short300(300, 0);
    SetSamples(gWvCurveRecs[idx], 0, short300);
    WinSetModified(true, win);
    EXPECT_FALSE(CsvSave(path, win));
    EXPECT_EQ(Shown(), (Strings{"Trace 1 does not consist of 301 samples", "Error saving CSV file."}));
    EXPECT_EQ(Slurp(path), "the old text");
    // A failed save must not mark the window as saved, and no second file may stay in the folder.
    EXPECT_TRUE(WinIsModified(win));
    EXPECT_EQ(Names(dir), Strings{"sweep.csv"});
    // The drag text keeps the header lines written before it.
    EXPECT_FALSE(CsvExportTab("", win, 2));
    // This failure comes after the header has gone out, so the text is cut short but not empty,
    // unlike the one caused by the mode.
    EXPECT_EQ(Lines(gDdText).size(), 33u);
}

TEST_F(CsvTest, FilesReadByPythonsCsvModule) {
    LocSetOverride(Locale(",", ";"));
    const int16_t win = Open("analyzer", 3);
    ASSERT_GT(win, 0);
    // Set again before the second export to tell the two apart: CsvSave clears the modified flag,
    // CsvExportTab leaves it.
    WinSetModified(true, win);
    const std::string csv = dir + "/three.csv", txt = dir + "/three.txt";
    ASSERT_TRUE(CsvSave(csv, win));
    EXPECT_FALSE(WinIsModified(win));
    WinSetModified(true, win);
    ASSERT_TRUE(CsvExportTab(txt, win, 1));
    EXPECT_TRUE(WinIsModified(win));

    for (const auto& [path, sep] : {std::pair{csv, std::string(";")}, std::pair{txt, std::string("TAB")}}) {
        Strings out;
        std::string all = Tool({"csv", path, sep});
        // The tool prints one summary line, then the number of fields in each line of the file.
        for (size_t p = 0, q; (q = all.find('\n', p)) != std::string::npos; p = q + 1) out.push_back(all.substr(p, q - p));
        ASSERT_GT(out.size(), 303u) << path;
        // Leaves out the summary line and the 303 lines after the header: the empty one, the
        // titles and 301 samples.
        const size_t header = out.size() - 1 - 303;
        EXPECT_EQ(out[0], "lines " + std::to_string(header + 303) + " crlf True") << path;
        // Three blocks with two separators span 3 + 1 + 3 + 1 + 3 = 11 columns. Header lines end
        // with the last block's value and leave out its empty third column, hence 10.
        for (size_t k = 1; k <= header; ++k) EXPECT_EQ(out[k], "10") << path << " line " << k;
        EXPECT_EQ(out[header + 1], "0") << path;
        for (size_t k = header + 2; k < out.size(); ++k) EXPECT_EQ(out[k], "11") << path << " line " << k;
    }
    std::string csvText = Slurp(csv);
    const std::string txtText = Slurp(txt);
    // The x values carry the decimal comma.
    EXPECT_NE(Fields(Lines(csvText)[Lines(csvText).size() - 300], ';')[0].find(','), std::string::npos);
    // With the separators made equal the two files must match byte for byte, so both targets write
    // the same content.
    for (char& ch : csvText)
        if (ch == ';') ch = '\t';
    EXPECT_EQ(csvText, txtText);
}

TEST_F(CsvTest, FailedSavesKeepTheOldFile) {
    const int16_t analyzer = Open("analyzer");
    const int16_t smith = Open("tracking");
    ASSERT_GT(analyzer, 0);
    ASSERT_GT(smith, 0);
    gWvCurveRecs[FirstIdx(smith)].Hdr.MagPhase = -1;
    struct Case {
        const char* name;
        int16_t win;
        bool readOnly;  // else a write error: the file size limit
    };
    // Runs each of the three formats through both obstacles: a read-only target first, then a
    // write that fails partway.
    const Case cases[] = {
        {"old.csv", analyzer, true}, {"old.txt", analyzer, true}, {"old.s1p", smith, true},
        {"old.csv", analyzer, false}, {"old.txt", analyzer, false}, {"old.s1p", smith, false},
    };
    for (const Case& c : cases) {
        const std::string target = dir + "/" + c.name;
        fs::remove(target);
        Write(target, "the old text");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (c.readOnly) {
            fs::permissions(target, fs::perms::owner_read);
        } else {
            // By default this signal ends the process. Ignoring it before the limit is lowered
            // lets the write fail with EFBIG, the error expected below.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // Lowers just the soft limit, so the saved value can be set again afterwards.
            small.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        WinSetModified(true, c.win);
        Shown();
        // A copy, because a failed save clears the path it was given; target is still needed for
        // the checks.
        std::string path = target;
        // True is returned for a failed save too. The emptied path is what tells the caller that
        // nothing was saved.
        EXPECT_TRUE(FileSaveByExt(path, c.win, true, true, true)) << c.name;
        // Put back right after the save, before the checks, so that nothing else runs under the
        // small limit; the signal follows once the limit is back.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
        EXPECT_TRUE(path.empty()) << c.name << c.readOnly;
        // The message says why, in the system's words; a sweep text names
        // its own failure first.
        const Strings shown = Shown();
        ASSERT_EQ(shown.size(), 1u) << c.name << c.readOnly;
        EXPECT_NE(shown[0].find(std::strerror(c.readOnly ? EACCES : EFBIG)), std::string::npos)
            << c.name << c.readOnly << ": " << shown[0];
        // The sweep text formats put their own sentence and a blank line before the system's
        // reason. The s1p save does not.
        if (!c.readOnly && std::string(c.name) != "old.s1p") {
            EXPECT_EQ(shown[0].rfind("Error saving CSV file.\n\n", 0), 0u) << shown[0];
        }
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Slurp(target), "the old text") << c.name << c.readOnly;
        // The target must be the sole file in the folder, so a failed save leaves no partial file
        // beside it.
        EXPECT_EQ(Names(dir), Strings{c.name}) << c.readOnly;
        EXPECT_TRUE(WinIsModified(c.win)) << c.name;
        // The next case may use another name, and its check of the folder expects a single file.
        fs::remove(target);
    }
    // The same saves succeed without the obstacle.
    for (const Case& c : cases) {
        std::string path = dir + "/" + c.name;
        EXPECT_TRUE(FileSaveByExt(path, c.win, true, true, true));
        // On success the path keeps its value, the counterpart of the emptied one above.
        EXPECT_EQ(path, dir + "/" + c.name);
        // Also shows that the limit of 1000 bytes was low enough to stop these saves.
        EXPECT_GT(fs::file_size(path), 1000u);
    }
}

}  // namespace
