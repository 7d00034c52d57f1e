// Transfers between the simulated instrument and a private PC folder, run in
// the transfer dialog as the dataset dialog runs them: downloads with their
// questions, retries and stops, uploads with their checks and upgrade, the
// active settings both ways, and names from the instrument that must not
// become paths outside the folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "datasets/dsfolder.h"
#include "datasets/dsheader.h"
#include "datasets/dsnames.h"
#include "datasets/dslists.h"
#include "datasets/dslists_fixture.h"
#include "datasets/dsversion.h"
#include "datasets/dsxfer.h"
#include "datasets/hex_fixture.h"
#include "link/identity.h"
#include "link/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Gives each test a simulated instrument, an empty private PC folder and two lists standing in for
// those of the dataset dialog. A test sets up files and simulator faults, calls Start, selects
// rows, runs one transfer, then compares the messages, the files and the lines the instrument
// received.
class DsXferTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        char tmpl[] = "/tmp/orvdsxfXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        top = tmpl;
        // The PC folder lies one level below the private top folder, so a name with a single "../"
        // would leave its file in top, where a test can see it.
        dir = top + "/in";
        fs::create_directory(dir);
        gDsFolder = dir;
        instr = DsMakeList();
        pc = DsMakeList();
    }
    void TearDown() override {
        instr.reset();
        pc.reset();
        std::error_code ec;
        fs::remove_all(top, ec);
        LinkSimTest::TearDown();
    }
    // Connects, then fills both lists. Files put into the folder before this call are listed at
    // once; after later changes a test has to call DsPcListFill again before it can select them.
    // The dataset version is set after Connect, so that 13 is what the transfers see.
    void Start() {
        Connect();
        gInstrDsVersion = 13;
        SeamSetResponder(answers.Responder());
        DsInstrListFill(instr.get());
        DsPcListFill(pc.get());
    }
    // Runs one transfer in its dialog and returns when the dialog has finished. The operation goes
    // in through the global gDsXferOp, the datasets through the selection in the two lists. The
    // tests expect 0 from the downloads and uploads they check, and 3 for an unknown operation.
    int16_t Run(int16_t op) {
        gDsXferOp = op;
        return DsXferShow(instr.get(), pc.get(), nullptr);
    }
    // Takes what the instrument has received since the last call. Tests call it once without using
    // the result just before Run, so that the traffic of connecting and filling lists is not
    // counted with the transfer.
    std::vector<std::string> Lines() { return DsRxLines(Rx()); }
    // Counts whole lines equal to the text, so "QD" is not found inside a longer line.
    int Count(const std::vector<std::string>& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    // Names of files and folders alike, sorted because a directory iterator gives no particular
    // order.
    std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(folder)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    // Replaces a file of that name. The temporary stream is closed at the end of the statement, so
    // the bytes are on disk before the next line runs.
    void Put(const std::string& name, const ByteBuf& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ByteBuf Get(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return ByteBuf(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The dataset name inside the file, which can differ from the file's name; empty if the header
    // cannot be read.
    std::string HeaderName(const std::string& file) {
        DsHeaderRec h;
        return DsFileReadHeader(dir + "/" + file, h) ? h.Name : "";
    }

    std::string top, dir;
    // Answers the dialogs during a run: the queue holds the buttons to press, texts collects the
    // messages shown. Texts pile up over a whole test unless they are cleared between runs.
    DsAnswers answers;
    std::unique_ptr<QTreeWidget> instr, pc;
};

const std::string kTimeOut = "Communication error:\nTime out waiting for response from PVX.";

}  // namespace

// Cancel does not break off the dataset on its way: the third is completed and stored, and the
// last two are never requested.
TEST_F(DsXferTest, CancelDuringTheThirdOfFiveStoresItAndStops) {
    Start();
    // Slows the simulator so that the poll below, every 5 ms, gets to see the label while the
    // third dataset is still coming.
    sim.Ctl("delay 40");
    const Texts five = {"SWEEP1.001", "CHPOW.002", "PRESET.003", "OLD.004", "SETUP.006"};
    DsSelect(instr.get(), five);
    Lines();
    // Run does not return before the dialog is done, so the click has to come from a timer that
    // runs in the dialog's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer can fire before the dialog exists, so the pointer is checked before the label
        // is read.
        if (!gFmDsXfer || !gFmDsXfer->Label->text().contains("PRESET.003")) return;
        gFmDsXfer->BtCancel->click();
        poll.stop();
    });
    poll.start(5);
    EXPECT_EQ(Run(kDsXferDownload), 0);
    EXPECT_EQ(Files(dir), (Texts{"CHPOW002.zqd", "PRESET003.zqd", "SWEEP1001.zqd"}));
    const auto lines = Lines();
    // One request for each stored dataset; OLD.004 and SETUP.006 were not asked for.
    EXPECT_EQ(Count(lines, "QD"), 3);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "GL");
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 2), (Texts{"GR", "10"}));
    // New rows follow the order of the selection, unlike the sorted file names above.
    EXPECT_EQ(DsListTexts(pc.get()), (Texts{"SWEEP1.001", "CHPOW.002", "PRESET.003"}));
    // The row shows the dataset name but keeps the file name as its key: the dot goes and the
    // extension comes, CHPOW.002 to CHPOW002.zqd.
    EXPECT_EQ(DsLvKey(DsListItem(pc.get(), "CHPOW.002")).toStdString(), "CHPOW002.zqd");
    EXPECT_EQ(DsLvIcon(DsListItem(pc.get(), "CHPOW.002")).toStdString(), "LockedFile");
    EXPECT_EQ(DsListItem(pc.get(), "CHPOW.002")->text(1), "20/11/26");
    EXPECT_TRUE(answers.texts.empty());
}

