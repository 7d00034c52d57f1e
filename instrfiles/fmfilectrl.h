// FmFileCtrl: one kind's files on the instrument (left) and in the current
// PC folder (right), with the transfers between them, deleting on both
// sides, renaming, editing and moving through the PC folders. Its handlers
// forward to the back end (fctllists, fctlxfer) and the combo (cmbpc).
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class QGroupBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class CmbPcBox;

class FmFileCtrl : public QDialog, public DlgLoadHandler {
public:
    explicit FmFileCtrl(QWidget* parent = nullptr);
    void FormLoad() override;

    QGroupBox* FrInstr = nullptr;
    QToolButton* BtInstrDel = nullptr;
    QToolButton* BtInstrRef = nullptr;
    QTreeWidget* LvInstr = nullptr;
    QPushButton* BtInstrSel = nullptr;
    QGroupBox* FrPc = nullptr;
    QToolButton* BtPcDel = nullptr;
    QToolButton* BtPcRef = nullptr;
    QToolButton* BtPcRen = nullptr;
    QToolButton* BtPcEdit[5] = {};
    QToolButton* BtNew = nullptr;
    CmbPcBox* CmbPc = nullptr;
    QToolButton* BtPcDirOpen = nullptr;
    QToolButton* BtPcDirUp = nullptr;
    QToolButton* BtPcDirNew = nullptr;
    QTreeWidget* LvPc = nullptr;
    QPushButton* BtPcSel = nullptr;
    QPushButton* BtUl = nullptr;
    QPushButton* BtDl = nullptr;
    QToolButton* BtWhatsThis = nullptr;
    QPushButton* BtHlp = nullptr;
    QPushButton* BtClose = nullptr;

    int32_t minWidth = 0, minHeight = 0;  // twips at the end of loading

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;

public:
    // Refused while an instrument command runs; keeps the folder as the
    // kind's folder.
    void done(int result) override;
};

// Makes the kind current and shows the dialog for it inside the command
// bracket.
void MdlFileCtrlOpen(int16_t kind);

// The back end's switching of the dialog's controls around a command.
void FCtlDlgDisable(FmFileCtrl* f);
void FCtlDlgEnable(FmFileCtrl* f);
// BtDl with an instrument item selected, BtUl with a PC file selected.
void FcUpdateTransferButtons(FmFileCtrl* f);

// The handlers, for the form and the tests.
void FcDownloadClick(FmFileCtrl* f);
void FcUploadClick(FmFileCtrl* f);
void FcInstrDeleteClick(FmFileCtrl* f, bool busyText);
void FcPcDeleteClick(FmFileCtrl* f, bool busyText);
void FcInstrRefreshClick(FmFileCtrl* f);
void FcPcRefreshClick(FmFileCtrl* f);
void FcPcEditClick(FmFileCtrl* f);
void FcNewClick(FmFileCtrl* f);
void FcPcDblClick(FmFileCtrl* f);
void FcPcDirUpClick(FmFileCtrl* f);
void FcPcDirOpenClick(FmFileCtrl* f);
void FcComboClick(FmFileCtrl* f);
