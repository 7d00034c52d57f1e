#include "windows/forms/mfwv.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "platform/picturebox.h"
#include "platform/vbkeys.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv_drag.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/registry.h"
#include "windows/winviewcmds.h"

QPointer<MfWv> gWvForms[kWvWinMax + 1];

namespace {

constexpr int kDescrLinesMax = 10;

}  // namespace

MfWv::MfWv(int16_t poolIndex) : PoolIndex(poolIndex) {
    setObjectName("MfWv");
    PbGraph = new PictureBox(this);
    PbGraph->setObjectName("PbGraph");
    PbGraph->move(0, 0);
    HsX = new QScrollBar(Qt::Horizontal, this);
    HsX->setObjectName("HsX");
    HsX->hide();
    VsY = new QScrollBar(Qt::Vertical, this);
    VsY->setObjectName("VsY");
    VsY->hide();
    TbDescription = new QPlainTextEdit(this);
    TbDescription->setObjectName("TbDescription");
    TbDescription->setFrameShape(QFrame::NoFrame);
    TbDescription->hide();
    LnDescr = new QFrame(this);
    LnDescr->setObjectName("LnDescr");
    LnDescr->setFrameShape(QFrame::HLine);
    LnDescr->hide();
    connect(TbDescription, &QPlainTextEdit::textChanged, this, [this] { MfWvDescrChanged(this); });
    // The bars are relative: a change moves the view, dragging the thumb previews it.
    connect(HsX, &QScrollBar::valueChanged, this, [this] { MfWvHsXScroll(this, true); });
    connect(HsX, &QScrollBar::sliderMoved, this, [this] { MfWvHsXScroll(this, false); });
    connect(VsY, &QScrollBar::valueChanged, this, [this] { MfWvVsYScroll(this, true); });
    connect(VsY, &QScrollBar::sliderMoved, this, [this] { MfWvVsYScroll(this, false); });
    MfWvMouseInstall(this);
    MfWvDropInstall(this);
    resize(kWinTraceGraphW, kWinTraceGraphH);
    PbGraph->resize(kWinTraceGraphW, kWinTraceGraphH);
}

void MfWv::closeEvent(QCloseEvent* ev) {
    const bool numbered = WinNo != 0;
    if (!MdiChildClose(this, WinNo, Unloading)) {
        ev->ignore();
        return;
    }
    ev->accept();
    if (numbered && PoolIndex >= 1 && PoolIndex <= kWvWinMax && gWvForms[PoolIndex] == this)
        gWvForms[PoolIndex] = nullptr;
}

// The frame's keys (Esc stops a series, Ctrl+C copies) work from every part
// of the window: the graph's own keys were handled on the way here.
void MfWv::keyReleaseEvent(QKeyEvent* ev) {
    MnKeyUp(VbKeyCode(ev), VbShiftState(ev->modifiers()));
    QWidget::keyReleaseEvent(ev);
}

void MfWv::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    if (WinNo != 0) WinFormResized(WinNo);
}

MfWv* WvWinForm(int16_t win) { return MdiPoolForm(gWvForms, win, kWinTrace, true); }

bool MfWvIsLoaded(const MfWv* form) { return form && form->WinNo != 0; }

void MfWvLoad(MfWv* form) {
    if (!form || MfWvIsLoaded(form)) return;
    form->WinNo = gWinLoadNo;
    MfWvMouseReset(form);
    QMdiSubWindow* sub = MdiChildAdd(form);
    MdiChildFollowActivation(form, sub, [form] { return form->WinNo; });
    WinSetActive(form->WinNo);
    // Help: F1 anywhere in the window opens the trace window's topic.
    form->setProperty("helpId", 17000);
    form->PbGraph->setProperty("helpId", 17000);
    form->TbDescription->setProperty("helpId", 17027);
    // Shown first, so that the frame around the form has its real size
    // when the form's client size is set.
    if (sub) sub->show();
    WinFormLoad(form->WinNo);
}

void MfWvDescrChanged(MfWv* form) {
    const int16_t win = form ? form->WinNo : 0;
    if (gDescrDlgOpen || !WinValidNo(win)) return;
    // Putting the stored text back changes the box again; a stored text
    // that is itself too long (read from a file) must not recurse.
    static bool restoring = false;
    if (restoring) return;
    if (DescrLineCount(win) > kDescrLinesMax) {
        restoring = true;
        DescrBoxSetText(form->TbDescription, gWinDescr[win]);
        restoring = false;
        form->TbDescription->setFocus();
        return;
    }
    gWinDescr[win] = DescrBoxText(form->TbDescription);
    DescrFitHeight(win);
    DescrLayout(win);
    if (form->LnDescr->y() != form->PbGraph->height()) {
        FrmLayoutGraph(form, win);
        WinRedraw(win, true);
    }
}
