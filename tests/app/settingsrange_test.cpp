// A settings file full of values no dialog would write: the program starts,
// its windows open on the screen, and what it writes back at the exit is the
// values it used, each inside its key's range.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/mfmain.h"
#include "app/startup.h"
#include "datasets/fmcom.h"
#include "export/prtpage.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/sim_fixture.h"
#include "platform/ini.h"

namespace {

// Picks the check made on a written value. Only Number uses lo and hi, and only OneOf uses the
// allowed set; a Colour has its own fixed range from 0 to 0xFFFFFF.
enum class Kind { Number, Bool, Colour, Text, OneOf, FileName };

// What one key may hold after the program has closed, whatever the file held when it started.
struct KeyRule {
    std::string section, key;
    Kind kind;
    double lo = 0, hi = 0;
    std::set<std::string> allowed = {};
};

// The greatest window measure in twips, 491505: 32767 pixels of 15 twips each.
constexpr double kTwipsMax = 32767.0 * 15;

// Every key of the file with what may come back for it.
std::vector<KeyRule> AllKeys() {
    // The zeros in the OneOf rows only fill lo and hi so that the braces reach the allowed set. A
    // width or height of at least 15 twips is one pixel. A new key in the settings file needs a
    // row here, as both the hostile file and the check of the result are built from this list.
    std::vector<KeyRule> k = {
        {"Orvista", "WinState", Kind::OneOf, 0, 0, {"0", "1", "2"}},
        {"Orvista", "WinLeft", Kind::Number, -kTwipsMax, kTwipsMax},
        {"Orvista", "WinTop", Kind::Number, -kTwipsMax, kTwipsMax},
        {"Orvista", "WinWidth", Kind::Number, 15, kTwipsMax},
        {"Orvista", "WinHeight", Kind::Number, 15, kTwipsMax},
        {"File", "Path", Kind::Text},
        {"File", "Name", Kind::Text},
        {"File", "AutoSavePath", Kind::Text},
        {"File", "AutoSaveName", Kind::FileName},
        {"File", "AutoSaveType", Kind::OneOf, 0, 0, {"ZQS", "CSV", "TXT", "BMP", "PCX", "PNG", "WMF"}},
        {"Print", "Preview Width", Kind::Number, 0, kTwipsMax},
        {"Print", "Preview Height", Kind::Number, 0, kTwipsMax},
        {"Print", "Preview Maximized", Kind::Bool},
        {"Print", "Title", Kind::Bool},
        {"Print", "Border", Kind::Bool},
        {"Print", "BW", Kind::Bool},
        {"Transfer", "AcqMode", Kind::OneOf, 0, 0, {"Single", "Continuous"}},
        {"Transfer", "AcqTimes", Kind::Number, 1, 9999},
        {"Transfer", "AcqInterval", Kind::Number, 0, 9999},
        {"Transfer", "AutoSave", Kind::Bool},
        {"Instrument", "Connected", Kind::Bool},
        {"Instrument", "BaudRate", Kind::OneOf, 0, 0, {"0", "9600", "19200", "38400", "57600", "115200"}},
        {"Instrument", "ShortTimeout", Kind::Number, 1, 65535},
        {"Instrument", "MediumTimeout", Kind::Number, 1, 65535},
        {"Instrument", "LongTimeout", Kind::Number, 1, 65535},
        {"Screen", "ViewDescr", Kind::Bool},
        {"Screen", "ViewStatus", Kind::Bool},
        {"Screen", "PalNr", Kind::OneOf, 0, 0, {"0", "1"}},
        {"Window", "Toolbar", Kind::Bool},
        {"Window", "Statusbar", Kind::Bool},
        {"Window", "AutoTile", Kind::Bool},
    };
    for (const char* m : {"Page Bottom", "Page Top", "Page Right", "Page Left"})
        k.push_back({"Print", m, Kind::Number, 0, 100});
    // Here -1 is allowed besides 0 to 100, because it is the default of a picture's place.
    for (int n = 0; n < 10; ++n) {
        const std::string p = "Pict" + std::to_string(n);
        k.push_back({"Print", p + "Title", Kind::Bool});
        k.push_back({"Print", p + "Border", Kind::Bool});
        for (const char* f : {"Left", "Top", "Width", "Height"}) k.push_back({"Print", p + f, Kind::Number, -1, 100});
        k.push_back({"Print", p + "Type", Kind::Number, -32768, 32767});
        k.push_back({"Print", p + "Order", Kind::Number, -32768, 32767});
    }
    for (const char* c : {"CmPath", "LlPath", "TfPath", "CtPath", "StPath"}) k.push_back({"File", c, Kind::Text});
    std::set<std::string> ports;
    // COM1 to COM255 are the only port names that may be written back.
    for (int p = 1; p <= 255; ++p) ports.insert("COM" + std::to_string(p));
    k.push_back({"Instrument", "ComPort", Kind::OneOf, 0, 0, ports});
    for (const char* c : {"ColBg", "ColFg", "ColMg", "ColTx", "ColPn1", "ColPn2", "ColPn3", "ColPn4", "ColPn5"})
        k.push_back({"Screen", c, Kind::Colour});
    for (const char* b : {"ViewDb", "ViewStatus", "ViewDescr", "ViewCursors", "ViewDisplay", "ViewAllYscales",
                          "ShowXGrid", "ShowYGrid", "VertYlabel"})
        k.push_back({"Waveform", b, Kind::Bool});
    for (const char* c : {"ColBg", "ColIn", "ColWv1", "ColWv2", "ColWv3", "ColWv4", "ColText", "ColGrid",
                          "ColLowLL", "ColUppLL", "ColC1", "ColC2"})
        k.push_back({"Waveform", c, Kind::Colour});
    for (int n = 0; n < 5; ++n) k.push_back({"MeasPerson", "MeasPerson" + std::to_string(n), Kind::Text});
    return k;
}

// A written number: decimal text only, finite.
bool NumberText(const std::string& v) {
    // The only letter let through is a capital E, so "NaN", "inf" and "&HFF" fail here. The finite
    // check then catches digits whose value is too large.
    if (v.empty() || v.find_first_not_of("+-0123456789.E") != std::string::npos) return false;
    return std::isfinite(IniParseNumber(v));
}

// Starts the whole program on a prepared settings file; placed holds the name and frame of each
// start dialog for the check afterwards.
class SettingsRange : public FrameTest {
protected:
    // The file with every key set to value.
    void WriteAll(const std::string& value) {
        // AllKeys comes back to the same section several times, so the keys are gathered first and
        // each section header is written once.
        std::map<std::string, std::string> sections;
        for (const KeyRule& r : AllKeys()) sections[r.section] += r.key + "=" + value + "\n";
        std::ofstream out(IniFileName());
        for (const auto& [s, keys] : sections) out << "[" << s << "]\n" << keys;
        // The stream must be closed before the discard, or text still in its buffer would not be
        // in the file when the program reads it.
        out.close();
        PrfDiscard(IniFileName());
    }
    // Remembers where each dialog of the start opened; closes it as the
    // default answer (or the title bar) would.
    void AnswerAndPlace() {
        for (int i = 0; i < 2; ++i)
            Answer([this](QDialog* d) {
                // The frame is noted before the dialog is closed, while it still has its place on
                // the screen.
                placed.push_back({d->objectName().toStdString(), d->frameGeometry()});
                if (d->objectName() == "FmLogo")
                    DefaultAnswer(d);
                else
                    d->close();
            });
    }
    std::vector<std::pair<std::string, QRect>> placed;
};

TEST_F(SettingsRange, EveryKeyOutOfRangeStartsOnScreenAndIsWrittenBackSane) {
    // Each value goes to every key, numbers and texts alike. They cover negatives, 1e40 beyond the
    // float range, 99999999999 beyond 32 bits, -32769 just below the 16-bit range, words for no
    // number, and a path where a file name belongs.
    const char* const values[] = {"-1",  "-1e30", "1e30",         "1e40",     "3000000", "NaN",
                                  "inf", "-inf",  "99999999999",  "&HFFFFFFFF", "-32769",  "../../escape"};
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* value : values) {
        SCOPED_TRACE(value);
        placed.clear();
        WriteAll(value);
        AnswerAndPlace();
        ASSERT_TRUE(ProjStart());
        ASSERT_TRUE(gMfMain->isVisible());
        // Maximised or not, the window and its normal place are on the screen.
        EXPECT_TRUE(avail.contains(gMfMain->geometry())) << gMfMain->geometry().x();
        // A size one can work in, whatever the file said.
        EXPECT_GE(gMfMain->width(), std::min(320, avail.width()));
        EXPECT_GE(gMfMain->height(), std::min(240, avail.height()));
        // The place the window returns to when it is no longer maximised. It is checked too,
        // because a bad one would show only after the user restores the window.
        const QRect normal = gMfMain->normalGeometry();
        if (normal.isValid()) { EXPECT_TRUE(avail.contains(normal)); }
        ASSERT_EQ(placed.size(), 2u);
        // A dialog need only overlap the screen, while the main window has to lie wholly inside
        // it.
        for (const auto& [name, frame] : placed) EXPECT_TRUE(avail.intersects(frame)) << name;
        // Copied while the program runs, to be compared with what the close writes.
        const float margins[] = {gPageLeft, gPageTop, gPageRight, gPageBottom};

        // Closing the main window is what writes the settings; the discard after it makes the
        // checks read the new file.
        ASSERT_TRUE(gMfMain->close());
        const std::string file = IniFileName();
        PrfDiscard(file);
        for (const KeyRule& r : AllKeys()) {
            std::string v;
            // A key that was not written comes back as "<missing>", which is no number, flag or
            // allowed word. For Text it is the only thing checked.
            PrfGetString(file, r.section, r.key, "<missing>", v, 254);
            const std::string where = r.section + "/" + r.key + "=" + v;
            switch (r.kind) {
            case Kind::Number:
                ASSERT_TRUE(NumberText(v)) << where;
                EXPECT_GE(IniParseNumber(v), r.lo) << where;
                EXPECT_LE(IniParseNumber(v), r.hi) << where;
                break;
            case Kind::Bool: EXPECT_TRUE(v == "0" || v == "1") << where; break;
            case Kind::Colour:
                ASSERT_TRUE(NumberText(v)) << where;
                EXPECT_GE(IniParseNumber(v), 0) << where;
                EXPECT_LE(IniParseNumber(v), 0xFFFFFF) << where;
                break;
            case Kind::OneOf: EXPECT_TRUE(r.allowed.count(v)) << where; break;
            case Kind::FileName:
                EXPECT_EQ(v.find('/'), std::string::npos) << where;
                EXPECT_FALSE(v.empty() || v == "." || v == "..") << where;
                break;
            case Kind::Text: EXPECT_NE(v, "<missing>") << where; break;
            }
        }
        // The margins written are the ones the page used.
        const char* const keys[] = {"Page Left", "Page Top", "Page Right", "Page Bottom"};
        // The fallback -5 lies outside the margins' range of 0 to 100, so an absent key cannot
        // match. The comparison is exact, so the written text has to give back the same float.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(IniGetSingle(file, "Print", keys[i], -5), margins[i]) << keys[i];
        // Each round gets a new main window, so the next value does not start on the window that
        // was just closed.
        MfMainDestroy();
        MfMainCreate();
    }
}

