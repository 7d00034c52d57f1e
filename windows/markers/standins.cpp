// The selection dialogs until they arrive. The selection dialog answers as a user who confirms what it
// preselects. Weak, so that the real definitions take their place.
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/trace/wvrecs.h"
#include "windows/winsel.h"

#define ORV_MRK_DEFAULT __attribute__((weak))

ORV_MRK_DEFAULT int16_t FmWinSelShow() {
    const int16_t count = gWinSelList[0];
    int16_t kept = 0;
    for (int16_t i = 1; i <= count; ++i) {
        const int16_t n = gWinSelList[i];
        bool chosen;
        if (gWinSelKind == 3)
            chosen = gWinSelPreselect > 0 ? n == gWinSelPreselect : i == 1;
        else if (gWinSelPreselect > 0)
            chosen = n == gWinSelPreselect;
        else if (gWinSelPreselect == 0)
            chosen = n == WinGetActive();
        else
            chosen = WinIsModified(n);
        if (chosen && (gWinSelKind != 3 || kept == 0)) gWinSelList[++kept] = n;
    }
    gWinSelList[0] = kept;
    return 0;
}

ORV_MRK_DEFAULT int16_t FmWvActShow(int16_t) { return 1; }
