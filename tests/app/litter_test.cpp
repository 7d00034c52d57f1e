// The start removes what a run killed during a save left in the folders the
// settings name.
#include "app/litter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDialog>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "platform/ini.h"

namespace fs = std::filesystem;

namespace {

class LitterStart : public FrameTest {
protected:
    // Writes a file and dates it back by the given hours. The times are set after the temporary
    // stream has closed the file, since writing would make it new again.
    std::string Make(const std::string& path, double hours) {
        std::ofstream(path) << "part of a file";
        const time_t then = std::time(nullptr) - time_t(hours * 3600);
        struct timespec t[2] = {{then, 0}, {then, 0}};
        utimensat(AT_FDCWD, path.c_str(), t, 0);
        return path;
    }
};

TEST_F(LitterStart, StaleTemporaryFilesInTheProgramsFoldersGoAtStart) {
    const std::string models = dir + "/my models", autosave = dir + "/runs";
    fs::create_directories(models);
    fs::create_directories(autosave);
    // The settings are written straight to the file, so what was read earlier is discarded before
    // the start looks up the folders.
    std::ofstream(IniFileName()) << "[File]\nCmPath=" << models << "\nAutoSavePath=" << autosave << "\n";
    PrfDiscard(IniFileName());
    const std::string gone[] = {
        Make(dir + "/.Orvista.ini.Ab12Cd", 30),
        Make(models + "/.RG58.ZQC.q1w2e3", 30),
        Make(autosave + "/.Sweep 0001 (1-2-2026 10.05.30).BMP.Zx81Zx", 30),
    };
    // The last name has a leading dot and a six-letter ending like the litter above, and it is
    // just as old, so those marks alone must not condemn a file.
    const std::string kept[] = {
        Make(models + "/.RG58.ZQC.r4t5y6", 2),  // young: a save elsewhere may be writing it
        Make(models + "/RG58.ZQC", 30),
        Make(autosave + "/.profile.backup", 30),
    };
    // The start opens two dialogs, and the answers are used in this order: splash, then
    // connection.
    Answer(DefaultAnswer);
    Answer([](QDialog* d) { d->close(); });
    ASSERT_TRUE(ProjStart());
    for (const std::string& p : gone) EXPECT_FALSE(fs::exists(p)) << p;
    for (const std::string& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    const std::vector<std::string> folders = LitterFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), models), folders.end());
}

}  // namespace
