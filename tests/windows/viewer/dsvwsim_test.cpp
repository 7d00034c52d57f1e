// Every dataset the simulated instrument holds, downloaded and stored as a
// file, opens in the viewer as stored, and a copy of it brought up to
// version 13 decodes; datasets that cannot be shown say so. What the program
// sent to the instrument and took back opens as the original did.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>

#include "datasets/dscmds.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsheader.h"
#include "datasets/dsnames.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsviewer.h"
#include "datasets/fmdataset.h"
#include "datasets/fmdsviewer.h"
#include "decode/stgdecode.h"
#include "frame/fmmsg.h"
#include "frame/settings.h"
#include "platform/dialogseam.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/dscmd.h"
#include "link/sim_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

namespace fs = std::filesystem;

class DsVwSimBase : public DsVwTest {
protected:
    void Up(const std::vector<std::string>& args) {
        gDsFolder = dir;
        ASSERT_TRUE(sim.Start(args));
        SimLinkUp(sim);
        ASSERT_TRUE(gInstrConnected);
    }
    void TearDown() override {
        InstrDisconnect(false);
        if (gComPort.IsOpen == -1) GenComClose(&gComPort);
        gInstrConnected = false;
        sim.Stop();
        unsetenv("ORVISTA_COM1");
        DsVwTest::TearDown();
    }
    std::vector<DsHeaderRec> Catalogue() {
        ByteBuf answer;
        std::vector<DsHeaderRec> list;
        EXPECT_EQ(InstrDsList(answer), 0);
        EXPECT_TRUE(InstrDsListParse(answer, list));
        return list;
    }
    // The dataset downloaded into a file of the test folder; its path.
    std::string Download(const std::string& name) {
        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        EXPECT_EQ(InstrDsGet(name, hdr, nodes, act, ref, misc), 0);
        EXPECT_TRUE(DsFileWrite(hdr, nodes, act, ref, misc));
        return DsFileFind(name);
    }
    SimProcess sim;
};

class DsVwSimTest : public DsVwSimBase, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DsVwTest::SetUp();
        Up({"--firmware", GetParam()});
    }
};

// The instrument of the television model, so that every dataset it holds
// goes back to it without the question for a larger model.
class DsVwRoundTripTest : public DsVwSimBase {
protected:
    void SetUp() override {
        DsVwTest::SetUp();
        Up({"--firmware", "v13.00", "--model", "63"});
    }
};

const WvCurveRec& CurveOf(int16_t win) { return gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))]; }

}  // namespace

TEST_P(DsVwSimTest, EveryDatasetOpensAndItsCurrentCopyDecodes) {
    const std::vector<DsHeaderRec> catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 8u);
    int16_t win = -1;
    for (const DsHeaderRec& entry : catalogue) {
        SCOPED_TRACE(entry.Name);
        const std::string path = Download(entry.Name);
        ASSERT_TRUE(DsVwLoad(path, win, 0));
        win = gDsVwWinNo;
        EXPECT_EQ(Texts(), std::vector<std::string>{});
        const WvSettingsRec& shown = gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(win))];
        if (WvIsTraceStg(shown)) {
            EXPECT_EQ(CurveOf(win).Slots[0][0].Count, 301);
        }
        WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))];
        if (c.Hdr.MagPhase == -1) {
            // A passive load: |S11| at most 0 dB; the phase turns 2.4 degrees a
            // point through the band (720 degrees over the sweep), whatever
            // the record's phase form.
            int32_t lo = INT32_MAX, hi = INT32_MIN;
            for (int32_t i = 0; i < c.Slots[0][1].Count; ++i) {
                const int32_t mag = GenElemsLongGet(&c.Slots[0][0].SmpBuf, i);
                const int32_t phase = GenElemsLongGet(&c.Slots[0][1].SmpBuf, i);
                EXPECT_LE(c.Hdr.RefDbm + mag / 58054.90123374351, 0.0) << i;
                lo = std::min(lo, phase);
                hi = std::max(hi, phase);
            }
            EXPECT_NEAR((double(hi) - lo) * 360 / 8388608, 720, 3);
        }

        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        ASSERT_TRUE(DsFileRead(path, hdr, nodes, act, ref, misc));
        DsUpgrade(hdr, 13, nodes, act, ref, misc, 0, "", "", 0);
        EXPECT_EQ(hdr.Version, 13);
        WvSettingsRec stg{};
        EXPECT_EQ(StgDecode(nodes, stg, 13, hdr.ModelCode), 0);
        EXPECT_EQ(stg.MeasMode, shown.MeasMode);
        // A stored trace carries its record version behind flag bit 6; the
        // upgrade leaves it at the newest record.
        if (!act.empty()) {
            EXPECT_EQ(act[0] & 0xC0, 0xC0);
            EXPECT_EQ(act[3], 8);
        }
        EXPECT_EQ(Texts(), std::vector<std::string>{});
    }
}

