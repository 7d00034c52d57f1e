// Renaming the current item of a PC list after its name was edited.
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <filesystem>
#include <system_error>

#include "datasets/dscorrect.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsnames.h"
#include "frame/msg.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    // For "  AB " the first non-blank is at 2 and the last at 3, which gives a length of 2.
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void FolderRename(QTreeWidgetItem* item, const std::string& newText, bool& cancel) {
    // The row must still show the old name here; the edited one arrives only in newText.
    const std::string old = FsPathFromQ(item->text(0));
    if (!DsPcFolderNameOk(newText)) {
        MsgShow(13730);
        cancel = true;
    } else if (DsPcExists(newText)) {
        MsgShow1Arg(13650, newText);
        cancel = true;
    } else if (!DsPcFolderRename(old, newText)) {
        MsgShow(13730);
        cancel = true;
    } else {
        item->setData(0, Qt::UserRole, FsPathToQ(newText) + "F");
        item->setText(0, FsPathToQ(newText));
    }
}

// The new file is written whole before the old one goes, so a failure leaves
// the dataset as it was under its old name.
bool DatasetMove(const std::string& oldPath, const std::string& newFile, const std::string& newName) {
    const std::string newPath = gDsFolder + "/" + newFile;
    if (!DsRewriteName(oldPath, newPath, newName)) return false;
    // The rewrite was done in place, and going on would delete the dataset just written.
    if (newPath == oldPath) return true;
    std::error_code ec;
    if (fs::remove(oldPath, ec) && !ec) return true;
    // The old file could not be removed, so the new copy goes and the dataset does not exist
    // twice.
    fs::remove(newPath, ec);
    return false;
}

}  // namespace

void DsPcRename(QTreeWidget* list, std::string& newText, bool& cancel) {
    DsPcRenameItem(list, list->currentItem(), newText, cancel);
}

// Trims and completes newText in place, so the caller gets back the name really used. Whenever
// cancel is set, the item's text and key have not been changed.
void DsPcRenameItem(QTreeWidget* list, QTreeWidgetItem* item, std::string& newText, bool& cancel) {
    cancel = false;
    newText = Trim(newText);
    if (!item) {
        cancel = true;
        return;
    }
    if (newText.empty()) {
        MsgShow(13640);
        cancel = true;
        return;
    }
    // Both tests are needed: a dataset row may show "AB.001" while a folder of that name exists,
    // and a folder row may outlive its folder. The latter falls through to the regular file test
    // below.
    if (DsPcIsFolder(FsPathFromQ(item->text(0))) && DsLvItemIsFolder(item)) {
        FolderRename(item, newText, cancel);
        return;
    }
    const std::string key = FsPathFromQ(DsLvKey(item));
    const std::string oldPath = gDsFolder + "/" + key;
    std::error_code ec;
    if (key.empty() || !fs::is_regular_file(oldPath, ec)) {
        cancel = true;
        // The list no longer matches the disk. Refilling it deletes item, which must not be
        // touched afterwards.
        DsPcListFill(list);
        return;
    }
    if (newText.find('.') == std::string::npos) {
        const std::string completed = DsActiveName(newText);
        if (completed.empty()) {
            // All numbers are taken; the message names the last one tried.
            MsgShow1Arg(13650, newText + ".999");
            cancel = true;
            return;
        }
        newText = completed;
    }
    if (!DsNameValid(newText)) {
        MsgShow1Arg(13400, newText);
        cancel = true;
        return;
    }
    const std::string newFile = DsNameToFile(newText);
    const bool otherFile = !DsSameNoCase(newFile, key);
    // Refuses a folder in the way, another file holding the dataset name, and an existing file of
    // exactly the new name. Changing "ab007.zqd" to "AB007.zqd" skips the second test, which could
    // find the item's own file, but the third still protects a twin spelled that way.
    if (DsPcIsFolder(newFile) || (otherFile && !DsFileFind(newText).empty()) || (newFile != key && DsPcExists(newFile))) {
        MsgShow1Arg(13650, newText);
        cancel = true;
        return;
    }
    // A change of letter case alone renames the file too: on this system the
    // two names are two files.
    if (!DatasetMove(oldPath, newFile, newText)) {
        cancel = true;
        return;
    }
    // Key and text change together: the key is the file name, such as "AB007.zqd", and the text
    // the dataset name "AB.007".
    item->setData(0, Qt::UserRole, FsPathToQ(newFile));
    item->setText(0, QString::fromStdString(newText));
}
