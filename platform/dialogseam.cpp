/*
 * Runs a dialog either in its own event loop or, with a responder set, by showing it, handing it
 * over and making sure it is closed on return. The environment log is itself such a responder: it
 * writes a line and clicks nothing, which leaves the closing to SeamExec.
 */
#include "platform/dialogseam.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTextStream>

#include "platform/eventloop.h"

namespace {

SeamResponder gResponder;

QString OneLine(QString s) {
    // The pair goes first, so that a CR LF break gives one bar and not two.
    s.replace("\r\n", "|");
    s.replace('\r', '|');
    s.replace('\n', '|');
    s.replace('\t', ' ');
    return s;
}

}  // namespace

void SeamSetResponder(SeamResponder responder) { gResponder = std::move(responder); }

bool SeamHasResponder() { return static_cast<bool>(gResponder); }

int SeamExec(QDialog* dialog) {
    if (!dialog) return QDialog::Rejected;
    if (!gResponder) return dialog->exec();
    // Becomes null if the dialog is deleted while events or the responder run, hence the test
    // before each later use.
    QPointer<QDialog> d(dialog);
    d->setModal(true);
    d->show();
    DoEvents();
    SeamResponder responder = gResponder;  // the responder may replace itself
    if (d) responder(d);
    if (d && d->isVisible()) {
        d->close();
        // A dialog can ignore close() and stay visible; done() hides it regardless.
        if (d && d->isVisible()) d->done(QDialog::Rejected);
    }
    return d ? d->result() : QDialog::Rejected;
}

std::string SeamDialogText(QDialog* dialog) {
    if (!dialog) return {};
    QString text;
    QVariant own = dialog->property("seamText");
    if (own.isValid())
        text = own.toString();
    else if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text = box->text();
    else if (auto* label = dialog->findChild<QLabel*>("LbMsg"))
        text = label->text();
    return text.toStdString();
}

void SeamInitFromEnvironment() {
    QString path = qEnvironmentVariable("ORVISTA_DIALOG_LOG");
    if (path.isEmpty()) return;
    SeamSetResponder([path](QDialog* d) {
        QFile f(path);
        // If the file cannot be opened the line is lost, but the dialog is still closed.
        if (!f.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream out(&f);
        QString name = d->objectName().isEmpty() ? d->metaObject()->className() : d->objectName();
        out << name << '\t' << OneLine(d->windowTitle()) << '\t'
            << OneLine(QString::fromStdString(SeamDialogText(d))) << '\n';
    });
}