// Each case starts from an emptied folder and runs one download series. Requests sent show how far
// the series went: in "No to All" it is 3 although two files stay, because a dataset is requested
// even if it is then not stored. Bad data gives 3 for two datasets, SWEEP1.001 being asked for
// twice. A time-out ends the series after 1, while a file that cannot be written does not keep the
// next dataset from coming.
TEST_F(DsXferTest, DownloadEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> ctl;      // simulator faults before the series
        std::vector<std::string> folders;  // folders in the PC folder
        Texts files;                       // datasets whose files are there already
        std::deque<std::string> answers;
        Texts select;
        Texts messages;
        Texts fromInstrument;              // files that hold the instrument's dataset afterwards
        Texts untouched;                   // files that still hold what was there
        int downloads;                     // "QD" lines sent
    } cases[] = {
        {"Yes to All", {}, {}, {"SWEEP1.001", "CHPOW.002", "PRESET.003"}, {"BtYesAll"},
         {"SWEEP1.001", "CHPOW.002", "PRESET.003"}, {"SWEEP1.001 Exists\n\nOverwrite?"},
         {"CHPOW002.zqd", "PRESET003.zqd", "SWEEP1001.zqd"}, {}, 3},
        {"No to All", {}, {}, {"SWEEP1.001", "CHPOW.002"}, {"BtNoAll"}, {"SWEEP1.001", "CHPOW.002", "PRESET.003"},
         {"SWEEP1.001 Exists\n\nOverwrite?"}, {"PRESET003.zqd"}, {"CHPOW002.zqd", "SWEEP1001.zqd"}, 3},
        {"Cancel at the question", {}, {}, {"SWEEP1.001"}, {"BtCancel"}, {"SWEEP1.001", "CHPOW.002"},
         {"SWEEP1.001 Exists\n\nOverwrite?"}, {}, {"SWEEP1001.zqd"}, 1},
        {"time-out without retry", {"ignore QD"}, {}, {}, {}, {"SWEEP1.001", "CHPOW.002"}, {kTimeOut}, {}, {}, 1},
        {"bad data retried", {"ds-bad-block"}, {}, {}, {}, {"SWEEP1.001", "CHPOW.002"}, {},
         {"CHPOW002.zqd", "SWEEP1001.zqd"}, {}, 3},
        {"a folder of the file's name", {}, {"SWEEP1001.zqd"}, {}, {}, {"SWEEP1.001", "CHPOW.002"},
         {"SWEEP1001.zqd\n\nPermission denied"}, {"CHPOW002.zqd"}, {}, 2},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& f : c.folders) fs::create_directory(dir + "/" + f);
        // The files already there are minimal ones made from the name alone. They differ from what
        // the instrument holds under that name, so the content tells afterwards which side won.
        for (const auto& n : c.files) Put(DsNameToFile(n), DsMinimalFile(n));
        // Both lists are filled anew after the folder has changed and before the selection is
        // made, as filling builds the rows that are selected.
        DsPcListFill(pc.get());
        DsInstrListFill(instr.get());
        DsSelect(instr.get(), c.select);
        // Faults are set only after the lists are filled, so that they hit the transfer and not
        // the listing.
        for (const auto& f : c.ctl) sim.Ctl(f);
        Lines();
        answers.texts.clear();
        answers.queue = c.answers;
        EXPECT_EQ(Run(kDsXferDownload), 0);
        EXPECT_EQ(answers.texts, c.messages);
        Texts stored;
        // The case with a folder named SWEEP1001.zqd leaves that folder in place; only regular
        // files count as stored.
        for (const auto& f : Files(dir))
            if (fs::is_regular_file(dir + "/" + f)) stored.push_back(f);
        Texts expected = c.fromInstrument;
        expected.insert(expected.end(), c.untouched.begin(), c.untouched.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
        for (const auto& f : c.fromInstrument) EXPECT_NE(Get(f), DsMinimalFile(DsFileToName(f))) << f;
        for (const auto& f : c.untouched) EXPECT_EQ(Get(f), DsMinimalFile(DsFileToName(f))) << f;
        // The time-out message is the one that comes without a "20" to the instrument, hence the
        // one subtracted from the expected count below.
        const auto lines = Lines();
        EXPECT_EQ(Count(lines, "QD"), c.downloads);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "GL");
        // The instrument is told to wait before each question or message.
        EXPECT_EQ(Count(lines, "20"), int(c.messages.size()) - (std::string(c.what) == "time-out without retry"));
        // Without this a fault such as "ignore QD" would carry over into the next case.
        sim.Ctl("reset-faults");
    }
    // Yes to All holds for its series only: the next one asks again.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    for (const char* n : {"CHPOW.002", "PRESET.003"}) Put(DsNameToFile(n), DsMinimalFile(n));
    DsPcListFill(pc.get());
    DsSelect(instr.get(), {"CHPOW.002", "PRESET.003"});
    answers.texts.clear();
    answers.queue = {"BtYesAll"};
    Run(kDsXferDownload);
    EXPECT_EQ(answers.texts, (Texts{"CHPOW.002 Exists\n\nOverwrite?"}));
    answers.texts.clear();
    // Two answers for two questions: had the earlier Yes to All still held, neither would have
    // been asked and the files would have been overwritten silently.
    answers.queue = {"BtNo", "BtNo"};
    Run(kDsXferDownload);
    EXPECT_EQ(answers.texts, (Texts{"CHPOW.002 Exists\n\nOverwrite?", "PRESET.003 Exists\n\nOverwrite?"}));
}

