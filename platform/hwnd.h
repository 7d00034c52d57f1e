// Window handles: the number by which a widget crosses into the libraries and
// comes back (owner windows, the window under the mouse). A handle is the
// widget's address; 0 is no window.
#pragma once

#include <cstdint>

class QWidget;

intptr_t HwndOf(const QWidget* widget);
// The widget of a handle while it exists; nullptr for 0, for a handle whose
// widget is gone and for any number that never was a widget.
QWidget* HwndWidget(intptr_t hwnd);
