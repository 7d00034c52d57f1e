#include "app/dde.h"

#include <QLineEdit>

#include "app/mfmain.h"

bool gDdeBusy = false;
int16_t gDdeColor = -1;

namespace {
int16_t gDdeStatus = 0;
}

void DdeSetStatus(int16_t status) {
    gDdeStatus = status;
    if (gMfMain) gMfMain->DDEStatus->setText(QString::number(status));
}

int16_t DdeGetStatus() { return gDdeStatus; }
