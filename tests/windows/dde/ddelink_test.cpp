// The automation commands driven through the client, as a script drives a
// running program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/dde.h"
#include "app/startup.h"
#include "datasets/fmdsviewer.h"
#include "datasets/dsparse.h"
#include "link/dscmd.h"
#include "link/identity.h"
#include "platform/eventloop.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "windows/dde/ddelink_fixture.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

// The settings text as the client prints it: UTF-8 of the program's text.
std::string Utf8(const std::string& cp1252) { return QString::fromLatin1(cp1252.c_str()).toStdString(); }

// Image.open reads little more than the header, so load() is what makes a cut-off picture fail.
// The path is set into a single-quoted Python string, so it must hold no quote or backslash.
bool PillowReads(const std::string& png) {
    return RunPillow("from PIL import Image\nim = Image.open('" + png + "')\nim.load()\nassert im.size[0] > 100 and im.size[1] > 100\n");
}

// Asks for the list without going through the link, which gives the tests a text to hold the
// client's output against. A failure yields "error", which does not end in CR and so stops the
// catalogue test at its check of the last character.
std::string Catalogue() {
    ByteBuf answer;
    if (InstrDsList(answer) != 0) return "error";
    return std::string(answer.begin(), answer.end());
}

// Stores a hand-written dataset file on the simulated instrument; its name.
std::string StoreOnInstrument(const ByteBuf& file) {
    // An empty name stands for both failures, a file that does not parse and a store that is
    // refused, so callers assert that the name is not empty before they recall by it.
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    if (!DsParse(file, hdr, nodes, act, ref, misc)) return "";
    return InstrDsPut(hdr, nodes, act, ref, misc) == 0 ? hdr.Name : "";
}

}  // namespace

TEST_F(DdeLinkTest, StatusNumbersOfTheCommandsWithoutInstrument) {
    struct Case {
        std::vector<std::string> verbs;
        std::vector<std::string> lines;
        const char* why;
    };
    // The verbs of a row go through one client. "exec" prints nothing, so a row expects one line
    // per "status". The FromPC and FromInstr rows first raise 29 with Settings: reading 29 again
    // shows the command left the status alone, where a 0 would mean it had written one.
    const Case cases[] = {
        {{"status"}, {" 0"}, "a link opened after start-up reads 0"},
        {{"exec", "Settings", "status"}, {" 29"}, "no screen was fetched yet"},
        {{"exec", "exit", "status"}, {" 25"}, "commands are case-sensitive"},
        {{"exec", "ScreenColor ", "status"}, {" 25"}, "the whole text is compared"},
        {{"exec", "Exit", "status"}, {" 28"}, "not started as a server"},
        {{"exec", "Settings", "exec", "FromPC", "status"}, {" 29"}, "FromPC writes no status"},
        {{"exec", "Settings", "exec", "FromInstr", "status"}, {" 29"}, "FromInstr writes no status"},
        {{"exec", "exit", "exec", "Error", "status"}, {" 0"}, "Error alone"},
    };
    for (const Case& c : cases) {
        const ClientRun r = RunClient(c.verbs);
        EXPECT_EQ(r.code, 0) << c.why;
        EXPECT_EQ(Lines(r.out), c.lines) << c.why;
        EXPECT_FALSE(gDdeBusy) << c.why;
    }
    // "Exit" refused: the program runs on and serves the next client.
    EXPECT_EQ(RunClient({"status"}).out, " 0\n");
    EXPECT_TRUE(Texts().empty());
    // Closing the link resets the status.
    RunClient({"exec", "Settings"});
    EXPECT_EQ(DdeGetStatus(), kDdeStatusDone);
}

