// FmWvColor, the colour dialog of trace windows (Options > Colors): twelve
// colour entries of the active window, each a colour box beside a button,
// with Close, Cancel, Default and Help. A chosen colour applies to the
// window at once and becomes the default of new windows; Cancel puts the
// colours back that the window had when the dialog opened.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class PictureBox;
class QGroupBox;
class QPushButton;

constexpr int16_t kFmWvColorEntries = 12;

// Shows FmWvColor for the window modally; its dialog result (0 Close,
// 1 Cancel).
int16_t FmWvColorShow(int16_t win);

class FmWvColor : public QDialog, public DlgLoadHandler {
public:
    explicit FmWvColor(int16_t win);

    QGroupBox* FrColors = nullptr;
    PictureBox* PbColor[kFmWvColorEntries] = {};
    QPushButton* BtColor[kFmWvColorEntries] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtDef = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    // The common colour dialog for entry i; the chosen colour is stored.
    void ChooseColor(int16_t i);
    // Every entry back to its default, one repaint.
    void SetDefaults();
    // The opening colours stored back; a repaint only when one changed.
    void CancelColors();
    // A colour box with the focus hands it on to a colour button.
    void BoxFocus(int16_t i);

    int16_t Win = 0;
    uint32_t Opening[kFmWvColorEntries] = {};
    int16_t FocusBt = -1;  // colour button that had the focus last, -1 none

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
