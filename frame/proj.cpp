/*
 * Holds the globals that describe the running program and checks its libraries before use. A file
 * name is matched to a library number, the file must stand in the program folder, load and offer
 * "VbLoad", and only then is that entry point called. The first library to fail shows a message
 * and ends the check. The Stop state goes through one setter, which keeps the toolbar button in
 * step with it.
 */
#include "frame/proj.h"

#include <QPushButton>
#include <filesystem>

#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/version.h"
#include "platform/dynlib.h"

int16_t gRunMode = kRunModeNormal;
int16_t gStarted = 0;
std::string gAppTitle = "Orvista";
std::string gAppPath;
std::string gCmdLineFile;
std::string gHelpFile;
std::string gPopupHelpFile;
int16_t gStopState = 0;

namespace {

// Changes ASCII letters only; all other bytes stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The library of a file name, exactly as LibFileName spells it; -1 for none.
int LibOfFile(const std::string& fileName) {
    for (int i = 0; i < LibCount; ++i)
        if (fileName == LibFileName(static_cast<LibId>(i))) return i;
    return -1;
}

}  // namespace

std::string ProjProductName() { return kProjProductName; }

std::string ProjVersionText() { return kProjVersionText; }

bool ProjIsValidIndex(int16_t index) { return index >= 1 && index <= 8; }

bool ProjIsIdle() { return gReady == -1 && !DlgIsOpen(); }

void MnSetStopState(int16_t state) {
    if (state == gStopState) return;
    gStopState = state;
    // State 2 disables the button as well, so a requested stop cannot be clicked again.
    if (gFrmMain && gFrmMain->Cm[21]) gFrmMain->Cm[21]->setEnabled(state == 1);
}

void MnStopRequest() {
    // From state 0 or 2 the request has no effect.
    if (gStopState == 1) MnSetStopState(2);
}

// ---- libraries ----------------------------------------------------------------------

void LibVbLoad(const std::string& fileName) {
    const int lib = LibOfFile(fileName);
    if (lib < 0) return;
    if (auto load = reinterpret_cast<void (*)()>(LibResolve(static_cast<LibId>(lib), "VbLoad"))) load();
}

bool LibCheck(const std::string& fileName) {
    const int lib = LibOfFile(fileName);
    const std::filesystem::path full = std::filesystem::path(LibProgramFolder()) / fileName;
    std::error_code ec;
    // The index is tested first, so -1 for an unknown name is never cast to a LibId.
    bool ok = lib >= 0 && std::filesystem::is_regular_file(full, ec) && LibHandle(static_cast<LibId>(lib)) &&
              LibResolve(static_cast<LibId>(lib), "VbLoad");
    if (ok) {
        LibVbLoad(fileName);
        return true;
    }
    if (lib == LibGen || lib == LibLng)
        MsgLibMissingBox(fileName);
    else
        MsgShow1Arg(12950, Upper(fileName));
    return false;
}

bool LibCheckAll(const std::string& f1, const std::string& f2, const std::string& f3, const std::string& f4) {
    for (const std::string* f : {&f1, &f2, &f3, &f4})
        if (!f->empty() && !LibCheck(*f)) return false;
    return true;
}
