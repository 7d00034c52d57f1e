// FmMarkInput, the marker editor: one row per marker that is on, its x
// typed as a number and applied when the field is left. The form shows gMi
// (panels/markinput.h).
#pragma once

#include <QDialog>

#include "frame/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FmMarkInput : public QDialog, public DlgLoadHandler {
public:
    FmMarkInput();
    QLabel* LbMark[7] = {};
    QLineEdit* TbMark[7] = {};
    QLabel* LbUnit[7] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtDef = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    void Fill();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Close();
    bool refused_ = false;  // a field just refused its text
    bool ending_ = false;
};
