#include "windows/forms/mdichild.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "frame/frmmain.h"
#include "windows/registry.h"

namespace {

constexpr char kNormalRect[] = "orvNormalRect";
constexpr char kCloseOff[] = "orvCloseOff";
constexpr char kParkedAt[] = "orvParkedAt";

constexpr char kParkedCount[] = "orvParkedCount";
constexpr char kHPolicy[] = "orvHPolicy";
constexpr char kVPolicy[] = "orvVPolicy";
constexpr char kParkWatch[] = "orvParkWatch";

// The client area scrolls to every child in it, so a parked child's place
// outside would give it scroll bars for as long as the child waits: while
// any child is parked the area keeps its scroll bars off, and gets its own
// policies back when the last one is unparked or closed.
void AreaHoldScrollBars(QMdiArea* area, bool hold) {
    if (!area) return;
    const int before = area->property(kParkedCount).toInt();
    const int now = hold ? before + 1 : std::max(0, before - 1);
    area->setProperty(kParkedCount, now);
    if (hold && before == 0) {
        area->setProperty(kHPolicy, int(area->horizontalScrollBarPolicy()));
        area->setProperty(kVPolicy, int(area->verticalScrollBarPolicy()));
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (!hold && before == 1) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(area->property(kHPolicy).toInt()));
        area->setVerticalScrollBarPolicy(Qt::ScrollBarPolicy(area->property(kVPolicy).toInt()));
    }
}

// A parked child closed before it was unparked lets go of the scroll bars.
class ParkedCloseWatch : public QObject {
public:
    explicit ParkedCloseWatch(QMdiSubWindow* sub, QMdiArea* area) : QObject(sub), area_(area) {}
    ~ParkedCloseWatch() override {
        // Children also go when the area itself is being destroyed; it is
        // then no area any more and has nothing to restore.
        if (armed_)
            if (auto* area = qobject_cast<QMdiArea*>(area_.data())) AreaHoldScrollBars(area, false);
    }
    void Disarm() { armed_ = false; }

private:
    QPointer<QObject> area_;
    bool armed_ = true;
};

bool LeftButtonNow() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

// Keeps the child's rectangle while it is neither minimized nor maximized.
class NormalRectKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::Move || ev->type() == QEvent::Resize) {
            auto* sub = static_cast<QMdiSubWindow*>(watched);
            // A parked child is not where it stands.
            if (sub->property(kParkedAt).isValid()) return false;
            if (!(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                sub->setProperty(kNormalRect, sub->geometry());
        }
        return false;
    }
};

constexpr char kCloseItem[] = "orvCloseItem";

// The system menu's Close item, named once its own shortcut was taken off.
QAction* CloseAction(QMdiSubWindow* sub) {
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(kCloseItem)) return a;
    return nullptr;
}

// The child frame's own shortcuts (Close is Ctrl+W and Ctrl+F4 here) would
// make the menu accelerators with the same keys ambiguous while a child has
// the focus, and then neither runs. The Window menu closes a window, so the
// frame keeps none.
void DropFrameShortcuts(QMdiSubWindow* sub) {
    QMenu* menu = sub->systemMenu();
    if (!menu) return;
    const QKeySequence close(QKeySequence::Close);
    for (QAction* a : menu->actions()) {
        if (a->shortcuts().isEmpty()) continue;
        if (a->shortcuts().contains(close)) a->setObjectName(kCloseItem);
        a->setShortcuts({});
    }
}

}  // namespace

bool (*gWinLeftButtonDown)() = LeftButtonNow;

QMdiSubWindow* MdiChildAdd(QWidget* form) {
    if (!form || !gFrmMain || !gFrmMain->MdiClient) return nullptr;
    if (QMdiSubWindow* sub = MdiChildOf(form)) return sub;
    QMdiSubWindow* sub = gFrmMain->MdiClient->addSubWindow(form);
    // The window opens its own menu on the right-button press. The
    // context-menu event Qt sends for the same click, left unaccepted by the
    // graph, would travel up to the client area and open its menu as a
    // second one; it ends at the form.
    form->setContextMenuPolicy(Qt::PreventContextMenu);
    DropFrameShortcuts(sub);
    sub->installEventFilter(new NormalRectKeeper(sub));
    sub->setProperty(kNormalRect, sub->geometry());
    return sub;
}

