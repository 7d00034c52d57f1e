// File control against the simulated instrument: the catalogue, uploads and
// downloads with their questions, the transcript the instrument received.
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdlib.h>

#include "datasets/dsfolder.h"
#include "files/mdlfile.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/imglst.h"
#include "frame/msg.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fctlxfer.h"
#include "instrfiles/fmfilectrl.h"
#include "instrfiles/mdlcmds.h"
#include "link/comport.h"
#include "link/sim_fixture.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "platform/labeledit_typing.h"
#include "platform/rawfile.h"

namespace fs = std::filesystem;

namespace {

// Moves files between a temporary PC folder and a simulated instrument, first through two bare
// list widgets and then through the real dialog, and checks the lists, the message texts, the
// bytes the instrument received and the files on disk. A test connects, sets up the simulator with
// Ctl commands, fills the lists, selects rows and starts a transfer. Boxes that come up meanwhile
// are recorded in messages and answered from the answers queue, so the answers have to be queued
// beforehand in the order of the questions. The kind of file and the PC folder are globals shared
// with the code under test, which is why the fixtures set them and put the kind back.
class FCtlXferTest : public LinkSimTest {
protected:
    // The PC folder lies one level below the temporary root, so a name that climbs out with ../
    // would land in root, where a test can look for it and TearDown removes it.
    void SetUp() override {
        LinkSimTest::SetUp();
        // Questions are answered from the queue (No when it is empty).
        SeamSetResponder([this](QDialog* d) {
            // The connect dialog is neither recorded nor answered here, so it uses up no queued
            // answer and does not show up in the expected messages.
            if (d->objectName() == "FmConnect") return;
            messages.push_back(SeamDialogText(d));
            const std::string b = answers.empty() ? "BtNo" : answers.front();
            if (!answers.empty()) answers.pop_front();
            // The answer is already taken from the queue at this point, so naming a button that
            // the box lacks or hides clicks nothing and still spends the answer.
            if (auto* btn = d->findChild<QPushButton*>(QString::fromStdString(b)); btn && btn->isVisible()) btn->click();
        });
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/orvfctlXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        dir = root + "/pc";
        fs::create_directory(dir);
        gDsFolder = dir;
        MdlSetKind(0);
        instr = std::make_unique<QTreeWidget>();
        pc = std::make_unique<QTreeWidget>();
    }
    void TearDown() override {
        LinkSimTest::TearDown();
        std::error_code ec;
        // The error_code form reports a failure instead of throwing, so a folder that cannot be
        // removed does not fail the test.
        fs::remove_all(root, ec);
        MdlSetKind(0);
    }
    // Both lists of the kind filled from a connected simulator.
    void Open(int16_t kind) {
        // The kind must be set before the fills, which get only a widget and learn from this
        // global which files to list.
        MdlSetKind(kind);
        FCtlInstrListFill(instr.get());
        FCtlPcListFill(pc.get());
        // Both results are dropped on purpose: reading them empties the transcript and the
        // messages, so that a test sees just what its own transfer causes.
        Rx();
        TakeMessages();
    }
    // Turns each line feed into CR LF and writes in binary mode, so the bytes on disk are the same
    // on any platform: "a\nb" is stored as a, CR, LF, b. Returns the full path of the file.
    std::string WriteCrlf(const std::string& name, const std::string& text) {
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(dir + "/" + name, std::ios::binary) << crlf;
        return dir + "/" + name;
    }
    // Reads the bytes untranslated, so line ends count in comparisons. A file that cannot be
    // opened gives an empty string, not an error.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A small valid cable model of two points. The name goes both into the file name and into the
    // first line, so the two agree.
    std::string Cable(const std::string& name) {
        return WriteCrlf(name + ".zqc", "Cable Model Name," + name +
                                            "\nPropagation Velocity, 198000000\n1, 10, .05\n2, 100, .15\n");
    }
    // The texts come in row order, so comparing them checks the sequence of the list as well as
    // its content.
    static std::vector<std::string> Texts(QTreeWidget* l) {
        std::vector<std::string> out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) out.push_back(FCtlItemText(l->topLevelItem(i)));
        return out;
    }
    // Replaces the selection with the rows whose text matches exactly, letter case included. A
    // text that matches no row is passed over silently, so a misspelt name shows only in the later
    // checks.
    static void Select(QTreeWidget* l, const std::vector<std::string>& texts) {
        l->clearSelection();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            for (const std::string& t : texts)
                if (FCtlItemText(l->topLevelItem(i)) == t) l->topLevelItem(i)->setSelected(true);
    }
    // Asks the simulator itself and not the list widget, so it shows what is stored even when the
    // list was not refilled.
    int Count(int kind) { return std::atoi(CtlValue(sim.Ctl("file-count " + std::to_string(kind))).c_str()); }

    std::string root, dir;
    std::deque<std::string> answers;
    std::unique_ptr<QTreeWidget> instr, pc;
};

