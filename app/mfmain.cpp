/*
 * Builds the main window and turns its events into calls on the program's modules. The MfMain
 * constructor creates the toolbar strip, MDI area, status bar, hidden helper controls and timers,
 * and MfMainCreate then publishes the finished window in gMfMain and gFrmMain. Size and state
 * changes go to FrmMainResize, mouse moves to the status bar help, and drags first to
 * MfDragOverEffect and then, on release, to MfDragDrop. Closing asks ProjQueryExit before
 * ProjUnload runs. The one timer started here drives WinTimerTick once a second. The MfLink
 * functions serve the automation link by setting its status and answering a command after running
 * it.
 */
#include "app/mfmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dde.h"
#include "app/fmlogo.h"
#include "app/startup.h"
#include "app/tooltips.h"
#include "export/fileopen.h"
#include "frame/bracket.h"
#include "frame/imglst.h"
#include "frame/msg.h"
#include "frame/pictures.h"
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/app_qt.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/winlayout.h"

MfMain* gMfMain = nullptr;

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 546 twips give 36 pixels, not 36.4. Sums of converted
// parts can therefore differ from the converted sum.
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

// The line is a frameless widget filled with its Window colour, one pixel thick. The 10 pixel
// length is only provisional: the left line gets its length in the constructor, the horizontal
// ones in FrmMainResize.
QFrame* MakeLine(QWidget* parent, const char* name, QColor colour, bool vertical) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->resize(vertical ? 1 : 10, vertical ? 10 : 1);
    return line;
}

QPixmap ConnectIcon(bool connected) { return PicPixmap(connected ? "connected" : "disconnected", 16); }

// A width of 0 leaves the panel free to be sized by its layout; a positive width in twips is
// fixed.
QLabel* MakePanel(QWidget* parent, int widthTwips) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without mouse tracking, Qt reports moves only while a button is held down.
    panel->setMouseTracking(true);
    if (widthTwips > 0) panel->setFixedWidth(Px(widthTwips));
    return panel;
}

}  // namespace

// ---- picture box ---------------------------------------------------------------------

// ---- the window ------------------------------------------------------------------------

