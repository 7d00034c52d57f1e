#include "windows/winlayout.h"

#include <QMdiArea>
#include <QWidget>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "frame/frmhooks.h"
#include "frame/frmmain.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/picturebox.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"

int16_t gWinArrangeCode = -1;
bool gWinResizePending = false;
int16_t gWinResizeTicks = 0;

namespace {

constexpr int16_t kTrue = -1;
// Ticks of 50 ms the re-layout waits at most while the button is held.
constexpr int16_t kResizeTicksMax = 25;

QMdiArea* Client() { return gFrmMain ? gFrmMain->MdiClient : nullptr; }

// The child frames of the windows in use, in number order.
std::vector<QMdiSubWindow*> Children() {
    std::vector<QMdiSubWindow*> subs;
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n))
        if (QMdiSubWindow* sub = MdiChildOf(WinFormOf(n))) subs.push_back(sub);
    return subs;
}

// Tiling as the MDI frame of the original platform does it: horizontally,
// the windows stack in floor(sqrt(n)) columns, one above the other;
// vertically, they stand side by side in that many rows. Later columns
// (rows) take the remainder. A row at the bottom stays free for icons.
void Tile(bool horizontal) {
    QMdiArea* area = Client();
    if (!area) return;
    std::vector<QMdiSubWindow*> open;
    int iconRow = 0;
    for (QMdiSubWindow* sub : Children()) {
        if (sub->isMinimized()) {
            iconRow = std::max(iconRow, sub->height());
            continue;
        }
        if (sub->isMaximized()) sub->showNormal();
        open.push_back(sub);
    }
    const int n = static_cast<int>(open.size());
    if (n == 0) return;
    const QRect room(0, 0, area->viewport()->width(), std::max(1, area->viewport()->height() - iconRow));
    const int major = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    int k = 0;
    for (int i = 0; i < major; ++i) {
        const int count = n / major + (i >= major - n % major ? 1 : 0);
        for (int j = 0; j < count; ++j, ++k) {
            QRect r;
            if (horizontal) {
                const int x0 = room.width() * i / major, x1 = room.width() * (i + 1) / major;
                const int y0 = room.height() * j / count, y1 = room.height() * (j + 1) / count;
                r = QRect(x0, y0, x1 - x0, y1 - y0);
            } else {
                const int y0 = room.height() * i / major, y1 = room.height() * (i + 1) / major;
                const int x0 = room.width() * j / count, x1 = room.width() * (j + 1) / count;
                r = QRect(x0, y0, x1 - x0, y1 - y0);
            }
            open[k]->setGeometry(r);
        }
    }
}

// Cascading steps as new windows are placed, one caption height down and
// right, but from the bottom of the stack up: each window stands on top of
// the ones before it, so every caption shows, and the active window takes
// the last step, still on top. A caption that would leave the area starts
// again at the corner.
void Cascade() {
    QMdiArea* area = Client();
    if (!area) return;
    const QSize room = area->viewport()->size();
    int k = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isMinimized() || sub->isHidden()) continue;
        if (sub->isMaximized()) sub->showNormal();
        const int step = std::max(8, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
        if (k > 0 && (k + 1) * step > std::min(room.width(), room.height())) k = 0;
        sub->move(k * step, k * step);
        ++k;
    }
}

// The icons of minimized windows in rows from the bottom left.
void ArrangeIcons() {
    QMdiArea* area = Client();
    if (!area) return;
    const int width = area->viewport()->width();
    int x = 0, y = area->viewport()->height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : Children()) {
        if (!sub->isMinimized()) continue;
        if (rowHeight == 0) {
            rowHeight = sub->height();
            y -= rowHeight;
        }
        if (x > 0 && x + sub->width() > width) {
            x = 0;
            y -= rowHeight;
        }
        sub->move(x, y);
        x += sub->width();
    }
}

}  // namespace

void WinFormResized(int16_t win) {
    if (!WinValidNo(win) || gWinReg[win].Resizing) return;
    if (gWinReg[win].Drawn && gWinArrangeCode == -1 && gWinLeftButtonDown()) {
        gWinReg[win].ResizePending = kTrue;
        gWinResizePending = true;
        return;
    }
    WinResize(win);
}

void WinDeferredResize() {
    if (!gWinResizePending) {
        gWinResizeTicks = 0;
        return;
    }
    if (gWinLeftButtonDown()) {
        ++gWinResizeTicks;
        if (gWinResizeTicks < kResizeTicksMax) return;
    }
    gWinResizeTicks = 0;
    gWinResizePending = false;
    for (int16_t n = 1; n <= kWinMax; ++n) {
        if (!WinInUse(n) || !gWinReg[n].ResizePending) continue;
        gWinReg[n].ResizePending = 0;
        WinResize(n);
        if (gWinReg[n].ResizePending) gWinResizePending = true;
    }
}

