/*
 * Picks the loader for a file by the last four characters of its path and opens it. A kept No to
 * an ask-once question refuses the file before a loader is tried. After the load the windows are
 * tiled again if their number changed.
 */
#include "export/fileopen.h"

#include <filesystem>

#include "datasets/dsopen.h"
#include "export/csvimport.h"
#include "export/zqs.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// "sweep.csv" gives ".CSV", while "photo.jpeg" gives "JPEG" without a dot and so matches no known
// type.
std::string FileUpperExt(const std::string& path) {
    return Upper(path.size() >= 4 ? path.substr(path.size() - 4) : path);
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
    // A kept No refuses the remaining files of a run, until a call with firstFile true resets it.
    if (gMsgAskOnceAnswer == kMsgNo) return false;
    const std::string ext = FileUpperExt(path);
    const int16_t windows = WinCount(0);
    bool opened = false;
    bool tile = true;
    if (ext == ".BMP") opened = ImgFileLoadBmp(path);
    else if (ext == ".PNG") opened = ImgFileLoadPng(path);
    else if (ext == ".PCX") opened = ImgFileLoadPcx(path);
    else if (ext == ".ZQS") opened = ZqsLoad(path);
    else if (ext == ".ZQD") opened = DsOpenAsWindow(path);
    else if (ext == ".WMF") opened = ImgFileLoadWmf(path);
    else if (ext == ".CSV") opened = CsvImport(path, true, csvFlag);
    else if (ext == ".TXT") opened = CsvImportTxt(path);
    else if (FileIsKnownExt(path, true) && !FileIsKnownExt(path, false)) opened = CsvImport(path, false, true);
    else {
        MsgShow(13900);
        tile = false;
    }
    // Comparing the counts leaves the layout alone when a load failed or added no window.
    if (tile && WinCount(0) != windows) WinAutotile();
    StatBusyEnd();
    return opened;
}

