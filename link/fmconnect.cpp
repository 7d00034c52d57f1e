/*
 * Runs the baud rate search under a modal dialog that shows the rate being tried. The first
 * showing queues FirstActivation, which runs the whole search on the GUI thread, leaves result and
 * rate in the gInstrDlg globals and then unloads the dialog. Cancel, Escape or closing during the
 * search only request a stop through ComAbort; the dialog goes once the search has returned.
 */
#include "link/fmconnect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/captions.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/cp1252.h"

namespace {

QPointer<FmConnect> gFmConnect;
std::string gTryText;

}  // namespace

FmConnect::FmConnect(QWidget* parent) : QDialog(parent) {
    setObjectName("FmConnect");
    LbTry = new QLabel(this);
    LbTry->setObjectName("LbTry");
    LbTry->setMinimumWidth(260);
    LbTry->setAlignment(Qt::AlignCenter);
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LbTry);
    lay->addWidget(BtCancel, 0, Qt::AlignHCenter);
    setProperty("helpId", 10700);
    BtCancel->setProperty("helpId", 10702);
    LbTry->setProperty("helpId", 10710);
    connect(BtCancel, &QPushButton::clicked, this, [] { ComAbort(); });
}

void FmConnect::FormLoad() {
    LangFormSet(this, 10700, 10700);
    LangCtrlSet(BtCancel, 10702);
    DlgBegin(this, false);
    // An abort request from an earlier run must not carry over to this search.
    gComAbort = false;
}

void FmConnect::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    if (activated_) return;
    activated_ = true;
    QPointer<FmConnect> self(this);
    // Queued so that showEvent can return before the long search starts.
    QTimer::singleShot(0, this, [self] {
        if (self) self->FirstActivation();
    });
}

void FmConnect::FirstActivation() {
    repaint();
    searching_ = true;
    int32_t baud = gInstrDlgBaud;
    gInstrDlgResult = InstrBaudSearch(gInstrDlgPort, baud);
    gInstrDlgBaud = baud;
    IntvWait(1000);  // the last text stays readable
    searching_ = false;
    DlgUnload(this, 0);
}

void FmConnect::closeEvent(QCloseEvent* ev) {
    if (searching_) {
        ComAbort();
        QApplication::beep();
        // FirstActivation is still running and goes on using this dialog, so it must stay until
        // that method unloads it.
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void FmConnect::keyPressEvent(QKeyEvent* ev) {
    // Escape would close the dialog under the running search.
    if (ev->key() == Qt::Key_Escape) {
        if (searching_) ComAbort();
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

int16_t FmConnectShow() {
    FmConnect* form = new FmConnect();
    gFmConnect = form;
    const int16_t result = DlgShow(form);
    delete form;
    return result;
}

void FmConnectSetTry(const std::string& text) {
    gTryText = text;
    // The pointer turns null when the form is deleted; the text is kept regardless.
    if (gFmConnect && gFmConnect->LbTry) {
        gFmConnect->LbTry->setText(Cp1252ToQ(text));
        // Draws at once, without waiting for the event loop the search may be holding up.
        gFmConnect->repaint();
    }
}

std::string FmConnectTryText() {
    return gTryText;
}
