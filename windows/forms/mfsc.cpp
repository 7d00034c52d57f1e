/*
 * Builds the form of a screen window and turns its Qt events into calls to the window registry.
 * The constructor makes the child widgets, most of them hidden until a layout shows them, and
 * routes the picture boxes' events through the form's own filter. MfScLoad then gives the form its
 * number, frames it as an MDI child and shows it. WinNo ties the two halves together: it is 0
 * before the load and again after an accepted close, and several handlers do nothing while it is
 * 0.
 */
#include "windows/forms/mfsc.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "frame/bracket.h"
#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "frame/frmmain.h"
#include "frame/help.h"
#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "platform/picturebox.h"
#include "platform/qimage_dc.h"
#include "platform/vbkeys.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/scrrec.h"
#include "windows/winhooks.h"
#include "windows/winviewcmds.h"

// QPointer entries become null by themselves when a form is deleted, so a slot never keeps a
// dangling form.
QPointer<MfSc> gScForms[kWinPoolMax + 1];

namespace {

constexpr int kDescrLinesMax = 10;
constexpr int32_t kHelpMain = 12300;
constexpr uint32_t kGrey = 0xC0C0C0;

// Both roles are set because a text edit paints its background with Base and a label with Window.
void Grey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The box starts hidden and without a frame. Its text can be edited only when locked is false, as
// for the description box.
QPlainTextEdit* TextBox(QWidget* parent, const char* name, float points, bool locked) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setReadOnly(locked);
    QFont f(QImageDcFontFamily(QStringLiteral("Courier New")));
    f.setPointSizeF(points);
    box->setFont(f);
    Grey(box);
    box->hide();
    return box;
}

QTextEdit* StatusBox(QWidget* parent) {
    auto* box = new QTextEdit(parent);
    box->setObjectName("TbStatus");
    box->setFrameShape(QFrame::NoFrame);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    QFont f(QImageDcFontFamily(QStringLiteral("Courier New")));
    f.setPointSizeF(6.0f);
    box->setFont(f);
    Grey(box);
    box->hide();
    return box;
}

QFrame* Line(QWidget* parent, const char* name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->hide();
    return line;
}

}  // namespace

// The pool index is fixed for the form's life, while the window number arrives only in MfScLoad.
// The children are owned by the form and go with it.
MfSc::MfSc(int16_t poolIndex) : PoolIndex(poolIndex) {
    setObjectName("MfSc");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    PbGraph = new PictureBox(this);
    PbGraph->setObjectName("PbGraph");
    PbGraph->move(0, 0);
    PbDefGraph = new PictureBox(this);
    PbDefGraph->setObjectName("PbDefGraph");
    PbDefGraph->SetBackColor(kGrey);
    PbDefGraph->hide();
    TbDescription = TextBox(this, "TbDescription", 8.25f, false);
    TbStatus = StatusBox(this);
    // The panel is laid out to hold every line; it never scrolls.
    TbStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TbStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Indexed by label number: head label 0 is aligned left, 1 centred and 2 right.
    const Qt::Alignment align[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        TbStatHead[i] = new QLabel(this);
        TbStatHead[i]->setObjectName(QString("TbStatHead%1").arg(i));
        TbStatHead[i]->setAlignment(align[i] | Qt::AlignVCenter);
        Grey(TbStatHead[i]);
        TbStatHead[i]->hide();
    }
    LnStatus = Line(this, "LnStatus");
    // Drawn in the text colour the panel gives it.
    LnStatus->setFrameShadow(QFrame::Plain);
    LnDescr = Line(this, "LnDescr");
    // Mouse tracking makes moves arrive without a pressed button; without it the help line would
    // be cleared only during a drag.
    for (QWidget* w : {static_cast<QWidget*>(PbGraph), static_cast<QWidget*>(PbDefGraph)}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    setMouseTracking(true);
    connect(TbDescription, &QPlainTextEdit::textChanged, this, [this] { MfScDescrChanged(this); });
    resize(kWinScreenGraphW, kWinScreenGraphH);
    PbGraph->resize(kWinScreenGraphW, kWinScreenGraphH);
}

// An accepted close of a numbered form also empties its pool slot, so that the next ScForm call
// for that slot makes a new form.
void MfSc::closeEvent(QCloseEvent* ev) {
    // Read before MdiChildClose, which sets WinNo to 0 when it lets the window go.
    const bool numbered = WinNo != 0;
    if (!MdiChildClose(this, WinNo, Unloading)) {
        ev->ignore();
        return;
    }
    ev->accept();
    if (!numbered) return;
    // The comparison with this keeps a form from clearing a slot that already holds another one.
    if (PoolIndex >= 1 && PoolIndex <= kWinPoolMax && gScForms[PoolIndex] == this) gScForms[PoolIndex] = nullptr;
    if (WinCount(0) == 0 && gFrmMain) gFrmMain->setProperty("helpId", kHelpMain);
}

// Resizes that come before the load have no window number to report and stop here.
void MfSc::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    if (WinNo != 0) WinFormResized(WinNo);
}