// Two ways for a bad name to get in: the first two cases carry it in the instrument's list, the
// third lists a good name and sends the dataset under a bad one. Each gives a message and stores
// nothing.
TEST_F(DsXferTest, NamesFromTheInstrumentNeverLeaveTheFolder) {
    Start();
    sim.Ctl("ds-add-header '../EVIL.001',13,2026,12,1,10,0,0,'N',1,0,'13','1','v3.03'");
    sim.Ctl("ds-add-header 'A/B.001',13,2026,12,1,10,0,0,'N',1,0,'13','1','v3.03'");
    sim.Ctl("ds-sent-as CHPOW.002 ../../X.002");
    struct Case {
        Texts select;
        Texts messages;
    } cases[] = {
        {{"../EVIL.001"}, {"../EVIL.001 is not a valid dataset name"}},
        {{"A/B.001"}, {"A/B.001 is not a valid dataset name"}},
        {{"CHPOW.002"}, {"../../X.002 is not a valid dataset name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select.front());
        DsInstrListFill(instr.get());
        DsSelect(instr.get(), c.select);
        answers.texts.clear();
        Run(kDsXferDownload);
        EXPECT_EQ(answers.texts, c.messages);
        // Catches "../EVIL.001", which from the PC folder would end up in top.
        EXPECT_EQ(Files(top), Texts{"in"});
        EXPECT_TRUE(Files(dir).empty());
        // Two levels above the PC folder is /tmp, so this is where "../../X.002" would have gone.
        EXPECT_FALSE(fs::exists("/tmp/X002.zqd"));
        EXPECT_EQ(Lines().back(), "GL");
    }
}

// An invalid name costs only its own dataset. All five are requested, the two bad ones are
// reported under the name they arrived with, and the other three are stored and listed.
TEST_F(DsXferTest, AnInvalidNameInASeriesIsReportedAndTheOthersAreStored) {
    Start();
    sim.Ctl("ds-sent-as CHPOW.002 ../../X.002");
    sim.Ctl("ds-sent-as OLD.004 A/B.004");
    DsSelect(instr.get(), {"SWEEP1.001", "CHPOW.002", "PRESET.003", "OLD.004", "SETUP.006"});
    Lines();
    EXPECT_EQ(Run(kDsXferDownload), 0);
    EXPECT_EQ(answers.texts, (Texts{"../../X.002 is not a valid dataset name", "A/B.004 is not a valid dataset name"}));
    EXPECT_EQ(Files(dir), (Texts{"PRESET003.zqd", "SETUP006.zqd", "SWEEP1001.zqd"}));
    EXPECT_EQ(DsListTexts(pc.get()), (Texts{"SWEEP1.001", "PRESET.003", "SETUP.006"}));
    EXPECT_EQ(Files(top), Texts{"in"});
    const auto lines = Lines();
    EXPECT_EQ(Count(lines, "QD"), 5);
    EXPECT_EQ(lines.back(), "GL");
}

// The name that arrives decides, not the one requested: file, header and list row all say
// OTHER.001 although SWEEP1.001 was selected.
TEST_F(DsXferTest, ADatasetSentUnderAnotherNameIsListedAsStored) {
    Start();
    sim.Ctl("ds-sent-as SWEEP1.001 OTHER.001");
    DsSelect(instr.get(), {"SWEEP1.001"});
    Run(kDsXferDownload);
    EXPECT_EQ(Files(dir), Texts{"OTHER001.zqd"});
    EXPECT_EQ(HeaderName("OTHER001.zqd"), "OTHER.001");
    EXPECT_EQ(DsListTexts(pc.get()), Texts{"OTHER.001"});
    EXPECT_EQ(DsLvKey(DsListItem(pc.get(), "OTHER.001")).toStdString(), "OTHER001.zqd");
}

// Records every value the progress bar takes during a run and checks that it never falls and ends
// at its maximum. Downloads must also show steps in between; the upload is left out of that.
TEST_F(DsXferTest, TheBarFollowsTheBytesOfEachDataset) {
    const HexFixture v11 = HexFixtureNamed("v11.hex");
    struct Case {
        const char* what;
        int16_t op;
        Texts instrSel, pcSel;
        // Bytes seen one by one: those read; the system takes a whole upload
        // at once into its buffer, so there the bar moves when it has.
        bool streamed;
    } cases[] = {
        {"download of one", kDsXferDownload, {"SWEEP1.001"}, {}, true},
        {"download of two", kDsXferDownload, {"SWEEP1.001", "CHPOW.002"}, {}, true},
        {"upload of one", kDsXferUpload, {}, {"VER.011"}, false},
        {"active settings to the PC", kDsXferActiveToPc, {}, {}, true},
    };
    // Put there before Start, which fills the PC list, so that VER.011 can be selected.
    Put("VER011.zqd", v11.bytes);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DsSelect(instr.get(), c.instrSel);
        DsSelect(pc.get(), c.pcSel);
        std::vector<int> values;
        int maximum = 0;
        // The dialog appears only inside Run, so a timer of 0 ms looks for it among the top-level
        // windows each time the event loop gets to it. It hooks onto the bar once and stops,
        // otherwise every value would be recorded several times.
        QTimer catchBar;
        QObject::connect(&catchBar, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = dynamic_cast<FmDsXfer*>(w);
                if (!f || !f->isVisible()) continue;
                maximum = f->ProgressBar->maximum();
                QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
                catchBar.stop();
            }
        });
        catchBar.start(0);
        Run(c.op);
        // Still 0 if the dialog was never caught, in which case the checks below would say
        // nothing.
        ASSERT_GT(maximum, 0);
        ASSERT_FALSE(values.empty());
        // Never full before the last byte: the bar climbs in many steps
        // through each dataset's share and is full only at the end.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(values.back(), maximum);
        if (!c.streamed) continue;
        // Counts values strictly between empty and full. A bar that jumped from 0 straight to its
        // maximum would give 0 here.
        const auto between = std::count_if(values.begin(), values.end(), [&](int v) { return v > 0 && v < maximum; });
        EXPECT_GE(between, 5);
        EXPECT_LT(values.front(), maximum / 2);
    }
}

