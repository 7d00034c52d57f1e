// The upgrade from version 4 to 5 with files in temporary folders and the
// folder browser and questions answered through the dialog seam.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <QFileDialog>
#include <QPushButton>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgfiles.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_helpers.h"
#include "frame/fmmsg.h"
#include "platform/dialogseam.h"

namespace fs = std::filesystem;

namespace {

// Taking `a` by value leaves the caller's buffer unchanged, so calls can be nested to lay out an
// expected node field by field.
ByteBuf Cat(ByteBuf a, const ByteBuf& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Pads with zero bytes or cuts to exactly 16, the width of a name field, so that the field behind
// it keeps its offset.
ByteBuf Name16(const std::string& name) {
    ByteBuf b = GnlBufFromStr(name);
    b.resize(16, 0);
    return b;
}
ByteBuf Sng(float v) { return GnlBufFromSng(v); }

// One dialog as the seam saw it and what the test answered.
struct Seen {
    std::string kind;  // "browse" or "ask"
    std::string text;  // the browser's title or the question
};

// A test queues `answers`, calls Run and then reads `seen`. The responder hands a dialog to
// Answer, which uses up one answer and records one entry, so an empty `seen` means that no dialog
// came up.
class DsUpg4to5Test : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // These globals hold the remembered folders for cables, transducers and limit lines, and
        // the upgrade changes them when a folder is picked. Clearing them before and after keeps
        // one test's folder out of the next.
        gDsCmPath.clear();
        gDsTfPath.clear();
        gDsLlPath.clear();
        SeamSetResponder([this](QDialog* d) { Answer(d); });
    }
    void TearDown() override {
        gDsCmPath.clear();
        gDsTfPath.clear();
        gDsLlPath.clear();
        DsTest::TearDown();
    }

    // Answers: a folder to pick ("" cancels the browser), "yes" or "no".
    void Answer(QDialog* d) {
        // An answer is used up whatever the kind of dialog, so the queue must follow the order in
        // which dialogs appear. Once it is empty, a browser is cancelled and a question gets "no".
        const std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (auto* f = qobject_cast<QFileDialog*>(d)) {
            seen.push_back({"browse", f->windowTitle().toStdString()});
            if (answer.empty()) return f->reject();
            f->setDirectory(QString::fromStdString(answer));
            // QFileDialog makes done() protected, so the call goes through QDialog, where it is
            // public. The browser ends as accepted with the directory set above, without passing
            // through accept() and its handling of selected files.
            static_cast<QDialog*>(f)->done(QDialog::Accepted);
        } else if (auto* box = dynamic_cast<FmMsg*>(d)) {
            seen.push_back({"ask", SeamDialogText(d)});
            (answer == "yes" ? box->BtYes : box->BtNo)->click();
        } else {
            // No button is pressed here, but the entry still upsets the dialog count that a test
            // expects.
            seen.push_back({"other", SeamDialogText(d)});
        }
    }

    std::string Folder(const std::string& name) {
        const std::string p = dir + "/" + name;
        fs::create_directories(p);
        return p;
    }
    // A text file of the PC, CR LF lines, dated 2021-06-15 10:20:30 local time.
    void File(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of this statement. That has to happen before
        // utimes, because a later flush would set the modification time to now.
        std::ofstream(path, std::ios::binary) << text;
        std::tm t{};
        t.tm_year = 121;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = 10;
        t.tm_min = 20;
        t.tm_sec = 30;
        // With -1, mktime works out itself whether summer time applies, so the file's local time
        // reads 10:20:30 whatever the zone and the entry is expected to hold 20210615102030.
        t.tm_isdst = -1;
        const timeval tv[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
        utimes(path.c_str(), tv);
    }

    // The version 1 analyzer fixture brought to 4, then the names a case wants
    // in its cable, transducer and limit-line settings.
    UpgData V4(const std::string& cable, uint8_t t1, const std::string& tName1, uint8_t t2, const std::string& tName2,
               uint8_t up, const std::string& upName, uint8_t low, const std::string& lowName) {
        UpgData d = UpgLoad("upg-v1-mode1.hex");
        // The steps must run in this order, since each one starts from the layout that the
        // previous one leaves.
        DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0);
        DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0);
        DsUpgradeV3toV4(d.nodes, d.act, d.misc, 0);
        // The name fills bytes 0 to 15. The 0, 7, 7 behind it are there to show that replacing the
        // name leaves its neighbours alone.
        d.nodes = InstrNodePut(d.nodes, 30, Cat(Name16(cable), ByteBuf{0, 7, 7}));
        // The two switches are bytes 0 and 1, the names start at 2 and 18, and 8 zero bytes bring
        // the node to 42.
        d.nodes = InstrNodePut(d.nodes, 33, Cat(Cat(Cat(ByteBuf{t1, t2}, Name16(tName1)), Name16(tName2)), ByteBuf(8, 0)));
        // The switches of the upper and lower line are bytes 2 and 3, their names start at 4 and
        // 20.
        d.nodes = InstrNodePut(d.nodes, 32, Cat(Cat(ByteBuf{0, 1, up, low}, Name16(upName)), Name16(lowName)));
        return d;
    }
    void Run(UpgData& d, const std::string& folder1 = "", const std::string& folder2 = "") {
        DsUpgradeV4toV5(d.nodes, d.act, d.misc, folder1, folder2, 0, 0);
    }

    std::deque<std::string> answers;
    std::vector<Seen> seen;
};

