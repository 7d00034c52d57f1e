// Saving any window as a picture file: the window painted into the main
// window's hidden picture box, then written by the writer of the format,
// always through a temporary file in the same folder.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "files/edfile.h"
#include "frame/bracket.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "orvimg.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "platform/wmf.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"

namespace {

constexpr int32_t kSaveUnits = 10;

using Writer = bool (*)(PictureBox* box, const std::string& path);

bool SaveWindow(const std::string& path, int16_t win, Writer write) {
    PictureBox* box = gFrmMain ? gFrmMain->PbPrint : nullptr;
    if (!box || !WinInUse(win)) return false;
    WinStatusText(win, 10121);
    WinPaintToPb(win, box);
    const bool written = write(box, path);
    // Only a written file renames the window and clears its modified flag:
    // after a failure the exit question still protects the work.
    if (written) {
        if (gWinReg[win].Origin == kWinOriginFile)
            if (QWidget* form = WinFormOf(win)) form->setWindowTitle(FsPathToQ(EdFileTitle(path)));
        WinSetModified(false, win);
    }
    StatBusyEnd();
    return written;
}

// Writes through the image library into a temporary file beside path.
bool LibWrite(PictureBox* box, const std::string& path, bool png, int32_t message) {
    if (!LibCheck(LibFileName(LibImg))) return false;
    const int16_t w = int16_t(box->ScaleWidth()), h = int16_t(box->ScaleHeight());
    ProgrBegin(h);
    FsSafeFile f;
    bool ok = FsSafeOpen(f, path);
    if (ok) {
        const int16_t r = png ? ImgDcToPng(f.temp.c_str(), box->Dc(), h, w)
                              : ImgDcToPcx(f.temp.c_str(), box->Dc(), w, h, 1, &gProgrDone);
        ok = r == 0 && FsSafeCommit(f);
    }
    if (!ok) FsSafeAbort(f);
    ProgrEnd();
    if (!ok) MsgShow(message);
    PbClear(box);
    return ok;
}

}  // namespace

bool ImgFileSaveBmp(const std::string& path, int16_t win) { return SaveWindow(path, win, ImgPbSaveBmp); }
bool ImgFileSavePng(const std::string& path, int16_t win) { return SaveWindow(path, win, ImgPbSavePng); }
bool ImgFileSavePcx(const std::string& path, int16_t win) { return SaveWindow(path, win, ImgPbSavePcx); }
bool ImgFileSaveWmf(const std::string& path, int16_t win) { return SaveWindow(path, win, ImgPbSaveWmf); }

bool ImgPbSaveBmp(PictureBox* box, const std::string& path) {
    ProgrBegin(kSaveUnits);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = QImageWriter(&buffer, "bmp").write(box->Image());
    ok = ok && FsWriteFileSafe(path, std::string(bytes.constData(), size_t(bytes.size())));
    PbClear(box);
    for (int i = 0; i < kSaveUnits; ++i) ProgrStep(1);
    ProgrEnd();
    if (!ok) MsgShow1Arg(13610, path);
    return ok;
}

bool ImgPbSavePng(PictureBox* box, const std::string& path) { return LibWrite(box, path, true, 14020); }

bool ImgPbSavePcx(PictureBox* box, const std::string& path) { return LibWrite(box, path, false, 13980); }

bool ImgPbSaveWmf(PictureBox* box, const std::string& path) {
    const QImage rgb = box->Image().convertToFormat(QImage::Format_BGR888);
    const std::string file = WmfWrite(rgb.constBits(), rgb.width(), rgb.height(), int32_t(rgb.bytesPerLine()));
    if (!FsWriteFileSafe(path, file)) {
        MsgShow(14000);
        return false;
    }
    PbClear(box);
    return true;
}
