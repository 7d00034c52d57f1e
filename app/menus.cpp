#include "app/menus.h"

#include <QWidget>

#include "app/mfmain.h"
#include "app/settings.h"
#include "app/startup.h"

int32_t gMnRefreshCount = 0;
bool gMnLastIdle = false;

void MnRefresh() {
    ++gMnRefreshCount;
    gMnLastIdle = gStarted == 1 && ProjIsIdle();
}

void MnInit() {}

void MnToolbarShow() {
    if (gMfMain) gMfMain->PbToolbar->setVisible(gShowToolbar);
}

void MnStatusbarShow() {
    if (gMfMain) gMfMain->PbStatusBar->setVisible(gShowStatusbar);
}

void MnAutoTileCheck() {}
