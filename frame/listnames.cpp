#include "frame/listnames.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

namespace {

// Shows the whole text of a cell that the list draws cut short; a cell that
// has a tooltip of its own, or shows whole, is left to the list.
class NameTips : public QObject {
public:
    NameTips(QTreeView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(ev);
        const QModelIndex at = list_->indexAt(help->pos());
        if (!at.isValid() || !at.data(Qt::ToolTipRole).toString().isEmpty()) return false;
        const QString text = at.data(Qt::DisplayRole).toString();
        const QRect cell = list_->visualRect(at);
        int need = list_->fontMetrics().horizontalAdvance(text) +
                   2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
        if (!at.data(Qt::DecorationRole).isNull()) need += list_->iconSize().width() + 4;
        if (need <= cell.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), text, list_->viewport(), cell);
        return true;
    }

private:
    QTreeView* list_;
};

}  // namespace

void FrmListNamesFit(QTreeView* list) {
    QHeaderView* h = list->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    list->setTextElideMode(Qt::ElideMiddle);
    list->viewport()->installEventFilter(new NameTips(list));
}
