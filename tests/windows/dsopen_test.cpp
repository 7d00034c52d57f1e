// A dataset file opened as a window: until a dataset loads into a window, the
// window made for it is closed again and the user is told, from the file
// commands and from the store's own call alike.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <fstream>

#include "datasets/dsopen.h"
#include "app/mfmain.h"
#include "export/fileopen.h"
#include "win_fixture.h"
#include "windows/registry.h"

// Windows of the workspace that can be seen right now.
int VisibleWindows() {
    int n = 0;
    for (QMdiSubWindow* sub : gMfMain->MdiClient->subWindowList())
        if (sub->isVisible()) ++n;
    return n;
}

TEST_F(WinTest, ADatasetThatDoesNotLoadLeavesNoWindowAndOneBox) {
    const std::string path = (std::filesystem::temp_directory_path() / "orvdsopen_SWEEP001.zqd").string();
    std::ofstream(path) << "'SWEEP.001',13,2026,12,1,10,0,0,'N',12,0,'13','1','v3.03',#0";
    const int16_t before = WinCount(0);
    const int visibleBefore = VisibleWindows();
    // Every way in: the store's own call, the open command, the conversion.
    for (int way = 0; way < 2; ++way) {
        int visibleUnderBox = -1;
        Answer([&](QDialog* box) {
            visibleUnderBox = VisibleWindows();
            DefaultAnswer(box);
        });
        bool first = true;
        EXPECT_FALSE(way == 0 ? DsOpenAsWindow(path) : FileOpenByExt(path, first, false));
        EXPECT_EQ(WinCount(0), before);
        EXPECT_EQ(visibleUnderBox, visibleBefore) << "way " << way;
        // The reader says why; the opener adds no second box for the same failure.
        EXPECT_EQ(Texts(), std::vector<std::string>{"Error reading from file orvdsopen_SWEEP001.zqd"}) << "way " << way;
    }
    std::filesystem::remove(path);
}
