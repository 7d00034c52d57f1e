// The instrument's dataset list against the simulated instrument: the
// catalogue in the list, lock and preset with their remote and local framing
// on every path, refusals, and deleting; every transcript checked.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "datasets/dslists.h"
#include "datasets/dslists_fixture.h"
#include "link/sim_fixture.h"

namespace {

// Each test gets a fresh list and its own answers. The list goes before the simulator link is torn
// down, in reverse order of setup.
class DsInstrListTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        list = DsMakeList();
    }
    void TearDown() override {
        list.reset();
        LinkSimTest::TearDown();
    }
    // Every test calls this first. The responder is set after connecting, so answers.texts holds
    // only boxes from the list operations.
    void Start() {
        Connect();
        SeamSetResponder(answers.Responder());
    }
    // The command and argument lines the simulator received since the last
    // call.
    std::vector<std::string> Lines() { return DsRxLines(Rx()); }
    // The name opens the header without a comma before its quote, so the first comma and quote
    // together stand at the flag: in "...,10,0,0,'Y',1" the result is "Y". An answer without them
    // gives an empty string.
    std::string Flag(const std::string& name) {
        const std::string h = CtlValue(sim.Ctl("ds-header " + name));
        const size_t q = h.find(",'");
        return q == std::string::npos ? "" : h.substr(q + 2, 1);
    }
    std::string Icon(const std::string& text) { return DsLvIcon(DsListItem(list.get(), text)).toStdString(); }

    DsAnswers answers;
    std::unique_ptr<QTreeWidget> list;
};

const std::string kSweepY = "'SWEEP1.001',13,2026,12,1,10,0,0,'Y',1,0,'13','123456','v3.03'";
const std::string kSweepP = "'SWEEP1.001',13,2026,12,1,10,0,0,'P',1,0,'13','123456','v3.03'";
// A version 7 header has no subtype, so the model text follows the type 3 directly. The versions
// 13 and 8 sent below have a 0 in between.
const std::string kPresetN = "'PRESET.003',7,2026,10,2,8,15,0,'N',3,'13','123456','v3.00'";

using Lines_ = std::vector<std::string>;

}  // namespace

TEST_F(DsInstrListTest, TheCatalogueFillsTheListAndFailuresLeaveItEmpty) {
    Start();
    // The simulator starts with eight datasets; this ninth one is listed last.
    sim.Ctl("ds-add-header '../EVIL.001',13,2026,12,1,10,0,0,'N',1,0,'13','1','v3.03'");
    DsInstrListFill(list.get());
    const auto texts = DsListTexts(list.get());
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts.front(), "SWEEP1.001");
    EXPECT_EQ(texts.back(), "../EVIL.001");  // only a text here; no path is made of it
    EXPECT_EQ(Icon("CHPOW.002"), "LockedFile");
    EXPECT_EQ(Icon("PRESET.003"), "PresetFile");
    EXPECT_EQ(Icon("OLD.004"), "RestrictedFile");
    EXPECT_EQ(Icon("DTV.005"), "RestrictedFile");
    EXPECT_TRUE(DsLvKey(DsListItem(list.get(), "SWEEP1.001")).isEmpty());
    // The header's 2026,11,20,14,30,15 is shown as day, month and two-digit year, then the time.
    EXPECT_EQ(DsListItem(list.get(), "CHPOW.002")->text(1), "20/11/26");
    EXPECT_EQ(DsListItem(list.get(), "CHPOW.002")->text(2), "14:30:15");
    EXPECT_EQ(Lines(), Lines_{"LD"});

    sim.Ctl("datasets-clear");
    DsInstrListFill(list.get());
    EXPECT_TRUE(DsListTexts(list.get()).empty());
    // An empty catalogue is a valid answer and brings no box, unlike the unreadable year below.
    EXPECT_TRUE(answers.texts.empty());

    sim.Ctl("ds-add-header 'BAD.001',13,20x6,12,1,10,0,0,'N',1,0,'13','1','v3.03'");
    DsInstrListFill(list.get());
    EXPECT_TRUE(DsListTexts(list.get()).empty());
    EXPECT_EQ(answers.texts, Lines_{"Error in data received from instrument"});
}

