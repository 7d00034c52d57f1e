// FmWvAct, the active-sweep dialog: one option button per sweep of the
// active trace window; a choice applies at once, Cancel puts the opening
// sweep back.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class FmWvAct : public QDialog, public DlgLoadHandler {
public:
    FmWvAct();
    QGroupBox* Fr = nullptr;
    QRadioButton* WvAct[4] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    int16_t Win = 0;
    int16_t Opening = 0;  // the active sweep at load

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
