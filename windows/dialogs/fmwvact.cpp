/*
 * Lets the user switch the active sweep of the active trace window through up to four option
 * buttons. FormLoad pairs the buttons with the window's sweep chain by position, captions them and
 * fits the form to the widest caption. A click walks the same chain again to find its sweep and
 * activates it at once, so Close has nothing left to apply and Cancel activates the sweep noted at
 * load.
 */
#include "windows/dialogs/fmwvact.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "frame/captions.h"
#include "frame/help.h"
#include "frame/settings.h"
#include "platform/cp1252.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// The i-th sweep of the window's chain (from 0), 0 when there is none.
int16_t NthSweep(int16_t win, int i) {
    // A window without a record gives 0, as does an index past the end: with two sweeps in the
    // chain, i = 2 yields 0.
    const WvWindowRec* w = WvWinRecOf(win);
    int16_t s = w ? w->FirstWv : 0;
    for (int k = 0; s > 0 && k < i; ++k) s = gWvSweepRecs[s].NextWv;
    return s;
}

}  // namespace

int16_t FmWvActShow(int16_t) {
    FmWvAct form;
    return DlgShowModal(&form);
}

FmWvAct::FmWvAct() {
    setObjectName("FmWvAct");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Fr = new QGroupBox(this);
    Fr->setObjectName("Fr");
    Fr->setGeometry(Twips(120, 120, 2400, 1920));
    for (int i = 0; i < 4; ++i) {
        WvAct[i] = new QRadioButton(Fr);
        WvAct[i]->setObjectName("WvAct");
        WvAct[i]->setProperty("Index", i);
        WvAct[i]->setGeometry(Twips(240, 360 + i * 360, 1200, 300));
        // clicked comes from the user, not from setChecked, so marking the opening sweep in
        // FormLoad activates nothing. The buttons exclude one another because they share the frame
        // as parent.
        connect(WvAct[i], &QRadioButton::clicked, this, [this, i] {
            if (const int16_t s = NthSweep(Win, i)) WvSetActive(s);
        });
    }
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(2640, 180, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(2640, 660, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(2640, 1665, 1200, 375));
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    BtClose->setDefault(true);
    Fr->installEventFilter(this);
    installEventFilter(this);
    resize(Twips(0, 0, 3960, 2280).size());
    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        // A window that had no active sweep at load has nothing to put back.
        if (Opening > 0) WvSetActive(Opening);
        DlgUnload(this, 1);
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 17507); });
}

void FmWvAct::FormLoad() {
    LangFormSet(this, 17500, 17500);
    LangCtrlSet(Fr, 17510);
    LangCtrlSet(BtClose, 17503);
    LangCtrlSet(BtCancel, 17502);
    LangCtrlSet(BtHelp, 17505);
    setProperty("helpId", 17500);
    Fr->setProperty("helpId", 17510);
    BtCancel->setProperty("helpId", 17502);
    BtClose->setProperty("helpId", 17503);
    BtHelp->setProperty("helpId", 17505);
    FrmSetStatusHelp(BtClose, 11701);
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(Fr, 17511);
    DlgBegin(this, false);
    Win = WinGetActive();
    Opening = WvWinGetActWv(Win);
    int widest = 0;
    int i = 0;
    for (int16_t s = WvWinGetFirstWv(Win); s > 0 && i < 4; s = gWvSweepRecs[s].NextWv, ++i) {
        QRadioButton* b = WvAct[i];
        b->setProperty("helpId", 17512 + i);
        // A negative index means the sweep has no curve record; its own label then stands in for
        // the curve's label, date and time.
        const int16_t idx = WvGetCvIdx(s);
        const WvCurveRec* c = idx >= 0 ? &gWvCurveRecs[idx] : nullptr;
        const std::string caption =
            c ? c->Label + " " + IniShortDate(c->Date) + " " + IniLongTime(c->Date) : gWvSweepRecs[s].Label;
        b->setText(Cp1252ToQ(caption));
        b->setEnabled(true);
        b->show();
        // The width set in the constructor, 80 pixels, is kept as room around the text: a caption
        // 150 pixels wide gives 150 + 80 + 3 = 233.
        b->resize(QFontMetrics(b->font()).horizontalAdvance(b->text()) + b->width() + 50 / 15, b->height());
        b->setChecked(s == Opening);
        widest = std::max(widest, b->width());
    }
    // i carries on from the loop above, so this hides the buttons for which no sweep was left.
    for (; i < 4; ++i) {
        WvAct[i]->setEnabled(false);
        WvAct[i]->hide();
    }
    // The change that leaves the buttons' left margin on both sides. With the widest button at
    // 233, a margin of 16 and a frame of 160, d is 233 + 32 - 160 = 105. A short caption makes d
    // negative and the form narrower. Frame, form and command buttons shift by the same d, which
    // keeps the gaps between them.
    const int d = widest + 2 * WvAct[0]->x() - Fr->width();
    Fr->resize(Fr->width() + d, Fr->height());
    resize(width() + d, height());
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) b->move(b->x() + d, b->y());
}

bool FmWvAct::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}
