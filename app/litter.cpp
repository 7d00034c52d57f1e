/*
 * Finds the folders the program writes to and clears stale temporary files from them.
 * LitterFolders gathers the paths from the current settings at each call, and LitterRemoveStale
 * hands them one by one to the platform layer and adds up the counts.
 */
#include "app/litter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frame/settings.h"
#include "platform/files.h"
#include "platform/litter.h"

namespace {

// The kinds of file the program saves, each through the safe writer.
const std::vector<std::string> kSavedKinds = {"ini", "zqs", "zqd", "csv", "txt", "s1p", "bmp", "pcx", "png",
                                              "wmf", "zqc", "zql", "zqt", "zqf", "zqu", "pdf"};

}  // namespace

std::vector<std::string> LitterFolders() {
    std::vector<std::string> folders = {FsSettingsFolder(), FsDataFolder()};
    for (const char* sub : {"Datasets", "Autosave", "Cable Models", "Limit Lines", "Transducer Factors",
                            "Channel Tables", "Standards"})
        folders.push_back(FsDataFolder() + "/" + sub);
    for (const std::string& k : gIniKindPath) folders.push_back(k);
    folders.push_back(gIniAutoSave.path);
    folders.push_back(gIniLastFile.path);
    folders.push_back(IniGetDsPath(IniFileName()));
    std::vector<std::string> out;
    for (std::string f : folders) {
        while (f.size() > 1 && f.back() == '/') f.pop_back();
        std::error_code ec;
        // Skips empty settings and folders that do not exist.
        if (f.empty() || !std::filesystem::is_directory(f, ec)) continue;
        // Resolves links and dots, so that two spellings of one folder compare equal below; if
        // that fails, the path stays as configured, less its trailing slashes.
        const std::string canon = std::filesystem::weakly_canonical(f, ec).string();
        if (!ec) f = canon;
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

int LitterRemoveStale() {
    int removed = 0;
    for (const std::string& f : LitterFolders()) removed += FsRemoveStaleTemps(f, kSavedKinds);
    return removed + FsRemoveStaleTempFolders();
}
