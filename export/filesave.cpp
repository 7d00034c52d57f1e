// Saving a window by the extension of its path, and the write test before.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "export/csvtab.h"
#include "export/filecmds.h"
#include "export/fileopen.h"
#include "export/filesave.h"
#include "export/tsexport.h"
#include "export/zqs.h"
#include "frame/filesvc.h"
#include "frame/msg.h"
#include "windows/images/imgfiles.h"
#include "windows/multtrans.h"
#include "windows/winclose.h"

bool FileCanWrite(const std::string& path) {
    // Only a probe: the old file stays until a writer replaces it whole.
    namespace fs = std::filesystem;
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    struct stat st {};
    int err = 0;
    if (::stat(folder.c_str(), &st) != 0) err = errno;
    else if (!S_ISDIR(st.st_mode)) err = ENOTDIR;
    // Permission bits count for the superuser too: what the user made
    // read-only is not written.
    else if ((st.st_mode & 0222) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0) err = EACCES;
    else if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) err = EISDIR;
        else if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) err = EACCES;
    }
    if (err == 0) return true;
    MsgShowErr(0, FileSysErrText(err) + ": " + path);
    return false;
}

namespace {
bool SaveTxt(const std::string& path, int16_t win) { return CsvExportTab(path, win, 1); }
}  // namespace

bool FileSaveByExt(std::string& path, int16_t win, bool windowFiles, bool csvTxt, bool touchstone) {
    const std::string ext = FileUpperExt(path);
    bool (*writer)(const std::string&, int16_t) = nullptr;
    if (ext == ".BMP") writer = ImgFileSaveBmp;
    else if (ext == ".PNG") writer = ImgFileSavePng;
    else if (ext == ".PCX") writer = ImgFileSavePcx;
    else if (ext == ".WMF") writer = ImgFileSaveWmf;
    else if (ext == ".ZQS" && windowFiles) writer = ZqsSave;
    else if (ext == ".CSV" && csvTxt) writer = CsvSave;
    else if (ext == ".TXT" && csvTxt) writer = SaveTxt;
    else if (ext == ".S1P" && touchstone) writer = TsSave;
    if (!writer) {
        MsgShow(13900);
        return false;
    }
    // A failed write is passed on like a failed write test: the caller sees
    // an empty path (the writer has shown why).
    if (!FileCanWrite(path) || !writer(path, win)) path.clear();
    return true;
}

std::string FileNewPath(const std::string& path, const std::string& folder, const std::string& ext) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    return out + std::filesystem::path(path).stem().string() + ext;
}

const bool kFileSaveWinHooks = [] {
    gWinSaveAsHook = FileSaveWinAs;
    gMultSaveByExtHook = FileSaveByExt;
    return true;
}();
