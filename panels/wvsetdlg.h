// FmWvSet, the sweep settings dialog of the active trace window: range and
// unit, trace math, the tracking-generator display, the phase scale, the
// memory trace, limit lines, thresholds, trace style and the VSWR limit.
// Every change shows in the window at once; Close keeps it, Cancel and the
// close box put everything back. The logic is in wvset.h; the form mirrors
// its control states and forwards what the operator does.
#pragma once

#include <QDialog>
#include <functional>

#include "frame/dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDownBox;

// Shows the dialog modally for the active window's active sweep.
void WvSetDlgOpen();
// The marker editor of the active trace window.
void WvSetMarkInputOpen();

class FmWvSet : public QDialog, public DlgLoadHandler {
public:
    FmWvSet();
    ~FmWvSet() override;
    QLabel* LbUnit = nullptr;
    QComboBox* CbUnit = nullptr;
    QLabel* LbRange = nullptr;
    QComboBox* CbRange = nullptr;
    QCheckBox* CbMemTrace = nullptr;
    QCheckBox* CbUppLimit = nullptr;
    QCheckBox* CbLowLimit = nullptr;
    QCheckBox* CbUppThreshold = nullptr;
    QCheckBox* CbLowThreshold = nullptr;
    QGroupBox* FrTrcStyle = nullptr;
    QRadioButton* BtTrcStyle[2] = {};
    QCheckBox* CbVSWRLimit = nullptr;
    QLabel* LbVSWRLimVal = nullptr;
    QLineEdit* TxVSWRLim = nullptr;
    UpDownBox* UdVSWRLim = nullptr;
    QLabel* LbTraceMath = nullptr;
    QComboBox* CbTraceMath = nullptr;
    QLabel* LbMeasTraceMode = nullptr;
    QComboBox* CbMeasTraceMode = nullptr;
    QLabel* LbDegreePerDiv = nullptr;
    QLineEdit* TxDegreePerDiv = nullptr;
    UpDownBox* UdDegreePerDiv = nullptr;
    QCheckBox* CbWrap = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtDefault = nullptr;
    QPushButton* BtSelUL = nullptr;
    QPushButton* BtSelLL = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    // The control states of the logic into the widgets.
    void Sync();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    QWidget* Widget(int id) const;
    void Act(const std::function<void()>& action);
    void LangInit();
    void HelpIds();
    bool syncing_ = false;
};

// The dialog while it is open, nullptr otherwise.
extern FmWvSet* gFmWvSet;
