#include "app/dde.h"

#include <QDialog>
#include <QLineEdit>
#include <cmath>

#include "app/mfmain.h"
#include "app/startup.h"
#include "datasets/fmcom.h"
#include "datasets/fmdsviewer.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/cp1252.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/winviewcmds.h"

namespace {

int16_t gDdeStatus = 0;

// The connection a command needs: when there is none, the connection dialog
// at the highest rate; 27 and false when it ends without one.
bool DdeEnsureConnected() {
    if (!gInstrConnected) {
        gBaudTable[0] = 0;
        InstrAutoConnect();
    }
    if (gInstrConnected) return true;
    DdeSetStatus(kDdeStatusNoInstr);
    return false;
}

void DdeScreen(bool colour) {
    gDdeColor = 0;
    if (!DdeEnsureConnected()) return;
    gDdeColor = colour ? -1 : 0;
    // Whatever the clipboard held is no answer to this command.
    DdeClipClear();
    const uint32_t before = gDdeSettingsSerial;
    ScTransferRun();
    // A transfer that showed its screen handed over its settings text; when
    // it failed the clipboard stays empty rather than passing off an older
    // window's picture as this screen.
    if (gDdeSettingsSerial != before && WinInUse(gLastWinId)) WinCopyToClipboard(gLastWinId);
    DdeSetStatus(kDdeStatusDone);
}

void DdeSettings() {
    if (gDdeSettings.empty()) {
        DdeSetStatus(kDdeStatusNoSettings);
        return;
    }
    DdeCopySettings();
    DdeSetStatus(kDdeStatusDone);
}

bool DdeExit() {
    bool granted = false;
    if (gRunMode == kRunModeServer) {
        DdeSetStatus(kDdeStatusDone);
        ProjQueryExit(false);
        ProjUnload();
        granted = true;
    } else {
        DdeSetStatus(kDdeStatusNoServer);
    }
    gDlgModeless = false;
    gDdeColor = -1;
    return granted;
}

void DdeRecall(bool colour, bool sweep) {
    gDdeColor = colour ? -1 : 0;
    if (!gDdeFromInstr) {
        if (sweep)
            DdeRecallSweepFromPc();
        else
            DdeRecallDatasetFromPc();
    } else if (DdeEnsureConnected()) {
        DdeRecallFromInstr();
    }
    gDdeColor = -1;
}

void DdeCloseViewer() {
    if (gDdeFromInstr) {
        if (!DdeEnsureConnected()) {
            gDdeColor = -1;
            return;
        }
    } else {
        gDdeBusy = false;
    }
    if (gFmDsViewer) DlgUnload(gFmDsViewer, 0);
    DdeSetStatus(kDdeStatusDone);
    gDdeColor = -1;
}

// The number at the start of text (blanks before it allowed), rounded; 0 when
// there is none. False when it lies outside 16 bits.
bool DdeErrorNumber(const std::string& text, int16_t& code) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string num;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) num += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            num += c;
        } else if (c == '.' && !point) {
            point = true;
            num += c;
        } else {
            break;
        }
        if (num.size() > 40) return false;
    }
    double value = digits ? std::strtod(num.c_str(), nullptr) : 0.0;
    value = std::nearbyint(value);
    if (!(value >= -32768.0 && value <= 32767.0)) return false;
    code = static_cast<int16_t>(value);
    return true;
}

void DdeError(const std::string& command) {
    int16_t code = 0;
    // Showing the message is what the client asked for: it is the one box a
    // request shows, and it is shown without waiting for anyone.
    if (DdeErrorNumber(command.substr(5), code) && code != 0) {
        gDdeServing = false;
        const bool modeless = gDlgModeless;
        gDlgModeless = true;
        MsgCommErr(code);
        gDlgModeless = modeless;
        gDdeServing = true;
    }
    DdeSetStatus(kDdeStatusDone);
}

// A dialog the user waits in: while one is open the program runs nothing
// else. The viewer a recall leaves open is modeless and waits for no one.
bool DlgUserOpen() {
    for (int i = 0; i < gDlgDepth && i < kDlgStackSize; ++i)
        if (gDlgStack[i] && gDlgStack[i]->isModal()) return true;
    return false;
}

bool DdeRun(const std::string& cmd) {
    if (cmd == "Connect") {
        if (DdeEnsureConnected()) {
            gDlgModeless = false;
            DdeSetStatus(kDdeStatusDone);
        }
    } else if (cmd == "ScreenColor" || cmd == "ScreenBW") {
        DdeScreen(cmd == "ScreenColor");
    } else if (cmd == "Settings") {
        DdeSettings();
    } else if (cmd == "Exit") {
        return DdeExit();
    } else if (cmd == "ListDatasets" || cmd == "ListSweeps") {
        gDlgModeless = false;
        if (DdeEnsureConnected()) {
            if (cmd == "ListDatasets")
                DdeListDatasets();
            else
                DdeListSweeps();
            DdeSetStatus(kDdeStatusDone);
        }
    } else if (cmd == "ListDatasetFiles") {
        gDlgModeless = false;
        DdeListDatasetFiles();
        DdeSetStatus(kDdeStatusDone);
    } else if (cmd == "RecallDatasetColor" || cmd == "RecallDatasetBW") {
        DdeRecall(cmd == "RecallDatasetColor", false);
    } else if (cmd == "RecallSweepColor" || cmd == "RecallSweepBW") {
        DdeRecall(cmd == "RecallSweepColor", true);
    } else if (cmd == "CloseDataset" || cmd == "CloseSweep") {
        DdeCloseViewer();
    } else if (cmd == "FromInstr") {
        gDdeFromInstr = true;
    } else if (cmd == "FromPC") {
        gDdeFromInstr = false;
    } else if (cmd.rfind("Error", 0) == 0) {
        DdeError(cmd);
    } else {
        DdeSetStatus(kDdeStatusUnknown);
    }
    return false;
}

}  // namespace

std::string DdeStatusText(int16_t status) {
    return (status >= 0 ? " " : "") + std::to_string(status);
}

void DdeSetStatus(int16_t status) {
    gDdeStatus = status;
    if (gMfMain) gMfMain->DDEStatus->setText(QString::fromStdString(DdeStatusText(status)));
}

int16_t DdeGetStatus() { return gDdeStatus; }

void DdeCopySettings() {
    DdeClipClear();
    DdeClipSetText(gDdeSettings);
}

int16_t DdeRefusal() {
    if (gStarted == 0) return kDdeStatusStarting;
    if (gDdeServing || gDdeBusy || StatGetReady() != -1 || gComBusy || DlgUserOpen()) return kDdeStatusBusy;
    return 0;
}

bool DdeExecute(const std::string& command) {
    // A request never runs inside another command's wait: it would talk to
    // the instrument in the middle of that command.
    if (const int16_t refusal = DdeRefusal()) {
        DdeSetStatus(refusal);
        return false;
    }
    gDdeBusy = true;
    gDdeServing = true;
    gDdeFailure = -1;
    const bool end = DdeRun(command);
    gDdeBusy = false;
    gDdeServing = false;
    if (gDdeFailure >= 0 && gDdeStatus == kDdeStatusDone)
        DdeSetStatus(gDdeFailure > 0 && gDdeFailure <= INT16_MAX ? int16_t(gDdeFailure) : kDdeStatusRecallFailed);
    gDdeFailure = -1;
    return end;
}