// The catalogue line of a cable model.
std::string CableText(const std::string& quotedName) {
    // The caller supplies the quotes with the name, so that odd names can be passed as they are.
    // After the date, time and description come the velocity and a single point.
    return quotedName + ",2026,3,4,5,6,7,'added', 198000000, 100, .5";
}

}  // namespace

TEST_F(FCtlXferTest, CatalogueEmptyShortAndTimedOut) {
    Connect();
    Open(0);
    // These two cable models are in the simulator from the start; later counts and list orders
    // build on them.
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"RG58", "LMR400"}));
    EXPECT_EQ(instr->topLevelItem(0)->text(1).toStdString(), "03/11/26");
    EXPECT_EQ(instr->topLevelItem(0)->text(2).toStdString(), "09:15:00");

    // An answer of 0 is a valid empty catalogue: the list is cleared and no message appears.
    sim.Ctl("file-list-answer 0");
    FCtlInstrListFill(instr.get());
    EXPECT_TRUE(Texts(instr.get()).empty());
    EXPECT_TRUE(TakeMessages().empty());

    // The answer announces two entries and holds one. The good entry is listed all the same, and
    // the message tells of the missing rest.
    sim.Ctl("file-list-answer 2,'ONE',2026,1,2,3,4,5,'only one'");
    FCtlInstrListFill(instr.get());
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"ONE"}));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error in data received from instrument"}));

    // With LK ignored no answer comes at all. Unlike the empty catalogue, the time-out leaves the
    // list as it was, so ONE is still there.
    sim.Ctl("ignore LK");
    FCtlInstrListFill(instr.get());
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"ONE"}));
    const auto m = TakeMessages();
    // Stops the test here when there is no message, because the next line reads the first element.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rfind("Communication error:\nTime out waiting for response from", 0), 0u) << m[0];
}

TEST_F(FCtlXferTest, ThreeUploadsNoToAllOnTheSecondAndTheNextRunAsksAgain) {
    Cable("Alpha");
    Cable("Beta");
    Cable("Gamma");
    Connect();
    // The instrument holds the name in capitals while the PC file is Beta. The two count as the
    // same name, and the question shows the PC's spelling.
    sim.Ctl("file-add 0 " + CableText("'BETA'"));
    Open(0);
    Select(pc.get(), {"Alpha", "Beta", "Gamma"});
    // One answer is enough for the run: Alpha and Gamma meet no entry of their name and are sent
    // without a question.
    answers = {"BtNoAll"};
    FCtlUpload(pc.get(), instr.get());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Beta Exists\n\nOverwrite?"}));
    const std::string rx = Rx();
    EXPECT_NE(rx.find("'Alpha'"), std::string::npos) << rx;
    EXPECT_EQ(rx.find("'Beta'"), std::string::npos) << rx;
    EXPECT_NE(rx.find("'Gamma'"), std::string::npos) << rx;
    // The transcript shows the carriage return as a backslash and an r and closes with a quote, so
    // the last five characters are G, L, backslash, r and the quote. The run has to finish with
    // this command even after a file was skipped.
    EXPECT_EQ(rx.substr(rx.size() - 5), "GL\\r\"") << rx;
    // Two entries from the start, BETA added by the test, and Alpha and Gamma uploaded make five.
    EXPECT_EQ(Count(0), 5);
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"RG58", "LMR400", "BETA", "Alpha", "Gamma"}));
    // The No to All answer holds for one run. If the flag stayed set, the second upload below
    // would skip Beta without asking.
    EXPECT_FALSE(gMsgNoAll);

    // Yes replaces the instrument's BETA, which takes the PC's letter case.
    Select(pc.get(), {"Beta"});
    answers = {"BtYes"};
    FCtlUpload(pc.get(), instr.get());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Beta Exists\n\nOverwrite?"}));
    // Still five, since the overwritten entry is replaced and not joined by a second one.
    EXPECT_EQ(Count(0), 5);
    EXPECT_EQ(CtlValue(sim.Ctl("file-text 0 Beta")).substr(0, 6), "'Beta'");
    // The replaced entry keeps third place in the list and changes only its spelling.
    EXPECT_EQ(Texts(instr.get())[2], "Beta");
}

