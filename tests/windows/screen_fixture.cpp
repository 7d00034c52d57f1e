/*
 * Drives screen windows for the tests and reads back what they show. A test either connects to the
 * simulator and then fetches a screen through the real transfer command, or opens a bare window
 * that needs no link. Results pass through global state such as gLastWinId, so SetUp resets the
 * screen defaults before each test. The remaining helpers read pixels and run outside programs
 * through the shell.
 */
#include "screen_fixture.h"

#include <utime.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>

#include "app/dde.h"
#include "decode/stgdecode.h"
#include "decode/stgrequest.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "orvgen.h"
#include "platform/eventloop.h"
#include <QPlainTextEdit>
#include <QTextEdit>

void ScreenTest::SetUp() {
    SimWinTest::SetUp();
    gIniScreen = IniScreenRec{};
    gDdeColor = -1;
}

void ScreenTest::Connect(const std::string& form, const std::vector<std::string>& args) {
    std::vector<std::string> a = {"--firmware", "v12.00", "--model", "13"};
    // The caller's arguments go after the defaults, so they extend the list and do not replace it.
    a.insert(a.end(), args.begin(), args.end());
    ASSERT_TRUE(sim.Start(a));
    ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
    ASSERT_EQ(sim.Ctl("screen " + form), "ok");
    SimLinkUp(sim);
    gInstrFamily = 1;
}

int16_t ScreenTest::Fetch() {
    const int16_t before = gLastWinId;
    // Cleared so that a command that opens no window can be told from one that does; the earlier
    // id is put back in that case. A window of another kind also gives 0, but stays the last one.
    gLastWinId = 0;
    ScTransferCmd();
    DoEvents();
    const int16_t win = gLastWinId;
    if (win == 0) gLastWinId = before;
    return WinGetKind(win) == kWinScreen ? win : 0;
}

WvSettingsRec ScreenTest::SimSettings() {
    ByteBuf nodes;
    WvSettingsRec stg{};
    EXPECT_EQ(StgRequestSettings(nodes), 0);
    EXPECT_EQ(StgDecode(nodes, stg, gInstrFirmware, gInstrModelCode), 0);
    return stg;
}

uint32_t PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    // Red goes into the lowest byte and alpha is dropped: opaque pure red, 0xFFFF0000 in Qt,
    // becomes 0x0000FF.
    return uint32_t(qBlue(p)) << 16 | uint32_t(qGreen(p)) << 8 | uint32_t(qRed(p));
}

std::vector<uint32_t> ColoursOf(const QImage& image) {
    std::vector<uint32_t> c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) c.push_back(PixelAt(image, x, y));
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
}

int16_t OpenBareScreen(const QString& settings) {
    WinPlaceRec place;
    WinDefPlace(place, kWinScreen);
    bool reuse = false;
    const int16_t win = ScWinGet(0, place, reuse, 0);
    if (win == 0) return 0;
    ScSetKind(win, kScInstrScreen);
    ScFormOf(win)->TbStatus->setPlainText(settings);
    WinDrawNew(win);
    DoEvents();
    return win;
}

int RunShell(const std::string& command) { return std::system(command.c_str()); }

std::string ShellOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool RunPillow(const std::string& script) {
    const std::string file = std::filesystem::temp_directory_path() / ("orvpil_" + std::to_string(getpid()) + ".py");
    {
        std::ofstream(file) << "from PIL import Image, ImageDraw\n" << script;
    }
    const bool ok = RunShell("/usr/bin/python3 " + file + " 2>/dev/null") == 0;
    std::filesystem::remove(file);
    return ok;
}

bool RunConvert(const std::string& args) { return RunShell("convert " + args + " 2>/dev/null") == 0; }

double SetFileTime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that day.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    struct utimbuf times {when, when};
    utime(path.c_str(), &times);
    return CDTTD(day, month, year, hour, minute, second);
}
