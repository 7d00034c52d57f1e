// File control run as an operator runs it: the program started on the
// simulated instrument and connected through its connect dialog, the cable
// model dialog opened from the toolbar, files picked with the mouse and the
// upload button clicked.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "app/mfmain.h"
#include "datasets/comstart_fixture.h"
#include "frame/settings.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fmfilectrl.h"
#include "link/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

class FCtlProgram : public ComStartTest {
protected:
    void SetUp() override {
        ComStartTest::SetUp();
        // Cable models are there with the distance-to-fault option.
        ASSERT_NO_FATAL_FAILURE(StartSim({"--options", "TrackingGenerator DTF"}));
        folder = dir + "/Cables";
        fs::create_directories(folder);
        std::ofstream(IniFileName()) << "[File]\nCmPath=" << folder << "\n";
    }
    // A cable model file as the editor writes it (CR LF lines).
    void Cable(const std::string& file, const std::string& name, const char* velocity) {
        std::ofstream(folder + "/" + file, std::ios::binary)
            << "Cable Model Name," << name << "\r\nPropagation Velocity, " << velocity
            << "\r\n1, 10, .05\r\n2, 100, .15\r\n";
    }
    static void Pick(QTreeWidget* list, const Texts& texts) {
        for (const std::string& t : texts) {
            QTreeWidgetItem* item = nullptr;
            for (int i = 0; i < list->topLevelItemCount() && !item; ++i)
                if (FCtlItemText(list->topLevelItem(i)) == t) item = list->topLevelItem(i);
            ASSERT_NE(item, nullptr) << t;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(item).center());
            ASSERT_TRUE(item->isSelected()) << t;
        }
    }

    std::string folder;
};

}  // namespace

// ANT.zqc and ant.zqc are one file to the instrument: after Yes to All for
// the instrument's own ANT, the second of the two is not sent over the first,
// and the message names both files.
TEST_F(FCtlProgram, AnUploadSendsOnlyOneOfTwoFilesWhoseNamesDifferInCase) {
    ASSERT_EQ(sim.Ctl("file-add 0 'ANT',2026,3,4,5,6,7,'old', 150000000, 100, .5"), "ok");
    Cable("ANT.zqc", "ANT", "198000000");
    Cable("ant.zqc", "ant", "205000000");
    Cable("Other.zqc", "Other", "199000000");
    Start();
    const size_t from = seen.size();
    Texts order;
    bool ran = false;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmFileCtrl*>(d);
        if (!f) return;
        ran = true;
        for (int i = 0; i < f->LvPc->topLevelItemCount(); ++i) order.push_back(FCtlItemText(f->LvPc->topLevelItem(i)));
        Pick(f->LvPc, {"ANT", "ant", "Other"});
        Press(16);  // Yes to All at the overwrite question
        QTest::mouseClick(f->BtUl, Qt::LeftButton);
        QTest::mouseClick(f->BtClose, Qt::LeftButton);
    });
    QTest::mouseClick(gMfMain->Cm[8], Qt::LeftButton);
    ASSERT_TRUE(ran);
    Texts messages;
    for (size_t i = from; i < seen.size(); ++i)
        if (seen[i].name == "FmMsg") messages.push_back(seen[i].text);
    const auto at = [&](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const bool upperFirst = at("ANT") < at("ant");
    const std::string first = upperFirst ? "ANT" : "ant", second = upperFirst ? "ant" : "ANT";
    EXPECT_EQ(messages, (Texts{first + " Exists\n\nOverwrite?",
                               second + ".zqc was not sent: its name differs only in case from " + first +
                                   ".zqc, and the instrument does not tell the two apart."}));
    // The instrument holds the first one's text, under its name.
    const std::string stored = CtlValue(sim.Ctl("file-text 0 " + first));
    EXPECT_EQ(stored.rfind("'" + first + "'", 0), 0u) << stored;
    EXPECT_NE(stored.find(upperFirst ? "198000000" : "205000000"), std::string::npos) << stored;
    EXPECT_EQ(CtlValue(sim.Ctl("file-text 0 Other")).rfind("'Other'", 0), 0u);
}
