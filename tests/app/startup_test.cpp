/*
 * Runs the program's start and exit paths in-process, with its dialogs answered by handlers that
 * each test queues beforehand, and then checks the globals, the settings file and the list of
 * dialogs shown. Answers are queued before the call that opens the dialogs, in the order the
 * dialogs appear. The run mode, ready state, main window and settings cache are globals, so tests
 * set or clear them before acting, and most tests that complete a start end with an unload. One
 * group instead launches the built executable as a child process, because a missing required
 * library ends the whole program.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/dde.h"
#include "app/fmlogo.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "export/fileopen.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "platform/app_qt.h"
#include "platform/dynlib.h"
#include "platform/eventloop.h"
#include "platform/hwnd.h"
#include "platform/ini.h"
#include "orvgen.h"
#include "orvwav.h"
#include "windows/registry.h"

namespace fs = std::filesystem;

// The switch is matched as plain, case-sensitive text, not as a separate word: "my-stuff" loses
// its "-s" and becomes "mytuff", while "-S" is ignored. Only the first match goes, so "a -s b -s"
// leaves "a", two spaces and "b -s". Outer blanks are trimmed only when a switch was cut: " -s
// /data/a.csv " yields the bare path, but "  /data/a.csv  " keeps its blanks.
TEST(ProjParseCmdLine, ServerSwitchAnywhereIsCutOutOnce) {
    struct Case {
        const char* line;
        const char* file;
        int16_t mode;
    };
    const Case cases[] = {
        {"-s", "", kRunModeServer},
        {"", "", kRunModeNormal},
        {"\"/data/my sweeps/a.zqs\"", "\"/data/my sweeps/a.zqs\"", kRunModeNormal},
        {"  /data/a.csv  ", "  /data/a.csv  ", kRunModeNormal},  // no switch: untouched
        {" -s  /data/a.csv ", "/data/a.csv", kRunModeServer},
        {"/home/u/my-stuff/a.csv", "/home/u/mytuff/a.csv", kRunModeServer},
        {"a -s b -s", "a  b -s", kRunModeServer},
        {"-S /data/a.csv", "-S /data/a.csv", kRunModeNormal},
    };
    for (const Case& c : cases) {
        // The mode is a global, so it is put back before each case; otherwise a server case would
        // leave its mode standing for the next line.
        gRunMode = kRunModeNormal;
        EXPECT_EQ(ProjParseCmdLine(c.line), c.file) << c.line;
        EXPECT_EQ(gRunMode, c.mode) << c.line;
    }
    gRunMode = kRunModeNormal;
}

TEST(ProjSmall, NamesVersionAndIndexRange) {
    EXPECT_EQ(ProjProductName(), "Orvista");
    EXPECT_EQ(ProjVersionText(), "14.2.0");
    // Valid indexes run from 1 to 8; both ends and their outer neighbours 0 and 9 are tried.
    EXPECT_FALSE(ProjIsValidIndex(0));
    EXPECT_TRUE(ProjIsValidIndex(1));
    EXPECT_TRUE(ProjIsValidIndex(8));
    EXPECT_FALSE(ProjIsValidIndex(9));
}

// ---- start sequence ---------------------------------------------------------------

// The connection dialog as the start sequence shows it.
struct ConnectSeen {
    // The flags start false and the count at 0, so a dialog that never opens fails the checks that
    // expect them set.
    int calls = 0;
    bool mainVisible = false;
    bool bracketOpen = false;
};

class StartTest : public FrameTest {
protected:
    // The base set-up runs first, since it prepares the dialog recording that the answers rely on.
    void SetUp() override {
        FrameTest::SetUp();
        connect = {};
    }
    // Answers the dialogs of a start: the splash (when expected) and the
    // connection dialog, which is closed from its title bar.
    void AnswerStart(bool splash) {
        // The splash answer must be queued before the connection answer, because that is the order
        // in which the dialogs open. Pass false when the test has queued its own splash handler or
        // the two answers would be one too many.
        if (splash) Answer(DefaultAnswer);
        Answer([this](QDialog* d) {
            ++connect.calls;
            connect.mainVisible = gMfMain->isVisible();
            // A ready value of 0 means a command bracket is open, and -1 means idle. The start is
            // thus expected to offer the connection while it still counts as busy.
            connect.bracketOpen = gReady == 0;
            d->close();
        });
    }
    int Count(const std::string& name) {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of recorded dialogs with that
        // name.
        for (const SeenDialog& s : seen) n += s.name == name;
        return n;
    }
    ConnectSeen connect;
};

TEST_F(StartTest, NormalModeShowsSplashThenWindowThenOffersConnection) {
    struct AtSplash {
        // These initial values are the opposite of what is expected or outside it, so the checks
        // fail if the splash handler never runs.
        bool mainVisible = true;
        int16_t dde = -1;
        int16_t started = -1;
        std::string title;
    } atSplash;
    // The state is captured inside the handler because the start goes on to change it: by the time
    // ProjStart returns, the window is visible and the started flag is 1.
    Answer([&](QDialog* d) {
        atSplash = {gMfMain->isVisible(), DdeGetStatus(), gStarted, gAppTitle};
        DefaultAnswer(d);
    });
    AnswerStart(false);
    ASSERT_TRUE(ProjStart());

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "FmLogo");
    EXPECT_EQ(seen[1].name, "FmCom");
    EXPECT_FALSE(atSplash.mainVisible);  // the window appears when the splash closes
    EXPECT_EQ(atSplash.dde, kDdeStatusStarting);
    EXPECT_EQ(atSplash.started, 0);
    EXPECT_EQ(atSplash.title, "Orvista");  // language text 12300

    EXPECT_EQ(gRunMode, kRunModeNormal);
    EXPECT_TRUE(gMfMain->isVisible());
    EXPECT_FALSE(gMfMain->isMinimized());
    EXPECT_TRUE(gMfMain->ImLogo.isNull());
    EXPECT_EQ(connect.calls, 1);
    EXPECT_TRUE(connect.mainVisible);
    // The bracket was open during the dialog, yet the program must be idle again once the start
    // returns, which the idle checks below confirm.
    EXPECT_TRUE(connect.bracketOpen);
    EXPECT_EQ(DdeGetStatus(), kDdeStatusDone);
    EXPECT_EQ(gStarted, 1);
    EXPECT_TRUE(ProjIsIdle());
    EXPECT_TRUE(gMnLastIdle);
    EXPECT_NE(gKbdHook, nullptr);
    EXPECT_EQ(gAppPath, dir + "/");
    EXPECT_EQ(gHelpFile, dir + "/Orvista.chm");
    EXPECT_EQ(gMfMain->ComDlg.helpCommand, 1);
    EXPECT_FALSE(DdFormats().empty());
    ProjUnload();
    EXPECT_EQ(gKbdHook, nullptr);
}

namespace {
// The program's windows in the order they first appear, each with what the
// start had done by then.
struct WindowShown {
    std::string name;
    bool mainBuilt = false;
};
class ShowLog : public QObject {
public:
    std::vector<WindowShown> shown;

protected:
    // Installed on the application object, the filter sees events for every widget, so isWindow()
    // drops child widgets such as buttons. A window is logged at its first show only, together
    // with whether the main window existed at that moment. Returning false lets the event go on to
    // its receiver, so the start runs undisturbed.
    bool eventFilter(QObject* o, QEvent* ev) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (ev->type() == QEvent::Show && w && w->isWindow()) {
            const std::string name = w->objectName().toStdString();
            bool seenBefore = false;
            for (const WindowShown& s : shown) seenBefore = seenBefore || s.name == name;
            if (!seenBefore) shown.push_back({name, gMfMain != nullptr});
        }
        return false;
    }
};
}  // namespace

// As the program starts: no main window until the start makes one. The
// splash comes first, before the main window is built; by the time its stay
// begins the window is built, its menus made and the settings read, and it
// stays hidden until the splash closes.
TEST_F(StartTest, SplashAppearsBeforeTheMainWindowIsBuiltWhichIsReadyWhenTheStayBegins) {
    // The fixture has already made a main window. It has to go, or the log could not tell a splash
    // shown before the build from one shown after it.
    MfMainDestroy();
    std::ofstream(IniFileName()) << "[Orvista]\nWinState=0\nWinLeft=1500\nWinTop=1500\nWinWidth=6000\nWinHeight=4500\n";
    // Settings are cached, so the cache is dropped to make the start read the values just written
    // to disk.
    PrfDiscard(IniFileName());
    ShowLog log;
    qApp->installEventFilter(&log);
    struct AtStay {
        bool built = false, visible = true, menus = false, toolbar = false, registry = false;
        QRect placed;
        std::string ddeBox;
        int16_t started = -1;
    } atStay;
    gWinReg[1].Kind = kWinTrace;  // what a previous run left: the start clears it
    Answer([&](QDialog* d) {
        // If the window were not built yet, the guard leaves the initial values in place and the
        // test fails on its checks instead of dereferencing null.
        if (gMfMain) {
            QAction* connect = MnAction(kMnInstrConnect);
            atStay = {true,
                      gMfMain->isVisible(),
                      connect && !connect->text().isEmpty(),
                      gMfMain->Cm[1] != nullptr,
                      gWinReg[1].Kind == kWinFree,
                      gMfMain->geometry(),
                      gMfMain->DDEStatus->text().toStdString(),
                      gStarted};
        }
        DefaultAnswer(d);
    });
    AnswerStart(false);
    ASSERT_TRUE(ProjStart());
    qApp->removeEventFilter(&log);

    // At least three entries are needed before indexing; further windows may appear, but only the
    // first three have a fixed order.
    ASSERT_GE(log.shown.size(), 3u);
    EXPECT_EQ(log.shown[0].name, "FmLogo");
    EXPECT_FALSE(log.shown[0].mainBuilt);
    EXPECT_EQ(log.shown[1].name, "MfMain");
    EXPECT_EQ(log.shown[2].name, "FmCom");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "FmLogo");

    EXPECT_TRUE(atStay.built);
    EXPECT_FALSE(atStay.visible);
    EXPECT_TRUE(atStay.menus);
    EXPECT_TRUE(atStay.toolbar);
    EXPECT_TRUE(atStay.registry);
    // With 15 twips to the pixel, 1500 / 15 = 100 for left and top, 6000 / 15 = 400 for the width
    // and 4500 / 15 = 300 for the height.
    EXPECT_EQ(atStay.placed, QRect(100, 100, 400, 300));  // the settings file, 15 twips per pixel
    EXPECT_EQ(atStay.ddeBox, " 26");  // written before the box existed
    EXPECT_EQ(atStay.started, 0);

    EXPECT_TRUE(gMfMain->isVisible());
    EXPECT_EQ(gMfMain->geometry(), QRect(100, 100, 400, 300));
    EXPECT_TRUE(gMfMain->ImLogo.isNull());
    EXPECT_EQ(gMfMain->ComDlg.helpFile, dir + "/Orvista.chm");
    EXPECT_EQ(gMfMain->DDEStatus->text().toStdString(), " 0");
    EXPECT_EQ(connect.calls, 1);
    EXPECT_TRUE(connect.mainVisible);
    EXPECT_EQ(gStarted, 1);
    ProjUnload();
}

TEST_F(StartTest, StartGivesTheLibrariesTheProgramsServicesAndUnloadTakesThemBack) {
    // Both hooks are cleared first, so if the libraries reach the program's dialogs later on, the
    // start must have installed the hooks.
    GenSetHooks(nullptr);
    WvSetMessageHook(nullptr);
    AnswerStart(true);
    ASSERT_TRUE(ProjStart());
    seen.clear();

    // The save dialog of the support library is the program's.
    Answer([](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("Trace 1");
        QMetaObject::invokeMethod(d, "accept");  // Save, as the button gives it
    });
    OrvBstr chosen = GenFileSaveDlg(HwndOf(gMfMain), "File Save", "Graphics Files (*.PNG)|*.PNG", 1, 0x80816,
                                    gHelpFile.c_str(), 11900, dir.c_str(), "");
    // The typed "Trace 1" comes back lower-cased, with the extension of the chosen filter added
    // and the start folder in front.
    EXPECT_STREQ(chosen, (dir + "/trace 1.png").c_str());
    // The returned string belongs to the caller and must be released with the support library's
    // own function.
    GenBstrFree(chosen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "DlgFileSave");

    // So are the window under the mouse and the trace library's boxes.
    const QPoint centre = gMfMain->mapToGlobal(gMfMain->rect().center());
    QWidget* under = HwndWidget(GenWindowFromPoint(centre.x(), centre.y()));
    ASSERT_NE(under, nullptr);
    // The handle may be that of a child widget lying at the centre, so its top-level window is
    // compared, not the widget itself.
    EXPECT_EQ(under->window(), gMfMain);
    seen.clear();
    WvLvlsDiv(nullptr, 0, 2);  // three elements it cannot reach
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "MsgBox");
    EXPECT_EQ(seen[0].title, "WvLvlsDiv");
    EXPECT_EQ(seen[0].text, "SafeArrayPtrOfIndex error");

    ProjUnload();
    seen.clear();
    // With the hooks gone, the same calls return null or 0 and open nothing, so the libraries no
    // longer reach into the unloaded program.
    EXPECT_EQ(GenFileSaveDlg(HwndOf(gMfMain), "File Save", "", 0, 0, "", 0, "", ""), nullptr);
    EXPECT_EQ(GenWindowFromPoint(centre.x(), centre.y()), 0);
    WvLvlsDiv(nullptr, 0, 2);
    EXPECT_TRUE(seen.empty());
}

TEST_F(FrameTest, SplashShowsTheLogoAndClosesItselfWithResultZero) {
    FmLogo logo;
    QSize shown;
    int interval = 0;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmLogo*>(d);
        shown = f->size();
        // The interval has to be read before the next line, because start(1) replaces it with 1
        // ms.
        interval = f->TmLogo->interval();
        f->TmLogo->start(1);  // let the timer fire now instead of in 5 s
        // The wait keeps events running so that the timer can fire, and gives up after 2 seconds
        // so that a splash which fails to close cannot hang the test.
        EvWaitFor([f] { return !f->isVisible(); }, 2000);
    });
    EXPECT_EQ(DlgShow(&logo), 0);
    EXPECT_EQ(interval, 5000);
    EXPECT_EQ(shown, gMfMain->ImLogo.size());
    EXPECT_FALSE(logo.TmLogo->isActive());
}

TEST_F(StartTest, ServerModeSkipsSplashAndConnectionAndStaysMinimized) {
    // The command line must be set before the start, which parses it. No answers are queued
    // because this mode is expected to open no dialog at all.
    AppQtSetCommandLine("-s");
    ASSERT_TRUE(ProjStart());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(gRunMode, kRunModeServer);
    EXPECT_EQ(gCmdLineFile, "");
    EXPECT_TRUE(gMfMain->isMinimized());
    EXPECT_EQ(Count("FmCom"), 0);
    EXPECT_EQ(gStarted, 1);
    EXPECT_EQ(DdeGetStatus(), kDdeStatusDone);
    ProjUnload();
}

TEST_F(StartTest, ServerModeRestoreAfterStartShowsMessageAndMinimizesAgain) {
    AppQtSetCommandLine("-s");
    ASSERT_TRUE(ProjStart());
    ASSERT_TRUE(seen.empty());  // minimized silently during start-up
    // The restore is answered within this call: when it returns, the message has been shown and
    // the window is minimized again.
    gMfMain->setWindowState(Qt::WindowNoState);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Orvista running as server.");
    EXPECT_TRUE(gMfMain->isMinimized());
    ProjUnload();
}

TEST_F(StartTest, CommandLineFileThatCannotBeOpenedStillOffersConnection) {
    // The path contains a blank and is passed in quotes, which the start strips before storing it.
    // A failed open does not fail the start.
    AppQtSetCommandLine("\"" + dir + "/no such file.zqs\"");
    AnswerStart(true);
    ASSERT_TRUE(ProjStart());
    EXPECT_EQ(gCmdLineFile, dir + "/no such file.zqs");  // quotes removed
    EXPECT_EQ(connect.calls, 1);
    ProjUnload();
}

TEST_F(StartTest, CommandLineFileIsRememberedAsTheLastFile) {
    const std::string file = dir + "/my sweep.csv";
    // One byte is enough, as the test needs the file to exist, not to hold a readable sweep.
    std::ofstream(file) << "x";
    AppQtSetCommandLine(file);  // without quotes: the whole rest is the path
    AnswerStart(true);
    ASSERT_TRUE(ProjStart());
    // The path is split in three: the name with its extension, the folder with its closing slash,
    // and the extension in capitals without the dot.
    EXPECT_EQ(gLastFile, "my sweep.csv");
    EXPECT_EQ(gLastDir, dir + "/");
    EXPECT_EQ(gLastType, "CSV");
    // No opener has taken the file, so the connection dialog follows.
    EXPECT_EQ(connect.calls, 1);
    ProjUnload();
}

TEST_F(StartTest, SplashThatCannotBeShownEndsTheStart) {
    // The exception leaves the splash's handler as if showing it had run out of memory. The start
    // turns it into a message and a false result, so the second recorded dialog is the message box
    // and not the connection dialog.
    Answer([](QDialog*) { throw std::bad_alloc(); });
    EXPECT_FALSE(ProjStart());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "MsgBox");
    EXPECT_EQ(seen[1].text, "Insufficient memory.");
    EXPECT_FALSE(gMfMain->isVisible());
    EXPECT_EQ(Count("FmCom"), 0);
}

TEST_F(FrameTest, HousekeepingTickStartsAtOneSecondThenRunsEvery50Ms) {
    EXPECT_TRUE(gMfMain->TmTips->isActive());
    EXPECT_EQ(gMfMain->TmTips->interval(), 1000);
    // The first tick comes after one second and switches the timer to 50 ms; the 3-second limit
    // leaves room for that first tick.
    EXPECT_TRUE(EvWaitFor([] { return gMfMain->TmTips->interval() == 50; }, 3000));
    EXPECT_FALSE(gMfMain->TmCom->isActive());
    EXPECT_FALSE(gMfMain->TmProgress->isActive());
    EXPECT_FALSE(gMfMain->TmInterval->isActive());
}

// ---- library check ------------------------------------------------------------------

TEST_F(FrameTest, LibCheckBindsPresentLibrariesAndNamesAMissingOptionalOne) {
    EXPECT_TRUE(LibCheckAll(LibFileName(LibGen), LibFileName(LibLng), LibFileName(LibWav), LibFileName(LibImg)));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(LibCheckAll(LibFileName(LibGen), "liborvmissing.so", LibFileName(LibWav), ""));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmMsg");
    // The message prints the name in capitals although the lookup is case-sensitive, so the text
    // shown is not necessarily a name that would load.
    EXPECT_EQ(seen[0].text, "LIBORVMISSING.SO  library not found.");
    // The file name must match exactly.
    seen.clear();
    EXPECT_FALSE(LibCheck("LIBORVWAV.SO"));
    EXPECT_EQ(seen.size(), 1u);
}

namespace {
// Runs the program from a copy of the build folder without one library and
// returns its exit code; the dialog log receives what it showed.
int RunWithout(const std::string& missing, const std::string& folder, std::string& log) {
    fs::create_directories(folder);
    const fs::path bin = LibProgramFolder();
    fs::copy_file(bin / "orvista", fs::path(folder) / "orvista", fs::copy_options::overwrite_existing);
    for (int i = 0; i < LibCount; ++i) {
        const std::string name = LibFileName(static_cast<LibId>(i));
        if (name != missing) fs::copy_file(bin / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
    }
    const std::string logFile = folder + "/dialogs.log";
    // The offscreen platform needs no display, and timeout ends a program that hangs after 60
    // seconds.
    const std::string cmd = "cd '" + folder + "' && QT_QPA_PLATFORM=offscreen ORVISTA_DIALOG_LOG='" + logFile +
                            "' timeout 60 ./orvista >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The value from system() is a wait status, not an exit code, so it is unpacked first; -1
    // means the shell did not exit normally. A log that was never created reads as empty text.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(ProgramStart, MissingRequiredLibraryShowsFixedTextAndEnds) {
    if (!fs::exists(fs::path(LibProgramFolder()) / "orvista")) GTEST_SKIP() << "program not built";
    // The process id keeps parallel test runs out of each other's folders.
    const std::string base = (fs::temp_directory_path() / ("orvista_nolib_" + std::to_string(::getpid()))).string();
    struct Case {
        const char* missing;
        const char* upper;
    };
    for (const Case& c : {Case{"liborvlng.so", "LIBORVLNG.SO"}, Case{"liborvgen.so", "LIBORVGEN.SO"}}) {
        std::string log;
        // Each case has its own folder; in a shared one, the library copied for one case would
        // still be there when the other expects it to be missing.
        const std::string folder = base + "/" + c.missing;
        EXPECT_EQ(RunWithout(c.missing, folder, log), kExitStartFailed) << c.missing;
        // A log line holds the dialog's name, title and text, separated by tabs, with line breaks
        // in the text written as bars.
        EXPECT_EQ(log, std::string("MsgBox\tOrvista\tOrvista library ") + c.upper +
                           " can not be loaded.|Run setup again.|Orvista aborted.\n");
        // It ended before the settings file was read or written.
        EXPECT_FALSE(fs::exists(folder + "/Orvista.ini"));
    }
    fs::remove_all(base);
}

// ---- exit check -----------------------------------------------------------------------

class ExitTest : public FrameTest {
protected:
    bool IniWritten() { return fs::exists(IniFileName()); }
    void SetUp() override {
        FrameTest::SetUp();
        // The file is deleted beforehand, so its existence after an exit check proves that this
        // check wrote it.
        fs::remove(IniFileName());
        PrfDiscard(IniFileName());
    }
};

TEST_F(ExitTest, RefusedSilentlyWhileNotIdle) {
    // An open command bracket makes the program busy, and so does a dialog that has begun, as
    // tried further down. Either one refuses the exit before any question is asked or any setting
    // is written.
    StatCmdBegin();
    EXPECT_FALSE(ProjQueryExit(true));
    EXPECT_EQ(gReady, 0);  // the running command's bracket is left alone
    StatCmdEnd();

    QDialog open;
    DlgBegin(&open, false);
    EXPECT_FALSE(ProjQueryExit(true));
    // The dialog is a local object, so it must be ended before it goes out of scope.
    DlgEnd(&open);

    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(IniWritten());
}

TEST_F(ExitTest, NormalModeClosesWindowsAndWritesSettings) {
    EXPECT_TRUE(ProjQueryExit(true));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(IniWritten());
    EXPECT_EQ(gReady, -1);
}

TEST_F(ExitTest, ServerModeAsksAndAlwaysWritesSettings) {
    struct Case {
        bool ask;
        bool ddeBusy;
        int answer;  // 0: no question expected
        bool result;
    };
    // The question appears only when asking is allowed and no DDE exchange is busy; a busy
    // exchange refuses the exit whatever ask says. Settings are written in all five cases, even
    // when the exit is refused.
    const Case cases[] = {
        {true, false, kMsgYes, true},
        {true, false, kMsgNo, false},
        {false, false, 0, true},
        {true, true, 0, false},
        {false, true, 0, false},
    };
    for (const Case& c : cases) {
        gRunMode = kRunModeServer;
        gDdeBusy = c.ddeBusy;
        seen.clear();
        fs::remove(IniFileName());
        PrfDiscard(IniFileName());
        // An answer is queued only where a box is expected, so none is left over for a later case.
        if (c.answer) Press(c.answer);
        EXPECT_EQ(ProjQueryExit(c.ask), c.result) << c.ask << c.ddeBusy << c.answer;
        if (c.answer) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, "Orvista running as Server.\nDo you want exit?");
            EXPECT_EQ(seen[0].style, kMsgStyleYesNo);
        } else {
            EXPECT_TRUE(seen.empty());
        }
        EXPECT_TRUE(IniWritten());
        EXPECT_EQ(gReady, -1);
    }
    // The flag is global and would make later exit checks in server mode refuse.
    gDdeBusy = false;
}

TEST_F(ExitTest, SettingsThatCannotBeWrittenAreReported) {
    // Something that is not a file stands where the settings file belongs.
    fs::create_directory(IniFileName());
    PrfDiscard(IniFileName());
    EXPECT_TRUE(ProjQueryExit(true));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Error writing to file " + IniFileName());
    EXPECT_EQ(gReady, -1);
    fs::remove(IniFileName());
}

TEST_F(ExitTest, ClosingTheMainWindowInNormalModeUnloads) {
    gMfMain->show();
    EXPECT_TRUE(gMfMain->close());
    EXPECT_TRUE(gMfMain->unloading);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(IniWritten());
}

TEST_F(ExitTest, ClosingTheMainWindowInServerModeFollowsTheAnswer) {
    gRunMode = kRunModeServer;
    // The start sequence has not run in this test, so the flag it sets on completion is set by
    // hand.
    gStarted = 1;
    gMfMain->show();
    Press(kMsgNo);
    EXPECT_FALSE(gMfMain->close());
    EXPECT_TRUE(gMfMain->isVisible());
    // The settings are written even though the answer was No and the window stayed open.
    EXPECT_TRUE(IniWritten());
    Press(kMsgYes);
    EXPECT_TRUE(gMfMain->close());
    EXPECT_TRUE(gMfMain->unloading);
    EXPECT_EQ(seen.size(), 2u);
}

// ---- the main window's placement from one run to the next --------------------------

class PlacementTest : public FrameTest {
protected:
    void WriteIni(const std::string& orvista) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is dropped.
        std::ofstream(IniFileName()) << "[Orvista]\n" << orvista;
        PrfDiscard(IniFileName());
    }
    void Start() {
        Answer(DefaultAnswer);
        Answer([](QDialog* d) { d->close(); });
        ASSERT_TRUE(ProjStart());
    }
    // The user closes the window; the next run starts with a new one that
    // reads the file afresh.
    void ExitAndRestart() {
        // Order matters here: closing writes the placement, and only then may the window be
        // destroyed and the cache dropped. A new window must exist before the start places it.
        ASSERT_TRUE(gMfMain->close());
        MfMainDestroy();
        PrfDiscard(IniFileName());
        MfMainCreate();
        Start();
    }
    static QRect Avail() { return gMfMain->screen()->availableGeometry(); }
};

TEST_F(PlacementTest, TheWindowOpensWhereItWasLeft) {
    WriteIni("WinState=0\nWinLeft=1500\nWinTop=1500\nWinWidth=6000\nWinHeight=4500\n");
    Start();
    EXPECT_EQ(gMfMain->geometry(), QRect(100, 100, 400, 300));  // 15 twips per pixel
    // The user drags the window by its frame, twice, each time for a run.
    for (const QPoint frameAt : {QPoint(130, 70), QPoint(40, 160)}) {
        // In Qt, move() and pos() refer to the frame's corner, while geometry() is the area inside
        // the frame. All three are compared after the restart, since mixing them up would shift
        // the window by the frame's thickness on each run. The second round would show such a
        // drift adding up.
        gMfMain->move(frameAt);
        const QRect client = gMfMain->geometry(), frame = gMfMain->frameGeometry();
        ExitAndRestart();
        EXPECT_EQ(gMfMain->geometry(), client);
        EXPECT_EQ(gMfMain->frameGeometry(), frame);
        EXPECT_EQ(gMfMain->pos(), frameAt);
    }
    // Maximised at the exit: the next run opens maximised and un-maximises
    // to the same place.
    const QRect normal = gMfMain->geometry();
    gMfMain->showMaximized();
    ExitAndRestart();
    EXPECT_TRUE(gMfMain->isMaximized());
    EXPECT_EQ(gMfMain->normalGeometry(), normal);
}

TEST_F(PlacementTest, NoStoredPlacementOpensAWindowLargerThanTheScreen) {
    struct Case {
        const char* keys;
        QRect placed;  // relative to the available area; empty: the window's minimum
    };
    const QRect a = Avail();
    // The values go far beyond the integer range, and 1e38 + 3e38 also exceeds the largest
    // single-precision number, so limits have to be applied before converting or adding. A left of
    // 150000 twips is 10000 pixels, which is pulled back until the 400-pixel window ends at the
    // right edge. The last case has no usable numbers, so only its bounds are checked.
    const Case cases[] = {
        {"WinWidth=1e30\nWinHeight=1e30\n", QRect(QPoint(0, 0), a.size())},
        {"WinLeft=-1e30\nWinTop=1e30\nWinWidth=6000\nWinHeight=4500\n",
         QRect(0, a.height() - 300, 400, 300)},
        {"WinLeft=1e38\nWinTop=-99999999\nWinWidth=3e38\nWinHeight=4500\n", QRect(0, 0, a.width(), 300)},
        {"WinLeft=150000\nWinTop=150000\nWinWidth=6000\nWinHeight=4500\n",  // a screen that is gone
         QRect(a.width() - 400, a.height() - 300, 400, 300)},
        {"WinLeft=abc\nWinTop=-\nWinWidth=&HFFFFFFFF\nWinHeight=abc\n", QRect()},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("WinState=0\n") + c.keys);
        Start();
        const QRect shown = gMfMain->geometry();
        EXPECT_LE(shown.width(), a.width()) << c.keys;
        EXPECT_LE(shown.height(), a.height()) << c.keys;
        // The frame too stays on the screen.
        const QRect frame = gMfMain->frameGeometry();
        // QRect's right() and bottom() lie one pixel inside the true edge, but the differences
        // cancel that out and give the exact frame thickness on each side.
        const QMargins m(shown.left() - frame.left(), shown.top() - frame.top(), frame.right() - shown.right(),
                         frame.bottom() - shown.bottom());
        EXPECT_TRUE(a.contains(frame)) << c.keys;
        if (!c.placed.isEmpty()) {
            // The size asked for where it fits inside its frame; the place
            // moved in by no more than the frame where the frame would leave
            // the screen.
            const QSize fits(std::min(c.placed.width(), a.width() - m.left() - m.right()),
                             std::min(c.placed.height(), a.height() - m.top() - m.bottom()));
            // The expected place is relative to the available area, so it is moved to that area's
            // origin before comparing. A window asked to sit at 0 with a 2-pixel frame is shown at
            // 2, a shift within the allowed thickness.
            const QPoint in = shown.topLeft() - c.placed.translated(a.topLeft()).topLeft();
            EXPECT_EQ(shown.size(), fits) << c.keys;
            EXPECT_TRUE(std::abs(in.x()) <= std::max(m.left(), m.right()) &&
                        std::abs(in.y()) <= std::max(m.top(), m.bottom()))
                << c.keys;
        } else {
            EXPECT_TRUE(a.contains(shown.topLeft())) << c.keys;
        }
        // What the exit writes back is what was shown.
        ASSERT_TRUE(gMfMain->close());
        // Dropping the cache makes the reads below come from the file that the exit wrote, not
        // from values still in memory.
        PrfDiscard(IniFileName());
        const QRect written(qRound(IniGetSingle(IniFileName(), "Orvista", "WinLeft", -1) / 15),
                            qRound(IniGetSingle(IniFileName(), "Orvista", "WinTop", -1) / 15),
                            qRound(IniGetSingle(IniFileName(), "Orvista", "WinWidth", -1) / 15),
                            qRound(IniGetSingle(IniFileName(), "Orvista", "WinHeight", -1) / 15));
        EXPECT_EQ(written, shown) << c.keys;
        // The closed window is replaced so that the next case starts with a new one, as a new run
        // would.
        MfMainDestroy();
        MfMainCreate();
    }
}