// Each case uploads the whole PC folder. A dataset the program itself turns down is never sent,
// and after BtOk the series goes on, so PLAIN.001 still arrives behind TG.001. One that the
// instrument rejects has been sent already, so "refused" and "no room" count one "PD" more than
// the names that arrived.
TEST_F(DsXferTest, UploadEdgeCases) {
    const HexFixture v11 = HexFixtureNamed("v11.hex");  // VER.011, model 63
    struct Case {
        const char* what;
        // Written straight into the globals the checks read. Version 1 is what gInstrDsVersion
        // holds until the instrument was asked, and against it NEW.001 counts as too new.
        int16_t instrVersion, options;
        std::vector<std::pair<std::string, ByteBuf>> files;
        std::deque<std::string> answers;
        std::vector<std::string> ctl;
        Texts messages;
        Texts sent;  // names that arrived
    } cases[] = {
        {"version 11 arrives as 13", 13, 1, {{"VER011.zqd", v11.bytes}}, {}, {}, {}, {"VER.011"}},
        {"never asked for its version", 1, 1, {{"NEW001.zqd", DsMinimalFile("NEW.001")}}, {"BtOk"}, {},
         {"The dataset NEW.001 is of a newer type than the instrument supports"}, {}},
        {"no tracking generator", 13, 0,
         {{"TG001.zqd", DsMinimalFile("TG.001", 13, 'N', 2)}, {"PLAIN001.zqd", DsMinimalFile("PLAIN.001")}},
         {"BtOk"}, {},
         {"Tracking generator is not available.\nInstrument will not accept dataset TG.001"}, {"PLAIN.001"}},
        {"no distance to fault", 13, 1,
         {{"DTF001.zqd", DsMinimalFile("DTF.001", 13, 'N', 6)}, {"PLAIN001.zqd", DsMinimalFile("PLAIN.001")}},
         {"BtOk"}, {},
         {"Distance to fault option on instrument is not enabled.\nInstrument will not accept dataset DTF.001"},
         {"PLAIN.001"}},
        {"refused", 13, 1, {{"PLAIN001.zqd", DsMinimalFile("PLAIN.001")}}, {}, {"ds-refuse-pd PLAIN.001"},
         {"Instrument does not accept dataset PLAIN.001"}, {}},
        {"no room", 13, 1, {{"PLAIN001.zqd", DsMinimalFile("PLAIN.001")}}, {}, {"ds-capacity 8"},
         {"No more free locations available on instrument."}, {}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back the uploads of the case before, which would otherwise bring up overwrite
        // questions for PLAIN.001.
        sim.Ctl("datasets-reset");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [file, bytes] : c.files) Put(file, bytes);
        for (const auto& f : c.ctl) sim.Ctl(f);
        gInstrDsVersion = c.instrVersion;
        gInstrOptions = c.options;
        DsInstrListFill(instr.get());
        DsPcListFill(pc.get());
        DsLvSelectAll(pc.get());
        Lines();
        answers.texts.clear();
        answers.queue = c.answers;
        EXPECT_EQ(Run(kDsXferUpload), 0);
        EXPECT_EQ(answers.texts, c.messages);
        const auto lines = Lines();
        EXPECT_EQ(Count(lines, "PD"), int(c.sent.size()) + (std::string(c.what) == "refused" ||
                                                          std::string(c.what) == "no room"));
        // After an upload "GL" comes before "LD"; sending active settings ends the other way
        // round.
        EXPECT_EQ(Texts(lines.end() - 2, lines.end()), (Texts{"GL", "LD"}));
        for (const auto& n : c.sent) {
            // A search backwards from position 0 can match only at the start, so this asks whether
            // the reply begins with "ok ".
            EXPECT_NE(sim.Ctl("ds-header " + n).rfind("ok ", 0), std::string::npos) << n;
            EXPECT_NE(DsListItem(instr.get(), n), nullptr) << n;
        }
        // An upload leaves the PC files as they were, also the version 11 one that is upgraded on
        // its way.
        for (const auto& [file, bytes] : c.files) EXPECT_EQ(Get(file), bytes) << file;
        sim.Ctl("reset-faults");
    }
    // The upgraded copy arrived as version 13; the file stayed version 11.
    sim.Ctl("datasets-reset");
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    Put("VER011.zqd", v11.bytes);
    gInstrDsVersion = 13;
    DsPcListFill(pc.get());
    DsLvSelectAll(pc.get());
    Run(kDsXferUpload);
    EXPECT_EQ(CtlValue(sim.Ctl("ds-header VER.011")).substr(0, 13), "'VER.011',13,");
    EXPECT_EQ(Get("VER011.zqd"), v11.bytes);
}