TEST_F(FCtlXferTest, ALongTransducerIsReducedOnTheWayAndThePcFileStays) {
    std::string text = "Transducer Name,T120\nUnit,dB\n";
    // Makes 120 points, twice what the instrument takes, with second values running from 10000000
    // to 1200000000 so that the first and last point can be recognised afterwards.
    for (int i = 1; i <= 120; ++i)
        text += std::to_string(i) + ", " + std::to_string(i * 10000000) + ", " + std::to_string(i % 7) + "\n";
    const std::string path = WriteCrlf("T120.zqt", text);
    const std::string before = Slurp(path);
    Connect();
    Open(2);
    ASSERT_EQ(Texts(pc.get()), (std::vector<std::string>{"T120"}));
    Select(pc.get(), {"T120"});

    answers = {"BtNo"};
    FCtlUpload(pc.get(), instr.get());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"The number of point of transducer T120.zqt on the "
                                                         "instrument will be reduced to 60.\nDo you want to continue?"}));
    // Declining the reduction must stop the upload before any PT command goes out, so the
    // instrument keeps the one transducer it had.
    EXPECT_EQ(Rx().find("PT"), std::string::npos);
    EXPECT_EQ(Count(2), 1);

    answers = {"BtYes"};
    FCtlUpload(pc.get(), instr.get());
    EXPECT_EQ(TakeMessages().size(), 1u);
    const std::string stored = CtlValue(sim.Ctl("file-text 2 T120"));
    ASSERT_EQ(stored.rfind("'T120'", 0), 0u) << stored;
    // Fields are separated by commas, so their number is one more than the commas.
    const auto fields = std::count(stored.begin(), stored.end(), ',') + 1;
    // Nine fields stand beside the point data and each of the 60 points takes two, which makes
    // 129. The end points must survive the reduction, so the range of the curve stays the same.
    EXPECT_EQ(fields, 9 + 2 * 60) << stored;
    EXPECT_NE(stored.find(" 10000000,"), std::string::npos);
    EXPECT_NE(stored.find(" 1200000000,"), std::string::npos);
    // The reduction applies to what is sent; the PC file must stay the same byte for byte.
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"ANT1", "T120"}));
}

TEST_F(FCtlXferTest, NoFreeLocationEndsTheRun) {
    Cable("One");
    Cable("Two");
    Connect();
    Open(0);
    // The instrument already holds two cable models, so this leaves no room for a third.
    sim.Ctl("file-capacity 2");
    Select(pc.get(), {"One", "Two"});
    FCtlUpload(pc.get(), instr.get());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"No more free locations available on instrument."}));
    const std::string rx = Rx();
    // One is sent and turned down for lack of space, and that ends the run: Two is not tried,
    // there is a single message, and the closing GL is still sent.
    EXPECT_NE(rx.find("'One'"), std::string::npos);
    EXPECT_EQ(rx.find("'Two'"), std::string::npos);
    EXPECT_EQ(rx.substr(rx.size() - 5), "GL\\r\"") << rx;
    EXPECT_EQ(Texts(instr.get()), (std::vector<std::string>{"RG58", "LMR400"}));
}

TEST_F(FCtlXferTest, AStandardDownloadsUnderItsSuffixWithTheInstrumentsTime) {
    Connect();
    // The 4 after the description is the measurement code that the list shows as the suffix (CP).
    sim.Ctl("file-add 4 'Test',2026,5,6,7,8,9,'3GPP', 4, 0, 12, 0, 9, 3840000, 1, .1, 6, 0, 5000000, 22, .5");
    Open(4);
    ASSERT_EQ(Texts(instr.get()).back(), "Test (CP)");
    Select(instr.get(), {"Test (CP)"});
    FCtlDownload(instr.get(), pc.get());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    // The query carries the bare name and the code as two values; the suffix is not sent to the
    // instrument.
    EXPECT_NE(Rx().find("QU\\r'Test',4\\r"), std::string::npos);
    const std::string path = dir + "/Test (CP).zqu";
    ASSERT_TRUE(fs::exists(path));
    // The suffix belongs to the file name alone. Inside the file the name is the bare Test.
    EXPECT_EQ(Slurp(path).rfind("Standard Name,Test\r\n", 0), 0u);
    // The file gets the date and time of the catalogue entry as its write time, read as local
    // time: 2026,5,6,7,8,9 becomes 6 May 2026, 07:08:09.
    EXPECT_EQ(QFileInfo(FsPathToQ(path)).lastModified(), QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(Texts(pc.get()), (std::vector<std::string>{"Test (CP)"}));
    // The download already added the row; filling the list again from the folder must give the
    // same result.
    FCtlPcListFill(pc.get());
    EXPECT_EQ(Texts(pc.get()), (std::vector<std::string>{"Test (CP)"}));
}

TEST_F(FCtlXferTest, DownloadTargetsAFolderAFileInAnyCaseOrAHostileName) {
    Connect();
    sim.Ctl("file-add 0 " + CableText("'../EVIL'"));
    sim.Ctl("file-add 0 " + CableText("'a/b'"));
    // A folder occupies the target name in another letter case, so RG58 cannot be written there
    // and the download reports it before going on with the next entry.
    fs::create_directory(dir + "/rg58.ZQC");
    const std::string old = Cable("lmr400");
    Open(0);
    Select(instr.get(), {"RG58", "LMR400", "../EVIL", "a/b"});
    // One answer for each selected entry in list order: OK for the refused write, Yes for
    // overwriting, and OK for each of the two invalid names.
    answers = {"BtOk", "BtYes", "BtOk", "BtOk"};
    FCtlDownload(instr.get(), pc.get());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"RG58.zqc\n\nPermission denied", "LMR400.zqc Exists\n\nOverwrite?",
                                                         "../EVIL is not a valid cable model name",
                                                         "a/b is not a valid cable model name"}));
    // The file of the same name in another case was overwritten, no second one added.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"lmr400.zqc", "rg58.ZQC"}));
    // The existing lmr400.zqc keeps its file name but now holds the instrument's text, whose first
    // line has the name in capitals.
    EXPECT_EQ(Slurp(old).rfind("Cable Model Name,LMR400\r\n", 0), 0u);
    // This is where ../EVIL would have ended up, one level above the PC folder.
    EXPECT_FALSE(fs::exists(root + "/EVIL.zqc"));
    EXPECT_FALSE(fs::exists(dir + "/a"));
    const std::string rx = Rx();
    // The name is checked before the instrument is asked, so no query for this entry appears in
    // the transcript.
    EXPECT_EQ(rx.find("EVIL"), std::string::npos) << rx;
}