// Time-outs that no one chose (negative, zero, beyond 65535 ms, no number)
// read as their defaults: the program started on such a file connects to
// the instrument through its connect dialog with the usual time-outs and
// writes those back.
TEST_F(SettingsRange, TimeOutsOutOfRangeReadAsTheirDefaults) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start()) << "pvxsim did not start beside the test";
    // The files below name no ComPort, so the default COM1 applies; the variable must be set
    // before the program connects to it.
    setenv("ORVISTA_COM1", sim.link.c_str(), 1);
    const char* const keys[] = {"ShortTimeout", "MediumTimeout", "LongTimeout"};
    const int32_t defaults[] = {4000, 8000, 20000};
    const char* const values[] = {"-1", "0", "65536", "1e30", "abc"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        {
            // The inner block ends the stream's life, so the file is complete before the discard
            // that follows.
            std::ofstream out(IniFileName());
            out << "[Instrument]\n";
            for (const char* k : keys) out << k << "=" << value << "\n";
        }
        PrfDiscard(IniFileName());
        bool clicked = false;
        Answer(DefaultAnswer);  // the splash
        // Should another dialog come second, it is closed so that the start can go on, and clicked
        // stays false to fail the test. A connect dialog still open after the click is closed too;
        // gInstrConnected then tells whether the connection was made.
        Answer([&clicked](QDialog* d) {
            auto* com = dynamic_cast<FmCom*>(d);
            if (!com) {
                d->close();
                return;
            }
            clicked = true;
            QTest::mouseClick(com->BtCon, Qt::LeftButton);
            if (com->isVisible()) com->close();
        });
        ASSERT_TRUE(ProjStart());
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(gInstrConnected);
        // The defaults are checked twice: here as the values in use, and after the close as the
        // values in the file.
        EXPECT_EQ(gComShortTimeout, defaults[0]);
        EXPECT_EQ(gComMediumTimeout, defaults[1]);
        EXPECT_EQ(gComLongTimeout, defaults[2]);
        ASSERT_TRUE(gMfMain->close());
        const std::string file = IniFileName();
        PrfDiscard(file);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(IniGetLong(file, "Instrument", keys[i], -5), defaults[i]) << keys[i];
        // Disconnects before the next round, so that its dialog has to make the connection anew
        // with that round's time-outs.
        InstrDisconnect(false);
        MfMainDestroy();
        MfMainCreate();
    }
    // A time-out inside the range is the user's and is kept.
    std::ofstream(IniFileName()) << "[Instrument]\nShortTimeout=1500\nMediumTimeout=65535\nLongTimeout=1\n";
    PrfDiscard(IniFileName());
    Answer(DefaultAnswer);
    Answer([](QDialog* d) { d->close(); });
    ASSERT_TRUE(ProjStart());
    // 1 and 65535 are the ends of the range and belong to it; one step further, 0 and 65536, gave
    // the defaults above.
    EXPECT_EQ(gComShortTimeout, 1500);
    EXPECT_EQ(gComMediumTimeout, 65535);
    EXPECT_EQ(gComLongTimeout, 1);
    gMfMain->close();
    sim.Stop();
    // The variable belongs to the process, so it is taken back lest later tests reach for the
    // stopped simulator.
    unsetenv("ORVISTA_COM1");
}

