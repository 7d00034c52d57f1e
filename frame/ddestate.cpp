/*
 * Keeps the state of the current automation request in plain globals that other modules read and
 * write directly.
 */
#include "frame/ddestate.h"

#include <QLineEdit>

#include "frame/frmmain.h"
#include "platform/cp1252.h"

bool gDdeBusy = false;
bool gDdeServing = false;
int32_t gDdeFailure = -1;
int16_t gDdeColor = -1;
bool gDdeFromInstr = false;
std::string gDdeRecallName;
std::string gDdeRecallBase;
std::string gDdeRecallPath;
std::string gDdeSettings;
uint32_t gDdeSettingsSerial = 0;

void DdeSetSettings(const std::string& text) {
    gDdeSettings = text;
    ++gDdeSettingsSerial;
    if (gFrmMain) gFrmMain->DDESettings->setText(Cp1252ToQ(text));
}

void DdeNoteFailure(int32_t code) {
    // The first failure wins; a negative code is stored as 0, because -1 means none.
    if (gDdeServing && gDdeFailure < 0) gDdeFailure = code > 0 ? code : 0;
}
