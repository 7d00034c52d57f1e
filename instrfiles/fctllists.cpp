/*
 * Fills the PC list from gDsFolder and the instrument list from the catalogue the instrument
 * sends, and sorts, deletes, renames and opens what the PC list shows. FCtlPcFolderInit picks
 * gDsFolder by gFileKind and has to run before the PC functions, which join each name to that
 * folder. A row's key and text link it to its file, so a rename changes the disk first and the row
 * afterwards. FCtlPcItemsDelete changes the disk alone, and its rows stay until the next
 * FCtlPcListFill.
 */
#include "instrfiles/fctllists.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "datasets/dsfolder.h"
#include "datasets/fso.h"
#include "files/edfile.h"
#include "files/fctlnames.h"
#include "files/filecmd.h"
#include "frame/bytebuf.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "instrfiles/fctlrow.h"
#include "instrfiles/mdlcmds.h"
#include "platform/files.h"
#include "platform/folder.h"
#include "platform/rawfile.h"

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return FCtlLower(a) == FCtlLower(b); }

// The nouns of the kinds are consecutive texts, so the kind serves as the offset.
std::string Noun() { return LangStr(kTxtKindNoun + gFileKind); }

std::string InFolder(const std::string& name) { return FsoSubFolder(gDsFolder, name); }

// The link itself is looked at and not its target, so a link that leads nowhere still counts as a
// taken name.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// An item not yet in a list: filled before it is inserted, it tells the
// list of nothing, and a refill inserts all of its items at once.
FCtlRow* LooseItem(const std::string& key, const std::string& text, bool pc, const char* icon) {
    // The caller owns the row until it is added to a list, which then deletes it.
    return new FCtlRow(key, text, pc, icon);
}

QTreeWidgetItem* NewItem(QTreeWidget* list, const std::string& key, const std::string& text, bool pc,
                         const char* icon) {
    QTreeWidgetItem* item = LooseItem(key, text, pc, icon);
    list->addTopLevelItem(item);
    return item;
}

// A new item is not selected.
QTreeWidgetItem* LooseFileItem(const std::string& text, const InstrFileRec& rec, bool pc, const std::string& key) {
    // An instrument row gets an empty key whatever key was passed, which also keeps it from being
    // taken for a folder.
    FCtlRow* it = LooseItem(pc ? key : "", text, pc, "File");
    it->SetDateTime(rec.Year, rec.Month, rec.Day, rec.Hour, rec.Minute, rec.Second);
    return it;
}

// The file as it is, to put back when a rename fails halfway; no larger
// than the reader takes.
bool ReadAll(const std::string& path, std::string& out) {
    return FsReadWhole(path, kMdlFileMax, out) == FsReadStatus::Ok;
}

// A name for a PC folder or file that stays inside the current folder.
bool PlainName(const std::string& name) {
    // "." and ".." name the folder itself and its parent. A zero byte would end the name early in
    // calls that take a C string, such as access() below, so another path than the intended one
    // would be checked.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// Reads through data(), so it works for an FCtlRow and for a plain item alike; an item without a
// key gives "".
std::string FCtlItemKey(const QTreeWidgetItem* item) {
    return item->data(0, kFCtlKeyRole).toByteArray().toStdString();
}

std::string FCtlItemText(const QTreeWidgetItem* item) {
    return item->data(0, kFCtlTextRole).toByteArray().toStdString();
}

// ---- list services ---------------------------------------------------------------

bool FCtlLvItemIsFolder(const QTreeWidgetItem* item) { return FCtlItemKey(item) == "F" + FCtlItemText(item); }

bool FCtlLvAnySelected(QTreeWidget* list) { return !list->selectedItems().isEmpty(); }

// Counts files and leaves folders out, so with nothing but folders selected it gives 0 although
// FCtlLvAnySelected is true.
int FCtlLvCountSelected(QTreeWidget* list) {
    int n = 0;
    for (QTreeWidgetItem* i : list->selectedItems()) n += FCtlLvItemIsFolder(i) ? 0 : 1;
    return n;
}

void FCtlLvSelectAll(QTreeWidget* list) {
    list->setUpdatesEnabled(false);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        // A folder that was selected before loses its selection here.
        it->setSelected(!FCtlLvItemIsFolder(it));
    }
    list->setUpdatesEnabled(true);
}

