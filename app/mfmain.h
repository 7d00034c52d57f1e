// The main window MfMain: the MDI frame with its toolbar strip, status bar,
// progress bar, connection icons, the four timers, the hidden controls other
// modules draw into or read, and the events that forward to the program's
// modules.
#pragma once

#include <functional>
#include <string>

#include <QPixmap>

#include "frame/frmmain.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;
class PictureBox;

// The main window's parts that the modules below the program use are in
// FrmMainBase (frame/frmmain.h); these are the program's own.
class MfMain : public FrmMainBase {
public:
    MfMain();

    QWidget* PbToolbar = nullptr;
    QLabel* PbMn[25] = {};     // menu item bitmaps
    QFrame* LnToolBarT = nullptr;
    QFrame* LnToolBarL = nullptr;
    QFrame* LnToolBarB = nullptr;
    QLabel* PbTmp1 = nullptr;
    QTimer* TmTips = nullptr;
    QPixmap ImLogo;  // the splash picture, released after start-up
    QWidget* PbStatusBar = nullptr;
    QWidget* StatusBar = nullptr;
    QLabel* ImConnect = nullptr;
    QLabel* ImNoConnect = nullptr;

    QMenu* MnFile = nullptr;
    QMenu* MnEdit = nullptr;
    QMenu* MnView = nullptr;
    QMenu* MnInstr = nullptr;
    QMenu* MnTools = nullptr;
    QMenu* MnOptions = nullptr;
    QMenu* MnWindow = nullptr;
    QMenu* MnHelp = nullptr;
    QMenu* ClMn = nullptr;
    QMenu* ScMn = nullptr;
    QMenu* WvMn = nullptr;
    QMenu* SbMn = nullptr;
    QMenu* TbMn = nullptr;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void changeEvent(QEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void dragEnterEvent(QDragEnterEvent* ev) override;
    void dragMoveEvent(QDragMoveEvent* ev) override;
    void dropEvent(QDropEvent* ev) override;
};

extern MfMain* gMfMain;

// Creates the main window (hidden) once; returns it.
MfMain* MfMainCreate();
// Deletes the main window (tests start each case afresh).
void MfMainDestroy();
// The window's Load event: the start sequence, which creates the window once
// the splash is up. False when the program must end at once.
bool MfMainLoad();
// The housekeeping tick: deferred re-layout, toolbar tips, serial poll,
// instrument-off check, in this order.
void WinTimerTick();
// Body of the Resize event.
void FrmMainResize();
// The design size of the window in pixels.
QSize MfMainDesignSize();

// Drag and drop over the main window. Files with a known extension are
// opened in list order until one fails; a sweep format opens a new trace
// window. Return the drop effect: 1 copy, 0 refused.
int MfDragOverEffect(const class QMimeData* data, int effect, bool leaving);
int MfDragDrop(const class QMimeData* data);

// The automation link's events on the main window. A link opened while the
// program still starts keeps the starting status; a link opened later, and
// closing a link, reset it to 0. A link is always accepted.
bool MfLinkOpen();
void MfLinkClose();
// The LinkExecute handler: the command, then the answer to the client; true
// when the program is to end now.
bool MfLinkExecute(const std::string& command, const std::function<void()>& ack);
