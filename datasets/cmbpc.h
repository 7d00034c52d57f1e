// The drive and folder combo above a PC file list: it names the current PC
// folder gDsFolder and moves it to another drive or to a folder above it.
// The items: every drive (key its root path, text FsoDriveText, indentation
// 1) and, under the drive of the current folder, the chain of folders from
// the top level down to the current one (key the full path, text the name,
// indentation the folder's depth). Before the first drop-down the combo holds
// the current folder's item alone (property "Tag" "0"; "1" once the drives
// are listed). Sub-folders of the current folder are the list's business and
// come in through CmbFolderOpen.
#pragma once

#include <QComboBox>
#include <string>

// Item data roles.
constexpr int kCmbKeyRole = Qt::UserRole;
constexpr int kCmbIndentRole = Qt::UserRole + 1;
constexpr int kCmbImageRole = Qt::UserRole + 2;

// The combo box that lists the drives before its list drops down.
class CmbPcBox : public QComboBox {
public:
    explicit CmbPcBox(QWidget* parent = nullptr);
    void showPopup() override;
};

// After the dialog has set gDsFolder: the current folder as the only item.
void CmbInit(QComboBox* combo);
// Lists the drives and the chain, once.
void CmbFillDrives(QComboBox* combo);
// Selects the current folder's item and marks it open.
void CmbSelectCurrent(QComboBox* combo);
// gDsFolder := its parent; the caller makes sure it is no root.
void CmbFolderUp(QComboBox* combo);
// gDsFolder := its sub-folder name.
void CmbFolderOpen(QComboBox* combo, const std::string& name);
// After the operator picked an item: gDsFolder := the picked drive or folder;
// a drive that is not ready gives "Drive not ready" and keeps the folder.
void CmbClick(QComboBox* combo);

// For the tests and the dialogs: the key of the item at a position (from 0).
std::string CmbItemKey(QComboBox* combo, int index);
int CmbIndexOfKey(QComboBox* combo, const std::string& key);
