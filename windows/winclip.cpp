/*
 * Paints a window into the frame's PbPrint box, puts that picture on the clipboard through the
 * replaceable gWinClipPut and reports a failure with message 13050.
 */
#include "windows/winclip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "frame/bracket.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/winviewcmds.h"

namespace {

bool ClipPut(const QImage& picture) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return false;
    clip->clear();
    // One image serves both the bitmap and the device-independent form.
    clip->setImage(picture);
    // Reading back is the test, as setImage itself returns nothing.
    return !clip->image().isNull();
}

}  // namespace

bool (*gWinClipPut)(const QImage& picture) = ClipPut;

void WinCopyToClipboard(int16_t win) {
    if (!WinInUse(win)) return;
    WinStatusText(win, 10123);
    PictureBox* box = gFrmMain ? gFrmMain->PbPrint : nullptr;
    bool put = false;
    if (box) {
        WinPaintToPb(win, box);
        const QImage& picture = box->Image();
        // A null picture is not handed on; put stays false and the message follows, as it does
        // without a box.
        put = !picture.isNull() && gWinClipPut(picture);
    }
    if (!put) MsgShow(13050);
    if (box) PbClear(box);
    StatBusyEnd();
}
