#include "app/tooltips.h"

#include <QTimer>

#include "app/mfmain.h"

void TipTick() {
    if (gMfMain && gMfMain->TmTips->interval() != 50) gMfMain->TmTips->setInterval(50);
}

void TipUnload() {}