TEST_F(FCtlXferTest, DeleteOnTheInstrument) {
    Connect();
    Open(4);
    // No answer is queued, so any question would get No. The deletes below go out all the same.
    Select(instr.get(), {"WCDMA (CP)", "CN_PAL (CN)"});
    FCtlInstrDelete(instr.get());
    const std::string rx = Rx();
    EXPECT_NE(rx.find("DU\\r'WCDMA',4\\r"), std::string::npos) << rx;
    // The listed name is taken apart for the command: CN_PAL (CN) goes out as the bare name with
    // code 10.
    EXPECT_NE(rx.find("DU\\r'CN_PAL',10\\r"), std::string::npos) << rx;
    EXPECT_EQ(Count(4), 1);
}

namespace {

// The open file control dialog: its checks run while it is shown.
class FmFileCtrlTest : public FCtlXferTest {
protected:
    // Shows the dialog of the kind and runs body on it; nested dialogs are
    // answered from the queue.
    void Show(int16_t kind, const std::function<void(FmFileCtrl*)>& body) {
        // One responder has two tasks. For the file control dialog it runs the test's body while
        // the dialog is open; other dialogs that body causes come back here and are answered from
        // the queue. The body is copied into it, so it does not depend on the caller's temporary.
        SeamSetResponder([this, body](QDialog* d) {
            if (d->objectName() == "FmFileCtrl") {
                auto* form = static_cast<FmFileCtrl*>(d);
                // ORVISTA_TEST_HOLD_MS keeps it on screen for a look at it.
                if (const char* hold = getenv("ORVISTA_TEST_HOLD_MS")) {
                    QElapsedTimer t;
                    t.start();
                    while (t.elapsed() < std::atoi(hold)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                }
                body(form);
                return;
            }
            messages.push_back(SeamDialogText(d));
            const std::string b = answers.empty() ? "BtNo" : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (auto* btn = d->findChild<QPushButton*>(QString::fromStdString(b)); btn && btn->isVisible()) btn->click();
        });
        // The status bar as the instrument's waits show it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this] {
            const std::string t = StatPanelText(1);
            // Blank texts are left out and a text that stays up over several ticks is recorded
            // once, so busyText holds the sequence of different busy texts.
            if (!t.empty() && t != " " && (busyText.empty() || busyText.back() != t)) busyText.push_back(t);
        });
        // The timer has to run before the dialog opens, because the call below comes back only
        // after the body is done. It is a local object, so it stops when Show returns.
        watch.start(2);
        MdlFileCtrlOpen(kind);
    }
    std::vector<std::string> busyText;
};

}  // namespace

TEST_F(FmFileCtrlTest, ChannelTablesShowTheirCaptionIconAndEditButton) {
    Connect();
    // Each kind has its own folder entry, and the dialog opens in the one for its kind. Tests
    // empty the entry afterwards so that it does not reach the next one.
    gFilePaths[3] = dir;
    bool shown = false;
    Show(3, [&](FmFileCtrl* f) {
        shown = true;
        EXPECT_EQ(f->windowTitle().toStdString(), "Channel Table Control");
        EXPECT_EQ(f->windowIcon().pixmap(16).toImage(), ImgLstPicture("MDI_CT_C").toImage());
        // There is one edit button for each of the five kinds, and just the one that matches the
        // dialog's kind may show.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(f->BtPcEdit[k]->isVisibleTo(f), k == 3) << k;
        EXPECT_EQ(f->BtPcEdit[3]->x(), 1560 / 15);
        // Texts for the kinds follow one another, so the kind is added to the first number: for
        // kind 3 that is 19468.
        EXPECT_EQ(f->LvInstr->property("statusId").toInt(), 19465 + 3);
        EXPECT_EQ(LangStr(19465 + 3), "Channel tables on instrument");
        EXPECT_EQ(Texts(f->LvInstr), (std::vector<std::string>{"CATV_EU"}));
        // Download depends on a selection in the instrument's list: it is disabled now and enabled
        // once a row is selected.
        EXPECT_FALSE(f->BtDl->isEnabled());
        Select(f->LvInstr, {"CATV_EU"});
        EXPECT_TRUE(f->BtDl->isEnabled());
        // Edit with nothing selected.
        FcPcEditClick(f);
        f->BtClose->click();
    });
    // The checks above sit in a callback. If the dialog did not open they would not run and would
    // report nothing, so this makes that case fail.
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages, (std::vector<std::string>{"You must select a channel table in order to edit it\nor use the "
                                                   "'New' button to create a new channel table."}));
    EXPECT_EQ(gFilePaths[3], dir);
    gFilePaths[3].clear();
}