void WinResize(int16_t win) {
    if (!WinValidNo(win) || gWinReg[win].Resizing) return;
    gWinReg[win].ResizePending = 0;
    if (WinIsMinimized(win)) return;
    gWinReg[win].Resizing = kTrue;
    if (WinGetKind(win) == kWinTrace)
        WvWinShow(win);
    else if (WinGetKind(win) == kWinScreen)
        ScLayout(win);
    gWinReg[win].Resizing = 0;
    FrmRefresh();
}

bool WinGetResizing(int16_t win) { return WinValidNo(win) && gWinReg[win].Resizing != 0; }

void WinSetResizing(bool flag, int16_t win) {
    if (WinValidNo(win)) gWinReg[win].Resizing = flag ? kTrue : 0;
}

void WinSetState(int16_t state, int16_t win, int16_t noGuard) {
    if (!WinValidNo(win) || WinGetState(win) == state) return;
    QWidget* form = WinFormOf(win);
    if (!MdiChildOf(form)) return;
    const bool guard = noGuard != -1;
    if (guard) WinSetResizing(true, win);
    MdiChildSetState(form, state);
    if (guard) WinSetResizing(false, win);
}

int16_t WinGetState(int16_t win) { return WinValidNo(win) ? MdiChildState(WinFormOf(win)) : 0; }

bool WinIsMaximized(int16_t win) { return WinGetState(win) == 2; }

bool WinIsMinimized(int16_t win) { return WinGetState(win) == 1; }

bool WinNotMaximized(int16_t win) { return WinValidNo(win) && WinGetState(win) != 2; }

bool WinAnyNotMinimized() {
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n))
        if (!WinIsMinimized(n)) return true;
    return false;
}

bool WinAnyMinimized() {
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n))
        if (WinIsMinimized(n)) return true;
    return false;
}

void WinArrange(int16_t code) {
    gWinArrangeCode = code;
    switch (code) {
    case 0: Cascade(); break;
    case 1: Tile(true); break;
    case 2: Tile(false); break;
    case 3: ArrangeIcons(); break;
    default: break;
    }
    if (code == 0)
        for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinResizeTo(n, gWinReg[n].GraphWidth, gWinReg[n].GraphHeight);
    gWinArrangeCode = -1;
}

void WinAutotile() {
    if (gAutoTile && WinCount(0) > 1) WinArrange(1);
}

void WinResizeTo(int16_t win, int32_t width, int32_t height) {
    if (!WinValidNo(win)) return;
    WinSetState(0, win, 0);
    QWidget* form = WinFormOf(win);
    FrmSetClientSize(form, width, height);
    DescrSetFont(win, 0);
    int32_t client = height + DescrHeight(win);
    if (WinGetKind(win) == kWinScreen) client += InstrStatHeight(win);
    FrmSetClientSize(form, width, client);
    if (!WinGraphSizeIs(win, width, client)) WinResize(win);
}

void WinDefSize(int16_t win) {
    if (WinValidNo(win)) WinResizeTo(win, gWinReg[win].GraphWidth, gWinReg[win].GraphHeight);
}

bool WinGraphSizeIs(int16_t win, int32_t width, int32_t height) {
    if (!WinValidNo(win) || WinGetState(win) != 0) return false;
    return WinGetGraphWidth(win) == width && WinGetGraphHeight(win) == height;
}

bool WinIsDefSize(int16_t win) {
    return WinValidNo(win) && WinGraphSizeIs(win, gWinReg[win].GraphWidth, gWinReg[win].GraphHeight);
}

void FrmLayoutGraph(QWidget* form, int16_t win) {
    QWidget* graph = form ? form->findChild<QWidget*>("PbGraph") : nullptr;
    if (!graph) return;
    int h = form->height();
    if (!form->isMaximized()) {
        QWidget* head = form->findChild<QWidget*>("TbStatHead1");
        QWidget* line = form->findChild<QWidget*>("LnDescr");
        if (WinGetKind(win) == 2 && WinGetViewStatus(win) && head)
            h = head->y() - 1;
        else if (WinGetViewDescr(win) && line)
            h = line->y();
    }
    h = std::max(1, h);
    const bool visible = graph->isVisible();
    graph->hide();
    graph->setGeometry(0, 0, form->width(), h);
    // A hidden box hears of its new size only when it is shown; its picture
    // takes the size now, so that a window drawn before it is first shown
    // (a file opened in one go) is drawn at its own size.
    if (auto* box = dynamic_cast<PictureBox*>(graph)) box->SetInnerSize(form->width(), h);
    graph->setVisible(visible);
}
