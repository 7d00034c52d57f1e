/*
 * Keeps a combo box of drives and folders in step with the global gDsFolder. Items are found by
 * the path in their key role, not by their text. The "Tag" property tells whether the drives are
 * listed, and CmbFolderUp and CmbFolderOpen list them first if they are not. A move changes
 * gDsFolder, adds or removes items of the folder chain and ends in CmbSelectCurrent, which finds
 * the item for the new folder, or adds one, and selects it with signals blocked.
 */
#include "datasets/cmbpc.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "datasets/dsfolder.h"
#include "datasets/fso.h"
#include "frame/bracket.h"
#include "frame/imglst.h"
#include "frame/msg.h"
#include "platform/files.h"

namespace {

constexpr int kIndentPx = 10;  // per level in the dropped-down list

// Draws each item of the dropped-down list moved right by its indentation.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        // Indentation counts from 1, so a drive is not moved and an item of indentation 3 moves by
        // 20 pixels.
        o.rect.adjust((index.data(kCmbIndentRole).toInt() - 1) * kIndentPx, 0, 0, 0);
        QStyledItemDelegate::paint(p, o, index);
    }
    // The width grows by the same amount as paint moves the item, so that deep names are not cut
    // off.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += (index.data(kCmbIndentRole).toInt() - 1) * kIndentPx;
        return s;
    }
};

// A combo without the property reads as 0 and counts as not listed.
bool Listed(QComboBox* c) { return c->property("Tag").toString().toInt() == 1; }

void SetImage(QComboBox* c, int index, const std::string& image) {
    c->setItemIcon(index, QIcon(ImgLstPicture(image)));
    // The name is kept beside the icon, since a QIcon does not tell which picture it was made
    // from.
    c->setItemData(index, QString::fromStdString(image), kCmbImageRole);
}

// The item has to be inserted first: setItemData needs an existing index.
void InsertItem(QComboBox* c, int index, const std::string& key, const std::string& text,
                const std::string& image, int indent) {
    c->insertItem(index, QIcon(ImgLstPicture(image)), FsPathToQ(text));
    c->setItemData(index, FsPathToQ(key), kCmbKeyRole);
    c->setItemData(index, indent, kCmbIndentRole);
    c->setItemData(index, QString::fromStdString(image), kCmbImageRole);
}

const char* DriveImage(const FsoDrive& d) {
    switch (FsoTypeOf(d)) {
        case FsoRemovable: return "Floppy";
        case FsoNetwork: return "NetDrive";
        case FsoCdrom: return "Cdrom";
        default: return "HardDrive";
    }
}

void RemoveKey(QComboBox* c, const std::string& key) {
    const int i = CmbIndexOfKey(c, key);
    if (i >= 0) c->removeItem(i);
}

void SetToolTip(QComboBox* c) {
    c->setToolTip(FsPathToQ(gDsFolder));
    c->update();
}

void EnsureDelegate(QComboBox* c) {
    // Called by both fill functions, so a delegate that is already in place is kept. The combo is
    // its parent and destroys it.
    if (!dynamic_cast<IndentDelegate*>(c->itemDelegate())) c->setItemDelegate(new IndentDelegate(c));
}

}  // namespace

CmbPcBox::CmbPcBox(QWidget* parent) : QComboBox(parent) {
    setObjectName("CmbPc");
    setProperty("Tag", "0");
}

// The list must be filled before the base class shows it. After the first time the call returns at
// once.
void CmbPcBox::showPopup() {
    CmbFillDrives(this);
    QComboBox::showPopup();
}

std::string CmbItemKey(QComboBox* combo, int index) {
    return FsPathFromQ(combo->itemData(index, kCmbKeyRole).toString());
}

// The comparison is exact: the same folder written without its closing "/" is not found.
int CmbIndexOfKey(QComboBox* combo, const std::string& key) {
    for (int i = 0; i < combo->count(); ++i)
        if (CmbItemKey(combo, i) == key) return i;
    return -1;
}

void CmbInit(QComboBox* combo) {
    EnsureDelegate(combo);
    // Back to "not listed", so the next drop-down reads the drives again.
    combo->setProperty("Tag", "0");
    combo->clear();
    FsoDrive d;
    if (FsoIsRoot(gDsFolder)) {
        // Without a matching drive the folder itself stands in as the path.
        if (!FsoDriveOf(gDsFolder, d)) d.Path = gDsFolder;
        d.IsReady = true;
        InsertItem(combo, 0, gDsFolder, FsoDriveText(d), "HardDrive", 1);
    } else {
        // The dataset folder is kept with its closing "/": the name is the
        // last part of the normal form.
        const std::string folder = FsoNormal(gDsFolder);
        InsertItem(combo, 0, gDsFolder, FsoName(folder), "OpenFolder", FsoDepth(folder));
    }
    combo->setCurrentIndex(0);
    SetToolTip(combo);
}

