/*
 * Sends a window's tab-separated export to the clipboard inside a status bracket and turns an
 * exception on the way into an error message.
 */
#include "export/csvclip.h"

#include <exception>

#include "export/csvexport.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "windows/registry.h"

void ClipMnCopyData() {
    StatCmdBegin();
    ClipCopyWin(WinGetActive());
    StatCmdEnd();
}

void ClipCopyWin(int16_t win) {
    if (!WinValidNo(win) || WinIsEmpty(win)) return;
    try {
        CsvExportTab("", win, kCsvTargetClip);
    } catch (const std::exception& e) {
        ProgrEnd();
        MsgShowErr(0, e.what());
    }
}