// The last column and order are kept as properties of the list, so each list remembers its own.
// Column 0 sorts ascending at first, descending the second time and ascending the third; going to
// column 1 starts with ascending again.
void FCtlLvSort(QTreeWidget* list, int column) {
    const bool same = list->property("sortOn").toBool() && list->property("sortColumn").toInt() == column;
    const Qt::SortOrder order =
        same && list->property("sortOrder").toInt() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list->sortItems(column, order);
    list->header()->setSortIndicator(column, order);
    list->header()->setSortIndicatorShown(true);
    list->setProperty("sortOn", true);
    list->setProperty("sortColumn", column);
    list->setProperty("sortOrder", int(order));
}

void FCtlPcItemsDelete(QTreeWidget* list) {
    // Shift is read once, so letting go of it during a long run does not change how the remaining
    // items are deleted.
    const bool forGood = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        if (!it->isSelected()) continue;
        const bool folder = FCtlLvItemIsFolder(it);
        // A folder's key carries the "F" in front, so its text is the name on disk; a file's text
        // lacks the extension, so there the key is.
        const std::string name = folder ? FCtlItemText(it) : FCtlItemKey(it);
        if (!PlainName(name)) continue;
        const std::string path = InFolder(name);
        if (!Exists(path)) return;
        // Removing an entry needs write permission for its folder and not for the file itself, so
        // without this check a read-only file would be deleted too.
        if (access(path.c_str(), W_OK) != 0) {
            MsgShow1Arg(13630, name);
            continue;
        }
        std::error_code ec;
        if (forGood)
            fs::remove_all(path, ec);
        else
            GnlRecycle(path);
    }
}

void FCtlPcFolderNew(QTreeWidget* list) {
    list->clearSelection();
    std::string name = "New Folder";
    // With "New Folder" and "New Folder (2)" present, n goes from 2 to 3 and the name becomes "New
    // Folder (3)".
    for (int n = 2; Exists(InFolder(name)); ++n) name = "New Folder (" + std::to_string(n) + ")";
    std::error_code ec;
    // create_directory also gives false when the folder already exists, so a name taken since the
    // loop ends in the message as well.
    if (!fs::create_directory(InFolder(name), ec)) {
        MsgShow(13740);
        return;
    }
    QTreeWidgetItem* it = NewItem(list, "F" + name, name, true, "ClosedFolder");
    it->setSelected(true);
    list->setCurrentItem(it);
    list->setFocus();
    // Editing needs the row to be in the list and editable, which pc = true brought about. The
    // folder is on disk by now, so giving up the edit leaves it with the proposed name.
    list->editItem(it, 0);
}

bool FCtlPcFolderRename(const std::string& oldName, const std::string& newName) {
    if (!PlainName(oldName) || !PlainName(newName)) return false;
    std::error_code ec;
    if (!fs::is_directory(InFolder(oldName), ec)) return false;
    // A rename can silently replace an empty folder of the new name; FCtlPcRename therefore makes
    // sure the name is free before it calls this.
    fs::rename(InFolder(oldName), InFolder(newName), ec);
    return !ec && fs::is_directory(InFolder(newName), ec);
}

// ---- filling ---------------------------------------------------------------------

void FCtlListAddItem(QTreeWidget* list, const std::string& text, const InstrFileRec& rec, bool pc,
                     const std::string& key) {
    list->addTopLevelItem(LooseFileItem(text, rec, pc, key));
}

void FCtlPcFolderInit() {
    // The condition yields a temporary string, which the reference keeps alive to the end of the
    // function. A kind outside the table counts as one without a folder.
    const std::string& kept = gFileKind >= 0 && gFileKind < kFileKindCount ? gFilePaths[gFileKind] : "";
    if (!kept.empty() && FsoFolderExists(kept)) {
        gDsFolder = FsoNormal(kept);
    } else {
        std::error_code ec;
        gDsFolder = FsoNormal(fs::current_path(ec).string());
    }
}

