// Until the window-file, CSV and Touchstone writers arrive only pictures are
// saved. Weak, so that the export module's definition takes its place.
#include "export/filesave.h"

#include "app/msg.h"
#include "export/fileopen.h"
#include "windows/images/imgfiles.h"

__attribute__((weak)) bool FileSaveByExt(std::string& path, int16_t win, bool, bool, bool) {
    const std::string ext = FileUpperExt(path);
    if (ext == ".BMP") ImgFileSaveBmp(path, win);
    else if (ext == ".PNG") ImgFileSavePng(path, win);
    else if (ext == ".PCX") ImgFileSavePcx(path, win);
    else if (ext == ".WMF") ImgFileSaveWmf(path, win);
    else {
        MsgShow(13900);
        return false;
    }
    return true;
}