// A version-6 header over nodes of version 13 does not decode; a curve's
// settings in a dataset of a type that stores no trace leave nothing to
// draw. Both are reported with the file's name and open nothing.
TEST_P(DsVwSimTest, DatasetsThatCannotBeShownSaySo) {
    struct Case {
        const char* header;
        const char* file;
    } cases[] = {
        {"'OLDHEAD.009',6,2026,1,2,3,4,5,'N',1", "OLDHEAD009.zqd"},
        {"'NOTRACE.010',13,2026,1,2,3,4,5,'N',12,0,'13','123456','v3.03'", "NOTRACE010.zqd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(sim.Ctl(std::string("ds-add-header ") + c.header), "ok");
        std::string name = c.header + 1;
        name.resize(name.find('\''));
        const std::string path = Download(name);
        EXPECT_FALSE(DsVwLoad(path, -1, 0));
        EXPECT_EQ(WinCount(0), 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Error reading from file ") + c.file});
    }
}

namespace {

// What the viewer shows of a dataset: its measurement and its measured curve.
struct Shown {
    int mode = 0;
    std::vector<int32_t> samples;
};

Shown ShownNow() {
    const int16_t idx = WvGetCvIdx(WvWinGetFirstWv(gDsVwWinNo));
    WvCurveRec& c = gWvCurveRecs[idx];
    Shown s{gWvSettingsRecs[idx].MeasMode, {}};
    for (int32_t i = 0; i < c.Slots[0][0].Count; ++i) s.samples.push_back(GenElemsLongGet(&c.Slots[0][0].SmpBuf, i));
    return s;
}

void SelectAll(QTreeWidget* list) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
}

}  // namespace

// The operator downloads every dataset, sends them all (and three old ones
// of the PC's: a version 1 analyzer without a cable model, a version 8
// channel-power dataset of the television model made before it had its
// television settings, a version 9 digital TV dataset without the nodes of
// version 10) to the instrument, which takes version 13, downloads them back
// over the files and views each: every one opens as it did before, with no
// message but the one overwrite question.
TEST_F(DsVwRoundTripTest, WhatTheInstrumentGotBackOpensAsTheOriginal) {
    const std::string folder = dir + "/Datasets";
    fs::create_directory(folder);
    ASSERT_TRUE(IniPutDsPath(IniFileName(), folder));
    const std::pair<const char*, const char*> pcOnly[] = {
        {"v1-analyzer", "NOCABLE.001"}, {"v8-tvchpower", "TVCHP.008"}, {"v9-tvdigital", "DTVNINE.009"}};
    for (const auto& [fixture, name] : pcOnly) PutFile("Datasets/" + DsNameToFile(name), Fixture(fixture));

    std::vector<std::string> boxes;
    std::map<std::string, Shown> original, back;
    std::map<std::string, Shown>* views = &original;
    auto viewEach = [&](FmDataset* f) {
        for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i) {
            f->LvPc->setFocus();
            QTest::keyClick(f->LvPc, Qt::Key_Home);
            for (int k = 0; k < i; ++k) QTest::keyClick(f->LvPc, Qt::Key_Down);
            QTest::mouseClick(f->BtPcVw, Qt::LeftButton);
        }
    };
    bool ran = false;
    SeamSetResponder([&](QDialog* d) {
        if (auto* box = dynamic_cast<FmMsg*>(d)) {
            boxes.push_back(SeamDialogText(d));
            if (box->BtYesAll->isVisible())
                QTest::mouseClick(box->BtYesAll, Qt::LeftButton);
            else
                DefaultAnswer(d);
        } else if (auto* viewer = dynamic_cast<FmDsViewer*>(d)) {
            (*views)[viewer->windowTitle().toStdString()] = ShownNow();
            viewer->close();
        } else if (auto* f = dynamic_cast<FmDataset*>(d)) {
            ran = true;
            gTestPcList = f->LvPc;  // the viewer's caption comes from the dialog's list
            SelectAll(f->LvInstr);
            QTest::mouseClick(f->BtDl, Qt::LeftButton);
            viewEach(f);
            // The instrument keeps only what it is sent.
            EXPECT_EQ(sim.Ctl("datasets-clear"), "ok");
            SelectAll(f->LvPc);
            QTest::mouseClick(f->BtUl, Qt::LeftButton);
            EXPECT_EQ(f->LvInstr->topLevelItemCount(), 11);
            SelectAll(f->LvInstr);
            QTest::mouseClick(f->BtDl, Qt::LeftButton);
            views = &back;
            viewEach(f);
            QTest::mouseClick(f->BtClose, Qt::LeftButton);
        } else {
            DefaultAnswer(d);
        }
    });
    DsDlgOpen();
    ASSERT_TRUE(ran);

    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find("Exists\n\nOverwrite?"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes, std::vector<std::string>{boxes[0]});
    EXPECT_EQ(original.size(), 11u);
    // Every file came back as the instrument keeps it: version 13.
    for (const auto& e : fs::directory_iterator(folder)) {
        DsHeaderRec hdr;
        EXPECT_TRUE(DsFileReadHeader(e.path().string(), hdr));
        EXPECT_EQ(hdr.Version, 13) << e.path();
    }
    for (const auto& [name, was] : original) {
        SCOPED_TRACE(name);
        if (back.count(name) == 0) {
            ADD_FAILURE() << "does not open again";
            continue;
        }
        const Shown& now = back.at(name);
        EXPECT_EQ(now.mode, was.mode);
        EXPECT_EQ(now.samples, was.samples);
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, DsVwSimTest, ::testing::Values("v12.00", "v13.00"));
