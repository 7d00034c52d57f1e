/*
 * Lists the windows whose kind bit is in a mask, sorts them newest first and lets the user narrow
 * the choice. The build, the sort and the dialog step all work on gWinSelList, and callers read
 * the result there.
 */
#include "windows/winsel.h"

#include <utility>

#include "platform/eventloop.h"
#include "windows/forms/screens.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"

int16_t gWinSelList[201] = {};
int16_t gWinSelKindMask = 0;
int16_t gWinSelPreselect = 0;
int16_t gWinSelKind = 0;

void WinBuildSelList(int16_t mask, bool allowImages) {
    gWinSelList[0] = 0;
    gWinSelPreselect = 0;
    gWinSelKindMask = mask;
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) {
        const int16_t kind = WinGetKind(n);
        if (!(kind & mask)) continue;
        if (mask != 3 && kind == kWinScreen && ScIsPicture(n) && !allowImages) continue;
        // The count is raised before it serves as the index, so the first window lands in element
        // 1.
        gWinSelList[++gWinSelList[0]] = n;
    }
    WinSortSelList();
}

void WinSortSelList() {
    const int16_t count = gWinSelList[0];
    for (int16_t i = 1; i <= count; ++i)
        for (int16_t j = static_cast<int16_t>(i + 1); j <= count; ++j)
            if (gWinReg[gWinSelList[j]].Created > gWinReg[gWinSelList[i]].Created)
                std::swap(gWinSelList[i], gWinSelList[j]);
}

void WinSelectDlg(int16_t mask, int16_t mode, int16_t activeNo) {
    WinBuildSelList(mask, false);
    // One window leaves nothing to choose, so it stays listed without a dialog.
    if (gWinSelList[0] < 2) return;
    gWinSelKind = mode;
    gWinSelPreselect = activeNo != 0 ? 0 : -1;
    if (FmWinSelShow() != 0) gWinSelList[0] = 0;
    DoEvents();
}