// Two kinds of question come up in one series, each with its own answer for all: Yes to All for
// the larger model must not be taken as consent to overwrite.
TEST_F(DsXferTest, OverwriteNoToAllAndModelYesToAllHoldForTheSeries) {
    Start();
    gInstrOptions = 1;
    // Two datasets the instrument has, two of a larger model.
    Put("SWEEP1001.zqd", DsMinimalFile("SWEEP1.001"));
    Put("CHPOW002.zqd", DsMinimalFile("CHPOW.002"));
    ByteBuf big1 = DsMinimalFile("BIG.001"), big2 = DsMinimalFile("BIG.002");
    for (ByteBuf* b : {&big1, &big2}) {
        const std::string t(b->begin(), b->end());
        // The search includes the quotes, so it finds the model. The 3 stands two places on, after
        // the quote and the 1; replacing it keeps the length of the file.
        const size_t at = t.find("'13'");
        (*b)[at + 2] = '9';  // model 19: a larger one than the instrument's 13
    }
    Put("BIG001.zqd", big1);
    Put("BIG002.zqd", big2);
    DsPcListFill(pc.get());
    // The queue answers in order, so the order of the rows matters: the model question must come
    // first, for BIG.001, to get BtYesAll, and the overwrite question second, for CHPOW.002, to
    // get BtNoAll.
    DsLvSort(pc.get(), 0);  // BIG.001, BIG.002, CHPOW.002, SWEEP1.001
    DsLvSelectAll(pc.get());
    answers.queue = {"BtYesAll", "BtNoAll"};
    Run(kDsXferUpload);
    ASSERT_EQ(answers.texts.size(), 2u);
    // The first 30 characters end with "BIG.", so the check does not depend on the rest of the
    // message.
    EXPECT_EQ(answers.texts[0].substr(0, 30), "Transferring PVX9 dataset BIG.");
    EXPECT_EQ(answers.texts[1], "CHPOW.002 Exists\n\nOverwrite?");
    EXPECT_EQ(sim.Ctl("ds-header BIG.002").rfind("ok 'BIG.002'", 0), 0u);
    // Only the two BIG datasets are new, which makes 10 out of the 8 there before.
    EXPECT_EQ(CtlValue(sim.Ctl("ds-count")), "10");
    // SWEEP1.001 was skipped without a question: the instrument keeps its own.
    EXPECT_NE(sim.Ctl("ds-header SWEEP1.001").find(",'N',1,0,"), std::string::npos);
    EXPECT_NE(sim.Ctl("ds-header CHPOW.002").find(",'Y',5,0,"), std::string::npos);
}

