// A dataset file opened as a window: until a dataset loads into a window, the
// window made for it is closed again and the user is told, from the file
// commands and from the store's own call alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datasets/dsopen.h"
#include "export/fileopen.h"
#include "win_fixture.h"
#include "windows/registry.h"

TEST_F(WinTest, ADatasetThatDoesNotLoadLeavesNoWindow) {
    const std::string path = (std::filesystem::temp_directory_path() / "orvdsopen_SWEEP001.zqd").string();
    std::ofstream(path) << "'SWEEP.001',13,2026,12,1,10,0,0,'N',12,0,'13','1','v3.03',#0";
    const int16_t before = WinCount(0);
    EXPECT_FALSE(DsOpenAsWindow(path));
    EXPECT_EQ(WinCount(0), before);
    bool first = true;
    EXPECT_FALSE(FileOpenByExt(path, first, false));
    EXPECT_EQ(WinCount(0), before);
    // The reader says why, then the opener what failed; twice, once per way in.
    const std::vector<std::string> once = {"Error reading from file orvdsopen_SWEEP001.zqd",
                                           "Error loading ZQD file. (orvdsopen_SWEEP001.zqd)"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Texts(), twice);
    std::filesystem::remove(path);
}
