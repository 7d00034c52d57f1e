#include "frame/bracket.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <cmath>
#include <limits>

#include "frame/captions.h"
#include "frame/dialogs.h"
#include "frame/frmhooks.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "platform/cp1252.h"
#include "platform/eventloop.h"

int16_t gReady = -1;
int16_t gBusy = 0;
int32_t gProgrDone = 0;
void (*gProgrShownHook)(int16_t percent) = nullptr;

namespace {

std::string gPanel[4];
int16_t gPointer = kPointerDefault;

struct ProgressState {
    int16_t active = 0;
    int32_t expected = 0;
    float base = 0;
    float perUnit = 0;
    int32_t shown = -1;
};
ProgressState gProgr;

void PanelWrite(int panel, const std::string& text) {
    gPanel[panel - 1] = text;
    if (gFrmMain) gFrmMain->Panel[panel - 1]->setText(Cp1252ToQ(text));
}

}  // namespace

// ---- command bracket --------------------------------------------------------------

void StatCmdBegin() {
    if (gReady != -1) return;
    gReady = 0;
    StatClearHelp();
    StatClearCounter();
    FrmRefresh();
}

void StatCmdEnd() {
    if (gReady != 0) return;
    gReady = -1;
    FrmRefresh();
    StatBusyEnd();
}

int16_t StatGetReady() { return gReady; }

int16_t StatSetReady(int16_t value) {
    int16_t old = gReady;
    gReady = value;
    return old;
}

void StatSetBusy(bool value) { gBusy = value ? -1 : 0; }

int16_t StatGetBusy() { return gBusy; }

// ---- busy phases --------------------------------------------------------------------

void StatBusyText(const std::string& text) {
    gBusy = -1;
    StatPutText(text);
    MouseBusyUpdate();
}

void StatBusyLng(int32_t id) { StatBusyText(LangStr(id)); }

void StatBusyLng1(int32_t id, const std::string& arg) { StatBusyText(LangStr1Arg(id, arg)); }

void StatBusyEnd() {
    StatPutText("");
    gBusy = 0;
    MouseBusyUpdate();
}

// ---- panel 1 ---------------------------------------------------------------------------

void StatPutText(const std::string& text) {
    std::string shown = (!text.empty() && text[0] == ' ') ? text : " " + text;
    if (shown != gPanel[0]) PanelWrite(1, shown);
}

void StatPutHelp(const std::string& text) {
    if (gBusy) return;
    if (text.empty() || !gFrmAppActiveHook || gFrmAppActiveHook()) StatPutText(text);
}

void StatClearHelp() { StatPutHelp(""); }

void StatHelpLng(int32_t id) { StatPutHelp(LangStr(id)); }
void StatHelpBtOk() { StatHelpLng(11701); }
void StatHelpBtCancel() { StatHelpLng(11702); }
void StatHelpBtClose() { StatHelpLng(11703); }
void StatHelpBtHelp() { StatHelpLng(11705); }
void StatHelpColors() { StatHelpLng(10310); }

// ---- panels 3 and 4 ---------------------------------------------------------------------

void StatPutCountdown(const std::string& text) {
    if (gPanel[2] == text) return;
    PanelWrite(3, text);
    StatBusyLng(10100);
}

void StatCountdownEnd() {
    StatPutCountdown("");
    StatBusyEnd();
}

void StatPutCounter(const std::string& text) { PanelWrite(4, text); }

void StatClearCounter() { PanelWrite(4, ""); }

std::string StatPanelText(int panel) { return panel >= 1 && panel <= 4 ? gPanel[panel - 1] : std::string(); }

// ---- mouse pointer ------------------------------------------------------------------------

void MouseBusyUpdate() { MouseSetPointer(gBusy ? kPointerHourglass : kPointerDefault); }

void MouseSetPointer(int16_t pointer) {
    gPointer = pointer;
    QWidget* target = DlgTop();
    if (!target) target = gFrmMain;
    if (!target) return;
    if (pointer == kPointerHourglass)
        target->setCursor(Qt::WaitCursor);
    else
        target->unsetCursor();
}

int16_t MouseGetPointer() { return gPointer; }

void MouseMoveIdle() {
    StatClearHelp();
    MouseBusyUpdate();
}

// ---- progress bar -----------------------------------------------------------------------------