TEST_F(DdeLinkTest, ErrorShowsTheMessageOfItsNumber) {
    struct Case {
        const char* command;
        std::vector<std::string> texts;
    };
    // The number may follow after blanks and ends at the first character that is no digit: "Error
    // 28.4" shows the text of 28. 70000 must not wrap to 16 bits, which would make it 4464.
    const Case cases[] = {
        {"Error25", {"Unknown command."}},
        {"Error 27", {"No instrument connected."}},
        {"Error  28.4", {"Orvista no Server."}},
        {"Error", {}},
        {"Error x25", {}},
        {"Error70000", {}},    // outside 16 bits: nothing
        {"Error-70000", {}},
    };
    for (const Case& c : cases) {
        // Each row starts from the unknown-command status, so that the 0 read afterwards is not
        // just what the row before left.
        DdeSetStatus(kDdeStatusUnknown);
        const ClientRun r = RunClient({"exec", c.command, "status"});
        EXPECT_EQ(r.out, " 0\n") << c.command;
        // Shown for whoever is at the screen, without holding up the link.
        EvWaitFor([&] { return modeless.size() >= c.texts.size(); }, 10000);
        // Rows that expect no text pass the wait above at once, since a size is at least 0; the
        // others give the message up to 10 s to appear. Modeless and modal texts are checked
        // apart, because a modal box would hold up the link.
        EXPECT_EQ(ModelessTexts(), c.texts) << c.command;
        EXPECT_TRUE(Texts().empty()) << c.command;
    }
}

