// FmSelMark, the marker dialog of a trace window: markers, delta or
// distance markers, placements by search inside a search range, the Smith
// chart marker format with the reference impedance, and n dB down. The
// window follows every change; the form shows gSm (panels/selmark.h).
#pragma once

#include <QDialog>

#include "frame/dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDownBox;

class FmSelMark : public QDialog, public DlgLoadHandler {
public:
    FmSelMark();
    ~FmSelMark() override;
    QGroupBox* FrMarker = nullptr;
    QGroupBox* FrDelta = nullptr;
    QGroupBox* FrSetMrkr = nullptr;
    QGroupBox* FrLimitSearch = nullptr;
    QGroupBox* FrMarkerFormat = nullptr;
    QGroupBox* FrNdbDown = nullptr;
    QCheckBox* CbMarkers[7] = {};
    QRadioButton* BtOffset[7] = {};
    QCheckBox* CbDeltas[7] = {};
    QRadioButton* BtSetMrkr[7] = {};
    QPushButton* BtPeak = nullptr;
    QPushButton* BtNextPeak = nullptr;
    QPushButton* BtMin = nullptr;
    QPushButton* BtAllPeak = nullptr;
    QPushButton* BtAllMarkOff = nullptr;
    QPushButton* BtAllDeltaOff = nullptr;
    QCheckBox* CbLimitSearch = nullptr;
    QLabel* LbStartSearch = nullptr;
    QLabel* LbStopSearch = nullptr;
    QLineEdit* TbStartSearch = nullptr;
    QLineEdit* TbStopSearch = nullptr;
    UpDownBox* UdStartSearch = nullptr;
    UpDownBox* UdStopSearch = nullptr;
    QComboBox* CbUnitStartSearch = nullptr;
    QComboBox* CbUnitStopSearch = nullptr;
    QLabel* LbMarkerFormat = nullptr;
    QComboBox* CbMarkerFormat = nullptr;
    QLabel* LbImpedance = nullptr;
    QLineEdit* TbImpedance = nullptr;
    UpDownBox* UdImpedance = nullptr;
    QComboBox* CbUnitImpedance = nullptr;
    QCheckBox* CbNdbDown = nullptr;
    QLineEdit* TbNdbDown = nullptr;
    UpDownBox* UpNdbDown = nullptr;
    QLabel* LbNdbDownUnit = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtDef = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    // Every control set from gSm.View and the texts of gSm.
    void Paint();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Build();
    void Connect();
    void SmSetCaptions();
    void SmSetHelpIds();
    void Place();
    bool ndbRefused_ = false;
    bool ending_ = false;
};
