// MfWv, the form of a trace window: the graph picture box PbGraph with its
// two scroll bars HsX and VsY, the description box TbDescription and the line
// LnDescr above it. The forms live in a pool by the window's pool index; a
// form is created on first use and loaded (shown as an MDI child) by the
// window code. Its events forward to the window registry.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "windows/trace/wvrecs.h"

class PictureBox;
class QFrame;
class QPlainTextEdit;
class QScrollBar;

class MfWv : public QWidget {
public:
    explicit MfWv(int16_t poolIndex);

    int16_t PoolIndex = 0;
    int16_t WinNo = 0;           // taken from gWinLoadNo at load; 0 before
    PictureBox* PbGraph = nullptr;
    QScrollBar* HsX = nullptr;
    QScrollBar* VsY = nullptr;
    QPlainTextEdit* TbDescription = nullptr;
    QFrame* LnDescr = nullptr;
    // Set while the program itself unloads the form: such a close is not
    // refused as one from the close box may be.
    bool Unloading = false;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
};

// The forms by pool index 1..100 (0 unused); null until first use and after
// an unload.
extern QPointer<MfWv> gWvForms[kWvWinMax + 1];

// The form of the window's pool slot, created when missing; also left in
// gWinForm. nullptr when the number is not a trace window.
MfWv* WvWinForm(int16_t win);
// Loads the form: it becomes an MDI child, takes gWinLoadNo as its number,
// becomes the active window, is placed (WinFormLoad) and shown. A form that
// is loaded already keeps its place.
void MfWvLoad(MfWv* form);
bool MfWvIsLoaded(const MfWv* form);
// The change event of the description box.
void MfWvDescrChanged(MfWv* form);
// The change (apply) and scroll events of the two scroll bars.
void MfWvHsXScroll(MfWv* form, bool apply);
void MfWvVsYScroll(MfWv* form, bool apply);
