#include "windows/winplace.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPoint>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "frame/dialogs.h"
#include "frame/frmmain.h"
#include "orvgen.h"
#include "platform/hwnd.h"
#include "platform/placement.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

QWidget* GraphOf(QWidget* form) { return form ? form->findChild<QWidget*>("PbGraph") : nullptr; }

// The first free step of the cascade in the client area for a new child: the
// steps go down and right by one caption height; a step where another
// window's corner stands is taken, and one where the child would not fit
// ends the cascade. With every step taken, the one after the newest window's.
QPoint CascadePos(QMdiSubWindow* child) {
    const QWidget* area = child->parentWidget();
    const auto* mdi = gFrmMain ? gFrmMain->MdiClient : nullptr;
    if (!area || !mdi) return {};
    const int step = std::max(8, child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child));
    const int roomX = area->width() - child->width(), roomY = area->height() - child->height();
    std::vector<QPoint> corners;
    QPoint newest(-1, -1);
    for (QMdiSubWindow* other : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (other == child || !other->isVisible() || other->isMinimized() || other->isMaximized()) continue;
        corners.push_back(other->pos());
        newest = other->pos();
    }
    int steps = 0;
    while ((steps + 1) * step <= std::min(roomX, roomY)) ++steps;
    for (int k = 0; k <= steps; ++k) {
        const QPoint at(k * step, k * step);
        if (std::find(corners.begin(), corners.end(), at) == corners.end()) return at;
    }
    const int next = newest.x() >= 0 ? (newest.x() / step + 1) % (steps + 1) : 0;
    return {next * step, next * step};
}

}  // namespace

void WinDefPlace(WinPlaceRec& place, int16_t kind) {
    place = WinPlaceRec{};
    if (kind == kWinTrace) {
        place.GraphWidth = kWinTraceGraphW;
        place.GraphHeight = kWinTraceGraphH;
    } else if (kind == kWinScreen) {
        place.GraphWidth = kWinScreenGraphW;
        place.GraphHeight = kWinScreenGraphH;
    }
}

void WinFillPlace(WinPlaceRec& place, int32_t left, int32_t top, int32_t width, int32_t height,
                  int32_t graphWidth, int32_t graphHeight, int32_t clientWidth, int32_t clientHeight) {
    place.Left = left;
    place.Top = top;
    place.Width = width;
    place.Height = height;
    place.GraphWidth = graphWidth;
    place.GraphHeight = graphHeight;
    place.ClientWidth = clientWidth;
    place.ClientHeight = clientHeight;
}

void WinGetPlace(int16_t win, WinPlaceRec& place) {
    if (!WinValidNo(win)) return;
    QWidget* form = WinFormOf(win);
    const QRect r = MdiChildNormalRect(form);
    place.Left = r.left();
    place.Top = r.top();
    place.Width = r.width();
    place.Height = r.height();
    QWidget* graph = GraphOf(form);
    place.ClientWidth = graph ? graph->width() : 0;
    place.ClientHeight = graph ? graph->height() : 0;
    place.GraphWidth = gWinReg[win].GraphWidth;
    place.GraphHeight = gWinReg[win].GraphHeight;
}

void WinPlaceMove(QWidget* child, int32_t left, int32_t top) {
    if (!child) return;
    // A stored position may lie anywhere (a window file from a larger screen,
    // an edited file): the child is moved by the least distance that keeps it
    // inside the client area, as far as it fits there.
    const QWidget* area = child->parentWidget();
    if (!area || area->width() <= 0 || area->height() <= 0) {
        child->move(left, top);
        return;
    }
    const int x = std::clamp(left, 0, std::max(0, area->width() - child->width()));
    const int y = std::clamp(top, 0, std::max(0, area->height() - child->height()));
    child->move(x, y);
}

void WinFormLoad(int16_t win) {
    if (!WinValidNo(win)) return;
    WinEntryRec& e = gWinReg[win];
    const WinPlaceRec& p = e.Place;
    int32_t w = p.GraphWidth, h = p.GraphHeight;
    if (w == 0 && h == 0) {
        const bool trace = e.Kind == kWinTrace;
        w = trace ? kWinTraceGraphW : ScDefWidth(win);
        h = trace ? kWinTraceGraphH : kWinScreenGraphH;
    }
    QWidget* form = WinFormOf(win);
    if (e.Kind == kWinScreen && form) {
        QWidget* def = form->findChild<QWidget*>("PbDefGraph");
        if (QWidget* graph = GraphOf(form)) graph->move(0, 0);
        if (def) def->setGeometry(0, 0, w, h);
    }
    e.GraphWidth = w;
    e.GraphHeight = h;
    // Sized before it is moved, so the move knows how much of it must fit.
    if (p.ClientWidth == 0 && p.ClientHeight == 0) {
        FrmSetClientSize(form, w, h);
    } else {
        // No window opens larger than the screen can show, whatever was stored.
        const QSize most = PlaceOnScreen(QRectF(0, 0, p.ClientWidth, p.ClientHeight)).size();
        FrmSetClientSize(form, most.width(), most.height());
    }
    QMdiSubWindow* child = MdiChildOf(form);
    if (MdiChildState(form) != 0 || !child) return;
    if (!(p.Left == kWinPlaceUnset && p.Top == kWinPlaceUnset)) {
        WinPlaceMove(child, p.Left, p.Top);
    } else {
        // A new window: placed here rather than by the client area, which
        // places by the size a child has when it is first shown and piles
        // windows that do not fit onto one spot.
        const QPoint at = CascadePos(child);
        WinPlaceMove(child, at.x(), at.y());
    }
}

int16_t WinFromPoint(int16_t win, const QPoint& point, int16_t mode) {
    QWidget* from = GraphOf(WinFormOf(win));
    if (!from) return 0;
    const QPoint at = from->mapToGlobal(point);
    QWidget* under = HwndWidget(GenWindowFromPoint(at.x(), at.y()));
    if (!under) return 0;
    if (gFrmMain && gFrmMain->MdiClient && (under == gFrmMain->MdiClient || under == gFrmMain->MdiClient->viewport()))
        return -1;
    const int16_t kind = WinGetKind(win);
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) {
        if (WinGetKind(n) != kind) continue;
        QWidget* graph = GraphOf(WinFormOf(n));
        if (graph != under) continue;
        if (kind == kWinTrace && mode == 1) {
            const GnlRect& c = gWvWinRecs[WinGetPoolIndex(n)].RcCurves;
            const QPoint tl = graph->mapToGlobal(QPoint(c.left, c.top));
            const QPoint br = graph->mapToGlobal(QPoint(c.right, c.bottom));
            const bool inside = at.x() >= tl.x() - 3 && at.x() < br.x() + 3 && at.y() >= tl.y() - 8 && at.y() < br.y();
            if (!inside) return 0;
        }
        return n;
    }
    return 0;
}