TEST_F(FmFileCtrlTest, TransfersShowTheirBusyTextsAndTheListsFollow) {
    Cable("RG58");
    Cable("Alpha");
    Connect();
    gFilePaths[0] = dir;
    fs::create_directory(dir + "/Sub");
    Show(0, [&](FmFileCtrl* f) {
        // Folders are listed ahead of the files, and the files follow by name.
        EXPECT_EQ(Texts(f->LvPc), (std::vector<std::string>{"Sub", "Alpha", "RG58"}));
        Select(f->LvInstr, {"RG58"});
        answers = {"BtNo"};
        FcDownloadClick(f);
        // The selection mixes a file and a folder. The folder is passed over without a message, so
        // one question, about RG58, is all that follows.
        Select(f->LvPc, {"RG58", "Sub"});
        answers = {"BtNo"};
        FcUploadClick(f);
        // Only folders selected: no upload.
        Select(f->LvPc, {"Sub"});
        EXPECT_FALSE(f->BtUl->isEnabled());
        // A folder opens on a double click.
        f->LvPc->setCurrentItem(f->LvPc->topLevelItem(0));
        FcPcDblClick(f);
        EXPECT_EQ(gDsFolder, dir + "/Sub");
        EXPECT_TRUE(Texts(f->LvPc).empty());
        FcPcDirUpClick(f);
        EXPECT_EQ(gDsFolder, dir);
        f->BtClose->click();
    });
    // The download asks about a PC file and names it with its extension; the upload asks about an
    // instrument entry, which has none.
    EXPECT_EQ(messages, (std::vector<std::string>{"RG58.zqc Exists\n\nOverwrite?", "RG58 Exists\n\nOverwrite?"}));
    // Both questions were answered No, yet the busy texts appear, since they show for the run and
    // not for a file that was sent.
    EXPECT_EQ(busyText, (std::vector<std::string>{" Downloading cable model(s)", " Uploading cable model(s)"}));
    gFilePaths[0].clear();
}

