/*
 * Runs the dataset viewer dialog from loading a file to releasing its window. DsVwShowFile loads
 * the file and shows the form; FormLoad registers the form in gFmDsViewer, and from then on
 * resizing and arrow keys redraw window gDsVwWinNo into the picture box through DsVwDraw.
 * gDsVwSource decides how much is drawn and where the title comes from, so it has to be set before
 * the form opens. DsVwFormUnload ends the cycle by releasing the window and clearing gFmDsViewer.
 */
#include "datasets/fmdsviewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>

#include "datasets/dsviewer.h"
#include "datasets/dsvwopeners.h"
#include "datasets/dsvwsym.h"
#include "datasets/wvvwmrkr.h"
#include "frame/bracket.h"
#include "frame/ddestate.h"
#include "frame/pbdraw.h"
#include "platform/cp1252.h"
#include "platform/hwnd.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvgrid.h"
#include "windows/render/wvlayout.h"
#include "windows/render/wvlines.h"
#include "windows/render/wvresult.h"
#include "windows/scale/scllabels.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvpools.h"

FmDsViewer* gFmDsViewer = nullptr;

namespace {

constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

WvWindowRec* ViewerWin() { return WvWinRecOf(gDsVwWinNo); }

void Redraw(FmDsViewer* f) {
    if (WvWindowRec* w = ViewerWin()) DsVwDraw(f->PbGraph, *w);
    f->PbGraph->update();
}

int KeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    default: return 0;
    }
}

bool IsDataset(QTreeWidget* list, int32_t i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    return item && !DsVwItemIsFolder(item);
}

}  // namespace

FmDsViewer::FmDsViewer(QWidget* parent) : QDialog(parent) {
    setObjectName("FmDsViewer");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    resize(792, 560);
    PbGraph = new PictureBox(this);
    PbGraph->setObjectName("PbGraph");
    PbGraph->setFocusPolicy(Qt::StrongFocus);
    PbGraph->installEventFilter(this);
    PbGraph->SetBackColor(0xFFFFFF);
    // DsVwFormShow may also unload the form after a modal run; the check at the top of
    // DsVwFormUnload makes a second call do nothing.
    connect(this, &QDialog::finished, this, [this] { DsVwFormUnload(this); });
}

void FmDsViewer::FormLoad() { DsVwFormLoad(this); }