// Active settings go to the PC under the first free number of Active.nnn, and travel to and from
// the instrument under an empty name.
TEST_F(DsXferTest, ActiveSettingsBothWays) {
    Start();
    Put("Active000.zqd", DsMinimalFile("Active.000"));
    Put("Active001.zqd", DsMinimalFile("Active.001"));
    // Takes number 002 although it is a folder and is named like the dataset, not like its file.
    // With 000 and 001 there as files, the next free number is 003.
    fs::create_directory(dir + "/Active.002");
    DsPcListFill(pc.get());
    Lines();
    EXPECT_EQ(Run(kDsXferActiveToPc), 0);
    EXPECT_TRUE(fs::is_regular_file(dir + "/Active003.zqd"));
    EXPECT_EQ(HeaderName("Active003.zqd"), "Active.003");
    // The new row becomes the current and selected one.
    QTreeWidgetItem* item = pc->currentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), "Active.003");
    EXPECT_TRUE(item->isSelected());
    auto lines = Lines();
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 4), (Texts{"GR", "20", "QD", "''"}));
    EXPECT_EQ(lines.back(), "GL");
    EXPECT_TRUE(answers.texts.empty());

    // Cancelled before they arrived: received, not stored.
    QTimer poll;
    // Clicks as soon as the dialog exists; with the delay of 100 set below, the settings have not
    // arrived by then.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!gFmDsXfer) return;
        gFmDsXfer->BtCancel->click();
        poll.stop();
    });
    poll.start(5);
    sim.Ctl("delay 100");
    Run(kDsXferActiveToPc);
    sim.Ctl("delay 0");
    // 004 is the number they would have got, 003 having been used above.
    EXPECT_FALSE(fs::exists(dir + "/Active004.zqd"));

    // A PC dataset becomes the active settings; refused, it names the dataset.
    DsPcListFill(pc.get());
    DsSelect(pc.get(), {"Active.001"});
    Lines();
    Run(kDsXferPcToActive);
    // The header on the instrument starts with an empty name: Active.001 was stored as the active
    // settings, not as a dataset of its own.
    EXPECT_EQ(CtlValue(sim.Ctl("ds-header ''")).substr(0, 6), "'',13,");
    EXPECT_TRUE(answers.texts.empty());
    lines = Lines();
    EXPECT_EQ(Count(lines, "PD"), 1);
    EXPECT_EQ(Texts(lines.end() - 2, lines.end()), (Texts{"LD", "GL"}));
    // The space at the end matters: the name to refuse is the empty one. The message still has to
    // say Active.001, the name the operator selected.
    sim.Ctl("ds-refuse-pd ");
    Run(kDsXferPcToActive);
    EXPECT_EQ(answers.texts, Texts{"Instrument does not accept dataset Active.001"});

    // Too new for the instrument: nothing sent whatever the answer.
    for (const char* answer : {"BtOk", "BtCancel"}) {
        gInstrDsVersion = 1;
        answers.texts.clear();
        answers.queue = {answer};
        // Drops the "PD" of the refused run, or of the round before, so that the count below
        // covers this run only.
        Lines();
        Run(kDsXferPcToActive);
        EXPECT_EQ(answers.texts, Texts{"The dataset Active.001 is of a newer type than the instrument supports"});
        EXPECT_EQ(Count(Lines(), "PD"), 0);
    }
}