namespace {

// Types into the label editor of the item as the operator does: Rename,
// the text, Return; then a key press in the list and a focus change, which
// is when a half-closed editor used to end the program.
void RenameInView(FmFileCtrl* f, const std::string& from, const std::string& to) {
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i)
        if (FCtlItemText(f->LvPc->topLevelItem(i)) == from) item = f->LvPc->topLevelItem(i);
    // A fatal check in a helper leaves only the helper. The calling test goes on, so its own
    // checks still run after a failure here.
    ASSERT_NE(item, nullptr) << from;
    f->LvPc->clearSelection();
    f->LvPc->setCurrentItem(item);
    f->BtPcRen->click();
    QLineEdit* editor = nullptr;
    // The list may own line edits that are hidden, so the open editor is the one that is visible.
    for (QLineEdit* e : f->LvPc->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << from;
    // The operator types into the editor of the active dialog.
    f->activateWindow();
    editor->setFocus();
    // Activation and focus arrive as events, so they are handled before the focus is checked and
    // keys are sent.
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor->hasFocus()) << from;
    // With the old name selected, the first key replaces it. An empty name needs the Backspace,
    // because typing an empty string sends no key and would leave the old name in place.
    editor->selectAll();
    if (to.empty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, QString::fromStdString(to));
    QTest::keyClick(editor, Qt::Key_Return);
    // Gives the rename that follows the closing of the editor its turn before the next keys go to
    // the list.
    QCoreApplication::processEvents();
    QTest::keyClick(f->LvPc, Qt::Key_Down);
    f->BtPcSel->setFocus();
    QCoreApplication::processEvents();
    f->LvPc->setFocus();
    QTest::keyClick(f->LvPc, Qt::Key_Up);
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(FmFileCtrlTest, RefusedRenamesInTheListKeepTheLabelsAndTheProgramGoesOn) {
    const struct {
        int16_t kind;
        const char* fixture;
        const char* name;  // the file's name in the list
    } kinds[] = {{0, "rg58.zqc", "RG58"},   {1, "gsmmask.zql", "GSM MASK"}, {2, "ant1.zqt", "ANT1"},
                 {3, "catv.zqf", "CATV"},   {4, "wcdma.zqu", "WCDMA (CP)"}};
    Connect();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.fixture);
        // Takes the extension from the dot onwards, so rg58.zqc gives .zqc with its dot.
        const std::string ext = std::string(k.fixture).substr(std::string(k.fixture).find('.'));
        // Empties the folder between kinds. Without this the Sub2 and the file of the kind before
        // would still be listed.
        fs::remove_all(dir);
        fs::create_directories(dir + "/Sub");
        fs::copy_file(std::string(ORV_TESTS_DIR) + "/instrfiles/fixtures/" + k.fixture, dir + "/" + k.name + ext);
        const std::string before = Slurp(dir + "/" + k.name + ext);
        // The word for the kind, as it stands in the messages about invalid names; its text number
        // is 19460 plus the kind.
        const std::string noun = LangStr(19460 + k.kind);
        const struct {
            const char* from;
            const char* to;
            std::string message;
        } cases[] = {
            {"Sub", "a/b", "Error renaming folder"},
            {"Sub", "", "You must type a name"},
            {"Sub", "Sub/..", "Error renaming folder"},
            {k.name, "", "You must type a name"},
            {k.name, "a/b", "a/b is not a valid " + noun + " name"},
            {k.name, "../escape", "../escape is not a valid " + noun + " name"},
            {k.name, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP is not a valid " + noun + " name"},
        };
        gFilePaths[k.kind] = dir;
        Show(k.kind, [&](FmFileCtrl* f) {
            // The boxes run modally as they do for the operator, each in its
            // own event loop (where what was posted meanwhile is delivered),
            // and are answered from inside it.
            SeamSetResponder({});
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // Between boxes the file control dialog is itself the active modal window. It must
                // be left alone, or the timer would close it in the middle of the test.
                if (!box || box == f) return;
                messages.push_back(SeamDialogText(box));
                box->done(QDialog::Accepted);
            });
            answer.start(1);
            for (const auto& c : cases) {
                // Emptied for each case, so that the comparison after it shows exactly the one
                // message this rename caused.
                messages.clear();
                RenameInView(f, c.from, c.to);
                EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.from << " -> " << c.to;
                EXPECT_EQ(Texts(f->LvPc), (std::vector<std::string>{"Sub", k.name})) << c.to;
                EXPECT_TRUE(f->LvInstr->selectedItems().isEmpty()) << "Return ended the edit, and only the edit";
                // The visible text of the name column is compared too, since a refused edit could
                // leave the typed text in the cell while the item still goes by its old name.
                for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i)
                    EXPECT_EQ(f->LvPc->topLevelItem(i)->text(0).toStdString(), Texts(f->LvPc)[size_t(i)]);
            }
            // The list still renames afterwards.
            messages.clear();
            RenameInView(f, "Sub", "Sub2");
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Texts(f->LvPc), (std::vector<std::string>{"Sub2", k.name}));
            f->BtClose->click();
        });
        // A valid rename after all the refused ones has to reach the disk, not just the list.
        EXPECT_TRUE(fs::is_directory(dir + "/Sub2"));
        EXPECT_EQ(Slurp(dir + "/" + k.name + ext), before) << "the refused renames left the file as it was";
        gFilePaths[k.kind].clear();
    }
    MdlSetKind(0);
}

namespace {

// The name cell of the item's row, in the list's viewport.
QPoint NameCell(QTreeWidget* list, QTreeWidgetItem* item) {
    // Uses the cell of column 0 because the rectangle of the whole item spans all columns, and its
    // centre could fall outside the name.
    return list->visualRect(list->model()->index(list->indexOfTopLevelItem(item), 0)).center();
}

// A rename started as the operator starts it: a click on the item (a second
// one when `again`, on the item now selected), a click on Rename; the
// editor that took the focus, or nullptr.
QLineEdit* StartRename(FmFileCtrl* f, const std::string& name, bool again) {
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i)
        if (FCtlItemText(f->LvPc->topLevelItem(i)) == name) item = f->LvPc->topLevelItem(i);
    if (!item) return nullptr;
    QTest::mouseClick(f->LvPc->viewport(), Qt::LeftButton, {}, NameCell(f->LvPc, item));
    if (again) QTest::mouseClick(f->LvPc->viewport(), Qt::LeftButton, {}, NameCell(f->LvPc, item));
    QTest::mouseClick(f->BtPcRen, Qt::LeftButton);
    // Gives nullptr when the focus is on something other than a line edit, so callers must check
    // it before they type.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The end of an edit: the view commits the editor, and the rename runs
// after it from the event loop.
void EditEnded() {
    // Handling one event can post another, so a single pass might return before the rename has
    // run.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
}

}  // namespace