bool FmDsViewer::eventFilter(QObject* watched, QEvent* ev) {
    if (watched == PbGraph && ev->type() == QEvent::KeyPress) {
        const int code = KeyCode(static_cast<QKeyEvent*>(ev)->key());
        if (code != 0) {
            DsVwFormKeyDown(this, code);
            // Consuming the key keeps QDialog and its focus handling from acting on the arrow as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, ev);
}

void FmDsViewer::resizeEvent(QResizeEvent* ev) {
    QDialog::resizeEvent(ev);
    // Resize events outside the time between load and unload are ignored, since the form is not
    // the registered viewer then.
    if (gFmDsViewer == this) DsVwFormResize(this);
}

void DsVwDraw(PictureBox* box, WvWindowRec& w) {
    if (!box) return;
    PbGetInnerRect(box, w.RcPict);
    box->SetBackColor(w.ColBg);
    WvUpdAxisTexts(w);
    WvHdFtHeaderBuild(w);
    WvHdFtFooterBuild(w);
    WvFitHdrFont(box, w);
    WvDrawGrid(box, w);
    WvDrawCvs(box, w);
    SclDrawYLabels(box, w);
    // A curve source gets only the grid, curves, Y labels and footer; a source that is neither
    // curve nor dataset stops after the Y labels.
    if (gDsVwSource == kDsVwSourceCurve) {
        WvHdFtFooterDraw(box, w);
        return;
    }
    if (gDsVwSource != kDsVwSourceDataset) return;
    WvTscHeaderDraw(box, w);
    WvHdFtFooterDraw(box, w);
    WvDrawXLines(box, w);
    WvTscTraceDraw(box, w, true);
    WvTscStatusDraw(box, w, true);
    if (gDsVwMarkerCount > 0) {
        DsVwMarkersDraw(box, w);
        WvDraw3gCodes(box, w, true);
    }
    WvDrawDispLineY(box, w);
    if (w.Mode == -2) WvDrawRefLines(box, w);
    WvDrawMeasLines(box, w);
    WvDrawResBlock(box, w);
    WvDrawPassFail(box, w);
}

void DsVwFormLoad(FmDsViewer* f) {
    DlgBegin(f, false);
    // F1 explains the viewer where the dataset dialog's View button does.
    f->setProperty("helpId", 19022);
    gFmDsViewer = f;
    f->PbGraph->setGeometry(0, 0, f->width(), f->height());
    f->PbGraph->SetInnerSize(f->width(), f->height());
    if (WinValidNo(gDsVwWinNo)) {
        gWinReg[gDsVwWinNo].GraphWidth = f->width();
        gWinReg[gDsVwWinNo].GraphHeight = f->height();
    }
    gDsVwActive = -1;
    Redraw(f);
    if (gDdeBusy || gDlgModeless) {
        // Clearing Copied lets the next resize during an automation request put the picture on the
        // clipboard once.
        f->Copied = false;
        f->setWindowTitle(Cp1252ToQ(gDdeRecallName));
    } else if (gDsVwSource == kDsVwSourceDataset) {
        QTreeWidget* list = DsVwPcList();
        if (list && list->currentItem()) f->setWindowTitle(list->currentItem()->text(0));
    } else if (gDsVwSource == kDsVwSourceCurve) {
        f->setWindowTitle(Cp1252ToQ(DsVwEditorName()));
    }
    f->PbGraph->setFocus();
}

void DsVwFormResize(FmDsViewer* f) {
    f->PbGraph->setGeometry(0, 0, f->width(), f->height());
    f->PbGraph->SetInnerSize(f->width(), f->height());
    Redraw(f);
    // Redraw has to come first, because the clipboard gets the box's image as it stands; Copied
    // keeps later resizes of the same form from overwriting the clipboard.
    if (gDdeBusy && !f->Copied) {
        f->Copied = true;
        QClipboard* clip = QGuiApplication::clipboard();
        clip->clear();
        clip->setImage(f->PbGraph->Image());
    }
}

void DsVwFormUnload(FmDsViewer* f) {
    // Only the registered form may release the window, so a repeated call or one for another form
    // returns without effect.
    if (gFmDsViewer != f) return;
    gDsVwActive = 0;
    WinRelease(gDsVwWinNo);
    WinSetActive(gDsVwPrevWin);
    DlgEnd(f);
    gFmDsViewer = nullptr;
}

// Right and Left return at the first dataset found, the nearest one, while Down and Up keep
// overwriting found until the loop ends and so reach the last or first dataset of the list. With
// folders at 0 and 2 and datasets at 1, 3 and 4, Right from 1 gives 3 and Down gives 4; from 4,
// Left gives 3 and Up gives 1.
int32_t DsVwStepTarget(QTreeWidget* list, int32_t from, int key) {
    if (!list) return from;
    const int32_t n = list->topLevelItemCount();
    int32_t found = from;
    switch (key) {
    case kKeyDown:
        for (int32_t i = from + 1; i < n; ++i)
            if (IsDataset(list, i)) found = i;
        break;
    case kKeyUp:
        for (int32_t i = from - 1; i >= 0; --i)
            if (IsDataset(list, i)) found = i;
        break;
    case kKeyRight:
        for (int32_t i = from + 1; i < n; ++i)
            if (IsDataset(list, i)) return i;
        break;
    case kKeyLeft:
        // A start beyond the end is pulled back to the list: with 3 items and from = 7 the search
        // begins at 2.
        for (int32_t i = std::min(from, n) - 1; i >= 0; --i)
            if (IsDataset(list, i)) return i;
        break;
    default: break;
    }
    return found;
}

void DsVwFormKeyDown(FmDsViewer* f, int key) {
    if (gDsVwSource != kDsVwSourceDataset) return;
    // A viewer opened for an automation request has no list to step through.
    QTreeWidget* list = DsVwPcList();
    if (!list) return;
    f->PbGraph->setEnabled(false);
    StatSetBusy(true);
    MouseBusyUpdate();
    const int32_t to = DsVwStepTarget(list, gDsVwItem, key);
    // An unchanged index means no dataset lies in that direction, so nothing is loaded again.
    if (to != gDsVwItem) {
        gDsVwItem = to;
        QTreeWidgetItem* item = list->topLevelItem(to);
        DsVwLoad(DsVwItemPath(item), gDsVwWinNo, HwndOf(f));
        f->setWindowTitle(item->text(0));
        Redraw(f);
    }
    StatSetBusy(false);
    MouseBusyUpdate();
    f->PbGraph->setEnabled(true);
    // Disabling a widget takes the keyboard focus from it, and without the focus the event filter
    // would see no further arrow keys.
    f->PbGraph->setFocus();
}

void DsVwFormShow(QWidget* owner) {
    auto* form = new FmDsViewer(owner);
    if (gDlgModeless) {
        // A modeless form outlives this call, so Qt deletes it on close; the modal one is deleted
        // below.
        form->setAttribute(Qt::WA_DeleteOnClose);
        DlgShowModal(form);
        return;
    }
    DlgShowModal(form);
    if (gFmDsViewer == form) DsVwFormUnload(form);
    delete form;
}

bool DsVwShowFile(const std::string& path, intptr_t owner) {
    StatSetBusy(true);
    MouseBusyUpdate();
    gDsVwSource = kDsVwSourceDataset;
    const bool loaded = DsVwLoad(path, -1, owner);
    if (loaded) DsVwFormShow(HwndWidget(owner));
    StatSetBusy(false);
    MouseBusyUpdate();
    return loaded;
}
