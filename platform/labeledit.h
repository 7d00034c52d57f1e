// Editable labels of a list whose rename may refuse the new text with a
// message box. A box shown while the view is still committing its editor
// takes the focus from that editor, which makes the view commit and close it
// a second time from inside the first; so the delegate only notes the text
// typed, and the rename runs from the event loop once the view has closed
// the editor. The model keeps the old label until the rename sets the new
// one, so a refused rename leaves the label as it was.
//
// The editor keeps every key it is given: Shift, Ctrl, the arrows and the
// rest never reach the list, which would take the focus or move the current
// item and so end the edit with half a name. Return, the focus going
// elsewhere, or a click anywhere else in the window ends the edit with the
// typed name; Esc drops it. A click on a button that takes no focus (the
// dialogs' picture buttons) ends it too, and its rename runs before the
// button acts; when the rename shows a box (a refused name), the click goes
// no further.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;

class LabelEditDelegate : public QStyledItemDelegate {
public:
    // index: the edited label (invalid once its row is gone); text: what the
    // operator left in the editor.
    using Rename = std::function<void(const QPersistentModelIndex& index, const QString& text)>;

    // clickEdits: a click on the label of the selected item starts its edit
    // once the double-click time has passed without a second click. The
    // view's own trigger for it is left off: while its wait runs the view
    // refuses every other start of an edit, the Rename button's among them.
    LabelEditDelegate(QAbstractItemView* view, Rename rename, bool clickEdits = false);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    // Return and Enter end the edit and go no further: the dialog around the
    // list would take them for its default button.
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // Runs the renames of the edits that ended.
    void RunPending() const;
    // A press elsewhere in the view's window while the editor is open:
    // the edit ends and its rename runs first; true when the press is to go
    // no further.
    bool PressEndsEdit(QObject* target);

    QAbstractItemView* view_;
    Rename rename_;
    bool clickEdits_;
    bool pressedSelected_ = false;  // the last press hit the label of a selected item
    QPersistentModelIndex clicked_;
    // Not owned by the view's wait: an edit started any other way stops it.
    mutable QTimer clickWait_;
    mutable QPointer<QWidget> editor_;  // the open editor
    QObject* pressWatch_;               // sees every press while it is open
    int windowsShown_ = 0;              // by the whole program, while it is open
    mutable std::vector<std::pair<QPersistentModelIndex, QString>> pending_;  // ended, not yet renamed
};
