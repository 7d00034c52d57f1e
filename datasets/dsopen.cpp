#include "datasets/dsopen.h"

#include <QMdiSubWindow>

#include "datasets/dsfile.h"
#include "datasets/dsvwwin.h"
#include "files/edfile.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/dynlib.h"
#include "platform/hwnd.h"
#include "windows/forms/mdichild.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"
#include "windows/winkind.h"
#include "windows/winlayout.h"
#include "windows/winplace.h"
#include "windows/wintitle.h"

namespace {

// The registry origin of windows filled from a dataset file.
constexpr int16_t kDsWinOrigin = 200;

}  // namespace

int16_t DsNewWinSlot() {
    WinPlaceRec place{};
    WinDefPlace(place, 1);
    bool reuse = false;
    return WvWinGet(kDsWinOrigin, 0, 0, place, reuse, 0, 0);
}

bool DsOpenAsWindow(const std::string& path) {
    if (!LibCheck(LibFileName(LibWav))) return false;
    const int16_t win = DsNewWinSlot();
    // The window stays hidden until the dataset is in it: a file that does
    // not load leaves nothing on the screen, not even behind its message.
    QMdiSubWindow* frame = WinValidNo(win) ? MdiChildOf(WinFormOf(win)) : nullptr;
    if (frame) frame->hide();
    const uint32_t shown = gMsgShownCount;
    const bool loaded = WinValidNo(win) && DsVwLoad(path, win, HwndOf(gFrmMain));
    if (!loaded) {
        if (WinValidNo(win)) WinClose(win);
        // One box per failure: the reader has already said why when it could.
        if (gMsgShownCount == shown) MsgShow1Arg(14050, DsFileMsgName(path));
        return false;
    }
    if (const WvWindowRec* w = WvWinRecOf(win); w && WvIsTraceMode(w->Mode, w->Sub, WvWinGetTgSub(win)))
        WvWinRescale(win);
    WinSetTitle(EdFileTitle(path), win);
    const bool drawn = WinDrawNew(win);
    if (frame) frame->show();
    if (!drawn) return false;
    WinSetState(0, win, -1);
    WinBringToFront(win);
    WinSetModified(false, win);
    return true;
}
