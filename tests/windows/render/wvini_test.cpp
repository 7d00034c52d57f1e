// Section [Waveform]: what a missing section, a bad value and a round trip
// give the templates of new trace windows, the key order on disk, and the
// start-up state of the trace-window globals.
#include "windows/render/wvini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frame/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "windows/trace/wvpools.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary settings folder and start-up globals, and undoes both
// afterwards, since the settings store and the templates are shared by the whole process.
class WvIni : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "wvini_test_XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and
        // tmpl holds the real folder name only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // The override has to come before IniFileName, so that the name points into the temporary
        // folder.
        FsOverrideFolders(dir, dir, dir);
        file = IniFileName();
        PrfDiscard(file);
        WvInitGlobals();
    }
    void TearDown() override {
        PrfDiscard(file);
        WvInitGlobals();
        FsOverrideFolders("", "", "");
        fs::remove_all(dir);
    }
    // Writes past the settings store, straight to disk. The temporary stream is closed at the end
    // of its statement, and the discard then makes the next read load the new text.
    void Write(const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        PrfDiscard(file);
    }
    // Every value the section carries, in the table's order.
    static std::vector<int64_t> Values() {
        // ReadChecks refers to these by position, and kDefaults lists its values in the same
        // order, so an entry added here must be added there too. The signed 64-bit type holds both
        // -1 for true and full colour values.
        const WvWindowRec& t = gWvWinTmpl;
        return {gWvDefViewTrace, gWvDefViewStatus, gWvDefViewDescr, gWvDefViewCursors, gWvDefViewDisplay,
                t.ViewAllYscales, t.ShowXGrid, t.ShowYGrid, t.ColBg, t.ColIn, gWvColWv[0], gWvColWv[1],
                gWvColWv[2], gWvColWv[3], t.ColText, t.ColGrid, t.ColLowLL, t.ColUppLL, t.ColC1, t.ColC2,
                gWvSweepTmpl.VertYlabel};
    }
    std::string dir, file;
};

const std::vector<int64_t> kDefaults = {1, 1, 0, 1, 0, 0, -1, -1, 0xA00000, 255, 0x80FFFF, 0x80FF80,
                                        0x8080FF, 0xFF8080, 0xFFFFFF, 0xC08080, 255, 255, 0xFFFF80,
                                        0xFFFF80, 0};

// Moves settings away from their defaults, so that a read which merely leaves them alone cannot
// pass for one that restores them.
void Scramble() {
    gWvDefViewTrace = gWvDefViewStatus = gWvDefViewCursors = false;
    gWvDefViewDescr = gWvDefViewDisplay = true;
    gWvWinTmpl.ShowXGrid = gWvWinTmpl.ShowYGrid = 0;
    gWvWinTmpl.ViewAllYscales = gWvSweepTmpl.VertYlabel = kWvTrue;
    for (uint32_t* c : {&gWvWinTmpl.ColBg, &gWvWinTmpl.ColIn, &gWvWinTmpl.ColText, &gWvWinTmpl.ColGrid,
                        &gWvWinTmpl.ColLowLL, &gWvWinTmpl.ColUppLL, &gWvWinTmpl.ColC1, &gWvWinTmpl.ColC2,
                        &gWvWinTmpl.ColPass, &gWvWinTmpl.ColSymbol, &gWvColWv[0], &gWvColWv[3]})
        *c = 0x010203;
}

}  // namespace

TEST_F(WvIni, StartUpAndAMissingSectionGiveTheDefaults) {
    EXPECT_EQ(Values(), kDefaults);
    EXPECT_EQ(gWvSweepTmpl.TraceMath, 1);
    EXPECT_EQ(gWvWinTmpl.Z0, 50);
    EXPECT_EQ(gWvWinTmpl.NdbLevel, -3);
    EXPECT_EQ(gWvWinTmpl.MrkFormat, 3);
    const double lines[kWvSmithLines] = {0, 0.2, 0.5, 1, 2, 5};
    for (int i = 0; i < kWvSmithLines; ++i) {
        EXPECT_EQ(gWvSmithR[i], lines[i]);
        EXPECT_EQ(gWvSmithX[i], lines[i]);
    }

    // The same key stands in another section, where it must not be taken for the waveform
    // background.
    Write("[Screen]\nColBg=255\n");
    Scramble();
    WvIniRead(file);
    EXPECT_EQ(Values(), kDefaults);
    const WvWindowRec& t = gWvWinTmpl;
    // These colours are not among Values(), so they are checked one by one after the read.
    EXPECT_EQ(t.ColNoVerdict, 0xFFFFFFu);
    EXPECT_EQ(t.ColPass, 0x00FF00u);
    EXPECT_EQ(t.ColFail, 0x0000FFu);
    EXPECT_EQ(t.ColDispLine, 0xFFFF00u);
    EXPECT_EQ(t.ColSearchLim, 0xFFFF00u);
    EXPECT_EQ(t.ColWarn, 0x00FFFFu);
    EXPECT_EQ(t.ColSymbol, 0xFFFF80u);
}