// The program on a 1366 x 768 screen (when this test starts the
// application; run with others it takes the screen they made).
class MainWinOnScreen : public SettingsRange {
protected:
    void SetUp() override {
        // The platform and its screens are fixed when the application is created, so the variable
        // only helps while there is none yet.
        if (!QCoreApplication::instance()) {
            const std::string json = (std::filesystem::temp_directory_path() /
                                      ("orvista_screen_" + std::to_string(::getpid()) + ".json")).string();
            std::ofstream(json) << R"({"screens":[{"name":"s","x":0,"y":0,"width":1366,"height":768,)"
                                   R"("logicalDpi":96}]})";
            // The last argument 1 replaces a platform already set, here the plain offscreen one.
            // The base SetUp has to come after this, and the screen file may go only once the
            // application has read it.
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + json).c_str(), 1);
            SettingsRange::SetUp();
            std::filesystem::remove(json);
        } else {
            SettingsRange::SetUp();
        }
    }
};

// A placement far off the screen, or larger than it, opens the restored main
// window wholly on the screen, frame included: its status bar is there to
// read and its title bar to grab.
TEST_F(MainWinOnScreen, AHostilePlacementKeepsTheFrameAndTheStatusBarOnTheScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        // Kept as text because some values, such as 1e30, are to reach the file exactly as
        // spelled.
        const char *left, *top, *width, *height;
    } cases[] = {
        {"0", "0", "1e30", "1e30"},
        {"-99999999", "99999999", "99999999", "99999999"},
        {"99999999", "-99999999", "20490", "11520"},  // exactly the screen, in twips
        {"-1", "-1", "-1", "-1"},
        {"0", "11000", "6000", "99999999"},
    };
    // WinState=0 asks for a normal window, so the placement itself is tested and not hidden by
    // maximising. The third size is 20490 / 15 = 1366 by 11520 / 15 = 768 pixels, which leaves no
    // room for the frame, so the window must shrink. In the last case a top of 11000 is about
    // pixel 733, only some 35 above the lower edge of a 768 pixel screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.top + " " + c.width + " " + c.height);
        std::ofstream(IniFileName()) << "[Orvista]\nWinState=0\nWinLeft=" << c.left << "\nWinTop=" << c.top
                                     << "\nWinWidth=" << c.width << "\nWinHeight=" << c.height << "\n";
        PrfDiscard(IniFileName());
        Answer(DefaultAnswer);                    // the splash
        Answer([](QDialog* d) { d->close(); });  // the connect dialog
        ASSERT_TRUE(ProjStart());
        // Lets the pending show and resize events run, so that the geometry read below is the
        // final one.
        QApplication::processEvents();
        ASSERT_FALSE(gMfMain->isMaximized());
        // The frame geometry includes the title bar and borders, which geometry() leaves out.
        EXPECT_TRUE(avail.contains(gMfMain->frameGeometry()))
            << gMfMain->frameGeometry().bottom() << " " << gMfMain->frameGeometry().right();
        QWidget* bar = gMfMain->StatusBar;
        ASSERT_TRUE(bar && bar->isVisible());
        // The bar's own position is relative to its parent, so it is mapped to screen coordinates
        // before the comparison.
        const QRect shown(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        EXPECT_TRUE(avail.contains(shown)) << shown.bottom();
        ASSERT_TRUE(gMfMain->close());
        MfMainDestroy();
        MfMainCreate();
    }
}

}  // namespace
