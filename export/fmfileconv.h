// The second step of File > Convert: destination folder and file type for
// the files chosen in gConvSelection. Save (result 0) leaves them in
// gConvTargetDir and gConvTargetExt; Cancel is result 1.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FmFileConv : public QDialog, public DlgLoadHandler {
public:
    FmFileConv();
    void FormLoad() override;

    QLabel* LbDir = nullptr;
    QLineEdit* TbDir = nullptr;
    QPushButton* BtBrowse = nullptr;
    QLabel* LbType = nullptr;
    QComboBox* CbType = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// Shows the dialog through the dialog protocol; its result.
int16_t FmFileConvShow();
// Loading: the destination folder and whether a source is a picture file.
void FileConvFromSelection(const std::string& selection, std::string& folder, bool& pictures);
// The types offered: (language id, extension) in list order.
struct FileConvType {
    int32_t id;
    const char* ext;
};
std::vector<FileConvType> FileConvTypes(bool pictures);
void FileConvBrowse(FmFileConv* form);
// Save: false when the folder could not be made (the dialog stays open).
bool FileConvSave(FmFileConv* form);
