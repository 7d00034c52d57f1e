// FmSelMM, the measurement mode selection of a digital TV receiver window:
// measurement list or constellation diagram. A choice shows at once; Cancel
// puts back the sub-kind the sweep had at opening.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// The dialog's state while it is open.
struct SelMmState {
    int16_t Win = 0;
    uint8_t Saved = 0;     // sub-kind of the active sweep at opening
    bool Changed = false;
    bool Loading = false;  // the dialog sets its own option: no choice
};
extern SelMmState gSelMm;

// The active sweep's sub-kind of the window (0 without a sweep).
uint8_t SelMmSub(int16_t win);
// Sub-kind into the active sweep's settings and the window record, then the
// window redrawn.
void SelMmSetSub(int16_t win, uint8_t sub);
// An option clicked: ignored while loading.
void SelMmChoose(uint8_t sub);
void SelMmCancel();

class FmSelMM : public QDialog, public DlgLoadHandler {
public:
    FmSelMM();
    QGroupBox* FrMeasMode = nullptr;
    QRadioButton* BtMeasMode[2] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