// A name typed into the PC list's editor keeps every key, Shift, Ctrl, Up
// and Down among them, until Return; Esc keeps the old name; one click on
// Rename starts the edit also just after a click on the selected item.
TEST_F(FmFileCtrlTest, TheWholeTypedNameRenamesTheFileInEveryKind) {
    const struct {
        int16_t kind;
        const char* fixture;
        const char* name;
        const char* suffix;  // a standard's measurement, typed with Shift
    } kinds[] = {{0, "rg58.zqc", "RG58", ""},    {1, "gsmmask.zql", "GSM MASK", ""}, {2, "ant1.zqt", "ANT1", ""},
                 {3, "catv.zqf", "CATV", ""},    {4, "wcdma.zqu", "WCDMA", " (CP)"}};
    Connect();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.fixture);
        const std::string ext = std::string(k.fixture).substr(std::string(k.fixture).find('.'));
        const std::string first = std::string(k.name) + k.suffix;
        // Mixed case makes the typing need Shift. For kind 4 the suffix is typed as well, which
        // gives antXY (CP) and BxQz (CP).
        const std::string renamed = std::string("antXY") + k.suffix, again = std::string("BxQz") + k.suffix;
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(std::string(ORV_TESTS_DIR) + "/instrfiles/fixtures/" + k.fixture, dir + "/" + first + ext);
        gFilePaths[k.kind] = dir;
        Show(k.kind, [&](FmFileCtrl* f) {
            // Only the active window has a focus widget, and the editors are found through it.
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
            const struct {
                const char* how;
                bool again;
                std::string from, to;
            } renames[] = {{"one click", false, first, renamed}, {"a click on the selected item", true, renamed, again}};
            for (const auto& r : renames) {
                SCOPED_TRACE(r.how);
                QLineEdit* editor = StartRename(f, r.from, r.again);
                ASSERT_NE(editor, nullptr) << "Rename opened no editor";
                LabelEditType(editor, QString::fromStdString(r.to));
                // Still the same editor after the last key, which shows that none of the typed
                // keys ended the edit.
                EXPECT_EQ(QApplication::focusWidget(), editor) << "the edit is still open";
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EditEnded();
                EXPECT_EQ(Texts(f->LvPc), std::vector<std::string>{r.to});
                EXPECT_TRUE(fs::is_regular_file(dir + "/" + r.to + ext)) << r.to;
                EXPECT_FALSE(fs::exists(dir + "/" + r.from + ext)) << r.from;
            }
            // A click on the selected item starts the edit by itself once no
            // second click came; Esc ends it and the name stays.
            ASSERT_TRUE(f->LvPc->topLevelItem(0)->isSelected());
            QTest::mouseClick(f->LvPc->viewport(), Qt::LeftButton, {}, NameCell(f->LvPc, f->LvPc->topLevelItem(0)));
            QLineEdit* editor = nullptr;
            QElapsedTimer waited;
            waited.start();
            // The edit starts after a delay, so events are handled until an editor has the focus,
            // for five seconds at most.
            while (!editor && waited.elapsed() < 5000) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            }
            ASSERT_NE(editor, nullptr) << "the click opened no editor";
            LabelEditType(editor, "Zz");
            QTest::keyClick(editor, Qt::Key_Escape);
            EditEnded();
            // The typed Zz is dropped, and both the row and the file keep the name from the second
            // rename.
            EXPECT_EQ(Texts(f->LvPc), std::vector<std::string>{again});
            EXPECT_TRUE(fs::exists(dir + "/" + again + ext));
            f->BtClose->click();
        });
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
        gFilePaths[k.kind].clear();
    }
    MdlSetKind(0);
}

// A click on one of the dialog's picture buttons (they take no focus) while
// a name is being typed ends the edit first: the file is renamed, then the
// button acts, here Refresh, which lists the file under its new name. A
// refused name shows its message, the file keeps its name, and the click
// goes no further.
TEST_F(FmFileCtrlTest, AClickOnAPictureButtonEndsTheEditBeforeTheButtonActs) {
    Connect();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(ORV_TESTS_DIR) + "/instrfiles/fixtures/gsmmask.zql", dir + "/GSM MASK.zql");
    gFilePaths[1] = dir;
    std::vector<std::string> listed, refusedListed;
    // Starts as true so that the check at the end fails if the dialog's body does not run.
    bool editorOpen = true;
    Show(1, [&](FmFileCtrl* f) {
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        QLineEdit* editor = StartRename(f, "GSM MASK", false);
        ASSERT_NE(editor, nullptr) << "Rename opened no editor";
        LabelEditType(editor, "antXY");
        // No Return is sent before this click: the click alone has to commit the name, and the
        // refreshed list must then show the new one.
        QTest::mouseClick(f->BtPcRef, Qt::LeftButton);
        EditEnded();
        editorOpen = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        listed = Texts(f->LvPc);

        editor = StartRename(f, "antXY", true);
        ASSERT_NE(editor, nullptr) << "Rename opened no editor";
        LabelEditType(editor, "a/b");
        // The name holds a slash and is refused when the click ends the edit. Exactly one message
        // is expected, and the row must still read antXY.
        QTest::mouseClick(f->BtPcRef, Qt::LeftButton);
        EditEnded();
        refusedListed = Texts(f->LvPc);
        f->BtClose->click();
    });
    EXPECT_FALSE(editorOpen) << "the click ended the edit";
    EXPECT_EQ(listed, std::vector<std::string>{"antXY"});
    EXPECT_TRUE(fs::is_regular_file(dir + "/antXY.zql"));
    EXPECT_FALSE(fs::exists(dir + "/GSM MASK.zql"));
    EXPECT_EQ(messages, std::vector<std::string>{"a/b is not a valid " + LangStr(19461) + " name"});
    EXPECT_EQ(refusedListed, std::vector<std::string>{"antXY"});
    gFilePaths[1].clear();
    MdlSetKind(0);
}

