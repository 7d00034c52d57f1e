#include "export/fileopen.h"

#include <algorithm>
#include <filesystem>

#include "app/bracket.h"
#include "app/msg.h"
#include "datasets/dsopen.h"
#include "export/csvimport.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"

std::string gLastDir;
std::string gLastFile;
std::string gLastFileType;

std::string FileUpperExt(const std::string& path) {
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

bool FileIsKnownExt(const std::string& path, bool instrKinds) {
    static const char* const kKnown[] = {".BMP", ".PNG", ".PCX", ".WMF", ".ZQS", ".ZQD", ".CSV", ".TXT"};
    static const char* const kInstr[] = {".ZQC", ".ZQL", ".ZQT", ".ZQF", ".ZQU"};
    const std::string ext = FileUpperExt(path);
    for (const char* k : kKnown)
        if (ext == k) return true;
    for (const char* k : kInstr)
        if (ext == k) return instrKinds;
    return false;
}

bool FileOpenByExt(const std::string& path, bool& firstFile, bool csvFlag) {
    if (firstFile) MsgAskOnceReset();
    if (gMsgAskOnceAnswer == kMsgNo) return false;
    if (!FileIsKnownExt(path, true)) {
        MsgShow(13900);
        return false;
    }
    const std::string ext = FileUpperExt(path);
    const int16_t windows = WinCount(0);
    bool opened = false;
    if (ext == ".BMP") opened = ImgFileLoadBmp(path);
    else if (ext == ".PNG") opened = ImgFileLoadPng(path);
    else if (ext == ".PCX") opened = ImgFileLoadPcx(path);
    else if (ext == ".WMF") opened = ImgFileLoadWmf(path);
    else if (ext == ".ZQD") opened = DsOpenAsWindow(path);
    else if (ext == ".CSV") opened = CsvImport(path, true, csvFlag);
    else if (ext == ".TXT") opened = CsvImportTxt(path);
    else if (FileIsKnownExt(path, true) && !FileIsKnownExt(path, false)) opened = CsvImport(path, false, true);
    // The openers of the other kinds come with their modules.
    if (WinCount(0) != windows) WinAutotile();
    StatBusyEnd();
    return opened;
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