// The description has 36 characters, four more than its field holds, and .5 comes without a
// leading zero. The number that opens a point line is not kept in the node.
const std::string kCable =
    "Cable Model Name,RG58\r\nDescription,Thin coax of the lab bench fifty ohm\r\n"
    "Propagation Velocity, 198000000\r\n1, 1000, .5\r\n2, 2000, 1\r\n";
const std::string kTransducer = "Transducer Name,TD1\r\nDescription,Probe\r\nUnit,dB\r\n1, 1000000, 2.5\r\n";
// There is no Description line, so the entry is expected to carry 32 zero bytes there. Points
// appear with and without a blank after the comma, and both forms must parse.
const std::string kLimit =
    "Limit Line Name,LO1\r\nX-unit,Hz\r\nX-scaling,Relative\r\nY-unit,dBm\r\n1,-1000000,-40\r\n2, 1000000,-30\r\n";

const ByteBuf kDefaultTime = GnlBufFromStr("19950101000000");

// The entry when no file was read: name at 0, description at 16, time at 48, unit at 62 and a
// point count of zero at 63, which makes 65 bytes.
ByteBuf TdDefault(const std::string& name) {
    return Cat(Cat(Cat(Name16(name), ByteBuf(32, 0)), kDefaultTime), ByteBuf{22, 0, 0});
}
// Like the transducer entry up to the time, then X-unit, X-scaling and Y-unit at 62 to 64 and the
// point count at 65, which makes 67 bytes.
ByteBuf LlDefault(const std::string& name) {
    return Cat(Cat(Cat(Name16(name), ByteBuf(32, 0)), kDefaultTime), ByteBuf{10, 0, 22, 0, 0});
}

}  // namespace

TEST_F(DsUpg4to5Test, EverythingOffGetsDefaultEntriesAndNewRecordVersions) {
    // Names are given although the switches are off: they must reach the default entries without a
    // file being looked for.
    UpgData d = V4("NONE", 0, "TD1", 0, "", 0, "UP1", 0, "LO1");
    const ByteBuf oldTrace = UpgBlockData(d.act);
    Run(d);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(UpgNode(d.nodes, 46),
              Cat(Cat(Cat(ByteBuf{0}, GnlBufFromDbl(1.5e9)), GnlBufFromDbl(1.0)), GnlBufFromDbl(0.0)));
    EXPECT_EQ(UpgNode(d.nodes, 47), Cat(Cat(ByteBuf{25, 0}, GnlBufFromStr("Unknown")), ByteBuf{0}));
    EXPECT_EQ(UpgNode(d.nodes, 49), Cat(TdDefault("TD1"), TdDefault("")));
    EXPECT_EQ(UpgNode(d.nodes, 50), Cat(LlDefault("UP1"), LlDefault("LO1")));
    EXPECT_EQ(UpgNode(d.nodes, 49).size(), 2u * 65);
    EXPECT_EQ(UpgNode(d.nodes, 50).size(), 2u * 67);
    // A negative result means that the node is absent: without a cable model there is no cable
    // entry at all, not even a default one.
    int32_t len = 0;
    EXPECT_LT(InstrNodeFind(d.nodes, 48, len), 0);
    // The trace: record version 3 and one more byte, 0.
    EXPECT_EQ(d.act[0], 0xCA);
    const ByteBuf trace = UpgBlockData(d.act);
    ASSERT_EQ(trace.size(), oldTrace.size() + 1);
    EXPECT_EQ(trace[0], 3);
    EXPECT_EQ(trace.back(), 0);
    EXPECT_EQ(UpgBytes(trace, 1, oldTrace.size() - 1), UpgBytes(oldTrace, 1, oldTrace.size() - 1));
    // The marker buffer stays as version 4 left it.
    UpgData v4 = V4("NONE", 0, "", 0, "", 0, "", 0, "");
    // V4 writes its names to the nodes only, so a dataset with other names serves for the
    // comparison.
    EXPECT_EQ(d.misc, v4.misc);
}