MfMain::MfMain() {
    setObjectName("MfMain");
    setWindowTitle("Orvista");
    // Every window and dialog without an icon of its own shows the program's;
    // the start may already have given it the small sizes for now.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(PicProgramIcon());
    resize(MfMainDesignSize());
    setAcceptDrops(true);

    MnFile = menuBar()->addMenu("&File");
    MnEdit = menuBar()->addMenu("&Edit");
    MnView = menuBar()->addMenu("&View");
    MnInstr = menuBar()->addMenu("&Instrument");
    MnTools = menuBar()->addMenu("&Tools");
    MnOptions = menuBar()->addMenu("&Options");
    MnWindow = menuBar()->addMenu("&Window");
    MnHelp = menuBar()->addMenu("&Help");
    ClMn = new QMenu(this);
    ScMn = new QMenu(this);
    WvMn = new QMenu(this);
    SbMn = new QMenu(this);
    TbMn = new QMenu(this);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(client);

    PbToolbar = new QWidget(client);
    PbToolbar->setObjectName("PbToolbar");
    // The extra pixel holds the bottom line: the strip is 37 pixels high and LnToolBarB sits at y
    // = 36, its last row.
    PbToolbar->setFixedHeight(Px(546) + 1);
    PbToolbar->setAutoFillBackground(true);
    PbToolbar->setMouseTracking(true);
    QFont bold = PbToolbar->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    PbToolbar->setFont(bold);
    LnToolBarT = MakeLine(PbToolbar, "LnToolBarT", Qt::white, false);
    LnToolBarL = MakeLine(PbToolbar, "LnToolBarL", Qt::white, true);
    LnToolBarB = MakeLine(PbToolbar, "LnToolBarB", QColor(0x80, 0x80, 0x80), false);
    LnToolBarT->move(0, 0);
    LnToolBarL->move(0, 0);
    LnToolBarL->resize(1, Px(546));
    LnToolBarB->move(0, Px(546));
    PbToolbar->hide();
    column->addWidget(PbToolbar);

    MdiClient = new QMdiArea(client);
    MdiClient->setObjectName("MdiClient");
    MdiClient->setBackground(palette().color(QPalette::Dark));
    // As the frame's client area has always done: a window that reaches past
    // it (a screen window grown by its status panel, one dragged partly
    // out) can be scrolled into view rather than being cut off.
    MdiClient->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiClient->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only the MDI area has a stretch factor, so it takes up every change in height, including the
    // room left by a hidden toolbar or status bar.
    column->addWidget(MdiClient, 1);

    PbStatusBar = new QWidget(client);
    PbStatusBar->setObjectName("PbStatusBar");
    PbStatusBar->setFixedHeight(Px(320) + 2);
    PbStatusBar->setMouseTracking(true);
    auto* bar = new QHBoxLayout(PbStatusBar);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(2);
    StatusBar = new QWidget(PbStatusBar);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setMouseTracking(true);
    auto* panels = new QHBoxLayout(StatusBar);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);
    Panel[0] = MakePanel(StatusBar, 0);
    // The 60 twips are 4 pixels of margin for the progress bar: the panel is 2060 / 15 = 137
    // pixels wide, the bar 133, and placed at x = 2 it leaves 2 pixels on either side.
    Panel[1] = MakePanel(StatusBar, 2000 + 60);
    Panel[2] = MakePanel(StatusBar, 1200);
    Panel[3] = MakePanel(StatusBar, 1200);
    Panel[2]->setAlignment(Qt::AlignCenter);
    Panel[3]->setAlignment(Qt::AlignCenter);
    panels->addWidget(Panel[0], 1);
    for (int i = 1; i < 4; ++i) panels->addWidget(Panel[i]);
    ProgressBar = new PbPicture(Panel[1], Px(2000), Px(225));
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->move(2, 2);
    bar->addWidget(StatusBar, 1);
    ImConnect = new QLabel(PbStatusBar);
    ImConnect->setObjectName("ImConnect");
    ImConnect->setPixmap(ConnectIcon(true));
    ImConnect->setMouseTracking(true);
    // Both icons share the same place in the layout, and the window starts out showing the not
    // connected one.
    ImConnect->hide();
    ImNoConnect = new QLabel(PbStatusBar);
    ImNoConnect->setObjectName("ImNoConnect");
    ImNoConnect->setPixmap(ConnectIcon(false));
    ImNoConnect->setMouseTracking(true);
    bar->addWidget(ImConnect);
    bar->addWidget(ImNoConnect);
    PbStatusBar->hide();
    column->addWidget(PbStatusBar);

    DDEStatus = new QLineEdit(this);
    DDEStatus->setObjectName("DDEStatus");
    DDEStatus->hide();
    DDESettings = new QLineEdit(this);
    DDESettings->setObjectName("DDESettings");
    DDESettings->hide();
    PbPrint = new PictureBox(this);
    PbPrint->setObjectName("PbPrint");
    PbPrint->hide();
    PbTmp1 = new QLabel(this);
    PbTmp1->setObjectName("PbTmp1");
    PbTmp1->hide();
    ImLogo = FmLogoPicture();
    for (const std::string& key : ImgLstKeys()) ImgLst[key] = ImgLstPicture(key);

    TmTips = new QTimer(this);
    TmTips->setObjectName("TmTips");
    TmTips->setInterval(1000);
    connect(TmTips, &QTimer::timeout, this, [] { WinTimerTick(); });
    TmTips->start();
    // This timer and the two after it are only created and wired here. TmCom and TmInterval get no
    // interval either, so it has to be set when they are started: a QTimer left at 0 fires on
    // every pass of the event loop.
    TmCom = new QTimer(this);
    TmCom->setObjectName("TmCom");
    connect(TmCom, &QTimer::timeout, this, [] { ComTimerElapsed(); });
    TmProgress = new QTimer(this);
    TmProgress->setObjectName("TmProgress");
    TmProgress->setInterval(200);
    connect(TmProgress, &QTimer::timeout, this, [] { ProgrTick(); });
    TmInterval = new QTimer(this);
    TmInterval->setObjectName("TmInterval");
    connect(TmInterval, &QTimer::timeout, this, [] { IntvTimerTick(); });

    const std::initializer_list<QWidget*> watched = {PbToolbar, PbStatusBar, StatusBar,   ProgressBar,
                                                     ImConnect, ImNoConnect, Panel[0], Panel[1],
                                                     Panel[2],  Panel[3]};
    // eventFilter tells these widgets apart by pointer, so a widget missing from this list never
    // reaches its branches there.
    for (QWidget* w : watched) w->installEventFilter(this);
}