TEST_F(DdeLinkTest, StartingStatusSurvivesAnOpenedLinkAndTheClientWaitsForIt) {
    DdeSetStatus(kDdeStatusStarting);
    EXPECT_EQ(RunClient({"status", "status"}).out, " 26\n 26\n");
    // Closing a link resets the status, even while starting.
    EXPECT_EQ(DdeGetStatus(), kDdeStatusDone);
    DdeSetStatus(kDdeStatusStarting);
    // The start-up ends while a client waits.
    QTimer::singleShot(300, [] { DdeSetStatus(kDdeStatusDone); });
    // The program's side of the link runs in this process, so the timer fires while the client is
    // waiting. "wait" prints nothing itself: the two lines are the status before it and after it.
    const ClientRun r = RunClient({"status", "wait", "10", "status"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, " 26\n 0\n");
    DdeSetStatus(kDdeStatusStarting);
    // Nothing ends the start-up here, so the wait runs out. Its exit code 5 differs from 1 for a
    // bad verb, 2 for no server and 4 for no picture.
    const ClientRun late = RunClient({"wait", "0.2"});
    EXPECT_EQ(late.code, 5);
    DdeSetStatus(kDdeStatusDone);
}

TEST_F(DdeLinkTest, CommandsNeedingTheInstrumentGive27WhenTheConnectionFails) {
    // The connection dialog is shown and closed without a connection.
    for (const char* cmd : {"Connect", "ScreenColor", "ScreenBW", "ListDatasets", "ListSweeps"}) {
        const ClientRun r = RunClient({"exec", cmd, "status"});
        EXPECT_EQ(r.out, " 27\n") << cmd;
    }
    // Makes the instrument the source of the recalls. With a PC file as the source the same kind
    // of command needs no connection and gives 0 or 99, as the PC tests below show.
    RunClient({"exec", "FromInstr"});
    for (const char* cmd : {"RecallDatasetColor", "RecallSweepBW", "CloseDataset"})
        EXPECT_EQ(RunClient({"exec", cmd, "status"}).out, " 27\n") << cmd;
    // -1 means that no colour form is set. ScreenBW, which leaves 0 behind when it succeeds, was
    // among the failed commands, so a failure must not leave its form in force.
    EXPECT_EQ(gDdeColor, -1);
}

TEST_F(DdeLinkTest, ScreenPictureAndItsSettingsText) {
    Connect();
    const std::string png = dir + "/screen.png";
    // The order matters. The first Settings comes before any screen and gives 29, the second comes
    // after one and gives 0. "png" stands before the second Settings because that command puts its
    // text on the clipboard, where "get" then reads it.
    const ClientRun r = RunClient({"exec", "Settings", "status", "exec", "ScreenColor", "status", "png", png, "exec",
                                   "Settings", "status", "get", "settings"});
    ASSERT_EQ(r.code, 0);
    ASSERT_FALSE(gDdeSettings.empty());
    // The settings text is expected twice, once from "get" and once from "settings", so the
    // clipboard and the link must hand out the same text.
    EXPECT_EQ(r.out, " 29\n 0\n 0\n" + Utf8(gDdeSettings) + "\n" + Utf8(gDdeSettings) + "\n");
    EXPECT_NE(gDdeSettings.find("\t: "), std::string::npos);
    EXPECT_TRUE(PillowReads(png));
    EXPECT_EQ(gDdeColor, -1);
    // Black and white keeps its form after the command.
    EXPECT_EQ(RunClient({"exec", "ScreenBW", "status", "png", png}).out, " 0\n");
    EXPECT_EQ(gDdeColor, 0);
    EXPECT_TRUE(PillowReads(png));
}

TEST_F(DdeLinkTest, FailedScreenTransferLeavesTheClipboardEmpty) {
    Connect();
    // A good transfer first, so that a window with an older picture exists when the next transfer
    // fails. The "png" check at the end depends on it.
    ASSERT_EQ(RunClient({"exec", "ScreenColor", "status"}).out, " 0\n");
    ASSERT_EQ(sim.Ctl("refuse QP 2 20"), "ok");
    // Gives the failing command something to clear. "get" adds a line end to whatever it finds, so
    // an empty clipboard shows as the bare second line end in " 99\n\n".
    QGuiApplication::clipboard()->setText("left from before");
    const ClientRun r = RunClient({"exec", "ScreenColor", "status", "get"});
    // The failure's message would have waited for a click: the client reads
    // the failure in its status instead.
    EXPECT_EQ(r.out, " 99\n\n");
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(ModelessTexts().empty());
    // The older window's picture is not passed off as this screen.
    EXPECT_EQ(RunClient({"png", dir + "/none.png"}).code, 4);
    // The client must have a picture in hand before it creates the file, or a failed "png" would
    // leave an empty one behind.
    EXPECT_FALSE(fs::exists(dir + "/none.png"));
}

TEST_F(DdeLinkTest, CatalogueOnTheClipboardWithItsCr) {
    Connect();
    const std::string catalogue = Catalogue();
    ASSERT_FALSE(catalogue.empty());
    ASSERT_EQ(catalogue.back(), '\r');
    for (const char* cmd : {"ListDatasets", "ListSweeps"}) {
        const ClientRun r = RunClient({"exec", cmd, "status", "get"});
        // The CR belongs to the catalogue and the line end after it comes from "get", so the
        // output closes with CR LF. Both commands must give the same whole list.
        EXPECT_EQ(r.out, " 0\n" + catalogue + "\n") << cmd;
    }
    // A failed catalogue: the instrument's refusal as the client's status, no
    // box that would wait for someone at the screen, an empty clipboard.
    ASSERT_EQ(sim.Ctl("refuse LD 2 20"), "ok");
    Texts();
    // The status here is 2, not the 99 that a failed screen transfer gives: for a catalogue the
    // instrument's own refusal reaches the client.
    EXPECT_EQ(RunClient({"exec", "ListDatasets", "status", "get"}).out, " 2\n\n");
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(ModelessTexts().empty());
}

TEST_F(DdeLinkTest, RecallFromTheInstrumentShowsThePictureAndCloses) {
    Connect();
    const std::string name = StoreOnInstrument(Fixture("v6-analyzer"));
    ASSERT_FALSE(name.empty());
    const std::string png = dir + "/recall.png";
    // "put" lays the name on the clipboard, where the recall picks it up, and the picture then
    // takes its place there. So "put" must come before the recall and "png" after it.
    const ClientRun r =
        RunClient({"exec", "FromInstr", "put", name, "exec", "RecallDatasetColor", "status", "png", png});
    ASSERT_EQ(r.code, 0) << r.out << ::testing::PrintToString(Texts());
    EXPECT_EQ(r.out, " 0\n");
    EXPECT_TRUE(PillowReads(png));
    EXPECT_EQ(gDdeRecallName, name);
    // The temporary file lay in the private folder and is gone.
    EXPECT_EQ(fs::path(gDdeRecallPath).parent_path().string(), FsTempFolder());
    EXPECT_FALSE(fs::exists(gDdeRecallPath));
    // The viewer stays open after the recall, even though the client has its picture and the
    // temporary file is gone. CloseDataset is what ends it.
    EXPECT_NE(gFmDsViewer, nullptr);
    EXPECT_EQ(RunClient({"exec", "CloseDataset", "status"}).out, " 0\n");
    // The client can read its 0 before the window is really gone; the pending events have to run
    // before the pointer is checked.
    DoEvents();
    EXPECT_EQ(gFmDsViewer, nullptr);
    EXPECT_EQ(gDdeColor, -1);
}

TEST_F(DdeLinkTest, RecallOfNamesThatAreNoDatasetGives99) {
    Connect();
    const std::string temp = FsTempFolder();
    // The folder above the temporary one is where "../X.001" would end up if the name were joined
    // to the path as it stands and given the dataset extension.
    const std::string outside = fs::path(temp).parent_path().string();
    for (const char* name : {"NOPE.001", "../X.001", "A/B.001", "..", "/etc/passwd"}) {
        Texts();
        const ClientRun r = RunClient({"exec", "FromInstr", "put", name, "exec", "RecallDatasetBW", "status"});
        EXPECT_EQ(r.out, " 99\n") << name;
        EXPECT_EQ(gFmDsViewer, nullptr) << name;
        // A refused recall must leave no partial file, and this also gives the next name an empty
        // folder to start from.
        EXPECT_TRUE(fs::is_empty(temp)) << name;
        EXPECT_FALSE(fs::exists(outside + "/X.zqd")) << name;
    }
}

TEST_F(DdeLinkTest, RecallStemKeepsTheFileInItsFolder) {
    struct Case {
        const char* name;
        const char* stem;
    };
    // Dots go as well as separators and wildcards: "ANA.006" becomes "ANA006", which keeps the
    // digits that tell one dataset from the next. Of ".." nothing remains, so a caller has to be
    // ready for an empty stem.
    for (const Case& c : {Case{"ANA.006", "ANA006"}, Case{"../X.001", "X001"}, Case{"A/B\\C:D*E?F\"G<H>I|J.1", "ABCDEFGHIJ1"},
                          Case{"..", ""}}) {
        EXPECT_EQ(DdeRecallStem(c.name), c.stem) << c.name;
    }
}

TEST_F(DdeLinkTest, RecallOfADatasetFileFromThePc) {
    const std::string path = PutFixture("v6-analyzer");
    const std::string png = dir + "/pc.png";
    const ClientRun r = RunClient({"exec", "FromPC", "put", path, "exec", "RecallDatasetColor", "status", "png", png});
    EXPECT_EQ(r.out, " 0\n");
    EXPECT_TRUE(PillowReads(png));
    // The viewer works on the user's own path and not on a temporary copy, so the clean-up that
    // deletes an instrument recall's file must not run for this one.
    EXPECT_EQ(gDdeRecallPath, path);
    EXPECT_TRUE(fs::exists(path));  // the user's file stays
    EXPECT_EQ(RunClient({"exec", "CloseDataset", "status"}).out, " 0\n");
    DoEvents();
    EXPECT_EQ(gFmDsViewer, nullptr);
}

TEST_F(DdeLinkTest, PcRecallRefusesWhatIsNoRegularFileAtOnce) {
    // Opening a pipe that has no writer blocks, so the kind of file has to be found out before it
    // is opened. The time limit below catches a recall that opens first. The extension is right on
    // purpose, so the name alone does not give it away.
    const std::string fifo = dir + "/pipe.zqd";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir + "/folder.zqd");
    const std::string broken = PutFile("broken.zqd", ByteBuf{'x', 'y'});
    for (const std::string& p : {fifo, dir + "/folder.zqd", dir + "/missing.zqd", std::string("")}) {
        for (const char* cmd : {"RecallDatasetColor", "RecallSweepColor"}) {
            const auto t0 = std::chrono::steady_clock::now();
            const ClientRun r = RunClient({"exec", "FromPC", "put", p, "exec", cmd, "status"});
            EXPECT_EQ(r.out, " 99\n") << p << " " << cmd;
            EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5)) << p;
            EXPECT_EQ(gFmDsViewer, nullptr);
        }
    }
    EXPECT_TRUE(Texts().empty());
    // A file that is no dataset: the viewer's message, 99, dialogs modal again.
    EXPECT_EQ(RunClient({"exec", "FromPC", "put", broken, "exec", "RecallDatasetBW", "status"}).out, " 99\n");
    // The flag is global and must be put back on the failing path too, or later dialogs would stay
    // modeless.
    EXPECT_FALSE(gDlgModeless);
    EXPECT_EQ(gFmDsViewer, nullptr);
}

