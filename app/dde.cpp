#include "app/dde.h"

#include <QLineEdit>

#include "app/mfmain.h"
#include "platform/cp1252.h"

bool gDdeBusy = false;
int16_t gDdeColor = -1;
std::string gDdeSettings;
std::string gDdeRecallName;

namespace {
int16_t gDdeStatus = 0;
}

void DdeSetStatus(int16_t status) {
    gDdeStatus = status;
    if (gMfMain) gMfMain->DDEStatus->setText(QString::number(status));
}

int16_t DdeGetStatus() { return gDdeStatus; }

// Until the automation server arrives the text is only kept. Weak, so that
// the server's definition takes its place.
__attribute__((weak)) void DdeSetSettings(const std::string& text) {
    gDdeSettings = text;
    if (gMfMain) gMfMain->DDESettings->setText(Cp1252ToQ(text));
}