void ProgrBegin(int32_t expected) {
    gProgr.active = 1;
    gProgrDone = 0;
    gProgr.expected = expected;
    gProgr.base = 0;
    gProgr.perUnit = expected > 0 ? 100.0f / static_cast<float>(expected) : 0.0f;
    gProgr.shown = -1;
    // The empty bar is drawn now but painted with the next pass of the
    // message loop: a command that begins its progress goes to the line at
    // once and waits there, and the first request must not wait for a paint.
    const int16_t p = ProgrPercent(gProgrDone, gProgr.expected);
    if (gFrmMain) {
        ProgrDraw(gFrmMain->ProgressBar->image, p);
        gFrmMain->ProgressBar->update();
    } else {
        gProgr.shown = p;
    }
    if (gFrmMain) {
        gFrmMain->TmProgress->setInterval(200);
        gFrmMain->TmProgress->start();
    }
}

void ProgrStep(int32_t units) {
    if (gProgr.active != 1) return;
    gProgrDone += units;
    ProgrTick();
}

void ProgrAdjEstim(int32_t additional) {
    if (additional == 0) return;
    const float remaining = static_cast<float>(gProgr.expected) - static_cast<float>(gProgrDone);
    const float oldPerUnit = gProgr.perUnit;
    const float spread = remaining + static_cast<float>(additional);
    const float newPerUnit = spread == 0.0f ? 0.000001f : remaining / spread * oldPerUnit;
    gProgr.perUnit = newPerUnit;
    gProgr.base = static_cast<float>(gProgrDone) * (oldPerUnit - newPerUnit) + gProgr.base;
    const int64_t expected = static_cast<int64_t>(gProgr.expected) + additional;
    if (expected > std::numeric_limits<int32_t>::max() || expected < std::numeric_limits<int32_t>::min()) {
        MsgProgramFailure("ProgrAdjEstim", 6);
        return;
    }
    gProgr.expected = static_cast<int32_t>(expected);
}

void ProgrSetRemaining(int32_t remaining) {
    ProgrAdjEstim(static_cast<int32_t>(static_cast<int64_t>(remaining) + gProgrDone - gProgr.expected));
}

void ProgrEnd() {
    if (gProgr.active == 0) return;
    if (gFrmMain) gFrmMain->TmProgress->stop();
    ProgrTick();
    gProgr.active = 0;
    if (gFrmMain) {
        gFrmMain->ProgressBar->image.fill(gFrmMain->ProgressBar->palette().color(QPalette::Window));
        gFrmMain->ProgressBar->update();
    }
}

void ProgrTick() {
    if (gProgr.active == 0) return;
    int16_t p = ProgrPercent(gProgrDone, gProgr.expected);
    if (p == gProgr.shown) return;
    if (gProgrShownHook) gProgrShownHook(p);
    if (gFrmMain) {
        ProgrDraw(gFrmMain->ProgressBar->image, p);
        gFrmMain->ProgressBar->update();
        DoEvents();
    } else {
        gProgr.shown = p;
    }
}

int16_t ProgrPercent(int32_t done, int32_t expected) {
    if (expected <= 0) return 0;
    double p;
    if (gProgr.perUnit > 0)
        p = static_cast<double>(gProgr.perUnit) * done + gProgr.base;
    else
        p = done * 10.0 / (expected / 10.0);
    p = std::nearbyint(p);  // halves go to the even neighbour
    if (!(p >= 0)) return 0;
    if (p > 100) return 100;
    return static_cast<int16_t>(p);
}

void ProgrDraw(QImage& box, int16_t percent) {
    gProgr.shown = percent;
    const QColor back = QApplication::palette().color(QPalette::Window);
    box.fill(back);
    if (box.isNull()) return;
    QPainter painter(&box);
    const int w = box.width();
    const int h = box.height();
    const int fill = w * percent / 100;
    if (percent > 0)
        painter.fillRect(QRect(0, 0, fill, std::max(1, h - 1)), QApplication::palette().color(QPalette::Highlight));
    const QString text = QString::number(percent) + "%";
    QFont font = QApplication::font();
    font.setPixelSize(std::max(6, h - 4));
    painter.setFont(font);
    const QFontMetrics fm(font);
    int x = (w - fm.horizontalAdvance(text)) / 2;
    const int y = (h - fm.height()) / 2 + fm.ascent();
    for (QChar c : text) {
        painter.setPen(x <= fill ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        painter.drawText(x, y, QString(c));
        x += fm.horizontalAdvance(c);
    }
}

int16_t ProgrSetActive(int16_t value) {
    int16_t old = gProgr.active;
    gProgr.active = value;
    return old;
}

int16_t ProgrGetActive() { return gProgr.active; }
int32_t ProgrGetExpected() { return gProgr.expected; }
int16_t ProgrShown() { return static_cast<int16_t>(gProgr.shown); }
