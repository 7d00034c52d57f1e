// A dataset of the simulated instrument in the dataset viewer, as an
// operator gets there: downloaded in the dataset dialog and viewed from the
// PC list, with the limit line it carries drawn and the verdict the
// instrument stored with it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "datasets/dscmds.h"
#include "datasets/dslists_fixture.h"
#include "datasets/dsviewer.h"
#include "datasets/fmdataset.h"
#include "datasets/fmdsviewer.h"
#include "frame/settings.h"
#include "link/sim_fixture.h"
#include "orvgen.h"
#include "platform/files.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace fs = std::filesystem;

namespace {

constexpr double kCountsPerDb = 58054.90123374351;

class DsViewerLimits : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        char tmpl[] = "/tmp/orvdsvlXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        top = tmpl;
        FsOverrideFolders(top, top, top);
        dir = top + "/Datasets";
        fs::create_directories(dir);
        std::string err;
        IniPutDsPath(IniFileName(), dir, &err);
        WinInitReg();
        WvInitGlobals();
    }
    void TearDown() override {
        SeamSetResponder({});
        CloseAllWins();
        FsOverrideFolders("", "", "");
        LinkSimTest::TearDown();
        std::error_code ec;
        fs::remove_all(top, ec);
    }
    // A click on the list's item of that text, as the mouse gives it.
    static void ClickItem(QTreeWidget* list, const std::string& text) {
        QTreeWidgetItem* item = DsListItem(list, text);
        ASSERT_NE(item, nullptr) << text << " in " << ::testing::PrintToString(DsListTexts(list));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void Click(QAbstractButton* b) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    std::string top, dir;
    DsAnswers answers;
};

}  // namespace

// SWEEP1.001 holds the analyzer's sweep of 1 to 2 GHz with its upper line
// GSM_MASK on (-20 dBm, the reference level, from 1810 to 1875 MHz); the
// trace stays below it and the instrument stored PASS.
TEST_F(DsViewerLimits, TheAnalyzerDatasetShowsItsLimitLineAndThePassTheInstrumentStored) {
    Connect({"--firmware", "v13.00"});
    bool viewed = false;
    int16_t verdict = -1, check = 0;
    int32_t top = 0, outside = 0;
    bool curve = false;
    SeamSetResponder(answers.Responder([&](QDialog* d) {
        if (auto* f = dynamic_cast<FmDataset*>(d)) {
            ClickItem(f->LvInstr, "SWEEP1.001");
            Click(f->BtDl);
            ClickItem(f->LvPc, "SWEEP1.001");
            Click(f->BtPcVw);
            f->BtClose->click();
            return;
        }
        if (dynamic_cast<FmDsViewer*>(d)) {
            viewed = true;
            const int16_t wv = WvWinGetActWv(gDsVwWinNo);
            const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
            check = gWvSweepRecs[wv].UppLLCheck;
            curve = c.Slots[3][0].SmpBuf != 0 && c.Slots[3][0].Count == 301;
            if (curve) {
                top = SlotSample(c.Slots[3][0], 250);
                outside = SlotSample(c.Slots[3][0], 150);
            }
            verdict = c.Verdict;
            d->close();
        }
    }));
    DsDlgOpen();
    ASSERT_TRUE(viewed) << ::testing::PrintToString(answers.texts);
    EXPECT_EQ(check, 2);
    ASSERT_TRUE(curve) << "the line the dataset carries";
    EXPECT_NEAR(top / kCountsPerDb, 0, 0.01) << "-20 dBm at 1833 MHz";
    EXPECT_EQ(outside, 0x7FFFFFFF) << "no line at 1.5 GHz";
    EXPECT_EQ(verdict, 2) << "PASS";
}