// The same four datasets are selected in every case, and the transcript shows which of them are
// sent. Lock sends only the plain one, preset the plain and the locked one, and removing preset
// only the preset one. Each header sent is preceded by its own GR 3, and GL closes every run whose
// first GR was accepted.
TEST_F(DsInstrListTest, LockAndPresetAreFramedByRemoteAndLocalOnEveryPath) {
    struct Case {
        const char* what;
        bool preset, on;
        std::vector<std::string> faults;  // control lines before the operation
        Lines_ lines;
        Lines_ messages;
        const char* sweepIcon;
    } cases[] = {
        {"lock", false, true, {}, {"GR", "10", "LD", "GR", "10", "LD", "GR", "3", "PD", kSweepY, "GL"}, {},
         "LockedFile"},
        {"lock refused", false, true, {"ds-refuse-pd SWEEP1.001"},
         {"GR", "10", "LD", "GR", "10", "LD", "GR", "3", "PD", kSweepY, "GL"}, {}, "File"},
        {"preset", true, true, {},
         {"GR", "10", "LD", "GR", "10", "LD", "GR", "3", "PD", kSweepP, "GR", "3", "PD",
          "'CHPOW.002',8,2026,11,20,14,30,15,'P',5,0,'13','123456','v3.03'", "GL"},
         {}, "PresetFile"},
        {"preset refused", true, true, {"ds-refuse-pd SWEEP1.001"},
         {"GR", "10", "LD", "GR", "10", "LD", "GR", "3", "PD", kSweepP, "GR", "3", "PD",
          "'CHPOW.002',8,2026,11,20,14,30,15,'P',5,0,'13','123456','v3.03'", "GL"},
         {"Instrument does not accept settings for dataset SWEEP1.001"}, "File"},
        {"remove preset", true, false, {}, {"GR", "10", "LD", "GR", "10", "LD", "GR", "3", "PD", kPresetN, "GL"},
         {}, "File"},
        {"remote refused", false, true, {"refuse GR 2"}, {"GR"}, {"Communication error."}, "File"},
        {"catalogue fails", false, true, {"fail-nth LD 2 1"}, {"GR", "10", "LD", "GR", "10", "LD", "GL"},
         {"Communication error."}, "File"},
        {"empty catalogue", false, true, {"datasets-clear"}, {"GR", "10", "LD", "GR", "10", "LD", "GL"}, {},
         "File"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the list is filled and selected while the simulator answers normally,
        // and Lines() then drops that traffic. Only then come the faults, so "datasets-clear"
        // leaves the list with four selected items that the instrument no longer has.
        sim.Ctl("datasets-reset");
        DsInstrListFill(list.get());
        // A plain, a locked, a preset and a restricted dataset.
        DsSelect(list.get(), {"SWEEP1.001", "CHPOW.002", "PRESET.003", "OLD.004"});
        Lines();
        for (const std::string& f : c.faults) sim.Ctl(f);
        answers.texts.clear();
        c.preset ? DsInstrPreset(list.get(), c.on) : DsInstrLock(list.get(), c.on);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(answers.texts, c.messages);
        // With an empty list DsListItem returns null and there is no icon to look at.
        if (!DsListTexts(list.get()).empty()) { EXPECT_EQ(Icon("SWEEP1.001"), c.sweepIcon); }
        // A fault left active would disturb the filling of the list in the next case.
        sim.Ctl("reset-faults");
    }
}

// The first case sends a DD for all three names although the second is already gone, leaving 8 - 3
// = 5. In the other two the first DD fails, no further name is tried, and all 8 stay. LD follows
// in each case, so the list shows what the instrument really holds.
TEST_F(DsInstrListTest, DeleteGoesOnAfterResultsZeroAndTwoAndStopsOnATimeOut) {
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        Lines_ lines;
        Lines_ messages;
        int left;  // datasets the instrument keeps of 8
    } cases[] = {
        {"0 and 2", {"ds-gone CHPOW.002"},
         {"DD", "'SWEEP1.001'", "DD", "'CHPOW.002'", "DD", "'PRESET.003'", "LD"}, {}, 5},
        {"time-out", {"ignore DD"}, {"DD", "LD"},
         {"Communication error:\nTime out waiting for response from PVX."}, 8},
        {"other", {"refuse DD 1"}, {"DD", "LD"}, {"Communication error."}, 8},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.Ctl("datasets-reset");
        DsInstrListFill(list.get());
        DsSelect(list.get(), {"SWEEP1.001", "CHPOW.002", "PRESET.003"});
        Lines();
        answers.texts.clear();
        for (const std::string& f : c.faults) {
            // "ds-gone " is a word of this test, not a simulator command; the 8 characters are cut
            // off and the name goes to ds-delete. Other entries are sent as they stand.
            if (f.rfind("ds-gone ", 0) == 0) {
                // Deleted on the instrument after the list was filled.
                ASSERT_EQ(sim.Ctl("ds-delete " + f.substr(8)), "ok");
            } else {
                sim.Ctl(f);
            }
        }
        DsInstrDelete(list.get());
        Lines_ lines = Lines();
        // A command left unanswered leaves its argument line out.
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(answers.texts, c.messages);
        EXPECT_EQ(CtlValue(sim.Ctl("ds-count")), std::to_string(c.left));
        // Nothing stays selected, even when no dataset was deleted; DsInstrListRefresh, tested
        // below, does keep a selection.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(DsListTexts(list.get()).size(), size_t(c.left));
        sim.Ctl("reset-faults");
    }
}

TEST_F(DsInstrListTest, ARefreshSelectsAgainWhatIsStillThere) {
    Start();
    DsInstrListFill(list.get());
    DsSelect(list.get(), {"SWEEP1.001", "CHPOW.002"});
    // Removed behind the list's back: the refresh must drop the item from the selection without a
    // box.
    sim.Ctl("ds-delete CHPOW.002");
    DsInstrListRefresh(list.get());
    std::vector<std::string> selected;
    for (QTreeWidgetItem* item : list->selectedItems()) selected.push_back(item->text(0).toStdString());
    EXPECT_EQ(selected, Lines_{"SWEEP1.001"});
    EXPECT_TRUE(answers.texts.empty());
}
