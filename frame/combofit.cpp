#include "frame/combofit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

constexpr const char* kFittedProp = "orvListFitted";

// What an entry adds around its text when the list drops down: a style that
// drops lists down as menus gives each entry a check column and margins.
int EntryChrome(const QComboBox* combo) {
    const QAbstractItemView* view = combo->view();
    const QStyle* style = combo->style();
    if (QString(view->itemDelegate()->metaObject()->className()) == "QComboMenuDelegate") {
        QStyleOptionMenuItem opt;
        opt.initFrom(view);
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.checkType = QStyleOptionMenuItem::NonExclusive;
        opt.font = view->font();
        opt.maxIconWidth = combo->iconSize().width() + 4;
        opt.reservedShortcutWidth = 0;
        // Measured on a wide text: a style gives a short item more than its
        // chrome as its least width.
        const int wide = 1000;
        return style->sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(wide, view->fontMetrics().height()), view)
                   .width() -
               wide;
    }
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

void Fit(QComboBox* combo) {
    QAbstractItemView* view = combo->view();
    const int width = FrmComboListWidth(combo);
    QScreen* screen = combo->screen() ? combo->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() : width;
    // The drop-down is never narrower than the box. The window the list
    // drops down in is sized before its layout asks, so it is told too.
    const int w = std::min(width, most);
    view->setMinimumWidth(w);
    if (auto* box = qobject_cast<QFrame*>(view->parentWidget())) {
        const QMargins m = box->layout() ? box->layout()->contentsMargins() : QMargins();
        box->setMinimumWidth(std::min(most, w + m.left() + m.right() + 2 * box->frameWidth()));
    }
}

class ListFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::Show) FrmFitComboLists(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

int FrmComboListWidth(const QComboBox* combo) {
    const QAbstractItemView* view = combo->view();
    const QFontMetrics fm = view->fontMetrics();
    int widest = 0;
    bool icons = false;
    for (int i = 0; i < combo->count(); ++i) {
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        icons = icons || !combo->itemIcon(i).isNull();
    }
    int width = widest + EntryChrome(combo);
    // A list of plain items: its own measure of them rounds up a little.
    if (QString(view->itemDelegate()->metaObject()->className()) != "QComboMenuDelegate")
        width = std::max(width, view->sizeHintForColumn(combo->modelColumn()));
    width += 2 * view->frameWidth();
    if (icons) width += combo->iconSize().width() + 4;
    if (combo->count() > combo->maxVisibleItems())
        width += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    return width;
}

void FrmFitComboLists(QWidget* form) {
    if (!form) return;
    if (!form->property(kFittedProp).toBool()) {
        form->setProperty(kFittedProp, true);
        form->installEventFilter(new ListFitter(form));
    }
    for (QComboBox* combo : form->findChildren<QComboBox*>()) {
        if (!combo->property(kFittedProp).toBool()) {
            combo->setProperty(kFittedProp, true);
            QAbstractItemModel* model = combo->model();
            auto refit = [combo] { Fit(combo); };
            QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, refit);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, refit);
            QObject::connect(model, &QAbstractItemModel::modelReset, combo, refit);
            QObject::connect(model, &QAbstractItemModel::dataChanged, combo, refit);
        }
        Fit(combo);
    }
}
