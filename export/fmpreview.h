// FmPreview, the print preview: one page of up to ten window pictures on a
// scaled image of the paper, with the buttons and check boxes that print,
// set up the page, arrange, insert and delete pictures and switch their
// border, title bar and black and white. The form lays itself out for any
// size; its handlers forward to the preview modules.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class PictureBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class FmPreview : public QDialog, public DlgLoadHandler {
public:
    FmPreview();
    ~FmPreview() override;
    void FormLoad() override;

    PictureBox* PbPreview = nullptr;
    QPushButton* BtPrint = nullptr;
    QPushButton* BtSetup = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtDflt = nullptr;
    QCheckBox* ChOutline = nullptr;
    QCheckBox* ChTitle = nullptr;
    QCheckBox* ChBw = nullptr;
    QPushButton* BtAdd = nullptr;
    QPushButton* BtDel = nullptr;
    QPushButton* BtWhatsThis = nullptr;
    QPushButton* BtHelp = nullptr;
    QGroupBox* FrPos = nullptr;
    QLabel* LbPos[4] = {};
    QLabel* LbPosVal[4] = {};

    bool LayoutGuard = false;
    bool FirstLayout = true;
    int16_t SavedBorder = 0, SavedTitle = 0, SavedBw = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    bool KeyDown(QKeyEvent* ev);
    bool KeyUp(QKeyEvent* ev);
};

// The open preview, nullptr while there is none.
extern FmPreview* gFmPreview;
// Set while the Border and Title boxes are set from code.
extern bool gPrvCheckGuard;

// File > Print Preview: the dialog inside the command bracket, after the
// printer check.
void PrvOpenCmd();
void PvFormLayout(bool first);
void PvPlaceBox();
void PvOpenPage();
void PvRefreshControls();
void PvShowPictFlags();
void PvShowPosition();
// The check box handlers.
void PvOutlineClick(bool on);
void PvTitleClick(bool on);
void PvBwClick(bool on);
void PvSetupClick();
void PvPrintClick();
void PvDefaultClick();