// NONE, None and none count as no cable when the name starts with them, so noneX does too, and so
// do the same words in angle brackets. Other mixes of case, a word further back as in RG NONE, or
// a missing closing bracket lead to a lookup.
TEST_F(DsUpg4to5Test, CableModelNamesThatMeanNone) {
    struct Case {
        const char* name;
        bool lookedUp;
    } cases[] = {
        {"NONE", false}, {"None", false}, {"none", false}, {"noneX", false}, {"<None>", false},
        {"<NONE>cable", false}, {"<none>", false}, {"", false},
        {"NoNe", true}, {"nONE", true}, {"RG NONE", true}, {"<NoNe>", true}, {"<none", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        gDsCmPath = Folder("empty");
        UpgData d = V4(c.name, 0, "", 0, "", 0, "", 0, "");
        Run(d);
        const ByteBuf fault = UpgNode(d.nodes, 30);
        if (c.lookedUp) {
            ASSERT_EQ(seen.size(), 1u);  // the browser, cancelled
            EXPECT_EQ(seen[0].text, "Locate Cable Model Folder");
            // Giving up overwrites the name, filled up with blanks instead of zero bytes: 6
            // characters and 10 blanks make 16.
            EXPECT_EQ(UpgBytes(fault, 0, 16), GnlBufFromStr("<none>          "));
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(UpgBytes(fault, 0, 16), Name16(c.name));
        }
        EXPECT_EQ(UpgBytes(fault, 16, 3), (ByteBuf{0, 7, 7}));
        int32_t len = 0;
        EXPECT_LT(InstrNodeFind(d.nodes, 48, len), 0);
    }
}

TEST_F(DsUpg4to5Test, FilesInTheRememberedFoldersOpenNoDialog) {
    gDsCmPath = Folder("cables");
    gDsTfPath = Folder("transducers");
    gDsLlPath = Folder("lines");
    File(gDsCmPath + "/RG58.zqc", kCable);
    File(gDsTfPath + "/TD1.zqt", kTransducer);
    File(gDsLlPath + "/LO1.zql", kLimit);
    // The first slot is off and the second on, so a default entry must stand in front of the one
    // read from the file.
    UpgData d = V4("RG58", 0, "", 1, "TD1", 0, "", 1, "LO1");
    Run(d);
    EXPECT_TRUE(seen.empty());
    const ByteBuf time = GnlBufFromStr("20210615102030");
    // The description is cut to its field's 32 characters.
    const ByteBuf cable = Cat(Cat(Cat(Cat(Cat(Cat(Name16("RG58"), GnlBufFromStr("Thin coax of the lab bench fifty")),
                                             time), GnlBufFromDbl(198000000.0)), ByteBuf{0, 2}),
                                  Cat(Sng(1000.0f), Sng(0.5f))), Cat(Sng(2000.0f), Sng(1.0f)));
    EXPECT_EQ(UpgNode(d.nodes, 48), cable);
    ByteBuf descr = GnlBufFromStr("Probe");
    descr.resize(32, 0);
    // The file's dB becomes 25, and the count of 1 follows with its high byte first.
    const ByteBuf td = Cat(Cat(Cat(Cat(Name16("TD1"), descr), time), ByteBuf{25, 0, 1}), Cat(Sng(1e6f), Sng(2.5f)));
    EXPECT_EQ(UpgNode(d.nodes, 49), Cat(TdDefault(""), td));
    // Hz, Relative and dBm from the file become 10, 1 and 22, followed by the count of 2.
    const ByteBuf ll = Cat(Cat(Cat(Cat(Name16("LO1"), ByteBuf(32, 0)), time), ByteBuf{10, 1, 22, 0, 2}),
                           Cat(Cat(Sng(-1e6f), Sng(-40.0f)), Cat(Sng(1e6f), Sng(-30.0f))));
    EXPECT_EQ(UpgNode(d.nodes, 50), Cat(LlDefault(""), ll));
    EXPECT_EQ(UpgBytes(UpgNode(d.nodes, 33), 0, 2), (ByteBuf{0, 1}));
    EXPECT_EQ(UpgBytes(UpgNode(d.nodes, 32), 2, 2), (ByteBuf{0, 1}));
}

TEST_F(DsUpg4to5Test, CancellingTheUpperLineLeavesTheLowerLineLookedUp) {
    const std::string lower = Folder("lower");
    File(lower + "/LO1.zql", kLimit);
    gDsLlPath = Folder("remembered");
    UpgData d = V4("NONE", 0, "", 0, "", 1, "UP1", 1, "LO1");
    answers = {""};
    // UP1 lies in neither folder, so its browser opens and takes the one queued answer. LO1 is
    // found in the folder passed here and needs no dialog.
    Run(d, lower, "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "browse");
    EXPECT_EQ(seen[0].text, "Locate Limit Line Folder");
    const ByteBuf settings = UpgNode(d.nodes, 32);
    EXPECT_EQ(settings[2], 0);  // the upper line is switched off
    EXPECT_EQ(settings[3], 1);
    const ByteBuf n50 = UpgNode(d.nodes, 50);
    EXPECT_EQ(UpgBytes(n50, 0, 67), LlDefault("UP1"));
    // The upper entry has no points and ends at 67, so the lower entry's count is at 67 + 65 =
    // 132.
    EXPECT_EQ(UpgBytes(n50, 67 + 65, 2), (ByteBuf{0, 2}));  // the lower line's two points
    EXPECT_EQ(gDsLlPath, lower);
}

TEST_F(DsUpg4to5Test, APickedFolderIsTriedFirstForTheNextDataset) {
    gDsTfPath = Folder("empty");
    const std::string picked = Folder("picked");
    File(picked + "/TD1.zqt", kTransducer);
    UpgData first = V4("NONE", 1, "TD1", 0, "", 0, "", 0, "");
    answers = {picked};
    Run(first);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Locate Transducer Folder");
    EXPECT_EQ(UpgNode(first.nodes, 33)[0], 1);
    EXPECT_EQ(gDsTfPath, picked);
    seen.clear();
    UpgData next = V4("NONE", 1, "TD1", 1, "TD1", 0, "", 0, "");
    Run(next);
    EXPECT_TRUE(seen.empty());
    const ByteBuf n49 = UpgNode(next.nodes, 49);
    // One point adds two 4-byte singles to the 65 bytes of an entry, giving 73.
    ASSERT_EQ(n49.size(), 2u * 73);
    EXPECT_EQ(UpgBytes(n49, 0, 73), UpgBytes(n49, 73, 73));
}

// The remembered folder misses first and the browser opens. If the picked folder misses too, a
// question follows, and only "yes" leads to a second browser: "no" ends after two dialogs, "yes"
// after three.
TEST_F(DsUpg4to5Test, AFurtherMissAsksBeforeBrowsingAgain) {
    gDsTfPath = Folder("empty");
    const std::string picked = Folder("picked");
    const std::string found = Folder("found");
    File(found + "/TD1.zqt", kTransducer);
    struct Case {
        std::deque<std::string> answers;
        bool found;
        size_t dialogs;
        std::string remembered;
    } cases[] = {
        {{picked, "no"}, false, 2, picked},
        {{picked, "yes", ""}, false, 3, picked},
        {{picked, "yes", found}, true, 3, found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        // The round before left its picked or found folder here, which would change the first
        // miss.
        gDsTfPath = dir + "/empty";
        seen.clear();
        answers = c.answers;
        UpgData d = V4("NONE", 1, "TD1", 0, "", 0, "", 0, "");
        Run(d);
        ASSERT_EQ(seen.size(), c.dialogs);
        EXPECT_EQ(seen[1].kind, "ask");
        EXPECT_EQ(seen[1].text, "The file TD1.zqt could not be found in folder " + picked +
                                    "\n\nDo you want to browse for a new folder?");
        EXPECT_EQ(UpgNode(d.nodes, 33)[0], c.found ? 1 : 0);
        EXPECT_EQ(UpgNode(d.nodes, 49)[64], c.found ? 1 : 0);  // point count, low byte
        // The picked folder stays remembered even though the file was not in it.
        EXPECT_EQ(gDsTfPath, c.remembered);
    }
}

TEST_F(DsUpg4to5Test, NamesLeavingTheFolderAreNeverOpened) {
    // The files the names would reach lie beside and above the folder.
    const std::string lines = Folder("lines");
    // Joined to the folder, the name ../x would reach this file, so a plain join would find it and
    // leave the line switched on.
    File(dir + "/x.zql", kLimit);
    File(dir + "/..zql", kLimit);
    fs::create_directories(lines + "/sub");
    File(lines + "/sub/x.zql", kLimit);
    gDsLlPath = lines;
    for (const char* name : {"../x", "sub/x", ".."}) {
        SCOPED_TRACE(name);
        seen.clear();
        // The name goes to the second transducer as well as to the upper line, so the check for
        // dialogs covers both lookups.
        UpgData d = V4("NONE", 0, "", 1, name, 1, name, 0, "");
        Run(d);
        EXPECT_TRUE(seen.empty());  // given up at once, no browser
        EXPECT_EQ(UpgBytes(UpgNode(d.nodes, 32), 2, 2), (ByteBuf{0, 0}));
        EXPECT_EQ(UpgNode(d.nodes, 50), Cat(LlDefault(name), LlDefault("")));
        EXPECT_EQ(gDsLlPath, lines);
    }
}

TEST_F(DsUpg4to5Test, PowerSensorResultsBecomeVersion3) {
    UpgData d = UpgLoad("upg-v4-mode3.hex");
    const ByteBuf old = UpgBlockData(d.misc);
    Run(d);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(d.misc[0], 0xCD);
    const ByteBuf data = UpgBlockData(d.misc);
    // Four doubles start at 18, and 18 + 4 * 8 = 50.
    ASSERT_EQ(data.size(), 50u);
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(UpgBytes(data, 1, 15), UpgBytes(old, 1, 15));
    EXPECT_EQ(UpgBytes(data, 16, 2), (ByteBuf{0x16, 25}));
    EXPECT_DOUBLE_EQ(UpgDbl(data, 18), 0.5);   // node 45 at 18
    EXPECT_DOUBLE_EQ(UpgDbl(data, 26), -3.0);  // the reference
    EXPECT_DOUBLE_EQ(UpgDbl(data, 34), 1.0e-6);  // -30 dBm in watts
    EXPECT_DOUBLE_EQ(UpgDbl(data, 42), 0.0);
    EXPECT_TRUE(d.act.empty());
}

TEST_F(DsUpg4to5Test, TheExtensionMatchesInAnyCaseTheNameAsItIs) {
    struct Case {
        const char* file;
        bool found;
    } cases[] = {{"TD1.zqt", true}, {"TD1.ZQT", true}, {"TD1.Zqt", true}, {"td1.zqt", false}, {"TD1.zqt.bak", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A folder for each case keeps a file that matched earlier from satisfying a later case.
        const std::string folder = Folder(std::string("case-") + c.file);
        File(folder + "/" + c.file, kTransducer);
        gDsTfPath = folder;
        seen.clear();
        UpgData d = V4("NONE", 1, "TD1", 0, "", 0, "", 0, "");
        Run(d);
        // A miss shows as one browser, which the empty queue cancels.
        EXPECT_EQ(seen.size(), c.found ? 0u : 1u);
        EXPECT_EQ(UpgNode(d.nodes, 33)[0], c.found ? 1 : 0);
    }
}
