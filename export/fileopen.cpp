#include "export/fileopen.h"

#include <algorithm>
#include <filesystem>

#include "app/bracket.h"
#include "app/msg.h"

std::string gLastDir;
std::string gLastFile;
std::string gLastFileType;

namespace {
std::string UpperExt(const std::string& path) {
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}
}  // namespace

bool FileIsKnownExt(const std::string& path, bool instrKinds) {
    static const char* const kKnown[] = {".BMP", ".PNG", ".PCX", ".WMF", ".ZQS", ".ZQD", ".CSV", ".TXT"};
    static const char* const kInstr[] = {".ZQC", ".ZQL", ".ZQT", ".ZQF", ".ZQU"};
    const std::string ext = UpperExt(path);
    for (const char* k : kKnown)
        if (ext == k) return true;
    for (const char* k : kInstr)
        if (ext == k) return instrKinds;
    return false;
}

bool FileOpenByExt(const std::string& path, bool& firstFile, bool) {
    if (firstFile) MsgAskOnceReset();
    if (gMsgAskOnceAnswer == kMsgNo) return false;
    if (!FileIsKnownExt(path, true)) {
        MsgShow(13900);
        return false;
    }
    // The openers of the file kinds come with their windows; until then no
    // kind opens.
    StatBusyEnd();
    return false;
}

void FileSetLastPath(const std::string& path) {
    if (path.empty()) return;
    std::filesystem::path p(path);
    gLastDir = p.parent_path().string();
    if (!gLastDir.empty() && gLastDir.back() != '/') gLastDir += '/';
    gLastFile = p.filename().string();
    std::string ext = p.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    gLastFileType = ext;
}
