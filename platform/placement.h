// Restored window placements. A placement read from the settings file may
// hold anything (a width of 1e30, a screen that is gone); every window that
// restores one passes it through here first, so that it opens on a screen,
// no larger than that screen's available area and wholly inside it.
// The rectangle is the client area, the one geometry() and normalGeometry()
// give for saving; apply the result with setGeometry(). A position given to
// move() includes the frame, so saving one and restoring the other moves the
// window by its frame at every run.
#pragma once

#include <QMargins>
#include <QRect>
#include <QRectF>

// rect, a window's client area in pixels, made to fit area together with the
// frame around it: width and height as asked where the area allows, at least
// 1; then moved by the least distance that brings it inside. Coordinates that
// are not finite count as 0. An empty area leaves only that and the size
// limit of a widget.
QRect PlaceInArea(const QRectF& rect, const QRect& area, const QMargins& frame = {});

// PlaceInArea on the available area (without panels and docks) of the screen
// that holds the centre of rect, or of the primary screen when none does.
QRect PlaceOnScreen(const QRectF& rect, const QMargins& frame = {});

// A shown top-level window in its normal state, moved and shrunk by the
// least that puts its frame too on the available area of its screen. The
// frame is known only once the window manager has put it around the window,
// which under X11 is some time after the show: until then the check is
// repeated for a short while. A maximised or minimised window, or one
// without a frame, is left as it is.
void PlaceFrameOnScreen(class QWidget* window);