TEST_F(DdeLinkTest, DatasetFileListOfThePickedFilesFolder) {
    const std::string folder = dir + "/list";
    fs::create_directory(folder);
    // The extension counts in either case, so two of the four files belong in the list; the window
    // save file d.zqs does not.
    for (const char* f : {"A.zqd", "B.ZQD", "c.txt", "d.zqs"}) std::ofstream(folder + "/" + f) << "x";
    // Has to be called before the command that opens the dialog, because the client run does not
    // return until the dialog is answered. The names are captured by value as the inner function
    // runs later.
    auto pick = [&](const std::string& file) {
        Answer([folder, file](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            fd->setDirectory(QString::fromStdString(folder));
            // Typed into the name box, as a user picks it.
            auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(file));
            // QFileDialog makes done() protected, so the call goes through the base class; being
            // virtual, it still reaches the file dialog's own version.
            static_cast<QDialog*>(fd)->done(QDialog::Accepted);
        });
    };
    pick("B.ZQD");
    ClientRun r = RunClient({"exec", "ListDatasetFiles", "status", "get"});
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0], " 0");
    // The text is the count, then for each file its name and date closed by a semicolon, then the
    // picked file's place. Either order of the two files is accepted.
    const std::regex form("2,([AB]\\.(zqd|ZQD)) , [^;]*[0-9][^;]* ;([AB]\\.(zqd|ZQD)) , [^;]*[0-9][^;]* ;([12])");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[1], m, form)) << ::testing::PrintToString(lines[1]);
    const std::string listed[] = {m[1].str(), m[3].str()};
    EXPECT_NE(listed[0], listed[1]);
    // The place counts from 1. With "2,A.zqd , ... ;B.ZQD , ... ;2" the last group is 2, and
    // listed[1] is the picked B.ZQD.
    EXPECT_EQ(listed[std::stoi(m[5].str()) - 1], "B.ZQD");
    // A folder without dataset files leaves the clipboard empty.
    fs::create_directory(folder + "/none");
    std::ofstream(folder + "/none/x.txt") << "x";
    QGuiApplication::clipboard()->setText("before");
    pick("none/x.txt");
    EXPECT_EQ(RunClient({"exec", "ListDatasetFiles", "status", "get"}).out, " 0\n\n");
    // Cancelled: the current folder's dataset files, index 1.
    fs::create_directory(folder + "/cwd");
    std::ofstream(folder + "/cwd/only.zqd") << "x";
    // The current folder belongs to the whole process, so it is put back right after the client
    // run and before the result is checked.
    const fs::path before = fs::current_path();
    fs::current_path(folder + "/cwd");
    Answer([](QDialog* d) { d->reject(); });
    r = RunClient({"exec", "ListDatasetFiles", "get"});
    fs::current_path(before);
    EXPECT_TRUE(std::regex_match(Lines(r.out).at(0), std::regex("1,only\\.zqd , [^;]*[0-9][^;]* ;1"))) << r.out;
}

