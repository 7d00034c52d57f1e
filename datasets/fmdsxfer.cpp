// FmDsXfer: the progress dialog a transfer series runs in. The series starts
// once, when the dialog first shows; closing the window acts as Cancel.
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "datasets/dslists.h"
#include "datasets/dsxfer.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "link/connect.h"
#include "platform/cp1252.h"

int16_t gDsXferOp = 0;
bool gDsXferCancel = false;
bool gDsXferRunning = false;
FmDsXfer* gFmDsXfer = nullptr;

namespace {

// Set while the series closes the dialog itself.
bool gDsXferOwnClose = false;

// The bar counts each dataset in this many parts, so that the bytes of the
// one in flight move it; a dataset counts as done when it has been sent.
constexpr int kDsXferParts = 100;
// Datasets begun in this series, and the bytes the last one took (the guess
// for the next download, whose size is known only when it has arrived).
int gDsXferBegun = 0;
int32_t gDsXferLastBytes = 0;
// A first download is guessed at the size of a setup with one trace.
constexpr int32_t kDsXferFirstGuess = 6000;

// The label keeps the dialog's width: a long dataset name is cut in the
// middle and the whole text is in its tooltip.
constexpr int kDsXferLabelWidth = 320;

void LabelSet(FmDsXfer* f, const std::string& text) {
    const QString full = Cp1252ToQ(text);
    f->Label->setText(f->Label->fontMetrics().elidedText(full, Qt::ElideMiddle, kDsXferLabelWidth));
    f->Label->setToolTip(f->Label->text() == full ? QString() : full);
}

void BarAt(int value) {
    if (gFmDsXfer && value > gFmDsXfer->ProgressBar->value())
        gFmDsXfer->ProgressBar->setValue(std::min(value, gFmDsXfer->ProgressBar->maximum()));
}

void BytesShown(int16_t percent) {
    if (gDsXferBegun > 0) BarAt((gDsXferBegun - 1) * kDsXferParts + percent * kDsXferParts / 100);
}

void Cancel(FmDsXfer* f) {
    LabelSet(f, LangStr(19112));
    gDsXferCancel = true;
}

void CloseOwn(FmDsXfer* f) {
    gDsXferOwnClose = true;
    DlgUnload(f, 0);
    gDsXferOwnClose = false;
}

}  // namespace

FmDsXfer::FmDsXfer(QTreeWidget* lvInstr, QTreeWidget* lvPc, QWidget* parent)
    : QDialog(parent), LvInstr(lvInstr), LvPc(lvPc) {
    setObjectName("FmDsXfer");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label = new QLabel(this);
    Label->setObjectName("Label");
    Label->setFixedWidth(kDsXferLabelWidth);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label);
    v->addWidget(ProgressBar);
    v->addWidget(BtCancel, 0, Qt::AlignHCenter);
    v->setSizeConstraint(QLayout::SetFixedSize);
    connect(BtCancel, &QPushButton::clicked, this, [this] { Cancel(this); });
}

void FmDsXfer::FormLoad() {
    switch (gDsXferOp) {
        case kDsXferUpload:
            ProgressBar->setMaximum(DsXferCount(LvPc));
            LabelSet(this, LangStr1Arg(19110, " ..."));
            break;
        case kDsXferDownload:
            ProgressBar->setMaximum(DsXferCount(LvInstr));
            LabelSet(this, LangStr1Arg(19111, " ..."));
            break;
        case kDsXferPcToActive:
            ProgressBar->setMaximum(1);
            LabelSet(this, LangStr1Arg(19110, " ..."));
            break;
        case kDsXferActiveToPc:
            ProgressBar->setMaximum(1);
            LabelSet(this, LangStr1Arg(19111, " ..."));
            break;
        default:
            break;
    }
    DlgBegin(this, false);
    gDsXferCancel = false;
    gDsXferRunning = false;
    ProgressBar->setMaximum(ProgressBar->maximum() * kDsXferParts);
    ProgressBar->setMinimum(0);
    ProgressBar->setValue(0);
    gDsXferBegun = 0;
    gDsXferLastBytes = 0;
    LangFormSet(this, 19100, 19100);
    LangCtrlSet(BtCancel, 19102);
    setProperty("helpId", 19100);
    BtCancel->setProperty("helpId", 19102);
}

void FmDsXfer::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    QTimer::singleShot(0, this, [this] { DsXferRun(this); });
}

void FmDsXfer::closeEvent(QCloseEvent* ev) {
    if (gDsXferOwnClose) {
        QDialog::closeEvent(ev);
        return;
    }
    ev->ignore();
    Cancel(this);
}

void DsXferRun(FmDsXfer* f) {
    if (gDsXferRunning || !f->isVisible()) return;
    gDsXferRunning = true;
    gFmDsXfer = f;
    switch (gDsXferOp) {
        case kDsXferUpload:
            DsXferUpload(f->LvPc, f->LvInstr);
            break;
        case kDsXferDownload:
            DsXferDownload(f->LvInstr, f->LvPc);
            break;
        case kDsXferPcToActive:
            DsPcToActive(f->LvPc);
            DsInstrListFill(f->LvInstr);
            InstrLocal();
            break;
        case kDsXferActiveToPc:
            DsActiveToPc(f->LvPc);
            InstrLocal();
            break;
    }
    gFmDsXfer = nullptr;
    if (f->isVisible()) CloseOwn(f);
}

int16_t DsXferShow(QTreeWidget* lvInstr, QTreeWidget* lvPc, QWidget* owner) {
    if (gDsXferOp < kDsXferUpload || gDsXferOp > kDsXferActiveToPc) return kDlgResultFailed;
    auto* form = new FmDsXfer(lvInstr, lvPc, owner);
    const int16_t result = DlgShowModal(form);
    delete form;
    return result;
}

void DsXferStep(const std::string& label) {
    if (!gFmDsXfer) return;
    LabelSet(gFmDsXfer, label);
    BarAt(gDsXferBegun * kDsXferParts);
    ++gDsXferBegun;
}

void DsXferBytesBegin(int32_t expected) {
    if (!gFmDsXfer) return;
    if (expected <= 0) expected = gDsXferLastBytes > 0 ? gDsXferLastBytes : kDsXferFirstGuess;
    gProgrShownHook = BytesShown;
    ProgrBegin(expected);
}

void DsXferBytesEnd() {
    if (!gFmDsXfer) return;
    gDsXferLastBytes = gProgrDone;
    ProgrEnd();
    gProgrShownHook = nullptr;
    BarAt(gDsXferBegun * kDsXferParts);
}

int16_t DsXferCount(QTreeWidget* list) { return DsLvCountSelected(list); }
