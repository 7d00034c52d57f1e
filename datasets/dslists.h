// The dataset lists: the instrument's catalogue and one PC folder, shown in
// list controls of three columns (Name, Date, Time), and what is done to the
// datasets they show. Every operation takes its list, so the same PC-list
// operations serve every dialog that shows a PC folder.
//
// An item carries a key, a text and an icon key. A PC folder's key is its
// name followed by "F"; a PC dataset's key is its file name as it is on disk;
// instrument items have no key. The icon key ("File", "LockedFile",
// "PresetFile", "RestrictedFile", "ClosedFolder") is the state the lock and
// preset operations read.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "link/dscmd.h"

class QTreeWidget;
class QTreeWidgetItem;

// A list of the three columns, several items selectable, small icons.
void DsLvInit(QTreeWidget* list);

// ---- items ---------------------------------------------------------------------
QString DsLvKey(const QTreeWidgetItem* item);
QString DsLvIcon(const QTreeWidgetItem* item);
void DsLvSetIcon(QTreeWidgetItem* item, const QString& iconKey);
// The item's key equals its text followed by "F" (case-sensitive).
bool DsLvItemIsFolder(const QTreeWidgetItem* item);
// "07/03/04" and "09:05:00" of a header's date and time.
std::string DsLvDateText(const DsHeaderRec& hdr);
std::string DsLvTimeText(const DsHeaderRec& hdr);
std::string DsLvIconOf(const DsHeaderRec& hdr);
// A new dataset item, unselected; the key is DsNameToFile(Name) for the PC
// list, none for the instrument list. pcFile, when given, is the file's name
// on disk (it may differ from DsNameToFile in the case of letters).
QTreeWidgetItem* DsLvAddItem(QTreeWidget* list, const DsHeaderRec& hdr, bool pcList,
                             const std::string& pcFile = "");
// Sorting by a column: the same column again reverses the order.
void DsLvSort(QTreeWidget* list, int column);
bool DsLvAnySelected(QTreeWidget* list);
// Selected items that are not folders.
int16_t DsLvCountSelected(QTreeWidget* list);
// Selects every dataset item, deselects every folder.
void DsLvSelectAll(QTreeWidget* list);
// The path of a PC item in gDsFolder: its key (datasets) or text (folders).
std::string DsLvPcPath(const QTreeWidgetItem* item);

// What lock (preset false) or preset does to a dataset item with this icon:
// whether it is eligible, the new flags and the new icon.
struct DsFlagChange {
    bool eligible;
    bool locked, preset;
    const char* icon;
};
DsFlagChange DsLvFlagChange(const QString& icon, bool preset, bool on);

// ---- PC folder -----------------------------------------------------------------
// The folder named by the DsPath setting when it exists, else the current
// directory.
std::string DsFolderFromSetting(const std::string& fromSettings);
// Makes the folder of the DsPath setting current (else the current directory).
void DsPcFolderInit();
// Refills the list with the sub-folders and datasets of gDsFolder.
void DsPcListFill(QTreeWidget* list);
void DsPcLock(QTreeWidget* list, bool lock);
void DsPcPreset(QTreeWidget* list, bool preset);
// Deletes the selected files and folders: permanently while gShiftDown is
// set as each item is reached, else into the trash.
void DsPcItemsDelete(QTreeWidget* list);
// Creates "New Folder" (or "New Folder (n)") and starts editing its name.
void DsPcFolderNew(QTreeWidget* list);
// Renames the current item after its name was edited; on success the item
// shows the new text (trimmed, a missing number completed), with cancel set
// it keeps the old one.
void DsPcRename(QTreeWidget* list, std::string& newText, bool& cancel);
// The same for the given item of the list, whichever is current.
void DsPcRenameItem(QTreeWidget* list, QTreeWidgetItem* item, std::string& newText, bool& cancel);
bool DsPcFolderRename(const std::string& oldName, const std::string& newName);
// An entry of that name in gDsFolder (of any kind), or a folder of it.
bool DsPcExists(const std::string& name);
bool DsPcIsFolder(const std::string& name);
// A folder name the user may type: no "/" or NUL, not "." or "..".
bool DsPcFolderNameOk(const std::string& name);
// The stem with the first free three-digit number (stem.000 ...), or the
// stem itself when it has a dot; "" when 000 to 999 are all taken.
std::string DsActiveName(const std::string& stem);

// ---- instrument ----------------------------------------------------------------
void DsInstrListFill(QTreeWidget* list);
// Refills and selects again the items whose text was selected.
void DsInstrListRefresh(QTreeWidget* list);
void DsInstrLock(QTreeWidget* list, bool lock);
void DsInstrPreset(QTreeWidget* list, bool preset);
void DsInstrDelete(QTreeWidget* list);
// The message of a failed command: 12640 for a time-out, else 12630.
void DsCommErr(CmdErrorCode code);
