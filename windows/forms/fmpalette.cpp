/*
 * Builds a small fixed-size modal dialog, fills in its texts on loading and applies a palette
 * choice to the screen window at once. The window's record is the working state: FormLoad copies
 * its palette into Opening, a click writes a new one, and Cancel compares the two to decide
 * whether to write Opening back. Closing therefore has nothing left to store.
 */
#include "windows/forms/fmpalette.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "frame/captions.h"
#include "frame/help.h"
#include "windows/forms/scrrec.h"

namespace {
// Converts twips to pixels at 15 twips each: the form's 4500 x 1500 becomes 300 x 100. Integer
// division drops any remainder.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
}  // namespace

int16_t FmPaletteShow(int16_t win) {
    FmPalette form(win);
    return DlgShowModal(&form);
}

FmPalette::FmPalette(int16_t win) : Win(win) {
    setObjectName("FmPalette");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, 4500, 1500).size());
    FrPalette = new QGroupBox(this);
    FrPalette->setObjectName("FrPalette");
    FrPalette->setGeometry(Twips(120, 60, 2775, 1320));
    for (int i = 0; i < 2; ++i) {
        OpPalette[i] = new QRadioButton(FrPalette);
        OpPalette[i]->setObjectName(QString("OpPalette%1").arg(i));
        OpPalette[i]->setGeometry(Twips(240, 360 + 420 * i, 2400, 315));
        OpPalette[i]->installEventFilter(this);
        // The clicked signal is not sent by setChecked, so marking the current option in FormLoad
        // does not apply a palette.
        connect(OpPalette[i], &QRadioButton::clicked, this, [this] { OptionClicked(); });
    }
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(3120, 120, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(3120, 600, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(3120, 1080, 1200, 375));
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) {
        // Without auto-default a button that gains the focus does not take the default role from
        // BtClose.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    BtClose->setDefault(true);
    FrPalette->installEventFilter(this);
    installEventFilter(this);
    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 18407); });
}

void FmPalette::FormLoad() {
    LangFormSet(this, 18400, 18400);
    LangCtrlSet(FrPalette, 18420);
    LangCtrlSet(OpPalette[0], 18421);
    LangCtrlSet(OpPalette[1], 18422);
    LangCtrlSet(BtClose, 18403);
    LangCtrlSet(BtCancel, 18402);
    LangCtrlSet(BtHelp, 18405);
    const std::pair<QWidget*, int32_t> ids[] = {{this, 18400},       {FrPalette, 18420}, {OpPalette[0], 18421},
                                                {OpPalette[1], 18422}, {BtClose, 18403},   {BtCancel, 18402},
                                                {BtHelp, 18405}};
    for (const auto& [w, id] : ids) w->setProperty("helpId", id);
    FrmSetStatusHelp(FrPalette, 18423);
    FrmSetStatusHelp(OpPalette[0], 18424);
    FrmSetStatusHelp(OpPalette[1], 18425);
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtClose, 11703);
    FrmSetStatusHelp(BtHelp, 11705);
    const ScScreenRec* rec = ScRecOf(Win);
    Opening = rec ? rec->PalNr : 0;
    // Any palette other than black and white, also the 0 taken when the window has no record,
    // marks the first option.
    OpPalette[Opening == kScPalBlackWhite ? 1 : 0]->setChecked(true);
    DlgBegin(this, false);
}

void FmPalette::OptionClicked() {
    const int16_t palette = OpPalette[0]->isChecked() ? kScPalColour : kScPalBlackWhite;
    ScSetPalette(palette, Win, true);
    WinRedraw(Win, false);
}

void FmPalette::Cancel() {
    const ScScreenRec* rec = ScRecOf(Win);
    // Writes only when the palette really differs, and leaves a window whose record is gone alone.
    if (rec && rec->PalNr != Opening) ScSetPalette(Opening, Win, true);
    DlgUnload(this, 1);
}

void FmPalette::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        // Goes through the button so that Escape restores the palette; QDialog's own handling
        // would reject the dialog without calling Cancel.
        BtCancel->click();
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmPalette::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}
