// The two lists of the file control dialog: the files of the current kind in
// the current PC folder (with its sub-folders first) and on the instrument.
// A PC folder item has the key "F" + its name; a PC file item the file's
// name on disk ("abc.ZQC") and as text the name up to its first "."; an
// instrument item no key and as text its name (a standard's with its
// suffix). Keys and texts are read and written as bytes in the items
// (kFCtlKeyRole, kFCtlTextRole); columns: name, date, time. The lists fill
// with rows (fctlrow) that form what they show when the list asks.
#pragma once

#include <QTreeWidget>
#include <string>

#include "files/mdlfile.h"

constexpr int kFCtlKeyRole = Qt::UserRole;
constexpr int kFCtlTextRole = Qt::UserRole + 1;

std::string FCtlItemKey(const QTreeWidgetItem* item);
std::string FCtlItemText(const QTreeWidgetItem* item);

// ---- list services ---------------------------------------------------------------
bool FCtlLvItemIsFolder(const QTreeWidgetItem* item);
bool FCtlLvAnySelected(QTreeWidget* list);
int FCtlLvCountSelected(QTreeWidget* list);
void FCtlLvSelectAll(QTreeWidget* list);
// Sorts by the column; the same column again reverses the order.
void FCtlLvSort(QTreeWidget* list, int column);
// Deletes the selected PC files and folders (to the trash; for good with
// Shift held); a read-only one gives "%s is read only" and stays.
void FCtlPcItemsDelete(QTreeWidget* list);
// Creates "New Folder" (or "New Folder (n)") and starts editing its label.
void FCtlPcFolderNew(QTreeWidget* list);
bool FCtlPcFolderRename(const std::string& oldName, const std::string& newName);

// ---- filling ---------------------------------------------------------------------
void FCtlListAddItem(QTreeWidget* list, const std::string& text, const InstrFileRec& rec, bool pc,
                     const std::string& key = "");
// gDsFolder := the kind's folder, or the current directory when it is gone.
void FCtlPcFolderInit();
void FCtlPcListFill(QTreeWidget* list);
// True when the file is to be listed; asks to correct a differing inside name.
bool FCtlNameInFileCheck(const std::string& folder, const std::string& fileName, InstrFileRec& rec);
void FCtlInstrListFill(QTreeWidget* list);
// Adds the catalogue's entries; "Error in data received from instrument"
// for a malformed one. False when nothing was to be listed.
bool FCtlInstrListParse(const std::string& text, QTreeWidget* list, int16_t kind);

// ---- renaming and editing --------------------------------------------------------
// After the label of item was edited to newText (trimmed in place): renames
// the file or folder, or sets cancel (the label stays) after telling why.
void FCtlPcRename(QTreeWidget* list, QTreeWidgetItem* item, std::string& newText, bool& cancel);
// Opens the kind's editor for path ("" a new file) with the dialog's size
// limit lifted meanwhile.
void FCtlEditFile(const std::string& path, QWidget* dialog);

// The file of gDsFolder named name, or one differing only in the case of its
// letters (the first in name order); "" when there is none.
std::string FCtlPcFileFind(const std::string& name);
