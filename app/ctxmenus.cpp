#include "app/ctxmenus.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <cstring>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "datasets/dscmds.h"
#include "datasets/fmcom.h"
#include "export/filecmds.h"
#include "frame/captions.h"
#include "frame/descbox.h"
#include "frame/help.h"
#include "frame/operators.h"
#include "frame/settings.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "link/identity.h"
#include "panels/windlgs.h"
#include "panels/wvsetdlg.h"
#include "platform/cp1252.h"
#include "platform/eventloop.h"
#include "windows/dialogs/colsel.h"
#include "windows/dialogs/titledlg.h"
#include "windows/registry.h"
#include "windows/wincmds.h"
#include "windows/winhooks.h"

namespace {

struct CtxItemDef {
    CtxMenu menu;
    const char* name;
    int32_t captionId;
    int32_t helpId;   // 0 none
    int16_t picture;  // PbMn index, -1 none
    bool separatorAfter;
    bool checkable;
    void (*run)();
};

// clang-format off
const CtxItemDef kCtxItems[] = {
    {kCtxCl, "ClMnFileOpen", 12401, 12401, 1, true, false, FileMnOpen},
    {kCtxCl, "ClMnViewToolbar", 12433, 12433, -1, false, true, MnToolbarToggle},
    {kCtxCl, "ClMnViewStatusbar", 12434, 12434, -1, true, true, MnStatusbarToggle},
    {kCtxCl, "ClMnInstrDispSc", 12441, 12441, 17, false, false, ScTransferCmd},
    {kCtxCl, "ClMnInstrDispWv", 12443, 12443, 18, false, false, [] { WvCmdDispWvs(false); }},
    {kCtxCl, "ClMnInstrDispMt", 12449, 12449, 19, true, false, MultTransDlg},
    {kCtxCl, "ClMnInstrDataCon", 12447, 12447, 6, false, false, DsDlgOpen},
    {kCtxCl, "ClMnInstrCableCon", 12448, 12448, 7, false, false, [] { MdlFileCtrlOpen(0); }},
    {kCtxCl, "ClMnInstrLimitCon", 12452, 12452, 8, false, false, [] { MdlFileCtrlOpen(1); }},
    {kCtxCl, "ClMnInstrTRDCon", 12453, 12453, 9, false, false, [] { MdlFileCtrlOpen(2); }},
    {kCtxCl, "ClMnInstrCNCon", 12454, 12454, 10, false, false, [] { MdlFileCtrlOpen(3); }},
    {kCtxCl, "ClMnInstrStdCon", 12455, 12455, 11, true, false, [] { MdlFileCtrlOpen(4); }},
    {kCtxCl, "ClMnInstrConnect", 12450, 12450, 0, false, false, InstrComDlg},
    {kCtxSc, "ScMnFilePrint", 12408, 12408, 3, true, false, PrvOpenCmd},
    {kCtxSc, "ScMnEditCopyGraphics", 12413, 12413, 5, true, false, WinCmdCopyGraph},
    {kCtxSc, "ScMnViewStatus", 12429, 0, -1, false, true, WinCmdViewStatus},
    {kCtxSc, "ScMnViewDescription", 12425, 12425, -1, true, true, WinCmdViewDescr},
    {kCtxSc, "ScMnOptionsDescr", 12471, 12471, -1, false, false, DescrShowDlg},
    {kCtxSc, "ScMnOptionsColor", 12472, 12472, -1, false, false, ColMnWinColors},
    {kCtxWv, "WvMnFilePrint", 12408, 12408, 3, true, false, PrvOpenCmd},
    {kCtxWv, "WvMnEditCopyGraphics", 12413, 12413, 5, false, false, WinCmdCopyGraph},
    {kCtxWv, "WvMnEditCopyData", 12414, 12414, -1, true, false, ClipMnCopyData},
    {kCtxWv, "WvMnViewMarker", 12421, 12421, -1, false, true, WinCmdViewMarker},
    {kCtxWv, "WvMnViewMeasMode", 12422, 12422, -1, false, false, WinCmdViewMeasMode},
    {kCtxWv, "WvMnViewDisplay", 12423, 12423, -1, false, true, WinCmdViewDisplay},
    {kCtxWv, "WvMnViewStatus", 12429, 12429, -1, false, true, WinCmdViewStatus},
    {kCtxWv, "WvMnViewTrace", 12424, 12424, -1, false, true, WinCmdViewTrace},
    {kCtxWv, "WvMnViewDescription", 12425, 12425, -1, false, true, WinCmdViewDescr},
    {kCtxWv, "WvMnViewResultMeas", 12435, 0, -1, false, true, WinCmdViewResult},
    {kCtxWv, "WvMnPassFailStatus", 12436, 0, -1, false, true, WinCmdViewPassFail},
    {kCtxWv, "WvMnViewGrid", 12426, 12426, -1, true, true, WinCmdViewGrid},
    {kCtxWv, "WvMnViewZoomIn", 12430, 12430, 20, false, false, WinCmdZoomIn},
    {kCtxWv, "WvMnViewZoomOut", 12431, 12431, 21, false, false, WinCmdZoomOut},
    {kCtxWv, "WvMnViewZoomRes", 12432, 12432, 22, true, false, WinCmdZoomReset},
    {kCtxWv, "WvMnOptionsDescr", 12471, 12471, -1, false, false, DescrShowDlg},
    {kCtxWv, "WvMnOptionsColor", 12472, 12472, -1, false, false, ColMnWinColors},
    {kCtxWv, "WvMnOptionsTitle", 12474, 12474, -1, false, false, TitleDlg},
    {kCtxWv, "WvMnOptionsSetting", 12475, 12475, -1, false, false, WvSetDlgOpen},
    {kCtxSb, "SbMnHide", 12468, 12434, -1, false, false, MnStatusbarToggle},
    {kCtxTb, "TbMnHide", 12466, 12433, -1, false, false, MnToolbarToggle},
};
// clang-format on
constexpr int kCtxItemCount = static_cast<int>(sizeof kCtxItems / sizeof kCtxItems[0]);

// The order in which the F1 help compares a context item's caption.
const char* const kCtxHelpOrder[] = {
    "ClMnFileOpen", "ClMnViewToolbar", "ClMnViewStatusbar", "ClMnInstrDispSc", "ClMnInstrDispWv",
    "ClMnInstrDispMt", "ClMnInstrDataCon", "ClMnInstrCableCon", "ClMnInstrLimitCon", "ClMnInstrTRDCon",
    "ClMnInstrCNCon", "ClMnInstrStdCon", "ClMnInstrConnect", "ScMnFilePrint", "ScMnEditCopyGraphics",
    "ScMnViewDescription", "ScMnOptionsDescr", "WvMnFilePrint", "WvMnEditCopyGraphics", "WvMnEditCopyData",
    "WvMnViewMarker", "WvMnViewMeasMode", "WvMnViewDisplay", "WvMnViewTrace", "WvMnViewStatus",
    "WvMnViewDescription", "WvMnViewGrid", "WvMnViewZoomIn", "WvMnViewZoomOut", "WvMnViewZoomRes",
    "WvMnOptionsDescr", "WvMnOptionsColor", "WvMnOptionsTitle", "WvMnOptionsSetting", "SbMnHide", "TbMnHide",
};

QPointer<QAction> gCtxAct[kCtxItemCount];
QPointer<QWidget> gCtxBuiltFor;
QPointer<QMenu> gCtxOpen;

void DefaultExec(QMenu* menu) { menu->exec(QCursor::pos()); }

QMenu* MenuOf(CtxMenu m) {
    MfMain* w = gMfMain;
    if (!w) return nullptr;
    switch (m) {
        case kCtxCl: return w->ClMn;
        case kCtxSc: return w->ScMn;
        case kCtxWv: return w->WvMn;
        case kCtxSb: return w->SbMn;
        case kCtxTb: return w->TbMn;
    }
    return nullptr;
}

int IndexOf(const char* name) {
    for (int i = 0; i < kCtxItemCount; ++i)
        if (std::strcmp(kCtxItems[i].name, name) == 0) return i;
    return -1;
}

void Set(const char* name, int enabled, int checked = -1) {
    QAction* a = CtxAction(name);
    if (!a) return;
    if (enabled >= 0) a->setEnabled(enabled == 1);
    if (checked >= 0) a->setChecked(checked == 1);
}

void Open(CtxMenu m, int16_t win) {
    QMenu* menu = MenuOf(m);
    if (!menu) return;
    CtxPrepare(m, win);
    gCtxOpen = menu;
    if (gCtxExec) gCtxExec(menu);
    gCtxOpen = nullptr;
}

}  // namespace

