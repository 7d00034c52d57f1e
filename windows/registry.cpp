#include "windows/registry.h"

#include <QApplication>
#include <algorithm>
#include <QMimeData>
#include <QWidget>

#include "app/dialogs.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "link/comport.h"
#include "link/connect.h"
#include "app/tooltips.h"

ByteBuf gDdPayload;

namespace {

struct WinEntryRec {
    int16_t number = 0;
    int16_t kind = 0;  // 0 free, 1 trace window, 2 screen window
    int16_t poolIndex = 0;
    bool viewDescr = false;
    bool viewStatus = false;
};
WinEntryRec gWinReg[kWinMax];
int16_t gWinActive = 0;
int16_t gWinArrange = -1;
std::vector<std::string> gDdFormats;

// Mode names of the sweep formats; the trace windows add theirs.
const char* const kDdModeNames[] = {"ANALYZER"};

bool ValidNo(int16_t win) { return win >= 1 && win <= kWinMax; }

}  // namespace

void WinInitReg() {
    for (int16_t i = 0; i < kWinMax; ++i) gWinReg[i] = {static_cast<int16_t>(i + 1), 0, 0, false, false};
    gWinActive = 0;
    gWinArrange = -1;
}

void WvInitGlobals() {}

bool WinCloseAll() { return true; }

void WinDeferredResize() {}

void WinTimerTick() {
    WinDeferredResize();
    TipTick();
    ComPoll();
    InstrOffCheck();
}

void MultStopStateUpdate() {}

bool WinMainActive() {
    QWidget* active = QApplication::activeWindow();
    return active && active == gMfMain;
}

bool WinAppActive() { return WinMainActive() || DlgIsActive(); }

int16_t WinGetKind(int16_t win) { return ValidNo(win) ? gWinReg[win - 1].kind : 0; }

int16_t WinGetPoolIndex(int16_t win) {
    if (!ValidNo(win) || gWinReg[win - 1].kind == 0) return 0;
    return gWinReg[win - 1].poolIndex;
}

std::string DdFormatName(const std::string& mode) {
    std::string name = ProjProductName() + " 14.2 Sweep " + mode;
    std::replace(name.begin(), name.end(), ' ', '-');
    return "application/x-orvista-" + name;
}

bool WinGetViewDescr(int16_t win) { return WinGetKind(win) != 0 && gWinReg[win - 1].viewDescr; }

bool WinGetViewStatus(int16_t win) { return WinGetKind(win) != 0 && gWinReg[win - 1].viewStatus; }

void DdRegisterFormats() {
    gDdFormats.clear();
    for (const char* mode : kDdModeNames) gDdFormats.push_back(DdFormatName(mode));
}

const std::vector<std::string>& DdFormats() { return gDdFormats; }

int16_t DdFindFormat(const QMimeData* data) {
    if (!data) return 0;
    for (size_t i = 0; i < gDdFormats.size(); ++i)
        if (data->hasFormat(QString::fromStdString(gDdFormats[i]))) return static_cast<int16_t>(i + 1);
    return 0;
}

void DdDrop(int16_t) {}