TEST_F(WvIni, ReadChecks) {
    struct Case {
        const char* line;
        size_t index;  // in Values()
        int64_t expected;
    } cases[] = {
        {"ShowXGrid=2", 6, 0},       {"ShowXGrid=1", 6, -1},       {"ShowXGrid=0", 6, 0},
        {"ViewDb=-1", 0, 0},         {"ViewDescr=1", 2, 1},        {"VertYlabel=1", 20, -1},
        {"ColBg=16777216", 8, 0xA00000}, {"ColBg=16777215", 8, 0xFFFFFF}, {"ColBg=&H80", 8, 0x80},
        {"ColWv3=12345", 12, 12345}, {"ColGrid=99999999", 15, 0xC08080},
    };
    // Only 1 counts as true for a switch: 2 and -1 give false, not the default. Colours go up to
    // 16777215; one more falls back to the default, 0xA00000 for ColBg. The prefix &H marks
    // hexadecimal.
    for (const Case& c : cases) {
        Write(std::string("[Waveform]\n") + c.line + "\n");
        // Starting from the defaults each time keeps a value read in one case from showing up in
        // the next.
        WvInitGlobals();
        WvIniRead(file);
        EXPECT_EQ(Values()[c.index], c.expected) << c.line;
    }
}

TEST_F(WvIni, RoundTripIsExactAndKeepsTheKeyOrder) {
    // An unknown key is planted to see that writing the section keeps what it does not know.
    Write("[Waveform]\nOld=kept\n");
    gWvDefViewTrace = false;
    gWvDefViewDescr = true;
    gWvDefViewDisplay = true;
    gWvWinTmpl.ShowYGrid = 0;
    gWvWinTmpl.ViewAllYscales = kWvTrue;
    gWvSweepTmpl.VertYlabel = kWvTrue;
    // Counting up from 257 gives the twelve colours different values, so two swapped keys would be
    // noticed.
    uint32_t c = 0x000101;
    for (uint32_t* p : {&gWvWinTmpl.ColBg, &gWvWinTmpl.ColIn, &gWvColWv[0], &gWvColWv[1], &gWvColWv[2],
                        &gWvColWv[3], &gWvWinTmpl.ColText, &gWvWinTmpl.ColGrid, &gWvWinTmpl.ColLowLL,
                        &gWvWinTmpl.ColUppLL, &gWvWinTmpl.ColC1, &gWvWinTmpl.ColC2})
        *p = c++;
    const std::vector<int64_t> before = Values();
    WvIniWrite(file);
    ASSERT_TRUE(PrfFlush(file));

    // Globals and stored settings are both dropped, so the values compared next can only come from
    // the file on disk.
    WvInitGlobals();
    PrfDiscard(file);
    WvIniRead(file);
    EXPECT_EQ(Values(), before);

    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const char* order[] = {"ViewDb=0", "ViewStatus=1", "ViewDescr=1", "ViewCursors=1", "ViewDisplay=1",
                           "ViewAllYscales=1", "ShowXGrid=1", "ShowYGrid=0", "ColBg=257", "ColIn=258",
                           "ColWv1=259", "ColWv2=260", "ColWv3=261", "ColWv4=262", "ColText=263",
                           "ColGrid=264", "ColLowLL=265", "ColUppLL=266", "ColC1=267", "ColC2=268",
                           "VertYlabel=1"};
    size_t at = text.find("[Waveform]");
    ASSERT_NE(at, std::string::npos);
    for (const char* key : order) {
        // Each search starts at the previous match, so a key that stands too early is not found
        // and fails like a missing one.
        const size_t next = text.find(key, at);
        ASSERT_NE(next, std::string::npos) << key << " missing or out of order in\n" << text;
        at = next;
    }
    EXPECT_NE(text.find("Old=kept"), std::string::npos);
}