// A click on a column title of the PC list sorts the rows by the text of
// that column, a second click on it reverses them; every row keeps its name,
// date and time, and a sorted row still renames.
TEST_F(FmFileCtrlTest, ColumnTitlesSortThePcListByTheirText) {
    const struct {
        const char* name;
        int16_t when[6];
    } files[] = {{"Bravo", {2021, 3, 4, 5, 6, 7}}, {"Alpha", {2020, 12, 31, 23, 59, 58}},
                 {"Charlie", {2021, 1, 15, 12, 0, 0}}};
    // Each file gets its own write time, out of step with the names: Alpha is the oldest, Charlie
    // comes next and Bravo is the newest.
    for (const auto& c : files)
        ASSERT_TRUE(FsSetWriteTimeLocal(Cable(c.name), c.when[0], c.when[1], c.when[2], c.when[3], c.when[4],
                                        c.when[5]));
    fs::create_directory(dir + "/Sub");
    Connect();
    gFilePaths[0] = dir;
    Show(0, [&](FmFileCtrl* f) {
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        auto rows = [f] {
            std::vector<std::string> out;
            for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = f->LvPc->topLevelItem(i);
                // A folder has no date or time here, so trimming takes off the two spaces that are
                // left and the row reads Sub.
                out.push_back((it->text(0) + " " + it->text(1) + " " + it->text(2)).trimmed().toStdString());
            }
            return out;
        };
        const std::string alpha = "Alpha 31/12/20 23:59:58", bravo = "Bravo 04/03/21 05:06:07",
                          charlie = "Charlie 15/01/21 12:00:00";
        EXPECT_EQ(rows(), (std::vector<std::string>{"Sub", alpha, bravo, charlie})) << "as listed";
        for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i)
            EXPECT_EQ(f->LvPc->topLevelItem(i)->icon(0).pixmap(16).toImage(),
                      ImgLstIcon(i == 0 ? "ClosedFolder" : "File").pixmap(16).toImage())
                << i;
        QHeaderView* header = f->LvPc->header();
        const struct {
            int column;
            Qt::SortOrder order;
            std::vector<std::string> rows;
        } clicks[] = {{1, Qt::AscendingOrder, {"Sub", bravo, charlie, alpha}},
                      {1, Qt::DescendingOrder, {alpha, charlie, bravo, "Sub"}},
                      {2, Qt::AscendingOrder, {"Sub", bravo, charlie, alpha}},
                      {0, Qt::AscendingOrder, {alpha, bravo, charlie, "Sub"}},
                      {0, Qt::DescendingOrder, {"Sub", charlie, bravo, alpha}}};
        for (const auto& c : clicks) {
            // Aims at the middle of the column title, since a press near a border would take hold
            // of the column's edge and resize it.
            const QPoint at(header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
                            header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            EXPECT_EQ(rows(), c.rows) << "column " << c.column;
            EXPECT_EQ(header->sortIndicatorSection(), c.column);
            EXPECT_EQ(header->sortIndicatorOrder(), c.order) << "column " << c.column;
        }
        QLineEdit* editor = StartRename(f, "Bravo", false);
        ASSERT_NE(editor, nullptr) << "Rename opened no editor";
        LabelEditType(editor, "Delta");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EditEnded();
        // Delta stays in the row Bravo had and keeps its date and time. Descending order would put
        // it ahead of Charlie, so a rename does not sort the list again.
        EXPECT_EQ(rows(), (std::vector<std::string>{"Sub", charlie, "Delta 04/03/21 05:06:07", alpha}));
        f->BtClose->click();
    });
    EXPECT_TRUE(fs::is_regular_file(dir + "/Delta.zqc"));
    EXPECT_TRUE(messages.empty()) << messages.front();
    gFilePaths[0].clear();
}
