// Saving a window by the extension of its path. Until the window-file, CSV
// and Touchstone writers arrive only pictures are saved; those kinds fail
// (so a series with auto-save stops as after a failed save). Weak, so that
// the export module's definition takes its place.
#include "app/msg.h"
#include "export/fileopen.h"
#include "export/filesvc.h"
#include "windows/images/imgfiles.h"

__attribute__((weak)) bool FileSaveByExt(const std::string& path, int16_t win, bool, bool, bool) {
    const std::string ext = FileUpperExt(path);
    if (ext == ".BMP") return ImgFileSaveBmp(path, win);
    if (ext == ".PNG") return ImgFileSavePng(path, win);
    if (ext == ".PCX") return ImgFileSavePcx(path, win);
    if (ext == ".WMF") return ImgFileSaveWmf(path, win);
    if (ext == ".ZQS" || ext == ".CSV" || ext == ".TXT" || ext == ".S1P") return false;
    MsgShow(13900);
    return false;
}
