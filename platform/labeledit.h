// Editable labels of a list whose rename may refuse the new text with a
// message box. A box shown while the view is still committing its editor
// takes the focus from that editor, which makes the view commit and close it
// a second time from inside the first; so the delegate only notes the text
// typed, and the rename runs from the event loop once the view has closed
// the editor. The model keeps the old label until the rename sets the new
// one, so a refused rename leaves the label as it was.
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;

class LabelEditDelegate : public QStyledItemDelegate {
public:
    // index: the edited label (invalid once its row is gone); text: what the
    // operator left in the editor.
    using Rename = std::function<void(const QPersistentModelIndex& index, const QString& text)>;

    LabelEditDelegate(QAbstractItemView* view, Rename rename);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Return and Enter end the edit and go no further: the dialog around the
    // list would take them for its default button.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
    Rename rename_;
};
