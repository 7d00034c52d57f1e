#include "app/toolbar.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "app/ctxmenus.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "datasets/dscmds.h"
#include "datasets/fmcom.h"
#include "export/filecmds.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/pictures.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "platform/cp1252.h"
#include "platform/vbkeys.h"
#include "windows/wincmds.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

// clang-format off
const TbButtonDef kTbButtons[26] = {
    {1, 120, 16604, 16607, 16606, InstrComDlg},
    {2, 600, 16550, 16551, 16551, FileMnOpen},
    {3, 960, 16552, 16553, 16553, FileMnSaveAs},
    {4, 1440, 16556, 16557, 16557, [] { PrtPrintCmd(1); }},
    {5, 1800, 16558, 16559, 16559, PrvOpenCmd},
    {6, 2280, 16560, 16561, 16561, WinCmdCopyGraph},
    {7, 2760, 16590, 16591, 16591, DsDlgOpen},
    {8, 3120, 16592, 16593, 16593, [] { MdlFileCtrlOpen(0); }},
    {9, 3480, 16596, 16597, 16597, [] { MdlFileCtrlOpen(1); }},
    {10, 3840, 16600, 16601, 16601, [] { MdlFileCtrlOpen(2); }},
    {11, 4200, 16610, 16611, 16611, [] { MdlFileCtrlOpen(3); }},
    {12, 4560, 16614, 16615, 16615, [] { MdlFileCtrlOpen(4); }},
    {13, 5040, 16594, 16595, 16595, [] { EdOpen(0); }},
    {14, 5400, 16598, 16599, 16599, [] { EdOpen(1); }},
    {15, 5760, 16602, 16603, 16603, [] { EdOpen(2); }},
    {16, 6120, 16612, 16613, 16613, [] { EdOpen(3); }},
    {17, 6480, 16616, 16617, 16617, [] { EdOpen(4); }},
    {18, 6960, 16570, 16571, 16571, ScTransferCmd},
    {19, 7320, 16580, 16581, 16581, [] { WvCmdDispWvs(false); }},
    {20, 7680, 16588, 16589, 16589, MultTransDlg},
    {21, 8040, 16626, 0, 16627, MnStopRequest},
    {22, 8520, 16630, 16631, 16631, WinCmdZoomIn},
    {23, 8880, 16632, 16633, 16633, WinCmdZoomOut},
    {24, 9240, 16634, 16635, 16635, WinCmdZoomReset},
    {25, 9720, 16628, 16629, 16629, InstrSyncTime},
    {26, 10200, 16622, 16623, 16623, MnWhatsThis},
};
// clang-format on

namespace {

// The last mouse button released over a connection icon (1 left, 2 right).
int16_t gTbIconButton = 0;

class TbEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        MfMain* w = gMfMain;
        if (!w) return false;
        const QEvent::Type t = ev->type();
        for (int16_t b = 1; b <= 26; ++b)
            if (watched == w->Cm[b]) {
                if (t != QEvent::Enter && t != QEvent::MouseMove) return false;
                // Stop has no help of its own: over it the strip's rule holds,
                // so no other button's text is left standing.
                if (b == 21)
                    MouseMoveIdle();
                else
                    MnToolbarTip(b);
                return false;
            }
        if (t == QEvent::KeyRelease && (watched == w->PbToolbar || watched == w->PbStatusBar)) {
            auto* key = static_cast<QKeyEvent*>(ev);
            MnKeyUp(VbKeyCode(key), VbShiftState(key->modifiers()));
            return false;
        }
        if (t == QEvent::ContextMenu) {
            if (watched == w->PbToolbar) {
                MnToolbarPopup();
                return true;
            }
            if (watched == w->PbStatusBar || watched == w->StatusBar || watched == w->Panel[0] ||
                watched == w->Panel[1] || watched == w->Panel[2] || watched == w->Panel[3]) {
                MnStatusbarPopup();
                return true;
            }
            if (watched == w->MdiClient->viewport()) {
                MnClientPopup();
                return true;
            }
            return false;
        }
        if (t == QEvent::MouseMove && watched == w->StatusBar) {
            // Moves over the panels reach the status bar control with its own x.
            MnStatusbarTip(static_cast<QMouseEvent*>(ev)->position().toPoint().x());
            return false;
        }
        if (t == QEvent::MouseButtonRelease && (watched == w->ImConnect || watched == w->ImNoConnect)) {
            auto* me = static_cast<QMouseEvent*>(ev);
            gTbIconButton = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 4;
            MnConnectIconClick(gTbIconButton);
            return false;
        }
        return false;
    }
};

QPointer<QObject> gTbFilter;

// The pictures of the buttons' commands. The instrument's files are drawn
// by kind; a badge says where a command works on them: the analyzer for the
// control dialogs, the pencil for the editors.
// clang-format off
const char* const kTbPictures[27] = {
    "",
    "connect",
    "folder-open", "floppy",
    "printer", "preview",
    "copy",
    "dataset+instrument", "cable+instrument", "limit+instrument", "transducer+instrument",
    "chantable+instrument", "standards+instrument",
    "cable+pencil", "limit+pencil", "transducer+pencil", "chantable+pencil", "standards+pencil",
    "screen", "sweep", "multiple", "stop",
    "lens+plus", "lens+minus", "lens+fit",
    "clock+sync-badge",
    "help"};
