/*
 * Connects the measurement windows to the description box and the decoders: WinHooksInstall stores
 * function pointers in gDescrWin and three single hooks. The popup, transfer and dialog hooks
 * defined first run the other way: they start null and are set elsewhere, so callers must test
 * them.
 */
#include "windows/winhooks.h"

#include <QPlainTextEdit>

#include "decode/analyzer_texts.h"
#include "decode/metmodes.h"
#include "frame/descbox.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

void (*gWinScPopupHook)(int16_t win) = nullptr;
void (*gWinWvPopupHook)(int16_t win) = nullptr;
void (*gScTransferBeginHook)() = nullptr;
void (*gWvMarkInputOpenHook)() = nullptr;
void (*gWvSetDlgOpenHook)() = nullptr;

namespace {

DescrFormRec FormFacts(int16_t win) {
    // The form is selected before it is looked up; a window without a form gives an empty record,
    // and a missing child leaves its pointer null.
    WinSelectForm(win);
    QWidget* form = WinFormOf(win);
    if (!form) return {};
    DescrFormRec r;
    r.form = form;
    r.graph = form->findChild<QWidget*>("PbGraph");
    r.textBox = form->findChild<QPlainTextEdit*>("TbDescription");
    r.line = form->findChild<QFrame*>("LnDescr");
    return r;
}

const WvSettingsRec* ActiveSweepSettings() {
    const int16_t i = WvGetCvIdx(WvWinGetActWv(WinGetActive()));
    // Points into the live record array, not to a copy; a negative index gives null.
    return i >= 0 ? &gWvSettingsRecs[i] : nullptr;
}

// on and level are left untouched when it returns false.
bool ActiveNdb(bool& on, double& level) {
    const WvWindowRec* w = WvWinRecOf(WinGetActive());
    if (!w) return false;
    on = w->NdbOn != 0;
    level = w->NdbLevel;
    return true;
}

}  // namespace

void WinHooksInstall() {
    DescrWinServices& d = gDescrWin;
    d.form = FormFacts;
    d.kind = WinGetKind;
    d.viewDescr = WinGetViewDescr;
    // The range test keeps an invalid number from indexing gWinReg.
    d.lineLength = [](int16_t win) { return WinValidNo(win) ? gWinReg[win].DescrLineLen : int16_t(0); };
    d.state = WinGetState;
    d.isModified = WinIsModified;
    d.setModified = WinSetModified;
    d.getResizing = WinGetResizing;
    d.setResizing = WinSetResizing;
    d.resize = WinResize;
    d.statusHeight = InstrStatHeight;
    d.applyBackColor = WinApplyBackColor;
    d.backColor = WinGetBackColor;
    d.textColor = WinGetTextColor;
    gStgActiveSweepSettings = ActiveSweepSettings;
    gMetActiveNdb = ActiveNdb;
    gInstrScreenRecOf = ScRecOf;
}
