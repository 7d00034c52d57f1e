#include "platform/labeledit.h"

#include <QAbstractItemView>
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
