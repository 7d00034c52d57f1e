// FmCom: the connection settings dialog. Tab 0 chooses the port and the rate
// and connects or disconnects; tab 1 browses the PC's folders for dataset
// files to open instead.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "frame/dialogs.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class QPushButton;
class QTabWidget;

class FmCom : public QDialog, public DlgLoadHandler {
public:
    explicit FmCom(QWidget* parent = nullptr);
    void FormLoad() override;

    QTabWidget* TcConnect = nullptr;
    QComboBox* CbComPort = nullptr;
    QComboBox* CbComBaud = nullptr;
    QLabel* LbComPort = nullptr;
    QLabel* LbComBaud = nullptr;
    QComboBox* CmbPc = nullptr;
    QTreeWidget* LvPc = nullptr;
    QPushButton* BtPcDirOpen = nullptr;
    QPushButton* BtPcDirUp = nullptr;
    QPushButton* BtCon = nullptr;
    QPushButton* BtDisc = nullptr;
    QPushButton* BtOpen = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void changeEvent(QEvent* ev) override;
};

// Form state of the open FmCom.
extern bool gFmComBusy;
extern int16_t gFmComPort;
extern int32_t gFmComBaud;

// Shows FmCom modally through the dialog protocol.
void FmComShow();
// The connect command: FmCom inside the command bracket.
void InstrComDlg();
// Opens FmCom unless the instrument is connected.
void InstrAutoConnect(int16_t ignored = 0);
bool FmComIsBusy();
// Fills the port combo with "Com<n>" and its device for every port that
// exists; each entry's data is its port number.
void FmComPortList(QComboBox* combo);
// The PC folder the dialog starts in: the DsPath folder of the settings, or
// the current directory when that folder does not exist.
std::string FmComFolderInit(const std::string& fromSettings);
// The number in a port combo text ("Com5 — /dev/ttyUSB0" -> 5; 1 when empty).
int16_t FmComPortOf(const std::string& text);
void FmComRefresh(FmCom* form);
void FmComConnectClick(FmCom* form);
void FmComDisconnectClick(FmCom* form);
