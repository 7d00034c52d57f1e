#include "platform/labeledit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <algorithm>

namespace {

// A line editor that takes every key it is given. The keys it has no use
// for (Shift or Ctrl alone, Up, Down, Page Up ...) would otherwise pass on
// to the list, which ends the edit. It widens over the next columns as the
// name grows, as far as the list reaches.
class LabelEditor : public QLineEdit {
public:
    explicit LabelEditor(QWidget* parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            const int want = fontMetrics().horizontalAdvance(text) + 3 * fontMetrics().averageCharWidth();
            const int room = parentWidget() ? parentWidget()->width() - x() : want;
            if (want > width()) resize(std::min(want, room), height());
        });
    }

protected:
    void keyPressEvent(QKeyEvent* ev) override {
        QLineEdit::keyPressEvent(ev);
        ev->accept();
    }
    void keyReleaseEvent(QKeyEvent* ev) override {
        QLineEdit::keyReleaseEvent(ev);
        ev->accept();
    }
};

}  // namespace

LabelEditDelegate::LabelEditDelegate(QAbstractItemView* view, Rename rename, bool clickEdits)
    : QStyledItemDelegate(view), view_(view), rename_(std::move(rename)), clickEdits_(clickEdits) {
    clickWait_.setSingleShot(true);
    connect(&clickWait_, &QTimer::timeout, this, [this] {
        const QModelIndex at = clicked_;
        if (!at.isValid() || view_->currentIndex() != at || !view_->selectionModel()->isSelected(at)) return;
        view_->edit(at);
    });
}

QWidget* LabelEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    clickWait_.stop();
    if (index.data(Qt::EditRole).userType() != QMetaType::QString)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new LabelEditor(parent);
    editor->setFrame(editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor));
    return editor;
}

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

// The view hands its delegate the mouse events on an item before it acts on
// them: the press before it changes the selection, the release of a click,
// and the double click.
bool LabelEditDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const QEvent::Type type = event->type();
    if (clickEdits_ && index.column() == 0) {
        if (type == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            pressedSelected_ = m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier &&
                               view_->selectionModel()->isSelected(index) && view_->currentIndex() == index;
            clickWait_.stop();
        } else if (type == QEvent::MouseButtonRelease) {
            if (pressedSelected_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                clicked_ = index;
                clickWait_.start(QApplication::doubleClickInterval());
            }
            pressedSelected_ = false;
        } else if (type == QEvent::MouseButtonDblClick) {
            pressedSelected_ = false;
            clickWait_.stop();
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
