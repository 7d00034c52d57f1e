/*
 * Decides on each housekeeping tick whether a toolbar tooltip appears, stays or goes. TipTick
 * turns the pointer position into a button and a text id, TipStep runs the delay on that id alone,
 * and TipShow fills and places the window. The delay state in gTip is kept apart from the record
 * of what was last shown, so a text can be redrawn in place without a new delay.
 */
#include "app/tooltips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/toolbar.h"
#include "frame/captions.h"
#include "frame/frmhooks.h"
#include "link/connect.h"
#include "platform/cp1252.h"
#include "windows/registry.h"

TipState gTip;

namespace {

// The window has no parent and deletes itself when closed; this pointer then reads null and Tip
// makes a new one.
QPointer<FmTip> gFmTip;

QPoint DefaultCursorPos() { return QCursor::pos(); }

FmTip* Tip() {
    if (!gFmTip) gFmTip = new FmTip;
    return gFmTip;
}

// The button whose tooltip is shown, whether it said "(Disabled)", and the
// pointer position it was shown for: the text follows the button when it is
// enabled or disabled under the resting pointer (a transfer ends, the link
// comes up), as the Connect button's follows the connection.
int16_t gShownButton = 0;
bool gShownDisabled = false;
QPoint gShownAt;

bool ButtonDisabled(int16_t button) {
    return gMfMain && button >= 1 && button <= 26 && gMfMain->Cm[button] && !gMfMain->Cm[button]->isEnabled();
}

}  // namespace

QPoint (*gTipCursorPos)() = DefaultCursorPos;

FmTip::FmTip() : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("FmTip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    LbTip = new QLabel(this);
    LbTip->setObjectName("LbTip");
    LbTip->setPalette(pal);
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    LbTip->setFont(f);
    LbTip->move(1, 0);
    setWindowTitle(QString());
}

TipStepResult TipStep(TipState& st, int32_t id) {
    TipStepResult r;
    if (id != st.shownId && st.shownId != 0) {
        // Straight onto another button, this same call takes the counter from 20 to 9 to 10 and
        // returns hide and show together.
        st.counter = 20;
        r.hide = true;
        st.shownId = 0;
    }
    if (id == 0) {
        // Off the buttons, an unfinished rest, say 6, drops to 0 at once. After a shown tooltip
        // the leaving call already stores 19; eight more ticks reach 11 and the next gives 0.
        st.counter = st.counter > 11 ? static_cast<int16_t>(st.counter - 1) : int16_t{0};
        return r;
    }
    if (st.counter > 10) st.counter = 9;
    if (st.counter < 10) {
        // From 0 the tenth tick shows the tooltip, 500 ms at 50 ms a tick. Changing buttons before
        // that does not restart the count.
        ++st.counter;
        if (st.counter == 10) {
            st.shownId = id;
            r.show = true;
        }
    }
    return r;
}

int32_t TipTextId(int16_t button) {
    // Two ids for one button make a connection change look like a new tooltip to TipStep, which
    // replaces the text in the same tick.
    if (button == 1) return gInstrConnected ? 16605 : 16604;
    if (button < 2 || button > 26) return 0;
    return kTbButtons[button - 1].tipId;
}

bool TipInMainClient(const QPoint& p) {
    if (!gMfMain) return false;
    const QPoint corner = gMfMain->mapToGlobal(QPoint(gMfMain->width(), gMfMain->height()));
    return p.x() < corner.x() && p.y() < corner.y();
}

void TipTick() {
    MfMain* w = gMfMain;
    // Stays 0 while the window is minimized or inactive or a menu is open, so TipStep also takes
    // down a tooltip already shown.
    int32_t id = 0;
    int16_t button = 0;
    QPoint p;
    if (w && !w->isMinimized() && w->PbToolbar->isVisible() && WinMainActive() && !MnAnyMenuOpen()) {
        p = gTipCursorPos();
        if (TipInMainClient(p))
            for (int16_t b = 1; b <= 26; ++b)
                if (MnButtonHit(b, p)) {
                    button = b;
                    id = TipTextId(b);
                    break;
                }
    }
    const TipStepResult r = TipStep(gTip, id);
    if (r.hide && gFmTip) gFmTip->hide();
    if (r.show)
        TipShow(button, p, id);
    else if (gTip.shownId != 0 && button == gShownButton && ButtonDisabled(button) != gShownDisabled && gFmTip &&
             gFmTip->isVisible())
        TipShow(button, gShownAt, gTip.shownId);
    if (w && w->TmTips->interval() != 50) w->TmTips->setInterval(50);
}

void TipShow(int16_t button, const QPoint& p, int32_t id) {
    FmTip* tip = Tip();
    tip->hide();
    std::string text = LangStr(id);
    gShownButton = button;
    gShownDisabled = ButtonDisabled(button);
    gShownAt = p;
    if (gShownDisabled) text += " " + LangStr(16640);
    tip->LbTip->setText(Cp1252ToQ(text));
    tip->LbTip->adjustSize();
    const int width = tip->LbTip->width() + 5;
    const int height = tip->LbTip->height() + 3;
    int left = p.x() - 2;
    const int top = p.y() + 18;
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    if (screen && left > screenWidth - width - 4) left = screenWidth - width - 4;
    tip->setGeometry(left, top, width, height);
    tip->raise();
    tip->show();
}

// gTip keeps its shownId, so the tooltip does not return until the pointer leaves that button.
void TipUnload() {
    delete gFmTip.data();
    gFmTip = nullptr;
}

// The value only serves to run the assignment during static initialization.
const bool kTipFrmHooks = [] {
    gFrmTipHideHook = TipUnload;
    return true;
}();

FmTip* TipWindow() { return gFmTip.data(); }