// The base handler runs afterwards and leaves the event unaccepted, so the key goes on to the
// parent widget.
void MfSc::keyReleaseEvent(QKeyEvent* ev) {
    const int16_t code = VbKeyCode(ev);
    MnKeyUp(code, VbShiftState(ev->modifiers()));
    QWidget::keyReleaseEvent(ev);
}

// Sees the events of PbGraph and PbDefGraph before the boxes do. It only adds actions and ends in
// the base filter, so the boxes still get each event.
bool MfSc::eventFilter(QObject* watched, QEvent* ev) {
    switch (ev->type()) {
    case QEvent::MouseMove:
        StatClearHelp();
        MouseMoveIdle();
        break;
    case QEvent::MouseButtonPress:
        // The popup opens on the press, not on the release, and only while the project is idle and
        // a hook is set.
        if (watched == PbGraph && static_cast<QMouseEvent*>(ev)->button() == Qt::RightButton && ProjIsIdle() &&
            WinValidNo(WinNo) && gWinScPopupHook)
            gWinScPopupHook(WinNo);
        break;
    case QEvent::KeyPress:
        if (watched == PbGraph) {
            auto* key = static_cast<QKeyEvent*>(ev);
            WinKeyMoveMarker(WinNo, VbKeyCode(key), VbShiftState(key->modifiers()));
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, ev);
}

MfSc* ScFormOf(int16_t win) { return MdiPoolForm(gScForms, win, kWinScreen, false); }

MfSc* ScForm(int16_t win) { return MdiPoolForm(gScForms, win, kWinScreen, true); }

bool MfScIsLoaded(const MfSc* form) { return form && form->WinNo != 0; }

// Needs gWinLoadNo set by the caller. Without a main window there is no child frame: the form
// still takes its number and counts as loaded, but is not shown here.
void MfScLoad(MfSc* form) {
    if (!form || MfScIsLoaded(form)) return;
    // The number comes first because the steps below all use it, and because a form with a number
    // counts as loaded, which turns a second call away.
    form->WinNo = gWinLoadNo;
    QMdiSubWindow* sub = MdiChildAdd(form);
    // The number is read at each state change rather than captured, so a form that was closed
    // gives 0 and its late activation events are ignored.
    MdiChildFollowActivation(form, sub, [form] { return form->WinNo; });
    // Activation also sets the help topics by what the window shows now.
    if (sub) {
        // Connected after the registry's own handler and therefore run after it: the window is
        // active in the registry before the help ids are set.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
                         [form](Qt::WindowStates, Qt::WindowStates now) {
                             if ((now & Qt::WindowActive) && form->WinNo != 0) ScFormHelpIds(form, form->WinNo);
                         });
    }
    WinSetActive(form->WinNo);
    ScFormHelpIds(form, form->WinNo);
    WinFormLoad(form->WinNo);
    if (sub) sub->show();
}

// The main window takes the id too, so it follows the screen window that was loaded or activated
// last.
void ScFormHelpIds(MfSc* form, int16_t win) {
    if (!form) return;
    const bool picture = ScIsPicture(win);
    const int32_t id = picture ? 16900 : 16950;
    form->setProperty("helpId", id);
    form->PbGraph->setProperty("helpId", id);
    form->TbDescription->setProperty("helpId", picture ? 16910 : 16960);
    form->TbStatus->setProperty("helpId", 16961);
    form->PbDefGraph->setProperty("helpId", id);
    if (gFrmMain) gFrmMain->setProperty("helpId", id);
}

// Either takes the new text over and fits the layout to it, or puts the stored text back when
// there are too many lines. While the description dialog is open, changes are left alone.
void MfScDescrChanged(MfSc* form) {
    const int16_t win = form ? form->WinNo : 0;
    if (gDescrDlgOpen || !WinValidNo(win)) return;
    // Putting the stored text back changes the box again; a stored text
    // that is itself too long (read from a file) must not recurse.
    static bool restoring = false;
    if (restoring) return;
    // Ten lines are kept; an eleventh brings back the text stored at the last accepted change.
    if (DescrLineCount(win) > kDescrLinesMax) {
        restoring = true;
        DescrBoxSetText(form->TbDescription, gWinDescr[win]);
        restoring = false;
        form->TbDescription->setFocus();
        return;
    }
    // The text is stored before the height is fitted, and the layout runs before the positions
    // below are read from it.
    gWinDescr[win] = DescrBoxText(form->TbDescription);
    DescrFitHeight(win);
    DescrLayout(win);
    // Finds where the picture must end. With neither panel it is the form's full height. The
    // status panel is asked first: with its head labels at y 300 the picture ends at 299. With the
    // description alone it ends at that box's line.
    int bottom = form->height();
    if (WinGetViewStatus(win))
        bottom = form->TbStatHead[1]->y() - 1;
    else if (WinGetViewDescr(win))
        bottom = form->LnDescr->y();
    // Typing that leaves the box's height as it was skips the new layout. Otherwise the visible
    // picture is made again from the full-size one in PbDefGraph.
    if (bottom != form->PbGraph->height()) {
        FrmLayoutGraph(form, win);
        PbCopyPicture(form->PbDefGraph, form->PbGraph, true);
        form->PbGraph->update();
    }
}
