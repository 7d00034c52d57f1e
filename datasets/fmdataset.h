// FmDataset: the dataset control dialog. The instrument's datasets on the
// left, those of a PC folder on the right, the transfer buttons between them.
// Its handlers forward to the list operations and the transfers.
#pragma once

#include <QDialog>

#include "frame/dialogs.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class QTreeWidget;

class FmDataset : public QDialog, public DlgLoadHandler {
public:
    explicit FmDataset(QWidget* parent = nullptr);
    void FormLoad() override;

    QGroupBox* FrInstr = nullptr;
    QToolButton *BtInstrDel = nullptr, *BtInstrRef = nullptr, *BtInstrLock = nullptr, *BtInstrUnlock = nullptr,
                *BtInstrPreset = nullptr, *BtInstrNotPreset = nullptr;
    QTreeWidget* LvInstr = nullptr;
    QPushButton* BtInstrSel = nullptr;
    QGroupBox* FrPc = nullptr;
    QToolButton *BtPcDel = nullptr, *BtPcRef = nullptr, *BtPcRen = nullptr, *BtPcVw = nullptr, *BtPcLock = nullptr,
                *BtPcUnlock = nullptr, *BtPcPreset = nullptr, *BtPcNotPreset = nullptr;
    QComboBox* CmbPc = nullptr;
    QToolButton *BtPcDirOpen = nullptr, *BtPcDirUp = nullptr, *BtPcDirNew = nullptr;
    QTreeWidget* LvPc = nullptr;
    QPushButton* BtPcSel = nullptr;
    QPushButton *BtUl = nullptr, *BtDl = nullptr, *BtUlA = nullptr, *BtDlA = nullptr;
    QToolButton* BtWhatsThis = nullptr;
    QPushButton *BtHlp = nullptr, *BtClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
};

// The open dataset dialog (nullptr when none is open).
extern FmDataset* gFmDataset;

// Before and after every action that runs: everything off, then each control
// on by its rule.
void DsDlgButtonsOff(FmDataset* form);
void DsDlgButtonsUpdate(FmDataset* form);
// The dialog's layout for its client size in pixels.
void DsDlgLayout(FmDataset* form, int width, int height);

// Handlers of the dialog, for the form and the tests.
void DsDlgDownload(FmDataset* form);
void DsDlgUpload(FmDataset* form);
void DsDlgActiveToPc(FmDataset* form);
void DsDlgPcToActive(FmDataset* form);
void DsDlgInstrDelete(FmDataset* form, bool busyText);
void DsDlgPcDelete(FmDataset* form, bool busyText);
void DsDlgPcOpenItem(FmDataset* form);
void DsDlgPcDirUp(FmDataset* form);

// Shows the PC list's current dataset in the viewer (folders: nothing).
void DsPcView(QTreeWidget* lvPc);