TEST_F(DdeLinkTest, DatasetFileDatesFollowTheUsersShortDateAndTime) {
    const std::string folder = dir + "/dated";
    fs::create_directory(folder);
    const std::string file = folder + "/A.zqd";
    std::ofstream(file) << "x";
    // 17 May 2023, 14:03:09 on the local clock.
    const qint64 when = QDateTime(QDate(2023, 5, 17), QTime(14, 3, 9)).toSecsSinceEpoch();
    // The first entry is the access time, the second the modification time. With both alike, the
    // listed date does not depend on which of them is read.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct Case {
        LocSettingsRec loc;
        const char* listed;
    } cases[] = {
        {{",", ".", ";", ":", "dd.MM.yyyy", "HH:mm:ss"}, "1,A.zqd , 17.05.2023 14:03:09 ;1"},
        {{".", ",", ",", ":", "M/d/yyyy", "h:mm:ss AP"}, "1,A.zqd , 5/17/2023 2:03:09 PM ;1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        Answer([folder](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            fd->setDirectory(QString::fromStdString(folder));
            fd->findChild<QLineEdit*>("fileNameEdit")->setText("A.zqd");
            static_cast<QDialog*>(fd)->done(QDialog::Accepted);
        });
        LocSetOverride(c.loc);
        const ClientRun r = RunClient({"exec", "ListDatasetFiles", "status", "get"});
        LocClearOverride();
        // Just the date and time follow the user's settings. The commas and semicolons that frame
        // the list stay the same under both rows, so a script can split it anywhere.
        EXPECT_EQ(Lines(r.out), (std::vector<std::string>{" 0", c.listed})) << r.out;
    }
}

