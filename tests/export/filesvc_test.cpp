// File names, folders and their creation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "frame/filesvc.h"

namespace {

// Each of the nine characters stands between two letters, so nothing else in the name can cause
// the refusal.
TEST(FileNameValid, NineCharactersAndTheEmptyNameAreRefused) {
    EXPECT_TRUE(FileNameValid("Sweep 1"));
    EXPECT_FALSE(FileNameValid(""));
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(FileNameValid(bad)) << bad;
}

TEST(FileFolder, ExistsWithOrWithoutTrailingSeparatorAndMakesOneLevel) {
    namespace fs = std::filesystem;
    // The process id keeps the folders of test processes running side by side apart.
    const fs::path dir = fs::temp_directory_path() / ("filesvc_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_TRUE(FileFolderExists(dir.string()));
    EXPECT_TRUE(FileFolderExists(dir.string() + "/"));
    std::ofstream(dir / "file") << "x";
    // A plain file at the path does not count as a folder.
    EXPECT_FALSE(FileFolderExists((dir / "file").string()));
    EXPECT_TRUE(FileMakeFolder((dir / "new").string(), false));
    EXPECT_TRUE(FileFolderExists((dir / "new").string()));
    // Neither "no" nor "such" exists, so this path would need two new levels.
    EXPECT_FALSE(FileMakeFolder((dir / "no/such").string(), false)) << "only the last level is made";
    fs::remove_all(dir);
}

}  // namespace
