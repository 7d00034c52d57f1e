// FmMeasPerson: the operator dialog. The user types a name or picks one of
// the remembered names; OK makes it the current operator.
#pragma once

#include <QDialog>

#include "frame/dialogs.h"

class QComboBox;
class QLabel;
class QPushButton;

// Options > Operator...: the operator dialog inside the command bracket.
void MeasPersonDlgOpen();

class FmMeasPerson : public QDialog, public DlgLoadHandler {
public:
    FmMeasPerson();

    QLabel* LbName = nullptr;
    QComboBox* CbName = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    // Cuts the edit text to the longest name, the caret where it was.
    void CbNameValidate();
};
