#include "platform/hwnd.h"

#include <QApplication>
#include <QWidget>

intptr_t HwndOf(const QWidget* widget) { return reinterpret_cast<intptr_t>(widget); }

QWidget* HwndWidget(intptr_t hwnd) {
    if (hwnd == 0 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    // A handle is only ever compared, never dereferenced, until it is found
    // among the living widgets.
    for (QWidget* w : QApplication::allWidgets())
        if (HwndOf(w) == hwnd) return w;
    return nullptr;
}
