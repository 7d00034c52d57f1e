// The limit lines a dataset's settings name, read from the PC.
#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "decode/stgrec.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "frame/settings.h"
#include "windows/trace/wvlimits.h"

std::string gDsLlPath;

namespace {

constexpr int16_t kAnswerYes = 6;
constexpr int32_t kTxtLocateFolder = 13502;
constexpr int32_t kMsgNotInFolder = 13480;

// A name from a dataset becomes a file name: nothing in it may lead out of
// the folder or hide in the name.
bool NameUsable(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::string Join(const std::string& folder, const std::string& file) {
    return !folder.empty() && folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file's path in the folder: the name as given, its extension in any
// case (a file is addressed by its name on disk; of several, the first in
// name order).
std::string FileInFolder(const std::string& folder, const std::string& stem, const std::string& ext) {
    const std::string exact = Join(folder, stem + ext);
    if (IsFile(exact)) return exact;
    DIR* d = opendir(folder.c_str());
    if (!d) return exact;
    std::string best;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() == stem.size() + ext.size() && n.compare(0, stem.size(), stem) == 0 &&
            StrEqualNoCase(n.substr(stem.size()), ext) && IsFile(Join(folder, n)) && (best.empty() || n < best))
            best = n;
    }
    closedir(d);
    return best.empty() ? exact : Join(folder, best);
}

// One line: true when it was read; folder receives where.
bool LoadLine(const std::string& name, InstrFileRec& line, std::string& foundIn, QWidget* owner) {
    std::string folder = gDsLlPath.empty() ? IniGetKindPath(IniFileName(), kFileLimit) : gDsLlPath;
    MdlSetKind(kFileLimit);
    const std::string file = name + gFileExt;
    bool browsed = false;
    for (;;) {
        const std::string path = FileInFolder(folder, name, gFileExt);
        // A file that fails part way must not leave half a line behind.
        auto rec = std::make_unique<InstrFileRec>();
        int16_t failLine = 0;
        if (MdlRead(path, *rec, failLine, false)) {
            line = *rec;
            foundIn = folder;
            gDsLlPath = folder;
            return true;
        }
        if (!browsed) {
            folder = GnlBrowseFolder(owner, LangStr(kTxtLocateFolder), path);
            browsed = true;
        } else if (MsgAskYesNo2Arg(kMsgNotInFolder, file, folder) == kAnswerYes) {
            folder = GnlBrowseFolder(owner, LangStr(kTxtLocateFolder), path);
        } else {
            folder.clear();
        }
        if (folder.empty()) return false;
        gDsLlPath = folder;
    }
}

}  // namespace

bool FCtlDsLimitLinesLoad(const WvSettingsRec& settings, InstrFileRec (&lines)[2], std::string (&folders)[2],
                          QWidget* owner) {
    gFileKind = kFileLimit;
    EdColumnsInit();
    const bool on[2] = {settings.LowerLimitOn != 0, settings.UpperLimitOn != 0};
    const std::string names[2] = {StgFixTrim(settings.LowerLimitName), StgFixTrim(settings.UpperLimitName)};
    int wanted = 0, found = 0;
    for (bool o : on) wanted += o ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        folders[i].clear();
        if (!on[i]) continue;
        // Not looked up at all: as if not found, without the browser.
        if (!NameUsable(names[i])) continue;
        if (LoadLine(names[i], lines[i], folders[i], owner)) ++found;
    }
    return found == wanted;
}