void MfMain::closeEvent(QCloseEvent* ev) {
    // With unloading already set the question is skipped. A refusal leaves the window open and
    // nothing unloaded.
    if (!unloading && !ProjQueryExit(true)) {
        ev->ignore();
        return;
    }
    // Set before ProjUnload, so that a further close event arriving during the unloading does not
    // ask the user again.
    unloading = true;
    ev->accept();
    ProjUnload();
    AppQtQuit(0);
}

void MfMain::resizeEvent(QResizeEvent* ev) {
    QMainWindow::resizeEvent(ev);
    FrmMainResize();
}

void MfMain::changeEvent(QEvent* ev) {
    QMainWindow::changeEvent(ev);
    // Minimizing, maximizing and restoring arrive here as state changes, possibly besides a resize
    // event, so FrmMainResize has to cope with being called twice for one action.
    if (ev->type() == QEvent::WindowStateChange) FrmMainResize();
}

// While a command runs its controls are disabled and none keeps the focus,
// so the keys come to the main window itself: Esc stops the transfer from
// here as from anywhere else (a key a child passed on stops it once only).
void MfMain::keyReleaseEvent(QKeyEvent* ev) {
    // A key held down also produces release events while it repeats; only the real release counts.
    if (ev->key() == Qt::Key_Escape && !ev->isAutoRepeat()) MnStopRequest();
    QMainWindow::keyReleaseEvent(ev);
}

// The filter only observes: it hands on the base class's result, so the widget still gets its
// event.
bool MfMain::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::MouseMove) {
        if (watched == ProgressBar)
            StatHelpLng(16464);
        else if (watched == ImConnect)
            StatHelpLng(16465);
        else if (watched == ImNoConnect)
            StatHelpLng(16466);
        else if (watched == PbToolbar || watched == PbStatusBar)
            MouseMoveIdle();
    } else if (ev->type() == QEvent::FocusOut && (watched == PbToolbar || watched == PbStatusBar)) {
        MouseMoveIdle();
    }
    return QMainWindow::eventFilter(watched, ev);
}

void MfMain::dragEnterEvent(QDragEnterEvent* ev) {
    if (MfDragOverEffect(ev->mimeData(), 1, false)) {
        ev->setDropAction(Qt::CopyAction);
        ev->accept();
    } else {
        ev->ignore();
    }
}

void MfMain::dragMoveEvent(QDragMoveEvent* ev) {
    // Asked again on every move, because the program may stop being idle while the drag is still
    // under way.
    if (MfDragOverEffect(ev->mimeData(), 1, false)) {
        ev->setDropAction(Qt::CopyAction);
        ev->accept();
    } else {
        ev->ignore();
    }
}

void MfMain::dropEvent(QDropEvent* ev) {
    if (MfDragDrop(ev->mimeData())) {
        ev->setDropAction(Qt::CopyAction);
        ev->accept();
    } else {
        ev->ignore();
    }
}

// ---- module functions -----------------------------------------------------------------

void WinTimerTick() {
    WinDeferredResize();
    TipTick();
    ComPoll();
    InstrOffCheck();
}

