/*
 * Runs a modal dialog that switches the active window between two sub-kinds. FormLoad records the
 * window and its current value in gSelMm, so it has to run before a choice or a cancel. A click
 * passes through SelMmChoose to SelMmSetSub, which writes the value and redraws; Cancel sends the
 * recorded value through the same setter, and Close just unloads the form.
 */
#include "panels/fmselmm.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "frame/captions.h"
#include "frame/help.h"
#include "panels/windlgs.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

SelMmState gSelMm;

namespace {

// Divides each measure by 15 with integer division, so a width of 3000 becomes 200 pixels and any
// remainder is dropped.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Returns nullptr when the window's active sweep has no valid index, so callers have to test the
// result.
WvSettingsRec* ActiveSettings(int16_t win) {
    const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
    return idx >= 0 ? &gWvSettingsRecs[idx] : nullptr;
}

}  // namespace

uint8_t SelMmSub(int16_t win) {
    const WvSettingsRec* stg = ActiveSettings(win);
    return stg ? WvGetMeasSub(*stg) : 0;
}

void SelMmSetSub(int16_t win, uint8_t sub) {
    if (WvSettingsRec* stg = ActiveSettings(win)) WvSetMeasSub(*stg, sub);
    // The window record keeps its own copy of the sub-kind and is set even when there is no active
    // sweep.
    if (WvWindowRec* w = WvWinRecOf(win)) w->Sub = sub;
    WinRedraw(win, true);
}

void SelMmChoose(uint8_t sub) {
    if (gSelMm.Loading) return;
    // Set before the write so that a later cancel knows there is something to put back.
    gSelMm.Changed = true;
    SelMmSetSub(gSelMm.Win, sub);
}

void SelMmCancel() {
    if (gSelMm.Changed) SelMmSetSub(gSelMm.Win, gSelMm.Saved);
    gSelMm.Changed = false;
}

int16_t FmSelMMShow(int16_t) {
    FmSelMM form;
    return DlgShowModal(&form);
}

FmSelMM::FmSelMM() {
    setObjectName("FmSelMM");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FrMeasMode = new QGroupBox(this);
    FrMeasMode->setObjectName("FrMeasMode");
    FrMeasMode->setGeometry(Twips(120, 120, 3000, 1200));
    for (int i = 0; i < 2; ++i) {
        BtMeasMode[i] = new QRadioButton(FrMeasMode);
        BtMeasMode[i]->setObjectName("BtMeasMode");
        BtMeasMode[i]->setProperty("Index", i);
        BtMeasMode[i]->setGeometry(Twips(240, 360 + i * 360, 2640, 300));
        // In Qt, clicked is not emitted by setChecked, so preselecting an option does not count as
        // a choice.
        connect(BtMeasMode[i], &QRadioButton::clicked, this, [i] { SelMmChoose(uint8_t(i)); });
    }
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(3300, 180, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(3300, 660, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(3300, 1140, 1200, 375));
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) {
        // Without this, Enter would press whichever of these buttons has the focus.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    FrMeasMode->installEventFilter(this);
    installEventFilter(this);
    resize(Twips(0, 0, 4680, 1680).size());
    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        // The old value goes back before the form is unloaded.
        SelMmCancel();
        DlgUnload(this, 1);
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 11957); });
}

void FmSelMM::FormLoad() {
    LangFormSet(this, 11950, 11950);
    LangCtrlSet(BtClose, 11953);
    LangCtrlSet(BtCancel, 11952);
    LangCtrlSet(BtHelp, 11955);
    LangCtrlSet(FrMeasMode, 11960);
    LangCtrlSet(BtMeasMode[0], 16074);
    LangCtrlSet(BtMeasMode[1], 16075);
    setProperty("helpId", 11950);
    BtClose->setProperty("helpId", 11953);
    BtCancel->setProperty("helpId", 11952);
    BtHelp->setProperty("helpId", 11955);
    FrMeasMode->setProperty("helpId", 11960);
    FrmSetStatusHelp(BtClose, 11701);
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(FrMeasMode, 11961);
    DlgBegin(this, false);
    // Clears Changed from an earlier showing before the window and its value are recorded.
    gSelMm = SelMmState{};
    gSelMm.Win = WinGetActive();
    gSelMm.Saved = SelMmSub(gSelMm.Win);
    gSelMm.Loading = true;
    // Any saved value other than 1 selects the first option.
    BtMeasMode[gSelMm.Saved == 1 ? 1 : 0]->setChecked(true);
    gSelMm.Loading = false;
}

bool FmSelMM::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}