std::string FCtlPcFileFind(const std::string& name) {
    std::error_code ec;
    // The exact name wins over names that differ in case, and saves the walk through the folder.
    if (fs::is_regular_file(InFolder(name), ec)) return name;
    std::string best;
    for (fs::directory_iterator it(gDsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        // A folder is read in no particular order, so the smallest name is picked to give the same
        // answer each time. For "abc.zqc" with "Abc.zqc" and "ABC.zqc" on disk it is "ABC.zqc", as
        // "B" sorts before "b".
        if (SameNoCase(n, name) && it->is_regular_file(ec) && (best.empty() || n < best)) best = n;
    }
    return best;
}

namespace {

// The part of the check after the read: the name the file holds against its
// file's name, the file renamed inside when the user wishes.
bool NameInFileMatches(const std::string& folder, const std::string& fileName, InstrFileRec& rec) {
    int16_t code = 0;
    const std::string bare = FCtlStdSplitName(EdFileStem(fileName), gFileKind, code);
    // A standard's file name also tells its type; when that differs from the type in the record,
    // the file is left out without a question.
    if (gFileKind == kFileStandard && rec.MeasType != code) return false;
    if (SameNoCase(FCtlStdJoinName(rec.Name, gFileKind, rec.MeasType) + gFileExt, fileName)) return true;
    // Any answer but Yes leaves the file as it is and out of the list.
    if (MsgAskYesNoDefNo3Arg(13560, Noun(), fileName, Noun()) != kMsgYes) return false;
    rec.Name = bare;
    return MdlWrite(FsoSubFolder(folder, fileName), rec, true);
}

}  // namespace

// Reads the file by its path and then applies the same check as FCtlPcListFill, which reads
// through the open folder. On success rec holds the file's data, with the name corrected if the
// user agreed.
bool FCtlNameInFileCheck(const std::string& folder, const std::string& fileName, InstrFileRec& rec) {
    int16_t failLine = 0;
    if (!MdlRead(FsoSubFolder(folder, fileName), rec, failLine, false)) return false;
    return NameInFileMatches(folder, fileName, rec);
}

// Puts the sub-folders first and then those files that pass in turn the extension, the name rules
// of the kind, the reading and the check of the inside name. A file that fails one of these is
// passed over, and the next is tried.
void FCtlPcListFill(QTreeWidget* list) {
    list->setUpdatesEnabled(false);
    // This destroys the rows, so an item pointer taken before the call must not be used after it.
    list->clear();
    std::vector<std::string> folders, files;
    // The folder stays open while its files are read: each is opened by its
    // name in it.
    FsFolder open;
    if (FsFolderOpen(open, gDsFolder)) FsFolderList(open, folders, files);
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(folders.size() + files.size()));
    for (const std::string& f : folders) items.append(LooseItem("F" + f, f, true, "ClosedFolder"));
    // ".csv" becomes "csv". An extension of less than two characters gives "", and then no file is
    // listed, just the folders.
    const std::string ext = gFileExt.size() > 1 ? gFileExt.substr(1) : "";
    // One record serves all files; it is reset before each read so that nothing of the previous
    // file remains in it.
    auto rec = std::make_unique<InstrFileRec>();
    std::string text;
    for (const std::string& f : files) {
        if (ext.empty() || FCtlLower(EdFileExt(f)) != ext) continue;
        const std::string base = EdFileStem(f);
        if (!FCtlNameValid(base, gFileKind)) continue;
        *rec = InstrFileRec();
        int16_t failLine = 0;
        if (MdlReadWhyAt(open.fd, f, text, *rec, failLine, false) != MdlReadResult::Read) continue;
        if (!NameInFileMatches(gDsFolder, f, *rec)) continue;
        items.append(LooseFileItem(base, *rec, true, f));
    }
    list->addTopLevelItems(items);
    list->setCurrentItem(nullptr);
    list->clearSelection();
    list->setUpdatesEnabled(true);
    list->update();
}

bool FCtlInstrListParse(const std::string& text, QTreeWidget* list, int16_t kind) {
    const FCtlCatalogResult r = FCtlCatalogRead(
        text, kind, [list](const std::string& t, const InstrFileRec& rec) { FCtlListAddItem(list, t, rec, false); });
    if (r == FCtlCatalogBad) MsgShow(13710);
    // A malformed catalogue gives the message and still true; false stands for an empty one alone.
    return r != FCtlCatalogEmpty;
}