void (*gCtxExec)(QMenu* menu) = DefaultExec;

void CtxBuild() {
    MfMain* w = gMfMain;
    if (!w || gCtxBuiltFor == w) return;
    gCtxBuiltFor = w;
    const char* const kNames[] = {"ClMn", "ScMn", "WvMn", "SbMn", "TbMn"};
    for (int m = kCtxCl; m <= kCtxTb; ++m) MenuOf(static_cast<CtxMenu>(m))->setObjectName(kNames[m]);
    for (int i = 0; i < kCtxItemCount; ++i) {
        const CtxItemDef& d = kCtxItems[i];
        QMenu* menu = MenuOf(d.menu);
        QAction* a = menu->addAction(Cp1252ToQ(MnItemText(d.captionId)));
        a->setObjectName(d.name);
        a->setCheckable(d.checkable);
        MnSetHelpId(a, d.helpId);
        QObject::connect(a, &QAction::triggered, a, [run = d.run] { run(); });
        if (d.separatorAfter) menu->addSeparator();
        gCtxAct[i] = a;
    }
}

QAction* CtxAction(const char* name) {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : gCtxAct[i].data();
}

void CtxPrepare(CtxMenu m, int16_t win) {
    if (!gMfMain) return;
    CtxBuild();
    for (int i = 0; i < kCtxItemCount; ++i) {
        const CtxItemDef& d = kCtxItems[i];
        QAction* a = gCtxAct[i].data();
        if (d.menu != m || !a) continue;
        if (d.picture >= 0) MnItemBitmap(d.picture, MenuOf(m), static_cast<int>(MenuOf(m)->actions().indexOf(a)));
    }
    const bool connected = gInstrConnected;
    const bool smith = WvWinGetTgSub(win) == 3;
    switch (m) {
        case kCtxCl:
            Set("ClMnViewToolbar", -1, gShowToolbar);
            Set("ClMnViewStatusbar", -1, gShowStatusbar);
            Set("ClMnInstrDispSc", connected);
            Set("ClMnInstrDispWv", connected);
            Set("ClMnInstrDispMt", connected);
            Set("ClMnInstrDataCon", connected);
            Set("ClMnInstrCableCon", connected && gInstrOptions == 2);
            Set("ClMnInstrLimitCon", connected && gInstrHasLimitLines);
            Set("ClMnInstrTRDCon", connected && gInstrHasTransducers);
            Set("ClMnInstrCNCon", connected && gInstrHasChannelTables);
            Set("ClMnInstrStdCon", connected && gInstrHasStandards);
            if (QAction* a = CtxAction("ClMnInstrConnect"))
                a->setText(Cp1252ToQ(MnItemText(connected ? 12451 : 12450)));
            break;
        case kCtxSc:
            Set("ScMnViewStatus", WinCanStatus(win), WinGetViewStatus(win));
            Set("ScMnViewDescription", WinNotMaximized(win), WinGetViewDescr(win));
            Set("ScMnOptionsDescr", WinGetViewDescr(win));
            Set("ScMnOptionsColor", WinInUse(win));
            break;
        case kCtxWv:
            Set("WvMnEditCopyData", !WinIsEmpty(win));
            Set("WvMnViewMarker", WinCanMarker(win), 0);
            Set("WvMnViewMeasMode", WinCanMeasMode(win));
            Set("WvMnViewDisplay", !smith && WinCanDisplay(win), WinGetViewDisplay(win));
            Set("WvMnViewStatus", -1, WinGetViewStatus(win));
            Set("WvMnViewTrace", -1, WinGetViewTrace(win));
            Set("WvMnViewDescription", WinNotMaximized(win), WinGetViewDescr(win));
            Set("WvMnViewResultMeas", WinCanResult(win), WinInUse(win) && WinGetViewResult(win));
            Set("WvMnPassFailStatus", WinCanPassFail(win), WinInUse(win) && WinGetViewPassFail(win));
            Set("WvMnViewGrid", !smith && WinCanGrid(win), WinGetViewGrid(win));
            Set("WvMnViewZoomIn", !smith && WinCanZoomIn(win));
            Set("WvMnViewZoomOut", !smith && WinCanZoomOut(win));
            Set("WvMnViewZoomRes", !smith && WinCanZoomReset(win));
            Set("WvMnOptionsDescr", WinGetViewDescr(win));
            Set("WvMnOptionsTitle", !WvWinIsEmpty(win));
            Set("WvMnOptionsSetting", WinHasSweeps(win));
            break;
        case kCtxSb:
        case kCtxTb: break;
    }
}

