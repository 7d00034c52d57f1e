/*
 * Maps a dataset name to its file in the current folder, preferring the exact file name and
 * otherwise scanning for one that differs only in letter case.
 */
#include "datasets/dsfolder.h"

#include <filesystem>
#include <system_error>

#include "datasets/dsnames.h"

namespace fs = std::filesystem;

std::string gDsFolder;

namespace {

fs::path InFolder(const std::string& file) { return fs::path(gDsFolder) / file; }

}  // namespace

std::string DsFileFind(const std::string& name) {
    const std::string file = DsNameToFile(name);
    std::error_code ec;
    if (fs::is_regular_file(InFolder(file), ec)) return InFolder(file).string();
    std::string best;
    for (fs::directory_iterator it(gDsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!DsSameNoCase(n, file) || !it->is_regular_file(ec)) continue;
        // Directory order is not defined, so the smallest name wins: Test001.zqd is taken before
        // test001.zqd, as 'T' sorts below 't'.
        if (best.empty() || n < best) best = n;
    }
    return best.empty() ? "" : InFolder(best).string();
}

std::string DsFileTarget(const std::string& name) {
    const std::string found = DsFileFind(name);
    return found.empty() ? InFolder(DsNameToFile(name)).string() : found;
}