MfMain* MfMainCreate() {
    // The pointers are set only once the constructor has returned, so code that tests gMfMain
    // never sees a half built window. Further calls return the same window.
    if (!gMfMain) gFrmMain = gMfMain = new MfMain;
    return gMfMain;
}

void MfMainDestroy() {
    // The children's last events still reach the event filters: with the
    // window gone from gMfMain first, no module looks into a window that is
    // half destroyed.
    MfMain* w = gMfMain;
    gMfMain = nullptr;
    gFrmMain = nullptr;
    delete w;
}

bool MfMainLoad() { return ProjStart(); }

QSize MfMainDesignSize() { return {Px(12075), Px(7500)}; }

void FrmMainResize() {
    MfMain* w = gMfMain;
    // Null before MfMainCreate has finished and again once MfMainDestroy has begun.
    if (!w) return;
    if (gRunMode != kRunModeServer) {
        // The lines run 20 pixels beyond the window's width; the toolbar clips what sticks out.
        const int width = w->width() + Px(300);
        w->LnToolBarT->resize(width, 1);
        w->LnToolBarB->resize(width, 1);
        return;
    }
    // A restore reaches here through more than one window event; while its
    // message is up, the later ones are the same restore.
    static bool restoring = false;
    if (restoring || w->isMinimized() || !w->isVisible()) return;
    restoring = true;
    // In server mode the window is not allowed to stay open: a restore is answered with the
    // message, once the start is complete, and the window is minimized again.
    if (gStarted == 1) MsgShow(12920);
    // Adding the flag keeps the other state bits, such as maximized. The change re-enters this
    // function through changeEvent, where restoring still stops it.
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    restoring = false;
}

namespace {
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    // URLs that are not local files are dropped silently, so a drag of web links alone yields an
    // empty list and is refused.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(FsPathFromQ(url.toLocalFile()));
    return files;
}
}  // namespace

int MfDragOverEffect(const QMimeData* data, int effect, bool leaving) {
    if (!data || !ProjIsIdle() || leaving) return 0;
    if (data->hasUrls()) {
        // One known file is enough to accept the whole drag; MfDragDrop skips the unknown ones.
        // The mask keeps only the copy bit: an offered effect of 3 gives 1, an effect of 2 gives
        // 0.
        for (const std::string& f : LocalFiles(data))
            if (FileIsKnownExt(f, false)) return effect & 1;
        return 0;
    }
    return DdFindFormat(data) ? effect & 1 : 0;
}

int MfDragDrop(const QMimeData* data) {
    if (!data) return 0;
    // Data that carries URLs is handled as files only; its other formats are not looked at.
    if (data->hasUrls()) {
        bool first = true;
        for (const std::string& f : LocalFiles(data)) {
            if (!FileIsKnownExt(f, false)) continue;
            // The flag first stays true until a file has opened. With an unknown file followed by
            // two known ones, the second file gets true and the third false.
            if (!FileOpenByExt(f, first, false)) break;
            first = false;
        }
        return 1;
    }
    const int16_t format = DdFindFormat(data);
    if (format == 0) return 0;
    // The format number counts from 1, with 0 meaning none, so format 3 is entry 2 of DdFormats.
    const QByteArray bytes = data->data(QString::fromStdString(DdFormats()[format - 1]));
    // DdDrop is not passed the data, so the payload has to be in the global before the call.
    gDdPayload = GnlBufCopy(ByteBuf(bytes.begin(), bytes.end()));
    DdDrop(-1);
    return 1;
}

bool MfLinkOpen() {
    if (DdeGetStatus() != kDdeStatusStarting) DdeSetStatus(kDdeStatusDone);
    return true;
}

// Unlike MfLinkOpen, closing makes no exception for the starting status.
void MfLinkClose() { DdeSetStatus(kDdeStatusDone); }

bool MfLinkExecute(const std::string& command, const std::function<void()>& ack) {
    const bool end = DdeExecute(command);
    // The status is written before the answer, so the client can read it
    // at once.
    if (ack) ack();
    // Returned only after the answer has gone out, so a client whose command ends the program
    // still gets its reply first.
    return end;
}