void FCtlInstrListFill(QTreeWidget* list) {
    ByteBuf answer;
    const CmdErrorCode err = InstrFileList(answer, gFileKind);
    if (err != 0) {
        // The list is not yet cleared here, so after a failed request the old rows stay visible.
        MsgShow(err == 9 ? 12640 : 12630);
        return;
    }
    std::string text = GnlBufToStr(answer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    list->setUpdatesEnabled(false);
    list->clear();
    // "\r\n" has become "" and "0\r\n" has become "0"; both leave the list empty without a
    // message.
    if (!text.empty() && text[0] != '0') FCtlInstrListParse(text, list, gFileKind);
    list->setCurrentItem(nullptr);
    list->clearSelection();
    list->setUpdatesEnabled(true);
    list->update();
}

// ---- renaming and editing --------------------------------------------------------

void FCtlPcRename(QTreeWidget* list, QTreeWidgetItem* item, std::string& newText, bool& cancel) {
    // Set first, so that every early return keeps the old label; just the two successful ends
    // clear it.
    cancel = true;
    const size_t a = newText.find_first_not_of(' ');
    // Blanks at both ends go, inner ones stay: in "  ab c " the first other character is at 2 and
    // the last at 5, so 4 characters, "ab c", remain.
    newText = a == std::string::npos ? "" : newText.substr(a, newText.find_last_not_of(' ') - a + 1);
    if (newText.empty()) {
        MsgShow(13640);
        return;
    }
    const std::string oldText = FCtlItemText(item);
    if (FCtlLvItemIsFolder(item) && FsoFolderExists(InFolder(oldText))) {
        // A folder name never leads out of the current folder.
        if (!PlainName(newText)) {
            MsgShow(13730);
            return;
        }
        if (Exists(InFolder(newText))) {
            MsgShow1Arg(13650, newText);
            return;
        }
        if (!FCtlPcFolderRename(oldText, newText)) {
            MsgShow(13730);
            return;
        }
        // Key and text must change together: a row counts as a folder because its key is "F"
        // followed by its text.
        item->setData(0, kFCtlKeyRole, QByteArray::fromStdString("F" + newText));
        item->setData(0, kFCtlTextRole, QByteArray::fromStdString(newText));
        cancel = false;
        return;
    }
    const std::string key = FCtlItemKey(item);
    if (!PlainName(key) || !FsoFileExists(InFolder(key))) {
        // The file has gone, so the list is read anew. That destroys item, and the caller must not
        // touch it after this return.
        FCtlPcListFill(list);
        list->setFocus();
        return;
    }
    // The new file keeps the extension as the old one has it on disk.
    const std::string newName = newText + key.substr(EdFileStem(key).size());
    // "abc.ZQC" with the new text "xyz" gives "xyz.ZQC". The unchanged name is let through: the
    // file is then written again with its inside name matched to it, and not renamed.
    if (FsoFolderExists(InFolder(newName)) || (Exists(InFolder(newName)) && newName != key)) {
        MsgShow1Arg(13650, newText);
        return;
    }
    if (!FCtlNameValid(newText, gFileKind)) {
        MsgShow2Arg(13550, newText, Noun());
        return;
    }
    auto rec = std::make_unique<InstrFileRec>();
    int16_t failLine = 0;
    const std::string oldPath = InFolder(key);
    if (!MdlRead(oldPath, *rec, failLine, false)) {
        MsgShow1Arg(13600, key);
        return;
    }
    int16_t code = 0;
    const std::string bare = FCtlStdSplitName(newText, gFileKind, code);
    // The suffix of a standard's name stands for its type, so a rename may not turn it into the
    // suffix of another type.
    if (gFileKind == kFileStandard && code != rec->MeasType) {
        MsgShow1Arg(13770, newText);
        return;
    }
    std::string before;
    if (!ReadAll(oldPath, before)) {
        MsgShow1Arg(13600, key);
        return;
    }
    rec->Name = bare;
    // The inside name is written while the file still has its old name, so a failed write ends
    // here with no rename to undo.
    if (!MdlWrite(oldPath, *rec, true)) {
        MsgShow1Arg(13610, key);
        return;
    }
    if (newName != key) {
        std::error_code ec;
        fs::rename(oldPath, InFolder(newName), ec);
        if (ec) {
            // The file keeps its name, and its old content comes back.
            FsWriteFileSafe(oldPath, before);
            MsgShow1Arg(13610, key);
            return;
        }
    }
    // Later deletes and renames find the file by this key, so it must be the new name on disk with
    // its extension.
    item->setData(0, kFCtlKeyRole, QByteArray::fromStdString(newName));
    item->setData(0, kFCtlTextRole, QByteArray::fromStdString(newText));
    cancel = false;
}

// The size limits are globals that the editor may set for itself, so they are saved before it
// opens and put back before the dialog is subclassed again. EdOpen returns when the modal editor
// closes, or at once for a kind it does not know.
void FCtlEditFile(const std::string& path, QWidget* dialog) {
    const int32_t minX = gMinTrackX, minY = gMinTrackY, maxX = gMaxTrackX, maxY = gMaxTrackY;
    GnlUnsubclass(dialog);
    // EdOpen takes the kind alone; the path reaches the editor through this global and must be set
    // before the call.
    gEdPath = path;
    EdOpen(gFileKind);
    gSubclassHwnd = dialog;
    gMinTrackX = minX;
    gMinTrackY = minY;
    gMaxTrackX = maxX;
    gMaxTrackY = maxY;
    GnlSubclass(dialog);
}
