#include "platform/labeledit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>

LabelEditDelegate::LabelEditDelegate(QAbstractItemView* view, Rename rename)
    : QStyledItemDelegate(view), view_(view), rename_(std::move(rename)) {}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (!editor || !index.isValid() || index.column() != 0) return;
    const QString text = editor->property("text").toString();
    const QPersistentModelIndex at(index);
    // Queued on the view: dropped with it, run after commitData and
    // closeEditor have returned.
    QMetaObject::invokeMethod(
        view_,
        [rename = rename_, at, text] {
            if (at.isValid()) rename(at, text);
        },
        Qt::QueuedConnection);
}

bool LabelEditDelegate::eventFilter(QObject* object, QEvent* event) {
    const bool handled = QStyledItemDelegate::eventFilter(object, event);
    if (handled || event->type() != QEvent::KeyPress) return handled;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
