#include "app/startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/dde.h"
#include "app/ddelink.h"
#include "app/fmlogo.h"
#include "app/litter.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "datasets/fmcom.h"
#include "export/fileopen.h"
#include "export/prtpage.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/dialogs.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "frame/pictures.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/transfer.h"
#include "platform/app_qt.h"
#include "platform/dynlib.h"
#include "platform/eventloop.h"
#include "platform/files.h"
#include "platform/genhooks.h"
#include "platform/placement.h"
#include "windows/registry.h"
#include "orvwav.h"

QObject* gKbdHook = nullptr;

std::string ProjParseCmdLine(const std::string& commandLine) {
    const auto p = commandLine.find("-s");
    if (p == std::string::npos) return commandLine;
    gRunMode = kRunModeServer;
    std::string rest = commandLine.substr(0, p) + commandLine.substr(p + 2);
    const auto first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = rest.find_last_not_of(' ');
    return rest.substr(first, last - first + 1);
}

int16_t ProjOpenCmdFile(std::string& path) {
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
    {
        std::ifstream test(path, std::ios::binary);
        if (!test) return 0;
    }
    FileSetLastPath(path);
    StatCmdBegin();
    bool firstFile = true;
    const bool opened = FileOpenByExt(path, firstFile, true);
    StatCmdEnd();
    DoEvents();
    return opened ? -1 : 0;
}

// ---- libraries ----------------------------------------------------------------------

void LibHooksRegister() {
    GenHooksRegister(HlpShowContext);
    // The trace library is optional: a command that needs it reports its
    // absence; until then nothing is to be registered with it.
    if (LibHandle(LibWav)) WvSetMessageHook(MsgLibBox);
}

void LibHooksUnregister() {
    GenHooksUnregister();
    if (LibHandle(LibWav)) WvSetMessageHook(nullptr);
}

// ---- start sequence ------------------------------------------------------------------

namespace {

// What the splash does not need waits until it is up: the printer's margins
// (asking the printer system is slow) and the program icon at the large
// sizes of desktop launchers (until then the windows carry the small ones).
bool gStartDeferred = false;

void StartDeferredBegin() {
    gStartDeferred = true;
    QApplication::setWindowIcon(PicProgramIconSmall());
    PrtFitMarginsDefer(true);
}

void StartDeferredEnd() {
    if (!gStartDeferred) return;
    gStartDeferred = false;
    QApplication::setWindowIcon(PicProgramIcon());
    PrtFitMarginsDefer(false);
}

}  // namespace

bool ProjStart() {
    gStarted = 0;
    gRunMode = kRunModeNormal;
    gDdeBusy = false;
    gDlgModeless = false;
    gDdeColor = -1;
    DdeSetStatus(kDdeStatusStarting);
    // Clients may link while the program starts; they read 26 until it is ready.
    DdeLinkStart();
    gCmdLineFile = ProjParseCmdLine(AppQtCommandLine());
    gAppTitle = ProjProductName();
    DlgResetDepth();
    gAppPath = FsProgramFolder();
    if (gAppPath.empty() || gAppPath.back() != '/') gAppPath += '/';
    gHelpFile = gAppPath + "Orvista.chm";
    gPopupHelpFile = gAppPath + "popup.chm::/popupid.txt";
    StatSetReady(-1);
    ComEndCmd();
    if (!LibCheckAll(LibFileName(LibGen), LibFileName(LibLng), "", "")) return false;
    LibHooksRegister();
    gAppTitle = LangStr(12300);
    // The splash goes up first, from its ready picture, and the rest of the
    // start is done while it stands: building the main window, its menus and
    // toolbar and reading the settings take longer than the way to the
    // splash itself. None of it shows before the splash's stay ends.
    std::unique_ptr<FmLogo> logo;
    if (gRunMode == kRunModeNormal) {
        logo = std::make_unique<FmLogo>();
        // A splash that fails to show here fails again in the dialog
        // protocol below, which reports it and ends the start.
        try {
            FmLogoShowEarly(*logo);
        } catch (...) {
            logo->hide();
        }
    }
    StartDeferredBegin();
    MfMainCreate();
    // The hidden status box takes the status written before it existed.
    DdeSetStatus(DdeGetStatus());
    gMfMain->ComDlg.helpFile = gHelpFile;
    gMfMain->ComDlg.helpCommand = 1;
    // The program folder, or the user's data folder when that is read-only.
    gMfMain->ComDlg.initDir = FsDataFolder();
    WinInitReg();
    WvInitGlobals();
    MnInit();
    IniLoadAll(gMfMain);
    // What a run killed in the middle of a save left beside its files.
    LitterRemoveStale();
    if (logo) {
        // Done during the splash's stay, once it is on the screen.
        QTimer::singleShot(200, [] { StartDeferredEnd(); });
        const bool shown = DlgShow(logo.get()) != kDlgResultFailed;
        StartDeferredEnd();
        if (!shown) return false;
    }
    StartDeferredEnd();
    gMfMain->ImLogo = QPixmap();
    ComSetPortName();
    InstrStateReset();
    gKbdHook = GnlInstallKeyboardHook();
    MnToolbarShow();
    MnStatusbarShow();
    MnAutoTileCheck();
    if (gRunMode == kRunModeServer) gMfMain->setWindowState(gMfMain->windowState() | Qt::WindowMinimized);
    gMfMain->show();
    // The settings place the client area; now that the window has its
    // frame, the frame is kept on the screen too.
    PlaceFrameOnScreen(gMfMain);
    if (ProjOpenCmdFile(gCmdLineFile) == 0 && gRunMode == kRunModeNormal) {
        InstrAutoConnect();
    }
    DdRegisterFormats();
    DdeSetStatus(kDdeStatusDone);
    gStarted = 1;
    MnRefresh();
    if (gMfMain->Cm[1] && gMfMain->Cm[1]->isEnabled() && gMfMain->Cm[1]->isVisible())
        gMfMain->Cm[1]->setFocus();
    return true;
}

// ---- exit ----------------------------------------------------------------------------

bool ProjQueryExit(bool ask) {
    if (!ProjIsIdle()) return false;
    StatCmdBegin();
    bool result;
    if (gRunMode == kRunModeNormal) {
        result = WinCloseAll();
    } else if (gDdeBusy) {
        result = false;
    } else {
        result = !ask || MsgAskYesNo(12930) != kMsgNo;
    }
    std::string err;
    if (!IniSaveAll(gMfMain, gRunMode == kRunModeServer, &err)) MsgShow1Arg(13610, IniFileName());
    StatCmdEnd();
    return result;
}

void ProjUnload() {
    LibHooksUnregister();
    GnlRemoveKeyboardHook(gKbdHook);
    gKbdHook = nullptr;
    InstrDisconnect(true);
    InstrTraceBlksFree();
}