void MnClientPopup() {
    if (!ProjIsIdle()) return;
    Open(kCtxCl, 0);
}

void MnScPopup(int16_t win) {
    if (!WinValidNo(win)) return;
    WinBringToFront(win);
    DoEvents();
    Open(kCtxSc, win);
}

void MnWvPopup(int16_t win) {
    if (!WinValidNo(win) || WinGetPoolIndex(win) == 0) return;
    WinBringToFront(win);
    DoEvents();
    Open(kCtxWv, win);
}

void MnStatusbarPopup() {
    if (!ProjIsIdle()) return;
    Open(kCtxSb, 0);
}

void MnToolbarPopup() {
    if (!ProjIsIdle()) return;
    Open(kCtxTb, 0);
}

bool CtxIsContextMenu(const QMenu* menu) {
    if (!menu) return false;
    for (int m = kCtxCl; m <= kCtxTb; ++m)
        if (MenuOf(static_cast<CtxMenu>(m)) == menu) return true;
    return false;
}

QMenu* CtxOpenMenu() {
    if (gCtxOpen) return gCtxOpen.data();
    QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return CtxIsContextMenu(popup) ? popup : nullptr;
}

int32_t CtxHelpIdOfText(const QString& text) {
    for (const char* name : kCtxHelpOrder) {
        QAction* a = CtxAction(name);
        if (a && a->text().left(45) == text) return MnHelpId(a);
    }
    return 12300;
}

const bool kCtxWinHooks = [] {
    gWinScPopupHook = MnScPopup;
    gWinWvPopupHook = MnWvPopup;
    return true;
}();
