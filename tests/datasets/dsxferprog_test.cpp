// Dataset transfers run as an operator runs them: the program started on the
// simulated instrument and connected through its connect dialog, the dataset
// dialog opened from the toolbar, datasets picked with the mouse and the
// transfer buttons clicked. Names the instrument lists that are no dataset
// names, and PC datasets whose names differ only in case.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "app/mfmain.h"
#include "datasets/comstart_fixture.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists_fixture.h"
#include "datasets/fmdataset.h"
#include "frame/settings.h"
#include "link/sim_fixture.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

class DsXferProgram : public ComStartTest {
protected:
    void SetUp() override {
        ComStartTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartSim());
        folder = dir + "/Datasets";
        fs::create_directories(folder);
        IniPutDsPath(IniFileName(), folder);
    }
    // The dataset dialog opened from its toolbar button, body run on it, the
    // dialog closed with its Close button; the texts of the messages shown
    // meanwhile.
    Texts WithDialog(const std::function<void(FmDataset*)>& body) {
        const size_t from = seen.size();
        bool ran = false;
        Answer([&](QDialog* d) {
            auto* f = dynamic_cast<FmDataset*>(d);
            if (!f) return;
            ran = true;
            body(f);
            QTest::mouseClick(f->BtClose, Qt::LeftButton);
        });
        QTest::mouseClick(gMfMain->Cm[7], Qt::LeftButton);
        EXPECT_TRUE(ran);
        Texts texts;
        for (size_t i = from; i < seen.size(); ++i)
            if (seen[i].name == "FmMsg") texts.push_back(seen[i].text);
        return texts;
    }
    // Ctrl+click on each named item, as one picks several.
    static void Pick(QTreeWidget* list, const Texts& names) {
        for (const std::string& n : names) {
            QTreeWidgetItem* item = nullptr;
            for (int i = 0; i < list->topLevelItemCount() && !item; ++i)
                if (list->topLevelItem(i)->text(0) == Cp1252ToQ(n)) item = list->topLevelItem(i);
            ASSERT_NE(item, nullptr) << n;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(item).center());
            ASSERT_TRUE(item->isSelected()) << n;
        }
    }
    Texts Files() {
        Texts v;
        for (const auto& e : fs::directory_iterator(folder)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    void Put(const std::string& file, const std::string& name) {
        const ByteBuf b = DsMinimalFile(name);
        std::ofstream(folder + "/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }

    std::string folder;
};

const char* const kHeaderTail = ",13,2026,12,1,10,0,0,'N',1,0,'13','1','v3.03'";

}  // namespace

// Each name the instrument lists that is no dataset name is told by name
// with the reason, once; the series goes on and stores the others.
TEST_F(DsXferProgram, ADownloadNamesEachDatasetItRefusesAndStoresTheRest) {
    for (const char* name : {"A\x01" "B.001", "../../X.001", "A\\B.002", "/tmp/Y.001", "LAST.009"})
        ASSERT_EQ(sim.Ctl(std::string("ds-add-header '") + name + "'" + kHeaderTail), "ok") << name;
    Start();
    const Texts messages = WithDialog([](FmDataset* f) {
        Pick(f->LvInstr,
             {"SWEEP1.001", "A\x01" "B.001", "CHPOW.002", "../../X.001", "A\\B.002", "/tmp/Y.001", "LAST.009"});
        QTest::mouseClick(f->BtDl, Qt::LeftButton);
    });
    EXPECT_EQ(messages, (Texts{"A?B.001 is not a valid dataset name", "../../X.001 is not a valid dataset name",
                               "A\\B.002 is not a valid dataset name", "/tmp/Y.001 is not a valid dataset name"}));
    EXPECT_EQ(Files(), (Texts{"CHPOW002.zqd", "LAST009.zqd", "SWEEP1001.zqd"}));
    EXPECT_FALSE(fs::exists("/tmp/Y001.zqd"));
    EXPECT_FALSE(fs::exists(dir + "/X001.zqd"));
}

// Two PC datasets whose names differ only in case are one dataset to the
// instrument: the second is not sent over the first, even after Yes to All,
// and the message names both.
TEST_F(DsXferProgram, AnUploadSendsOnlyOneOfTwoNamesThatDifferInCase) {
    ASSERT_EQ(sim.Ctl(std::string("ds-add-header 'Test.001'") + kHeaderTail), "ok");
    Put("Test001.zqd", "Test.001");
    Put("TEST001.zqd", "TEST.001");
    Put("OTHER002.zqd", "OTHER.002");
    const int before = std::stoi(CtlValue(sim.Ctl("ds-count")));
    Start();
    Texts order;
    const Texts messages = WithDialog([&](FmDataset* f) {
        for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i)
            order.push_back(Cp1252FromQ(f->LvPc->topLevelItem(i)->text(0)));
        Pick(f->LvPc, {"Test.001", "TEST.001", "OTHER.002"});
        Press(16);  // Yes to All at the first overwrite question
        QTest::mouseClick(f->BtUl, Qt::LeftButton);
    });
    // The list order decides which of the two goes first.
    const auto at = [&](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const bool upperFirst = at("TEST.001") < at("Test.001");
    const std::string first = upperFirst ? "TEST.001" : "Test.001", second = upperFirst ? "Test.001" : "TEST.001";
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages.front(), first + " Exists\n\nOverwrite?");
    EXPECT_EQ(Texts(messages.begin() + 1, messages.end()),
              Texts{second + " was not sent: its name differs only in case from " + first +
                    ", and the instrument does not tell the two apart."});
    // One of the two replaced the instrument's Test.001; OTHER.002 was added.
    EXPECT_EQ(std::stoi(CtlValue(sim.Ctl("ds-count"))), before + 1);
    EXPECT_EQ(sim.Ctl("ds-header " + first).rfind("ok '" + first + "'", 0), 0u) << sim.Ctl("ds-header " + first);
    EXPECT_EQ(sim.Ctl("ds-header " + second), "error no such dataset");
    EXPECT_EQ(sim.Ctl("ds-header OTHER.002").rfind("ok", 0), 0u);
}
