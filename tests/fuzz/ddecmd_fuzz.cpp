// The automation link's command texts and the clipboard texts that go with
// them come from any program of the user: whatever they hold, each command
// ends with a status of the server's list and the request state cleared,
// the program free for the next request ("Exit" is refused: the program
// does not run as a server), and a recall from the instrument names its
// file only inside the private temporary folder. The instrument is a
// scripted one (fuzz_instr.h), connected.
// Input: the command part behind a 16-bit big-endian length: lines (LF);
// a line beginning with "=" puts the rest on the clipboard ("@/" at its
// start stands for the run's folder), any other line is one command. Then
// a file behind a 16-bit length, kept as in.zqd and in.zqs in the run's
// folder; then the script of the instrument's answers. Seeds:
// tests/fuzz/corpus/ddecmd.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/dde.h"
#include "app/startup.h"
#include "datasets/fmdsviewer.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/fmmsg.h"
#include "fuzz_instr.h"
#include "platform/files.h"
#include "windows/registry.h"

namespace {

std::string gDir;

// The next part behind a 16-bit big-endian length (cut to what is left).
std::string Part(const uint8_t*& at, size_t& left) {
    if (left < 2) {
        at += left;
        left = 0;
        return {};
    }
    const size_t n = std::min<size_t>(size_t(at[0]) << 8 | at[1], left - 2);
    std::string s(reinterpret_cast<const char*>(at + 2), n);
    at += 2 + n;
    left -= 2 + n;
    return s;
}

// The boxes a command left open without waiting (shown modeless while it
// served the request) closed, as the user at the screen would.
void CloseLeftBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<FmMsg*>(w); box && box->isVisible()) box->close();
}

// A status a served request may end with: done, the server's own numbers,
// or the code of a failure it met (an instrument command's error, which
// may be the instrument's own "busy"). Never "starting".
bool KnownStatus(int16_t s) { return s >= 0 && s != kDdeStatusStarting; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDir = FuzzInstrSetup("fuzz_ddecmd");
    WinInitReg();
    // Started, ready and in normal mode: requests are run, not refused.
    gRunMode = kRunModeNormal;
    gStarted = 1;
    gReady = -1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* at = data;
    size_t left = size;
    const std::string commands = Part(at, left);
    const std::string file = Part(at, left);
    for (const char* name : {"/in.zqd", "/in.zqs"})
        FuzzWriteFile(gDir + name, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    FuzzInstrBegin(FuzzInstrScript(at, left), true);
    QGuiApplication::clipboard()->clear();
    gDdeFromInstr = false;
    gDdeColor = -1;
    gDdeSettings.clear();
    DdeSetStatus(kDdeStatusDone);

    size_t from = 0;
    while (from <= commands.size()) {
        size_t end = commands.find('\n', from);
        if (end == std::string::npos) end = commands.size();
        std::string line = commands.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line[0] == '=') {
            line.erase(0, 1);
            if (line.rfind("@/", 0) == 0) line = gDir + line.substr(1);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(line.data(), qsizetype(line.size())));
            continue;
        }
        // Every request leaves the program free for the next one.
        if (DdeRefusal() != 0) std::abort();
        if (DdeExecute(line)) std::abort();  // "Exit" outside server mode is refused
        CloseLeftBoxes();
        if (gDdeBusy || gDlgModeless || !KnownStatus(DdeGetStatus())) std::abort();
        if (gDdeFromInstr && !gDdeRecallPath.empty() && (line.rfind("Recall", 0) == 0) &&
            gDdeRecallPath.rfind(FsTempFolder() + "/", 0) != 0)
            std::abort();
        gDdeRecallPath.clear();
    }
    if (gFmDsViewer) DlgUnload(gFmDsViewer, 0);
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w)) {
            WinSetModified(false, w);
            WinClose(w);
        }
    FuzzInstrEnd();
    return 0;
}
