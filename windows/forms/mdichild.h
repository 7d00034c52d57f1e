// What the measurement window forms share as MDI child windows of the main
// window: the child frame around a form, its window state, the rectangle it
// has in the normal state (Qt keeps none for MDI children), the Close item
// of its system menu, and the left mouse button as the program sees it.
//
// A form is the client area of its child window; the child frame (a
// QMdiSubWindow) adds caption and border. Window states: 0 normal,
// 1 minimized, 2 maximized.
#pragma once

#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>

#include "windows/registry.h"

class QAction;
class QMdiSubWindow;
class QWidget;

// Adds the form to the main window's MDI client as a child window, not yet
// shown; nullptr without a main window. The child keeps its normal-state
// rectangle from then on, and a right click in it never opens the client
// area's menu.
QMdiSubWindow* MdiChildAdd(QWidget* form);
// The registry's activate and deactivate calls follow the child's active
// state; winNo gives the form's window number (0 while it has none).
void MdiChildFollowActivation(QWidget* form, QMdiSubWindow* sub, std::function<int16_t()> winNo);
// The close of a measurement window's form: refused (false) unless the
// program unloads it or the Close item is on, and the registry's unload
// question lets it go; then the form gives up its number winNo and the
// window is released. A form without a number always closes.
bool MdiChildClose(QWidget* form, int16_t& winNo, bool unloading);
// The child frame of a form; nullptr before MdiChildAdd.
QMdiSubWindow* MdiChildOf(const QWidget* form);
int16_t MdiChildState(const QWidget* form);
void MdiChildSetState(QWidget* form, int16_t state);
// The child's rectangle in the normal state, in MDI client coordinates.
QRect MdiChildNormalRect(const QWidget* form);
// Greys out or restores the Close item of the child's system menu.
void MdiChildEnableClose(QWidget* form, bool enable);
bool MdiChildCloseEnabled(const QWidget* form);
// Takes a shown child frame out of sight, off the client area, where it keeps
// its size, its layout and its place in the window order: a window made
// before its content is laid out as shown but never seen empty. Its
// normal-state rectangle stays the one it had. MdiChildUnpark puts it back
// where it stood.
void MdiChildPark(QWidget* form);
void MdiChildUnpark(QWidget* form);
bool MdiChildParked(const QWidget* form);
// The Close item of the child's system menu (it carries no shortcut: the
// Window menu's Close has Ctrl+F4); nullptr before MdiChildAdd.
QAction* MdiChildCloseItem(QWidget* form);

// The state of the left mouse button; tests replace it.
extern bool (*gWinLeftButtonDown)();

// The form of a window of that kind from its kind's pool of forms (pool
// slots 1..100): nullptr for another kind. create: a missing form is made,
// and the form is left in gWinForm.
template <class Form>
Form* MdiPoolForm(QPointer<Form>* pool, int16_t win, int16_t kind, bool create) {
    if (WinGetKind(win) != kind) return nullptr;
    const int16_t p = WinGetPoolIndex(win);
    if (p < 1 || p > kWinPoolMax) return nullptr;
    if (!create) return pool[p].data();
    if (!pool[p]) pool[p] = new Form(p);
    gWinForm = pool[p].data();
    return pool[p].data();
}