void CmbFillDrives(QComboBox* combo) {
    if (Listed(combo)) return;
    EnsureDelegate(combo);
    StatBusyText("");
    // clear and insertItem change the current index; unblocked, handlers would take that for a
    // pick by the operator.
    combo->blockSignals(true);
    combo->clear();
    FsoDrive mine;
    const bool hasDrive = FsoDriveOf(gDsFolder, mine);
    for (const FsoDrive& d : gFso.Drives()) {
        const int at = combo->count();
        InsertItem(combo, at, d.Path, FsoDriveText(d), DriveImage(d), 1);
        if (!hasDrive || d.Path != mine.Path) continue;
        int depth = FsoDepth(gDsFolder);
        std::string image = "OpenFolder";
        // Walks from the current folder up to the root and inserts each one directly below the
        // drive, pushing the deeper ones down. For /a/b/ under the drive /, b goes in first and a
        // then above it, which gives /, a, b. Only the first one inserted, the current folder,
        // gets the open picture.
        for (std::string f = gDsFolder; !FsoIsRoot(f); f = FsoParent(f)) {
            InsertItem(combo, at + 1, f, FsoName(f), image, depth);
            image = "ClosedFolder";
            --depth;
        }
    }
    combo->blockSignals(false);
    // Must be set before CmbSelectCurrent, which would otherwise call this function again without
    // end.
    combo->setProperty("Tag", "1");
    CmbSelectCurrent(combo);
    StatBusyEnd();
}

void CmbSelectCurrent(QComboBox* combo) {
    if (!Listed(combo)) {
        CmbFillDrives(combo);
        return;
    }
    int i = CmbIndexOfKey(combo, gDsFolder);
    // A folder that no listed drive holds (or whose item went missing) still
    // gets an item, so the combo always names the current folder.
    if (i < 0) {
        i = combo->count();
        if (FsoIsRoot(gDsFolder)) {
            FsoDrive d;
            if (!FsoDriveOf(gDsFolder, d)) d.Path = gDsFolder;
            InsertItem(combo, i, gDsFolder, FsoDriveText(d), "HardDrive", 1);
        } else {
            InsertItem(combo, i, gDsFolder, FsoName(FsoNormal(gDsFolder)), "OpenFolder", FsoDepth(FsoNormal(gDsFolder)));
        }
    }
    // A root keeps the picture of its drive.
    if (!FsoIsRoot(gDsFolder)) SetImage(combo, i, "OpenFolder");
    combo->blockSignals(true);
    combo->setCurrentIndex(i);
    combo->blockSignals(false);
    SetToolTip(combo);
}

void CmbFolderUp(QComboBox* combo) {
    if (!Listed(combo)) CmbFillDrives(combo);
    // Removed while gDsFolder still holds its key; the parent's item is already in the list.
    RemoveKey(combo, gDsFolder);
    gDsFolder = FsoParent(gDsFolder);
    CmbSelectCurrent(combo);
}

void CmbFolderOpen(QComboBox* combo, const std::string& name) {
    if (!Listed(combo)) CmbFillDrives(combo);
    // Only a plain name of an existing sub-folder: a name from a list label
    // never leads out of the current folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return;
    const std::string sub = FsoSubFolder(gDsFolder, name);
    if (!FsoFolderExists(sub)) return;
    const int cur = CmbIndexOfKey(combo, gDsFolder);
    if (cur >= 0) {
        // Directly below a drive, whose indentation is 1, a folder gets 2; deeper down it gets one
        // more than the current folder.
        int indent = 2;
        if (!FsoIsRoot(gDsFolder)) {
            SetImage(combo, cur, "ClosedFolder");
            indent = combo->itemData(cur, kCmbIndentRole).toInt() + 1;
        }
        InsertItem(combo, cur + 1, sub, name, "OpenFolder", indent);
    }
    gDsFolder = sub;
    CmbSelectCurrent(combo);
}

// Climbs from the current folder towards the root until the picked key is met. Reaching a root
// that is not the key means that another drive was picked.
void CmbClick(QComboBox* combo) {
    const std::string old = gDsFolder;
    const std::string key = CmbItemKey(combo, combo->currentIndex());
    while (gDsFolder != key && !FsoIsRoot(gDsFolder)) gDsFolder = FsoParent(gDsFolder);
    if (FsoIsRoot(gDsFolder) && key != gDsFolder) {
        FsoDrive d;
        if (FsoDriveByPath(key, d) && d.IsReady && FsoFolderExists(d.Path)) {
            gDsFolder = d.Path;
        } else {
            MsgShow(13620);
            gDsFolder = old;
            // Moves the selection back from the picked drive to the unchanged folder.
            CmbSelectCurrent(combo);
        }
    }
    // Drops the items that are no longer part of the chain: going from /a/b/c/ to /a/ removes c
    // and b. After a change of drive the whole old chain goes, but the old drive stays. After a
    // refused drive f equals gDsFolder at once and nothing is removed.
    for (std::string f = old; f != gDsFolder && !FsoIsRoot(f); f = FsoParent(f)) RemoveKey(combo, f);
    CmbSelectCurrent(combo);
}
