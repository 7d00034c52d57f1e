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
#include <functional>
#include <utility>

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

// Hands the presses of the whole program to the delegate while an editor is
// open (installed on the application then), and counts the windows shown
// meanwhile: a rename that refuses the name says so in a message box.
class PressWatch : public QObject {
public:
    PressWatch(QObject* parent, std::function<bool(QObject*)> press, int* shown)
        : QObject(parent), press_(std::move(press)), shown_(shown) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) ++*shown_;
        return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && press_(object);
    }

private:
    std::function<bool(QObject*)> press_;
    int* shown_;
};

}  // namespace

LabelEditDelegate::LabelEditDelegate(QAbstractItemView* view, Rename rename, bool clickEdits)
    : QStyledItemDelegate(view),
      view_(view),
      rename_(std::move(rename)),
      clickEdits_(clickEdits),
      pressWatch_(new PressWatch(this, [this](QObject* target) { return PressEndsEdit(target); }, &windowsShown_)) {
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
    editor_ = editor;
    // Presses anywhere pass this filter first while the editor is open.
    qApp->installEventFilter(pressWatch_);
    return editor;
}

void LabelEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) {
        editor_ = nullptr;
        qApp->removeEventFilter(pressWatch_);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (!editor || !index.isValid() || index.column() != 0) return;
    pending_.emplace_back(QPersistentModelIndex(index), editor->property("text").toString());
    // Queued on the view: dropped with it, run after commitData and
    // closeEditor have returned (unless a press ran it already).
    QPointer<const LabelEditDelegate> self(this);
    QMetaObject::invokeMethod(
        view_,
        [self] {
            if (self) self->RunPending();
        },
        Qt::QueuedConnection);
}

void LabelEditDelegate::RunPending() const {
    while (!pending_.empty()) {
        const auto [at, text] = pending_.front();
        pending_.erase(pending_.begin());
        if (at.isValid()) rename_(at, text);
    }
}

bool LabelEditDelegate::PressEndsEdit(QObject* object) {
    QWidget* editor = editor_;
    auto* target = qobject_cast<QWidget*>(object);
    if (!editor || !target || target == editor || editor->isAncestorOf(target)) return false;
    if (target->window() != view_->window()) return false;
    const int shown = windowsShown_;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    RunPending();
    // A box that refused the name took the release of this press: the
    // press goes no further, or its button would be left held down.
    return windowsShown_ != shown;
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