// clang-format on

QIcon TbIcon(int16_t button) { return PicIcon(kTbPictures[button]); }

}  // namespace

QPixmap TbPicture(int16_t button) {
    if (button >= 1 && button <= 26) return PicPixmap(kTbPictures[button], 16);
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    return pm;
}

void TbCreate() {
    MfMain* w = gMfMain;
    if (!w || w->Cm[1]) return;
    for (const TbButtonDef& d : kTbButtons) {
        auto* b = new QPushButton(w->PbToolbar);
        b->setObjectName(QString("Cm%1").arg(d.button));
        b->setGeometry(Px(d.leftTwips), Px(60), Px(360), Px(330));
        b->setIcon(TbIcon(d.button));
        b->setFlat(false);
        b->setMouseTracking(true);
        b->setAutoDefault(false);
        b->setDefault(d.button == 1);
        const int16_t n = d.button;
        QObject::connect(b, &QPushButton::clicked, b, [n] { MnToolbarClick(n); });
        w->Cm[d.button] = b;
    }
    w->Cm[21]->setEnabled(false);
    w->Cm[21]->setCursor(Qt::ArrowCursor);
    for (int n = 0; n < 25; ++n) {
        if (w->PbMn[n]) continue;
        auto* pic = new QLabel(w);
        pic->setObjectName(QString("PbMn%1").arg(n));
        pic->setPixmap(TbPicture(static_cast<int16_t>(n < 20 ? n + 1 : n + 2)));
        pic->hide();
        w->PbMn[n] = pic;
    }
}

void MnToolbarHelpIds() {
    if (!gMfMain) return;
    for (const TbButtonDef& d : kTbButtons) {
        QPushButton* b = gMfMain->Cm[d.button];
        if (!b) continue;
        b->setProperty("helpId", d.helpId);
        b->setWhatsThis(Cp1252ToQ(LangStr(d.helpId)));
    }
}

void TbAttachEvents() {
    MfMain* w = gMfMain;
    if (!w) return;
    delete gTbFilter.data();
    auto* filter = new TbEvents(w);
    gTbFilter = filter;
    for (int b = 1; b <= 26; ++b)
        if (w->Cm[b]) w->Cm[b]->installEventFilter(filter);
    for (QWidget* x : {static_cast<QWidget*>(w->PbToolbar), w->PbStatusBar, w->StatusBar,
                       static_cast<QWidget*>(w->ImConnect), static_cast<QWidget*>(w->ImNoConnect),
                       w->MdiClient->viewport()})
        x->installEventFilter(filter);
    for (QLabel* panel : w->Panel) panel->installEventFilter(filter);
    // A move over a control of the strips is that control's alone: passed on
    // to the strip, whose own move clears the help, it would wipe out the
    // help just shown.
    for (int b = 1; b <= 26; ++b)
        if (w->Cm[b]) w->Cm[b]->setAttribute(Qt::WA_NoMousePropagation);
    for (QWidget* x : {w->StatusBar, static_cast<QWidget*>(w->ProgressBar), static_cast<QWidget*>(w->ImConnect),
                       static_cast<QWidget*>(w->ImNoConnect)})
        x->setAttribute(Qt::WA_NoMousePropagation);
    w->PbToolbar->setContextMenuPolicy(Qt::DefaultContextMenu);
    w->PbStatusBar->setFocusPolicy(Qt::ClickFocus);
    w->PbToolbar->setFocusPolicy(Qt::ClickFocus);
}

void MnToolbarClick(int16_t button) {
    if (button < 1 || button > 26) return;
    // The click gave the button the focus. A command disables the strip
    // while it runs, and a disabled button hands the focus on along the
    // focus chain, into whichever child window comes first there, which
    // would then become the active window the command works on. Given back
    // to the active window first, the focus stays where the operator left it.
    if (button != 26) WinFocus(0);
    kTbButtons[button - 1].run();
    if (button != 26) WinFocus(0);
}

void MnToolbarTip(int16_t button) {
    if (button < 1 || button > 26 || button == 21) return;
    const int32_t id = button == 1 && gInstrConnected ? 16609 : kTbButtons[button - 1].statusId;
    StatHelpLng(id);
}

bool MnButtonHit(int16_t button, const QPoint& screenPoint) {
    if (!gMfMain || button < 1 || button > 26 || !gMfMain->Cm[button]) return false;
    QPushButton* b = gMfMain->Cm[button];
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    return screenPoint.x() >= r.left() && screenPoint.x() < r.left() + r.width() &&
           screenPoint.y() >= r.top() && screenPoint.y() < r.top() + r.height();
}

void MnStatusbarTip(int x) {
    static const int32_t kPanelHelp[4] = {16461, 16464, 16462, 16463};
    if (!gMfMain) return;
    for (int i = 0; i < 4; ++i) {
        QLabel* p = gMfMain->Panel[i];
        const int left = p->mapTo(gMfMain->StatusBar, QPoint(0, 0)).x();
        if (left < x && x < left + p->width()) {
            StatHelpLng(kPanelHelp[i]);
            return;
        }
    }
}

void MnConnectIconClick(int16_t mouseButton) {
    if (!gMfMain) return;
    gMfMain->PbStatusBar->setFocus();
    if (mouseButton == 1 && ProjIsIdle()) InstrComDlg();
}
