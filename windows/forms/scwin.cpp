// Screen windows come and go: the form of a slot, creating a window with
// its record, closing it, and the transfer of the instrument's screen
// ("QP") into a new window with its settings in the status panel.
#include <QAction>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <new>

#include "decode/stgdecode.h"
#include "decode/stgtext.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/ddestate.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "link/transfer.h"
#include "platform/cp1252.h"
#include "platform/dynlib.h"
#include "windows/forms/fmpalette.h"
#include "windows/forms/fmsccolor.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"
#include "windows/multtrans.h"
#include "windows/trace/mult.h"
#include "windows/winhooks.h"

namespace {

// Set when the link reports no error but the picture is empty.
constexpr int16_t kErrNoImage = 9;
constexpr int16_t kErrComm = 2;

}  // namespace

QWidget* ScGetForm(int16_t win) { return ScForm(win); }

// win is declared outside the try so that the handlers can close a window whose record or form
// failed part way; it is still 0 if WinAlloc itself throws. They report 7 for lack of memory and 5
// for anything else.
int16_t ScWinGet(int16_t mode, const WinPlaceRec& place, bool& reuse, int16_t reuseNo) {
    int16_t win = 0;
    try {
        win = WinAlloc(kWinScreen, mode, 0, reuse, reuseNo, place);
        if (!WinValidNo(win)) return 0;
        ScRecInit(gScScreens[WinGetPoolIndex(win)], win);
        MfScLoad(ScForm(win));
        return win;
    } catch (const std::bad_alloc&) {
        WinCloseOnError(win, "ScWinGet", 7);
    } catch (...) {
        WinCloseOnError(win, "ScWinGet", 5);
    }
    return 0;
}

void ScClose(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (WinGetKind(win) != kWinScreen || p <= 0 || p > kWinPoolMax) return;
    if (MfSc* form = gScForms[p].data()) {
        // Set before the close so that code run by the close can see it, and taken back if the
        // close is refused.
        form->Unloading = true;
        QWidget* frame = MdiChildOf(form);
        if (!(frame ? frame->close() : form->close())) {
            // Refused (a dialog is open, or the save prompt was cancelled):
            // the window stays, and so does its entry.
            form->Unloading = false;
            return;
        }
    }
    // Kind and slot are checked again because the close may already have changed the registry
    // entry; an entry that no longer matches p is left alone.
    if (WinGetKind(win) == kWinScreen && WinGetPoolIndex(win) == p) WinRelease(win);
}

void ScTransferCmd() {
    StatCmdBegin();
    ScTransferRun();
    StatCmdEnd();
}

void ScTransferRun() {
    // Returning here comes before ProgrBegin, so no progress display is left without its ProgrEnd.
    if (!LibCheck(LibFileName(LibImg))) return;
    ProgrBegin(InstrScreenSizeEst());
    ScTransfer();
    ProgrEnd();
    MultTransStop();
}

int16_t ScReadBlocks(ByteBuf& image, ByteBuf& settings) {
    InstrScreenGet(settings, image);
    // A link error takes precedence over an empty picture, so the caller gets the cause and not
    // just its result.
    if (const CmdErrorCode e = ComGetError(); e != 0) return e;
    return image.empty() ? kErrNoImage : 0;
}

int16_t ScTransfer() {
    if (!gInstrConnected) return -1;
    if (gScTransferBeginHook) gScTransferBeginHook();
    bool reuse = false;
    int16_t reuseNo = 0;
    if (gDdeBusy) {
        // The picture replaces the active screen window's where it can.
        reuse = true;
        reuseNo = WinGetActive();
    }
    StatBusyText(LangStr(10113));
    ByteBuf image, settings;
    int16_t err = ScReadBlocks(image, settings);
    WvSettingsRec stg{};
    // The settings are decoded before a window is made, so a failed read or undecodable settings
    // leave no empty window behind.
    if (err == 0) err = StgDecode(settings, stg, gInstrFirmware, gInstrModelCode);
    ProgrTick();
    if (err == 0) {
        WinPlaceRec place;
        WinDefPlace(place, kWinScreen);
        // Taken before ScWinGet so that the comparison after drawing shows whether a window was
        // added: 3 before and 4 after tiles the windows, 3 and 3 leaves their arrangement alone.
        const int16_t count = WinCount(0);
        MsgAskOnceReset();
        const int16_t win = ScWinGet(0, place, reuse, reuseNo);
        if (!WinValidNo(win)) return -1;
        // ScRecInit left the kind at kScNoPicture. Drawing picks the instrument path by this
        // value, so it must be set before WinDrawNew.
        ScSetKind(win, kScInstrScreen);
        if (InstrScreenImage(win, 0, image)) {
            ScScreenRec& rec = *ScRecOf(win);
            rec.Reserved4 = 0;
            rec.Received = 1;
            rec.ImgIndex = 0;
            rec.Reserved100 = 0;
            StgShowSettingsText(win, stg);
            if (gDdeBusy) DdeSetSettings(StgSettingsText(stg));
            if (WinDrawNew(win)) {
                WinSetModified(true, win);
                WinBringToFront(win);
                if (WinCount(0) != count) WinAutotile();
            }
            return win;
        }
        err = kCmdBadData;
        ComSetError(kCmdBadData);
        // The window already exists when its picture cannot be taken in, so it is closed again
        // before the error is shown.
        WinClose(win);
    }
    if (err == kErrComm) {
        MsgShow(13260);
        return 0;
    }
    InstrCommErrShow();
    return -1;
}

void ScColorDlg() {
    const int16_t win = WinGetActive();
    const ScScreenRec* rec = ScRecOf(win);
    if (!rec) return;
    // ColsChangeable counts only for a picture file; an instrument screen goes on to the dialogs
    // whatever it holds.
    if (rec->ImgKind == kScPictureFile && !rec->ColsChangeable) {
        MsgShow(13250);
        return;
    }
    if (rec->InstrImage == 1)
        FmPaletteShow(win);
    else
        FmScColorShow(win);
}

void StgShowSettingsText(int16_t win, WvSettingsRec& rec) {
    if (!WinInUse(win)) return;
    // The status box is looked up in gWinForm, so this window's form has to be selected first. A
    // form without a TbStatus box ends the call with nothing written.
    WinSelectForm(win);
    auto* box = gWinForm ? gWinForm->findChild<QTextEdit*>("TbStatus") : nullptr;
    if (!box) return;
    // The box shows lines; the text separates them with CR LF.
    box->setPlainText(Cp1252ToQ(StgSettingsText(rec)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