TEST_F(DdeLinkTest, ClipboardTextTravelsAsUtf8) {
    const std::string text = "Pegel \xC2\xB0 \xC3\xA4";
    EXPECT_EQ(RunClient({"put", text, "get"}).out, text + "\n");
    // The degree sign and the a-umlaut take two bytes each on the link and must arrive as one
    // character each, not as two Latin-1 ones.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    // Verbs from stdin, one per line.
    EXPECT_EQ(RunClient({}, "put two words\nget\nexec Settings\nstatus\n").out, "two words\n 29\n");
    // An unknown verb and an "exec" without its command both count as wrong use.
    EXPECT_EQ(RunClient({"bogus"}).code, 1);
    EXPECT_EQ(RunClient({"exec"}).code, 1);
}

TEST_F(DdeLinkTest, RecallOfAWindowSaveFileFromThePc) {
    const std::string folder = dir + "/zqs";
    const std::string script = std::string(ORV_TESTS_DIR) + "/tools/zqsfiles.py";
    ASSERT_EQ(RunShell("/usr/bin/python3 '" + script + "' make '" + folder + "' >/dev/null"), 0);
    const std::string file = folder + "/v15.zqs";
    ASSERT_TRUE(fs::exists(file));
    // Windows count from 1, hence the extra element. Some may be in use already, so the state
    // before is kept and compared instead of expecting every window to be free.
    bool usedBefore[kWinMax + 1] = {};
    for (int16_t w = 1; w <= kWinMax; ++w) usedBefore[w] = WinInUse(w);
    const std::string png = dir + "/sweep.png";
    for (const char* cmd : {"RecallSweepColor", "RecallSweepBW"}) {
        const ClientRun r = RunClient({"exec", "FromPC", "put", file, "exec", cmd, "status", "png", png});
        EXPECT_EQ(r.out, " 0\n") << cmd;
        EXPECT_TRUE(PillowReads(png)) << cmd;
        EXPECT_FALSE(gDlgModeless);
        // The window showed its picture and closed again.
        DoEvents();
        for (int16_t w = 1; w <= kWinMax; ++w) EXPECT_EQ(WinInUse(w), usedBefore[w]) << cmd << " window " << w;
    }
    // A dataset file is no window save file: 99, dialogs modal again.
    const std::string ds = PutFixture("v6-analyzer");
    // This same file is recalled with status 0 by RecallDatasetColor above, so the 99 comes from
    // its kind and not from damage.
    EXPECT_EQ(RunClient({"exec", "FromPC", "put", ds, "exec", "RecallSweepColor", "status"}).out, " 99\n");
    EXPECT_FALSE(gDlgModeless);
    ModelessTexts();
}
