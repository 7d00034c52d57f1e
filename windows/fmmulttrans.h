// FmMultTrans, Instrument > Multiple Transfers: the number of transfers or
// continuous, the interval, where each sweep goes and the auto-save
// settings; Start runs the series.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"
#include "windows/multtrans.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Which field failed the check of Start and Close: 0 none, 1 the count
// (13310), 2 the interval (13300), 3 the folder (could not be made), 4 the
// session name (13340).
int16_t MultTransCheck(const MultTransRec& rec, bool autoSave, const std::string& folder, const std::string& name);
// Display mode 2 is offered only for an active trace window that can take
// another sweep (not fixed channel, power sensor or Smith chart).
bool MultDispMode2Allowed();

class FmMultTrans : public QDialog, public DlgLoadHandler {
public:
    FmMultTrans();
    void FormLoad() override;
    void Refresh();
    // Start (result 2) or Close (0): checked, stored, unloaded.
    void Finish(int16_t result);
    void Cancel();
    // The focus rules of the number boxes and the checks on leaving them.
    void FocusMoved(QWidget* from, QWidget* to);
    bool eventFilter(QObject* watched, QEvent* ev) override;

    QGroupBox* FrUpdate = nullptr;
    QGroupBox* FrResult = nullptr;
    QGroupBox* FrAutoSave = nullptr;
    QLabel* LbTim = nullptr;
    QLabel* LbInt = nullptr;
    QLabel* LbIntUnits = nullptr;
    QLabel* LbDir = nullptr;
    QLabel* LbName = nullptr;
    QLabel* LbType = nullptr;
    QRadioButton* OpAcqMode[2] = {};
    QLineEdit* TbTimes = nullptr;
    QLineEdit* TbInterval = nullptr;
    QRadioButton* OpDispMode[3] = {};
    QCheckBox* BtAutoSave = nullptr;
    QLineEdit* TbDir = nullptr;
    QLineEdit* TbName = nullptr;
    QComboBox* CbType = nullptr;
    QPushButton* BtBrowse = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    MultTransRec Opening;
    bool Ending = false;   // unloading: focus changes check nothing
    bool Checking = false; // a leave check's message is up
};
