#include "windows/winclose.h"

#include <QWidget>

#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/eventloop.h"
#include "windows/forms/mdichild.h"
#include "windows/registry.h"

bool (*gWinSaveAsHook)(int16_t win) = nullptr;

bool WinQuerySave(int16_t win, bool single) {
    const int16_t open = WinCount(0);
    if (open == 0) return true;
    // With one window open the prompt is about that window, whatever was
    // asked and whatever is active (the active number is 0 while a message
    // box or another program has the focus).
    if (open == 1) win = WinNext(0);
    if (!WinIsModified(win) || WinIsEmpty(win)) return true;
    const int32_t id = win != 0 ? 13240 : 13210;
    const std::string title = WinGetTitleText(win);
    int16_t answer;
    if (gMsgNoAll)
        answer = kMsgNo;
    else if (!single && open > 1)
        answer = MsgAskNoAll1Arg(id, title);
    else
        answer = MsgAskYesNoCancel1Arg(id, title);
    if (answer == kMsgYes) return gWinSaveAsHook && gWinSaveAsHook(win);
    if (answer == kMsgNo) {
        WinSetModified(false, win);
        return true;
    }
    return false;
}

bool WinQueryUnload(int16_t win) { return ProjIsIdle() && WinQuerySave(win, true); }

bool WinCloseAll() {
    gMsgNoAll = false;
    bool result = true;
    // The windows in use, active first: the active number alone is no guide,
    // it is 0 whenever a child lost the activation.
    for (int16_t a = WinGetActive(); WinCount(0) > 0; a = WinGetActive()) {
        if (!WinInUse(a)) a = WinNext(0);
        const int16_t next = WinNext(a);
        if (!WinQuerySave(a, false)) {
            result = false;
            break;
        }
        WinClose(a);
        if (WinInUse(a)) {
            // The window refused to close: the rest stays open too.
            result = false;
            break;
        }
        WinActivate(next);
        DoEvents();
    }
    gMsgNoAll = false;
    return result;
}

void WinEnableClose(int16_t win, bool enable) {
    if (win == 0) {
        for (int16_t n = 1; n <= kWinMax; ++n) WinEnableClose(n, enable);
        return;
    }
    if (WinInUse(win)) MdiChildEnableClose(WinFormOf(win), enable);
}
