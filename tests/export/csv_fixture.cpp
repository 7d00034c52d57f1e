/*
 * Takes exported sweep text apart for the tests and puts chosen samples into trace curves.
 * DragLines runs the export into gDdText and cuts the result at CR LF; the label and value lookups
 * work on such lines and stop at the empty one that closes the header. SetSamples writes straight
 * into the curve pools, so a test calls it between opening a window and exporting it.
 */
#include "csv_fixture.h"

#include <cstdio>
#include <filesystem>

#include "orvgen.h"
#include "platform/locale.h"
#include "windows/ddformats.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "export/csvtab.h"

void CsvTest::TearDown() {
    // An override set by a test would otherwise still hold in the next one.
    LocClearOverride();
    ZqsTest::TearDown();
}

std::vector<std::string> CsvTest::Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
        out.push_back(text.substr(start, p - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return out;
}

std::vector<std::string> CsvTest::Fields(const std::string& line, char sep) {
    // Starting with one empty field means that even an empty line yields a field, so callers may
    // take element 0 unchecked.
    std::vector<std::string> out{""};
    for (char c : line) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::vector<std::string> CsvTest::HeaderLabels(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.empty()) break;
        out.push_back(Fields(l)[0]);
    }
    return out;
}

std::vector<std::string> CsvTest::DragLines(int16_t win) {
    // An export that left the text alone would be noticed: "stale" has no CR LF, so Lines reports
    // it.
    gDdText = "stale";
    EXPECT_TRUE(CsvExportTab("", win, 2));
    return Lines(gDdText);
}

std::string CsvTest::Value(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines) {
        const std::vector<std::string> f = Fields(l);
        if (f.size() >= 2 && f[0] == label) return f[1];
        if (l.empty()) break;
    }
    return "<no line " + label + ">";
}

int16_t CsvTest::FirstIdx(int16_t win) { return gWvSweepRecs[WvWinGetFirstWv(win)].RecFirst; }

void CsvTest::SetSamples(WvCurveRec& c, int slot, const std::vector<int32_t>& samples) {
    WvCurveSlotRec& s = c.Slots[0][slot];
    WvRegSlotFree(s);
    ASSERT_EQ(WvRegSlotAlloc(s, int32_t(samples.size()), true), 0);
    for (size_t i = 0; i < samples.size(); ++i) GenElemsLongSet(&s.SmpBuf, int32_t(i), samples[i]);
    s.Count = int32_t(samples.size());
}

// Arguments are put in single quotes and so must not contain one. A command that cannot be started
// gives an empty text.
std::string CsvTest::Tool(const std::vector<std::string>& args) {
    std::string cmd = "python3 '" + (std::filesystem::path(ORV_TESTS_DIR) / "tools" / "sweeptext.py").string() + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}
