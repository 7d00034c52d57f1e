/*
 * Checks how the settings records are filled from the ini file and written back to it. A test
 * writes ini text or sets the global gIni records, runs IniLoadAll or IniSaveAll, and then looks
 * at the records or at the raw file. The records and hooks are globals shared by the whole
 * process, so the fixture clears or saves them around each test and moves the settings folder to a
 * temporary one. After the file is changed or saved, PrfDiscard comes before a read that must see
 * what is on disk.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QMainWindow>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/fileopen.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "qtapp_fixture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder, cleared records and no group hooks, so that values
// stay in the gIni records where the tests look for them.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
        // mkdtemp replaces the six X characters inside tmpl itself, which is why dir is taken from
        // it only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        FsOverrideFolders(dir, dir, dir);
        // The file name depends on the overridden folders, so it is asked for after the override
        // and kept for the whole test.
        file = IniFileName();
        PrfDiscard(file);
        ResetRecords();
        // The groups' owners register at start; these tests read the records.
        for (int g = 0; g < IniGrpCount; ++g) {
            savedLoad[g] = gIniLoadHook[g];
            savedSave[g] = gIniSaveHook[g];
            gIniLoadHook[g] = gIniSaveHook[g] = nullptr;
        }
    }
    // The saved hooks go back because they are process globals that later tests rely on. The
    // folder overrides are lifted before the folder itself is deleted.
    void TearDown() override {
        PrfDiscard(file);
        for (int g = 0; g < IniGrpCount; ++g) {
            gIniLoadHook[g] = savedLoad[g];
            gIniSaveHook[g] = savedSave[g];
        }
        FsOverrideFolders("", "", "");
        fs::remove_all(dir);
    }
    // Several cleared values differ from the defaults, such as gMainWinState 0 against 2 and
    // gShowToolbar false against true. A test that finds the default therefore knows that the load
    // set it.
    static void ResetRecords() {
        gIniMainWin = {};
        gMainWinState = 0;
        gIniLastFile = {};
        for (auto& k : gIniKindPath) k.clear();
        gIniPrint = {};
        gIniTransfer = {};
        gIniInstr = {};
        gIniScreen = {};
        gShowToolbar = gShowStatusbar = gAutoTile = false;
        for (auto& m : gIniMeasPerson) m.clear();
        gIniAutoSave = {};
    }
    void Write(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before PrfDiscard runs. Binary mode keeps the bytes exactly as given.
        std::ofstream(file, std::ios::binary) << text;
        PrfDiscard(file);
    }
    // Reads the bytes straight from disk, past the ini functions, so a test can see what a save
    // really wrote.
    std::string Read() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir, file;
    void (*savedLoad[IniGrpCount])() = {};
    void (*savedSave[IniGrpCount])() = {};
};

TEST_F(Settings, FileLivesInTheSettingsFolder) { EXPECT_EQ(IniFileName(), dir + "/Orvista.ini"); }

TEST_F(Settings, NoFileGivesEveryDefault) {
    // A leftover value must be replaced by the default COM1, not kept because the key is absent.
    gIniInstr.comPort = "x";
    IniLoadAll(nullptr);
    EXPECT_EQ(gMainWinState, 2);
    EXPECT_TRUE(gShowToolbar);
    EXPECT_TRUE(gShowStatusbar);
    EXPECT_FALSE(gAutoTile);
    EXPECT_FALSE(gIniInstr.connected);
    EXPECT_EQ(gIniInstr.comPort, "COM1");
    EXPECT_EQ(gIniInstr.baudRate, 19200);
    EXPECT_EQ(gIniInstr.shortTimeout, 4000);
    EXPECT_EQ(gIniInstr.mediumTimeout, 8000);
    EXPECT_EQ(gIniInstr.longTimeout, 20000);
    EXPECT_EQ(gIniScreen.colBg, 0xFFFFFF);
    EXPECT_EQ(gIniTransfer.acqMode, 0);
    EXPECT_EQ(gIniTransfer.acqTimes, 1);
    EXPECT_EQ(gIniTransfer.acqInterval, 0);
    EXPECT_TRUE(gIniPrint.border);
    EXPECT_FALSE(gIniPrint.title);
    EXPECT_TRUE(gIniPrint.pict[9].title);
    EXPECT_EQ(gIniPrint.pict[3].rect.left, -1);
    EXPECT_EQ(gIniAutoSave.name, "Sweep");
    EXPECT_EQ(gIniAutoSave.type, "ZQS");
    EXPECT_FALSE(gIniAutoSave.on);
    // The default folders do not exist yet: each reads as the data folder.
    EXPECT_EQ(gIniKindPath[0], dir + "/");
    EXPECT_EQ(gIniAutoSave.path, dir + "/");
    EXPECT_EQ(gIniLastFile.path, dir + "/");
    EXPECT_FALSE(fs::exists(file)) << "reading creates no file";
}

// One line of ini text and the value it must read as; bools, floats and integers are all compared
// as int32_t.
struct ReadCheck {
    const char* section;
    const char* key;
    const char* value;
    int32_t expected;
};

TEST_F(Settings, ReadChecksOfTheGroups) {
    // Keys differ in how they treat a bad value. ShortTimeout falls back to its default, so 70000
    // gives 4000, while AcqTimes moves to the nearest limit, so 12000 gives 9999. Toolbar is on
    // only for 1, with blanks around it ignored. Pict0Order rounds halves to the even number: 2.5
    // gives 2 and 3.5 gives 4. WinWidth 1e30 ends at 491505, which is 32767 pixels of 15 twips.
    // AcqMode heeds letter case but ignores the words after Continuous.
    const ReadCheck cases[] = {
        {"Window", "Toolbar", "-1", 0},       {"Window", "Toolbar", "1", 1},
        {"Window", "Toolbar", "2", 0},        {"Window", "Toolbar", "yes", 0},
        {"Window", "Toolbar", " 1 ", 1},      {"Window", "Toolbar", "", 0},
        {"Instrument", "ShortTimeout", "0", 4000},
        {"Instrument", "ShortTimeout", "70000", 4000},
        {"Instrument", "ShortTimeout", "-5", 4000},
        {"Instrument", "ShortTimeout", "65535", 65535},
        {"Instrument", "ShortTimeout", "1500", 1500},
        {"Screen", "ColBg", "16777216", 0xFFFFFF},
        {"Screen", "ColBg", "255", 255},
        {"Screen", "ColBg", "&HFF", 255},
        {"Screen", "ColBg", "-2147483643", -2147483643},  // a system colour is kept
        {"Transfer", "AcqTimes", "0", 1},     {"Transfer", "AcqTimes", "12000", 9999},
        {"Transfer", "AcqTimes", "250", 250}, {"Transfer", "AcqInterval", "-5", 0},
        {"Transfer", "AcqInterval", "99999", 9999},
        {"Transfer", "AcqMode", "Continuous with more words", 1},
        {"Transfer", "AcqMode", "Single", 0}, {"Transfer", "AcqMode", "continuous", 0},
        {"Screen", "ColBg", "-1", 0xFFFFFF},  // negative, but no system colour
        {"Orvista", "WinState", "1", 1},      {"Orvista", "WinState", "99999", 2},
        {"Orvista", "WinState", "-1", 2},
        {"Orvista", "WinWidth", "abc", 4800},  // no number: the least width, 320 pixels
        {"Orvista", "WinWidth", "1e30", 491505},
        {"Print", "Pict0Order", "2.5", 2},    {"Print", "Pict0Order", "3.5", 4},
        {"Print", "Pict0Order", "1e1", 10},   {"Print", "Pict0Order", "  -7x", -7},
        {"Print", "Pict0Order", "99999", 32767},
        {"Screen", "PalNr", "1", 1},          {"Screen", "PalNr", "2", 0},
        {"Print", "Page Right", "3000000", 100}, {"Print", "Page Left", "-4", 0},
        {"Instrument", "BaudRate", "115200", 115200}, {"Instrument", "BaudRate", "12345", 19200},
        {"Instrument", "BaudRate", "0", 0},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole file with one section and one key, so nothing is left from
        // the case before.
        Write(std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
        IniLoadAll(nullptr);
        // A key new to the table needs its own branch below; otherwise got stays 0 and a case
        // expecting 0 would pass unchecked.
        int32_t got = 0;
        std::string k = c.key;
        if (k == "Toolbar") got = gShowToolbar;
        else if (k == "ShortTimeout") got = gIniInstr.shortTimeout;
        else if (k == "AcqTimes") got = gIniTransfer.acqTimes;
        else if (k == "AcqInterval") got = gIniTransfer.acqInterval;
        else if (k == "AcqMode") got = gIniTransfer.acqMode;
        else if (k == "WinState") got = gMainWinState;
        else if (k == "WinWidth") got = static_cast<int32_t>(gIniMainWin.winWidth);
        else if (k == "PalNr") got = gIniScreen.palNr;
        else if (k == "ColBg") got = gIniScreen.colBg;
        else if (k == "Pict0Order") got = gIniPrint.pict[0].order;
        else if (k == "Page Right") got = static_cast<int32_t>(gIniPrint.pageRight);
        else if (k == "Page Left") got = static_cast<int32_t>(gIniPrint.pageLeft);
        else if (k == "BaudRate") got = gIniInstr.baudRate;
        EXPECT_EQ(got, c.expected) << c.section << "/" << c.key << "=" << c.value;
    }
}

// Name and type are judged apart: "ok" with "../x" keeps the name and resets only the type to ZQS.
// A name with a slash or backslash, or one that is "..", is replaced as a whole by Sweep rather
// than cut down to its last part.
TEST_F(Settings, AutoSaveNameAndTypeFollowTheNameRules) {
    struct Case {
        const char* name;
        const char* type;
        const char* readName;
        const char* readType;
    };
    const Case cases[] = {
        {"Run 5", "CSV", "Run 5", "CSV"},      {"  Run  ", " PNG ", "Run", "PNG"},
        {"../../escape", "ZQS", "Sweep", "ZQS"}, {"..", "TXT", "Sweep", "TXT"},
        {"a\\b", "BMP", "Sweep", "BMP"},       {"", "", "Sweep", "ZQS"},
        {"ok", "../x", "ok", "ZQS"},           {"ok", "EXE", "ok", "ZQS"},
    };
    for (const Case& c : cases) {
        Write(std::string("[File]\nAutoSaveName=") + c.name + "\nAutoSaveType=" + c.type + "\n");
        IniLoadAll(nullptr);
        EXPECT_EQ(gIniAutoSave.name, c.readName) << c.name;
        EXPECT_EQ(gIniAutoSave.type, c.readType) << c.type;
    }
}

// Parsing takes the longest leading part that is a number and ignores the rest. "-1.25E+3x" gives
// -1250, "12e" gives 12 because the exponent has no digits, and "1,5" stops at the comma and gives
// 1. Text without a digit gives 0.
TEST_F(Settings, NumberTexts) {
    EXPECT_EQ(IniSingleText(1.5f), "1.5");
    EXPECT_EQ(IniSingleText(15360.f), "15360");
    EXPECT_EQ(IniSingleText(-0.25f), "-0.25");
    EXPECT_EQ(IniSingleText(0.f), "0");
    EXPECT_EQ(IniSingleText(1234567.f), "1234567");
    EXPECT_EQ(IniSingleText(0.1f), "0.1");
    // For these values the text itself is left open; what counts is that reading it back gives the
    // same float.
    EXPECT_EQ(static_cast<float>(IniParseNumber(IniSingleText(1e20f))), 1e20f);
    EXPECT_EQ(static_cast<float>(IniParseNumber(IniSingleText(123.4567f))), 123.4567f);
    EXPECT_DOUBLE_EQ(IniParseNumber(".5"), 0.5);
    EXPECT_DOUBLE_EQ(IniParseNumber("-1.25E+3x"), -1250);
    EXPECT_DOUBLE_EQ(IniParseNumber("12e"), 12);
    EXPECT_DOUBLE_EQ(IniParseNumber("&H00FF00"), 0xFF00);
    EXPECT_DOUBLE_EQ(IniParseNumber("1,5"), 1);
    EXPECT_DOUBLE_EQ(IniParseNumber("-"), 0);
}

TEST_F(Settings, EveryGroupRoundTripsAndUnknownKeysStay) {
    // Neither the key Future nor the section Plugin is known to the program; a save must leave
    // both in the file.
    Write("[Window]\nFuture=42\n[Plugin]\nName=keep me\n");
    IniLoadAll(nullptr);
    // These two folders must exist, because a kind folder that is not there reads back as the data
    // folder.
    fs::create_directory(dir + "/cm");
    fs::create_directory(dir + "/auto");
    gIniMainWin = {0, 150, 300, 9000, 6000};
    // The folder x is never created, yet its path must come back unchanged: the last file's folder
    // is not checked for existence.
    gIniLastFile = {dir + "/x/", "a.zqs"};
    gIniKindPath[0] = dir + "/cm";
    gIniPrint.previewWidth = 7000;
    gIniPrint.pageLeft = 0.75f;
    gIniPrint.bw = true;
    gIniPrint.pict[7] = {false, false, {1, 2, 3, 4}, 5, 6};
    gIniTransfer = {1, 250, 30};
    gIniInstr = {true, "COM3", 115200, 1000, 2000, 3000};
    gIniScreen.colPn[4] = 0x123456;
    gIniScreen.palNr = 1;
    gShowToolbar = false;
    gAutoTile = true;
    // The escape ends before the r, which is no hex digit, so the name holds the single byte FC.
    // That byte is not valid UTF-8 and must still survive the round trip.
    gIniMeasPerson[0] = "J\xFCrgen";
    gIniMeasPerson[4] = "Ann";
    gIniAutoSave = {dir + "/auto", "Run", "CSV", true};
    std::string err;
    ASSERT_TRUE(IniSaveAll(nullptr, false, &err)) << err;

    // The copy is needed because ResetRecords clears gIniPrint before the comparison.
    const IniPrintRec print = gIniPrint;
    ResetRecords();
    IniLoadAll(nullptr);
    EXPECT_EQ(gIniMainWin.winState, 0);
    EXPECT_EQ(gIniMainWin.winLeft, 150);
    EXPECT_EQ(gIniMainWin.winHeight, 6000);
    EXPECT_EQ(gIniLastFile.path, dir + "/x/");
    EXPECT_EQ(gIniLastFile.name, "a.zqs");
    EXPECT_EQ(gIniKindPath[0], dir + "/cm");
    EXPECT_EQ(gIniPrint.previewWidth, print.previewWidth);
    EXPECT_EQ(gIniPrint.pageLeft, 0.75f);
    EXPECT_TRUE(gIniPrint.bw);
    EXPECT_FALSE(gIniPrint.pict[7].title);
    EXPECT_FALSE(gIniPrint.pict[7].border);
    EXPECT_EQ(gIniPrint.pict[7].rect.height, 4);
    EXPECT_EQ(gIniPrint.pict[7].type, 5);
    EXPECT_EQ(gIniPrint.pict[7].order, 6);
    EXPECT_EQ(gIniTransfer.acqMode, 1);
    EXPECT_EQ(gIniTransfer.acqTimes, 250);
    EXPECT_EQ(gIniTransfer.acqInterval, 30);
    EXPECT_TRUE(gIniInstr.connected);
    EXPECT_EQ(gIniInstr.comPort, "COM3");
    EXPECT_EQ(gIniInstr.baudRate, 115200);
    EXPECT_EQ(gIniInstr.longTimeout, 3000);
    EXPECT_EQ(gIniScreen.colPn[4], 0x123456);
    EXPECT_EQ(gIniScreen.palNr, 1);
    EXPECT_FALSE(gShowToolbar);
    // Never set by this test: the first load made it true by default, the save wrote that, and the
    // second load brought it back after the reset.
    EXPECT_TRUE(gShowStatusbar);
    EXPECT_TRUE(gAutoTile);
    EXPECT_EQ(gIniMeasPerson[0], "J\xFCrgen");
    EXPECT_EQ(gIniMeasPerson[4], "Ann");
    EXPECT_EQ(gIniAutoSave.path, dir + "/auto");
    EXPECT_EQ(gIniAutoSave.name, "Run");
    EXPECT_EQ(gIniAutoSave.type, "CSV");
    EXPECT_TRUE(gIniAutoSave.on);

    // The loads above only show that reading and writing agree with each other; these searches pin
    // the spelling in the file, such as the word Continuous for mode 1.
    std::string text = Read();
    EXPECT_NE(text.find("Future=42"), std::string::npos);
    EXPECT_NE(text.find("[Plugin]\nName=keep me"), std::string::npos);
    EXPECT_NE(text.find("AcqMode=Continuous"), std::string::npos);
    EXPECT_NE(text.find("ComPort=COM3"), std::string::npos);
    EXPECT_NE(text.find("Pict7Left=1"), std::string::npos);
}

TEST_F(Settings, DeletedKindFolderReadsAsTheDataFolderAndIsWrittenBack) {
    Write("[File]\nCmPath=" + dir + "/gone\nLlPath=  " + dir + "  \n");
    IniLoadAll(nullptr);
    EXPECT_EQ(gIniKindPath[0], dir + "/");
    EXPECT_EQ(gIniKindPath[1], dir);  // trimmed, and it exists
    // Kinds run from 0 to 4, so 7 is out of range and reads as the data folder instead of failing.
    EXPECT_EQ(IniGetKindPath(file, 7), dir + "/");
    ASSERT_TRUE(IniSaveAll(nullptr, false));
    // The save writes the folder that was used instead, so the path of the deleted folder is gone
    // from the file.
    EXPECT_NE(Read().find("CmPath=" + dir + "/\n"), std::string::npos);
    IniPutKindPath(file, "/elsewhere", 5);  // no such kind: nothing written
    EXPECT_FALSE(PrfHasKey(file, "File", "ChPath"));
}

TEST_F(Settings, OwnersTakeTheirValuesThroughTheHooks) {
    // The hooks are plain function pointers, so their lambdas cannot capture; the counters are
    // static for that reason and are set again by hand at each run.
    static int order = 0;
    static int loadedAt = -1;
    order = 0;
    gIniLoadHook[IniGrpInstrument] = [] { loadedAt = order++; };
    gIniLoadHook[IniGrpScreen] = [] { ++order; };
    gIniSaveHook[IniGrpInstrument] = [] { gIniInstr.connected = true; };
    IniLoadAll(nullptr);
    // The instrument hook saw 0 and so ran before the screen hook; a total of 2 shows that each
    // ran once.
    EXPECT_EQ(loadedAt, 0);
    EXPECT_EQ(order, 2);
    // The load left connected false, so the 1 in the file can only come from the save hook, which
    // must run before the record is written.
    ASSERT_TRUE(IniSaveAll(nullptr, false));
    EXPECT_NE(Read().find("Connected=1"), std::string::npos) << "leaving while connected writes 1";
}

TEST_F(Settings, LastFileReachesTheFileDialogsAndComesBackFromThem) {
    // SetUp took the hooks away; this test needs the real pair for its group, since they carry the
    // values between the record and gLastDir and gLastFile.
    gIniLoadHook[IniGrpLastFile] = savedLoad[IniGrpLastFile];
    gIniSaveHook[IniGrpLastFile] = savedSave[IniGrpLastFile];
    struct Case {
        const char* text;
        std::string dir, name;
    };
    const Case cases[] = {
        {"[File]\nPath=/data/sweeps/\nName=run 1.zqs\n", "/data/sweeps/", "run 1.zqs"},
        {"[File]\nPath=/data/sweeps/\n", "/data/sweeps/", ""},
        {"[File]\nPath=\nName=a.csv\n", "", "a.csv"},  // an empty folder stays empty
        {"", dir + "/", ""},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // The stale text shows that a load overwrites both globals even when the result is empty.
        gLastDir = gLastFile = "stale";
        IniLoadAll(nullptr);
        EXPECT_EQ(gLastDir, c.dir) << c.text;
        EXPECT_EQ(gLastFile, c.name) << c.text;
    }
    // The path is split after its last slash, giving "/out/" under dir and "trace.csv"; the folder
    // need not exist.
    FileSetLastPath(dir + "/out/trace.csv");
    ASSERT_TRUE(IniSaveAll(nullptr, false));
    PrfDiscard(file);
    std::string path, name;
    IniGetStr(file, "File", "Path", "", path);
    IniGetStr(file, "File", "Name", "", name);
    EXPECT_EQ(path, dir + "/out/");
    EXPECT_EQ(name, "trace.csv");
}

TEST_F(Settings, StringsAreTrimmedOnWriteAndTheCallersVariableToo) {
    std::string name = "  Ann Smith \t";
    IniPutStr(file, "MeasPerson", "MeasPerson0", name);
    EXPECT_EQ(name, "Ann Smith");
    std::string got;
    // The result is the length of the text, 9 for "Ann Smith". Section and key are found whatever
    // their letter case.
    EXPECT_EQ(IniGetStr(file, "measperson", "MEASPERSON0", "", got), 9);
    EXPECT_EQ(got, "Ann Smith");
}

TEST_F(Settings, FailedWriteIsReportedAndTheOldFileKept) {
    // The settings folder is not writable: here it is a plain file, which
    // fails for root too.
    Write("[Window]\nToolbar=1\n");
    // No file can be created below a path that is itself a plain file, so the save has to fail,
    // and its message must name that path.
    std::string blocked = dir + "/blocked";
    std::ofstream(blocked) << "";
    FsOverrideFolders(dir, blocked, dir);
    IniLoadAll(nullptr);
    std::string err;
    EXPECT_FALSE(IniSaveAll(nullptr, false, &err));
    EXPECT_NE(err.find(blocked), std::string::npos) << err;
    FsOverrideFolders(dir, dir, dir);
    // Read uses the path stored by SetUp, so it looks at the old file whatever the override says.
    EXPECT_EQ(Read(), "[Window]\nToolbar=1\n");
}

TEST_F(Settings, DatasetFolderIsWrittenAtOnce) {
    fs::create_directory(dir + "/ds");
    // With no key in the file the dataset folder reads as the data folder.
    EXPECT_EQ(IniGetDsPath(file), dir + "/");
    std::string err;
    ASSERT_TRUE(IniPutDsPath(file, dir + "/ds", &err)) << err;
    // No IniSaveAll is called: the new folder must already be on disk when the file is read again.
    PrfDiscard(file);
    EXPECT_EQ(IniGetDsPath(file), dir + "/ds");
}

TEST_F(Settings, MainWindowPlacement) {
    NeedQtApp();
    QMainWindow win;
    IniLoadAll(&win);  // no file: maximised at full screen size
    EXPECT_EQ(gMainWinState, 2);
    EXPECT_TRUE(win.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(gIniMainWin.winLeft, 0);

    // In pixels this is a place of 100, 50 and a size of 400 x 300.
    Write("[Orvista]\nWinState=1\nWinLeft=1500\nWinTop=750\nWinWidth=6000\nWinHeight=4500\n");
    QMainWindow min;
    IniLoadAll(&min);
    EXPECT_TRUE(min.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(min.size(), QSize(400, 300));  // 15 twips per pixel at 96 dpi

    // Server mode writes the state read at start, not the running window's.
    QMainWindow normal;
    normal.setWindowState(Qt::WindowNoState);
    // The window is normal, which would be written as 0; the expected 1 is the state loaded from
    // the file above.
    ASSERT_TRUE(IniSaveAll(&normal, true));
    PrfDiscard(file);
    EXPECT_EQ(IniGetInt(file, "Orvista", "WinState", -9), 1);
    // Normal mode writes the window's own state.
    normal.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(IniSaveAll(&normal, false));
    PrfDiscard(file);
    // The fallback -9 is no window state, so a key that was not written cannot pass for one.
    EXPECT_EQ(IniGetInt(file, "Orvista", "WinState", -9), 1);
    normal.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(IniSaveAll(&normal, false));
    PrfDiscard(file);
    EXPECT_EQ(IniGetInt(file, "Orvista", "WinState", -9), 0);
}

}  // namespace
