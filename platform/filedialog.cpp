#include "platform/filedialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

void FileDlgFitColumns(QFileDialog& dialog) {
    // The detail view of the dialog's list; its other view has no columns.
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (!list) return;
    QHeaderView* h = list->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}
