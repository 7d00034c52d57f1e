#include "editors/edstart.h"

#include "files/edfile.h"

std::string EdKindFolderOf(const std::string& path) {
    const size_t b = path.find_first_not_of(' ');
    const size_t e = path.find_last_not_of(' ');
    // The folder keeps its case: on this system another case names another,
    // usually missing, folder.
    return b == std::string::npos ? "" : EdFileFolder(path.substr(b, e - b + 1));
}
