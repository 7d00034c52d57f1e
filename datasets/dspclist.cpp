// The PC dataset list: the current folder, its fill, lock and preset marks,
// deleting, new folders and free names.
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "datasets/dscorrect.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsheader.h"
#include "datasets/dslists.h"
#include "datasets/dsnames.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// The user may not write it, or it carries no write permission at all (the
// read-only mark, which binds the superuser too).
bool ReadOnly(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link that leads nowhere counts as writable.
    if (stat(path.c_str(), &st) != 0) return false;
    return access(path.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QTreeWidgetItem* AddFolderItem(QTreeWidget* list, const QString& name) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, name);
    // The key is the folder name with "F" behind it; FolderRename writes the same form after a
    // rename, so the two must stay in step.
    item->setData(0, Qt::UserRole, name + "F");
    DsLvSetIcon(item, "ClosedFolder");
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->addTopLevelItem(item);
    return item;
}

// Sets or clears one mark on the selected datasets: preset picks the mark, on its new state.
// DsLvFlagChange derives both flags and the matching icon from the icon shown now. The icon
// changes only after the file was written, so a failed write leaves the row as it was.
void PcFlags(QTreeWidget* list, bool preset, bool on) {
    for (QTreeWidgetItem* item : list->selectedItems()) {
        if (DsLvItemIsFolder(item)) continue;
        const DsFlagChange c = DsLvFlagChange(DsLvIcon(item), preset, on);
        if (!c.eligible) continue;
        // The file the item shows, also beside a twin that differs from it
        // only in the case of its name.
        const std::string path = DsLvPcPath(item);
        // The header is read again because Restricted has to be passed along with the two flags.
        DsHeaderRec hdr;
        if (!DsFileReadHeader(path, hdr)) continue;
        if (DsFileSetFlagsAt(path, c.locked, c.preset, hdr.Restricted)) DsLvSetIcon(item, c.icon);
    }
}

}  // namespace

// Looks at the entry itself and not at what a link leads to, so a dangling link still counts as a
// name in use. DsPcIsFolder, in contrast, follows links.
bool DsPcExists(const std::string& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(fs::path(gDsFolder) / name, ec));
}

bool DsPcIsFolder(const std::string& name) {
    std::error_code ec;
    return fs::is_directory(fs::path(gDsFolder) / name, ec);
}

std::string DsFolderFromSetting(const std::string& fromSettings) {
    std::error_code ec;
    if (!fromSettings.empty() && fs::is_directory(fromSettings, ec)) return fromSettings;
    return fs::current_path(ec).string();
}

void DsPcFolderInit() { gDsFolder = DsFolderFromSetting(IniGetDsPath(IniFileName())); }

// Folders come first, then the files that pass each test: extension, valid derived name, readable
// header, matching name. Clearing the list deletes its items, so a caller must not use an item
// pointer from before the call.
void DsPcListFill(QTreeWidget* list) {
    list->setUpdatesEnabled(false);
    list->clear();
    const QDir dir(FsPathToQ(gDsFolder));
    // The directory filter also passes links to devices and links that lead
    // nowhere: only what leads to a folder is a folder, only what leads to a
    // plain file can be a dataset.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort))
        if (fi.isDir()) AddFolderItem(list, fi.fileName());
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        if (!fi.isFile() || fi.suffix().compare("zqd", Qt::CaseInsensitive) != 0) continue;
        const std::string file = FsPathFromQ(fi.fileName());
        const std::string derived = DsFileToName(file);
        if (!DsNameValid(derived)) continue;
        DsHeaderRec hdr;
        if (!DsFileReadHeader(gDsFolder + "/" + file, hdr)) continue;
        // The name inside the file has to agree with its file name, letter case aside. For
        // "CAL001.zqd" a stored "cal.001" passes, while "CAL.002" brings up the question; the file
        // stays out of the list if the user declines or the correction fails.
        if (!DsSameNoCase(hdr.Name, derived)) {
            if (MsgAskYesNoDefNo1Arg(13410, file) != kMsgYes) continue;
            if (!DsCorrectName(gDsFolder + "/" + file, derived)) continue;
            // The correction went to the file, so the header in memory has to follow before the
            // row is built from it.
            hdr.Name = derived;
        }
        DsLvAddItem(list, hdr, true, file);
    }
    list->setCurrentItem(nullptr);
    list->setUpdatesEnabled(true);
    list->update();
}

void DsPcLock(QTreeWidget* list, bool lock) { PcFlags(list, false, lock); }

void DsPcPreset(QTreeWidget* list, bool preset) { PcFlags(list, true, preset); }

// Works on the disk only: the rows stay until the list is filled again.
void DsPcItemsDelete(QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (!item->isSelected()) continue;
        const bool folder = DsLvItemIsFolder(item);
        const std::string path = DsLvPcPath(item);
        std::error_code ec;
        // An entry that is gone ends the whole run, whereas a read-only one is reported and
        // skipped.
        if (!fs::exists(fs::symlink_status(path, ec))) return;
        if (ReadOnly(path)) {
            MsgShow1Arg(13630, folder ? FsPathFromQ(item->text(0)) : FsPathFromQ(DsLvKey(item)));
            continue;
        }
        // With Shift down the entry is removed for good, a folder with all its contents; a link is
        // removed without touching its target.
        if (gShiftDown)
            fs::remove_all(path, ec);
        else
            GnlRecycle(path);
    }
}

void DsPcFolderNew(QTreeWidget* list) {
    list->clearSelection();
    std::string name = "New Folder";
    // Tries "New Folder", then "New Folder (2)", "New Folder (3)" and so on until a name is free.
    for (int n = 2; DsPcExists(name); ++n) name = "New Folder (" + std::to_string(n) + ")";
    std::error_code ec;
    // The result is also false, without an error code, when the folder already exists.
    if (!fs::create_directory(fs::path(gDsFolder) / name, ec)) {
        MsgShow(13740);
        return;
    }
    QTreeWidgetItem* item = AddFolderItem(list, FsPathToQ(name));
    item->setSelected(true);
    list->setCurrentItem(item);
    list->setFocus();
    // The folder already exists under its provisional name, so abandoning the edit leaves it
    // there.
    list->editItem(item, 0);
}

// Keeps the name a single component below gDsFolder: "." and ".." would mean that folder or its
// parent, and a zero byte would cut the path short in system calls.
bool DsPcFolderNameOk(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool DsPcFolderRename(const std::string& oldName, const std::string& newName) {
    if (!DsPcFolderNameOk(oldName) || !DsPcFolderNameOk(newName)) return false;
    std::error_code ec;
    // A rename can silently replace an empty folder of the new name, so callers test DsPcExists
    // first, as FolderRename does.
    fs::rename(fs::path(gDsFolder) / oldName, fs::path(gDsFolder) / newName, ec);
    return !ec;
}

// Completes a name typed without digits with the lowest free number: if only TEST.000 is taken,
// "TEST" gives "TEST.001". A stem with a dot comes back unchanged, and "" means that all thousand
// numbers are taken.
std::string DsActiveName(const std::string& stem) {
    if (stem.find('.') != std::string::npos) return stem;
    for (int n = 0; n <= 999; ++n) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", n);
        const std::string candidate = stem + "." + digits;
        if (DsPcIsFolder(candidate)) continue;
        // An invalid candidate is never looked up and is returned as it is, so the caller still
        // has to run DsNameValid.
        if (DsNameValid(candidate) && !DsFileFind(candidate).empty()) continue;
        return candidate;
    }
    return "";
}
