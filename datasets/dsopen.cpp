#include "datasets/dsopen.h"

#include "datasets/dsfile.h"
#include "datasets/dsvwwin.h"
#include "files/edfile.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/dynlib.h"
#include "platform/hwnd.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"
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
    const bool loaded = WinValidNo(win) && DsVwLoad(path, win, HwndOf(gFrmMain));
    if (!loaded) {
        MsgShow1Arg(14050, DsFileMsgName(path));
        if (WinValidNo(win)) WinClose(win);
        return false;
    }
    if (const WvWindowRec* w = WvWinRecOf(win); w && WvIsTraceMode(w->Mode, w->Sub, WvWinGetTgSub(win)))
        WvWinRescale(win);
    WinSetTitle(EdFileTitle(path), win);
    if (!WinDrawNew(win)) return false;
    WinSetState(0, win, -1);
    WinBringToFront(win);
    WinSetModified(false, win);
    return true;
}
