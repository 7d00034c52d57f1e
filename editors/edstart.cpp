#include "editors/edstart.h"

#include <filesystem>

#include "instrfiles/edfile.h"
#include "instrfiles/fso.h"
#include "instrfiles/mdlfile.h"

std::string EdStartFolderOf(const std::string& edPath) {
    if (!edPath.empty()) {
        const std::string folder = EdFileFolder(edPath);
        if (!folder.empty() && FsoFolderExists(folder)) return folder;
    }
    if (gFileKind >= 0 && gFileKind < kFileKindCount && !gFilePaths[gFileKind].empty() &&
        FsoFolderExists(gFilePaths[gFileKind]))
        return gFilePaths[gFileKind];
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string EdKindFolderOf(const std::string& path) {
    const size_t b = path.find_first_not_of(' ');
    const size_t e = path.find_last_not_of(' ');
    // The folder keeps its case: on this system another case names another,
    // usually missing, folder.
    return b == std::string::npos ? "" : EdFileFolder(path.substr(b, e - b + 1));
}
