// Items of the dataset lists: key, text, date and time, icon by flags,
// sorting and selection.
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdio>

#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsnames.h"
#include "frame/imglst.h"
#include "frame/listnames.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace {

// The key and icon key live in data roles of column 0, out of the user's sight. The icon key is
// kept beside the icon because a drawn icon cannot be turned back into its name.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
// Whether the list was sorted by DsLvSort (a property of the list).
constexpr const char* kSortedProp = "dsSorted";

// Pads to two digits and never cuts: 7 gives "07", 123 stays "123". The buffer has room for any
// 16-bit value with its sign.
std::string Two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

QString DsLvKey(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

QString DsLvIcon(const QTreeWidgetItem* item) { return item ? item->data(0, kIconRole).toString() : QString(); }

void DsLvSetIcon(QTreeWidgetItem* item, const QString& iconKey) {
    item->setData(0, kIconRole, iconKey);
    item->setIcon(0, ImgLstIcon(iconKey.toStdString()));
}

bool DsLvItemIsFolder(const QTreeWidgetItem* item) {
    // A folder "Old" has the key "OldF"; a dataset "TEST001" has a key such as "TEST001.ZQD",
    // which does not match.
    return item && !DsLvKey(item).isEmpty() && DsLvKey(item) == item->text(0) + "F";
}

std::string DsLvDateText(const DsHeaderRec& h) {
    // The double remainder keeps the year within 0 to 99 even when negative: 2004 gives 04, and -1
    // gives 99.
    return Two(h.Day) + "/" + Two(h.Month) + "/" + Two(((h.Year % 100) + 100) % 100);
}

std::string DsLvTimeText(const DsHeaderRec& h) { return Two(h.Hour) + ":" + Two(h.Minute) + ":" + Two(h.Second); }

std::string DsLvIconOf(const DsHeaderRec& h) {
    // One icon stands for all three flags, so the order decides: restricted hides preset, and
    // preset hides locked.
    if (h.Restricted) return "RestrictedFile";
    if (h.Preset) return "PresetFile";
    if (h.Locked) return "LockedFile";
    return "File";
}

QTreeWidgetItem* DsLvAddItem(QTreeWidget* list, const DsHeaderRec& hdr, bool pcList, const std::string& pcFile) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, Cp1252ToQ(hdr.Name));
    item->setText(1, QString::fromStdString(DsLvDateText(hdr)));
    item->setText(2, QString::fromStdString(DsLvTimeText(hdr)));
    if (pcList) item->setData(0, kKeyRole, FsPathToQ(pcFile.empty() ? DsNameToFile(hdr.Name) : pcFile));
    DsLvSetIcon(item, QString::fromStdString(DsLvIconOf(hdr)));
    // Only PC items may be edited in place; DsLvInit turns the edit triggers off, so an edit has
    // to be started by code.
    item->setFlags(item->flags() | (pcList ? Qt::ItemIsEditable : Qt::NoItemFlags));
    list->addTopLevelItem(item);
    // Before the first DsLvSort items stay in the order they were added; afterwards each new one
    // is sorted into place.
    if (list->property(kSortedProp).toBool()) list->sortItems(list->sortColumn(), list->header()->sortIndicatorOrder());
    return item;
}

void DsLvSort(QTreeWidget* list, int column) {
    Qt::SortOrder order = Qt::AscendingOrder;
    // Repeated calls for one column give ascending, descending, ascending; another column starts
    // ascending again.
    if (list->property(kSortedProp).toBool() && list->sortColumn() == column &&
        list->header()->sortIndicatorOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    list->setProperty(kSortedProp, true);
    list->header()->setSortIndicatorShown(true);
    list->sortItems(column, order);
}

bool DsLvAnySelected(QTreeWidget* list) { return !list->selectedItems().isEmpty(); }

int16_t DsLvCountSelected(QTreeWidget* list) {
    int16_t n = 0;
    for (QTreeWidgetItem* item : list->selectedItems())
        if (!DsLvItemIsFolder(item)) ++n;
    return n;
}

void DsLvSelectAll(QTreeWidget* list) {
    list->setUpdatesEnabled(false);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        item->setSelected(!DsLvItemIsFolder(item));
    }
    list->setUpdatesEnabled(true);
}

std::string DsLvPcPath(const QTreeWidgetItem* item) {
    // A folder's key carries the extra "F", so its path comes from the text; a dataset's text
    // lacks the extension, so its path comes from the key.
    const QString part = DsLvItemIsFolder(item) ? item->text(0) : DsLvKey(item);
    return gDsFolder + "/" + FsPathFromQ(part);
}

void DsLvInit(QTreeWidget* list) {
    list->setColumnCount(3);
    list->setHeaderLabels({"Name", "Date", "Time"});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->setIconSize(QSize(16, 16));
    // Date and time always in view; a long name is cut in the middle and
    // shows whole in its tooltip.
    list->header()->setSectionsClickable(true);
    FrmListNamesFit(list);
}

// The new flags and icon are filled in even when eligible is false, so callers must test eligible
// first. Presetting a "LockedFile" item clears its lock, and taking the preset away leads to
// "File", not back to "LockedFile". Items with the "RestrictedFile" icon are never eligible.
DsFlagChange DsLvFlagChange(const QString& icon, bool preset, bool on) {
    if (!preset) {
        if (on) return {icon == "File", true, false, "LockedFile"};
        return {icon == "LockedFile", false, false, "File"};
    }
    if (on) return {icon == "File" || icon == "LockedFile", false, true, "PresetFile"};
    return {icon == "PresetFile", false, false, "File"};
}
