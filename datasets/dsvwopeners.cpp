// Until the dataset dialog and the table editors provide these, no dataset
// dialog is open and the editor is a cable model editor without a name; an
// item's key is in its user role, a folder's key is its text followed by "F",
// a dataset's key its file name in gDsFolder. Weak, so that the dialogs'
// definitions take their place.
#include "datasets/dsvwopeners.h"

#include <QTreeWidgetItem>

#include "datasets/dsfolder.h"
#include "platform/files.h"

__attribute__((weak)) QTreeWidget* DsVwPcList() { return nullptr; }

__attribute__((weak)) bool DsVwItemIsFolder(const QTreeWidgetItem* item) {
    if (!item) return false;
    const QString key = item->data(0, Qt::UserRole).toString();
    return !key.isEmpty() && key == item->text(0) + "F";
}

__attribute__((weak)) std::string DsVwItemPath(const QTreeWidgetItem* item) {
    return gDsFolder + "/" + FsPathFromQ(item ? item->data(0, Qt::UserRole).toString() : QString());
}

__attribute__((weak)) int16_t DsVwEditorKind() { return 0; }

__attribute__((weak)) std::string DsVwEditorName() { return ""; }