// A download stores old versions as they are, without upgrading them. Each fixture is loaded into
// the simulator, compared with what it then holds, downloaded, and compared again.
TEST_F(DsXferTest, OldDatasetsOfTheUpgradeFixturesComeDownByteForByte) {
    Start();
    int checked = 0;
    for (const std::string& path : HexFixturePaths()) {
        const std::string file = fs::path(path).filename().string();
        if (file.rfind("upg-", 0) != 0) continue;
        SCOPED_TRACE(file);
        const HexFixture fx = HexFixtureNamed(file);
        const std::string name = fx.expect.at("name");
        // Kept in top, outside the PC folder, so that it is not listed there or mistaken for a
        // downloaded file.
        const std::string bin = top + "/" + file + ".zqd";
        std::ofstream(bin, std::ios::binary)
            .write(reinterpret_cast<const char*>(fx.bytes.data()), std::streamsize(fx.bytes.size()));
        ASSERT_EQ(sim.Ctl("ds-add-file " + bin), "ok");
        fs::remove(bin);
        // What the instrument holds is the file without its closing 0 byte.
        const std::string hex = CtlValue(sim.Ctl("ds-bytes " + name));
        ByteBuf held;
        // Two hex digits make one byte: "4142" becomes 0x41 and 0x42.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) held.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
        held.push_back(0);
        EXPECT_EQ(held, fx.bytes);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        DsPcListFill(pc.get());
        DsInstrListFill(instr.get());
        DsSelect(instr.get(), {name});
        answers.texts.clear();
        Run(kDsXferDownload);
        EXPECT_TRUE(answers.texts.empty()) << (answers.texts.empty() ? "" : answers.texts[0]);
        // The download puts the closing 0 byte back, so the stored file equals the fixture in
        // full.
        EXPECT_EQ(Get(DsNameToFile(name)), fx.bytes);
        ++checked;
    }
    // Keeps the test from passing when no fixtures, or only a few, were found.
    EXPECT_GT(checked, 10);
}

// An unknown operation returns 3 at once and sends the instrument nothing.
TEST_F(DsXferTest, AnUnknownOperationShowsNothing) {
    Start();
    Lines();
    EXPECT_EQ(Run(5), 3);
    EXPECT_EQ(Run(0), 3);
    EXPECT_TRUE(Lines().empty());
}

// Folders take all the numbers from 000 to 999, so no name is left. The search ends with a message
// about the last one, the folders stay as they are, and the instrument still gets its closing
// "GL".
TEST_F(DsXferTest, ActiveSettingsStoreNothingWhenEveryNumberIsTaken) {
    for (int n = 0; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Active.%03d", n);
        fs::create_directory(dir + "/" + name);
    }
    Start();
    Run(kDsXferActiveToPc);
    EXPECT_EQ(answers.texts, Texts{"Active.999 already exists"});
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_TRUE(e.is_directory()) << e.path();
    EXPECT_EQ(Lines().back(), "GL");
}