void MdiChildFollowActivation(QWidget* form, QMdiSubWindow* sub, std::function<int16_t()> winNo) {
    if (!sub) return;
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
                     [winNo](Qt::WindowStates before, Qt::WindowStates now) {
                         const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
                         const int16_t win = winNo();
                         if (win == 0 || was == is) return;
                         if (is)
                             WinActivate(win);
                         else
                             WinDeactivate();
                     });
}

bool MdiChildClose(QWidget* form, int16_t& winNo, bool unloading) {
    const int16_t win = winNo;
    if (win == 0) return true;
    // The close box and the shortcut do nothing while the Close item is off;
    // the query-unload hook decides every close.
    if ((!unloading && !MdiChildCloseEnabled(form)) || !WinQueryUnload(win)) return false;
    winNo = 0;
    if (!MdiChildOf(form)) form->deleteLater();
    WinRelease(win);
    WinDeactivate();
    return true;
}

QMdiSubWindow* MdiChildOf(const QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

int16_t MdiChildState(const QWidget* form) {
    const QMdiSubWindow* sub = MdiChildOf(form);
    if (!sub) return 0;
    if (sub->isMinimized()) return 1;
    if (sub->isMaximized()) return 2;
    return 0;
}

void MdiChildSetState(QWidget* form, int16_t state) {
    QMdiSubWindow* sub = MdiChildOf(form);
    if (!sub) return;
    switch (state) {
    case 1: sub->showMinimized(); break;
    case 2: sub->showMaximized(); break;
    default: sub->showNormal(); break;
    }
}

QRect MdiChildNormalRect(const QWidget* form) {
    const QMdiSubWindow* sub = MdiChildOf(form);
    return sub ? sub->property(kNormalRect).toRect() : QRect();
}

void MdiChildEnableClose(QWidget* form, bool enable) {
    QMdiSubWindow* sub = MdiChildOf(form);
    if (!sub) return;
    sub->setProperty(kCloseOff, !enable);
    // No repaint: the child's caption draws its close box the same whatever
    // the item's state, and the menus set this on every open window twice a
    // command, which repainted every frame each time.
    if (QAction* close = CloseAction(sub)) close->setEnabled(enable);
}

void MdiChildPark(QWidget* form) {
    QMdiSubWindow* sub = MdiChildOf(form);
    if (!sub || MdiChildParked(form)) return;
    AreaHoldScrollBars(sub->mdiArea(), true);
    sub->setProperty(kParkWatch, QVariant::fromValue<QObject*>(new ParkedCloseWatch(sub, sub->mdiArea())));
    sub->setProperty(kParkedAt, sub->pos());
    // Above and left of the client area, whose scroll bars are held off
    // meanwhile: no size of the area or of the child brings it into view.
    sub->move(-sub->width() - 100, -sub->height() - 100);
}

void MdiChildUnpark(QWidget* form) {
    QMdiSubWindow* sub = MdiChildOf(form);
    if (!sub || !MdiChildParked(form)) return;
    const QPoint at = sub->property(kParkedAt).toPoint();
    sub->setProperty(kParkedAt, QVariant());
    sub->move(at);
    if (auto* watch = static_cast<ParkedCloseWatch*>(sub->property(kParkWatch).value<QObject*>())) {
        sub->setProperty(kParkWatch, QVariant());
        watch->Disarm();
        delete watch;
    }
    AreaHoldScrollBars(sub->mdiArea(), false);
}

bool MdiChildParked(const QWidget* form) {
    const QMdiSubWindow* sub = MdiChildOf(form);
    return sub && sub->property(kParkedAt).isValid();
}

QAction* MdiChildCloseItem(QWidget* form) { return CloseAction(MdiChildOf(form)); }

bool MdiChildCloseEnabled(const QWidget* form) {
    const QMdiSubWindow* sub = MdiChildOf(form);
    return !sub || !sub->property(kCloseOff).toBool();
}
