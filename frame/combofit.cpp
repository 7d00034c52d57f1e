#include "frame/combofit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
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
    // The drop-down is never narrower than the box; the view's frame is
    // part of the container's width.
    view->setMinimumWidth(std::min(width, most));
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
    int width = widest + EntryChrome(combo) + 2 * view->frameWidth();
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
