/*
 * Routes each request for a window by its WinGetKind: trace windows go to the Wv functions, screen
 * windows to the Sc functions, and another kind gives 0 or null or does nothing. The size queries
 * and the background colour build on the form lookup, and the graph is found as the form's child
 * named PbGraph. Nothing is cached here, so a call works on the window's present kind and form.
 */
#include "windows/winkind.h"

#include <QPalette>
#include <QWidget>

#include "platform/picturebox.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvprint.h"

WinPageHooks gWinPage;

namespace {

constexpr uint32_t kNoColor = 0xFFFFFFFF;  // -1: leave the colour

QWidget* GraphOf(int16_t win) {
    QWidget* form = WinFormOf(win);
    return form ? form->findChild<QWidget*>("PbGraph") : nullptr;
}

}  // namespace

QWidget* WinFormOf(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: {
        const int16_t p = WinGetPoolIndex(win);
        // The pool index, not the window number, selects a trace form; one outside 1 to kWvWinMax
        // gives null instead of reading past the array.
        return p >= 1 && p <= kWvWinMax ? gWvForms[p].data() : nullptr;
    }
    case kWinScreen: return ScFormOf(win);
    default: return nullptr;
    }
}

uint32_t WinGetColor(int16_t win, int16_t index) {
    switch (WinGetKind(win)) {
    case kWinTrace: return WvGetColor(win, index);
    case kWinScreen: return ScGetColor(win, index);
    default: return 0;
    }
}

int16_t WinSetColor(uint32_t color, int16_t win, int16_t index, bool redraw) {
    // An unchanged colour ends here, which also spares the redraw.
    if (color == kNoColor || color == WinGetColor(win, index)) return 1;
    switch (WinGetKind(win)) {
    case kWinTrace: WvSetColor(color, win, index, redraw); break;
    case kWinScreen: ScSetColor(color, win, index, redraw); break;
    default: break;
    }
    return 0;
}

uint32_t WinGetBackColor(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: return WvGetBackColor(win);
    case kWinScreen: return ScGetBackColor(win);
    default: return 0;
    }
}

uint32_t WinGetTextColor(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: return WvGetTextColor(win);
    case kWinScreen: return ScGetTextColor(win);
    default: return 0;
    }
}

void WinApplyBackColor(int16_t win) {
    QWidget* form = WinFormOf(win);
    if (!form) return;
    const uint32_t c = WinGetBackColor(win);
    QPalette pal = form->palette();
    // The colour holds red in its low byte, then green, then blue: 0xFF8000 gives red 0, green 128
    // and blue 255.
    pal.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    form->setPalette(pal);
    // Qt fills a child widget with its palette's Window colour only when this is set.
    form->setAutoFillBackground(true);
}

void WinPaintToPb(int16_t win, PictureBox* box) {
    switch (WinGetKind(win)) {
    case kWinTrace: WvPaintToPb(win, box); break;
    case kWinScreen: ScRenderBitmap(win, box); break;
    default: break;
    }
}

void WinPrint(int16_t win, int16_t page, PictureBox* box) {
    switch (WinGetKind(win)) {
    case kWinTrace: WvPrintPict(win, page, box); break;
    case kWinScreen: ScPrint(win, page, box); break;
    default: break;
    }
}

void WinPreviewDraw(int16_t win, int16_t page, PictureBox* target) {
    switch (WinGetKind(win)) {
    case kWinTrace: WvPreviewPict(win, page, target); break;
    case kWinScreen: ScPreview(win, page, target); break;
    default: break;
    }
}

int32_t WinGetGraphWidth(int16_t win) {
    QWidget* g = GraphOf(win);
    // Width 0 can mean that there is no form, or no PbGraph in it.
    return g ? g->width() : 0;
}

int32_t WinGetGraphHeight(int16_t win) {
    QWidget* g = GraphOf(win);
    return g ? g->height() : 0;
}

int32_t WinGetDefGraphWidth(int16_t win) {
    // Only screen windows are searched for PbDefGraph; a trace window, or a screen window without
    // that child, falls through to its present graph width.
    QWidget* form = WinGetKind(win) == kWinScreen ? WinFormOf(win) : nullptr;
    if (QWidget* def = form ? form->findChild<QWidget*>("PbDefGraph") : nullptr) return def->width();
    return WinGetGraphWidth(win);
}

int32_t WinGetDefGraphHeight(int16_t win) {
    QWidget* form = WinGetKind(win) == kWinScreen ? WinFormOf(win) : nullptr;
    if (QWidget* def = form ? form->findChild<QWidget*>("PbDefGraph") : nullptr) return def->height();
    return WinGetGraphHeight(win);
}

void WinSetActiveLabel(const std::string& label, int16_t win, bool redraw) {
    // The label goes to the window's active sweep, not to the window itself; for other kinds the
    // call does nothing.
    if (WinGetKind(win) == kWinTrace) WvSetLabel(label, WvWinGetActWv(win), redraw);
}
