// FmPalette, the palette dialog of an instrument screen (Options > Color):
// the colour or the black-and-white palette, applied at once; Cancel puts
// back the palette the window had when the dialog opened.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// Shows FmPalette for the window modally; 0 Close, 1 Cancel.
int16_t FmPaletteShow(int16_t win);

class FmPalette : public QDialog, public DlgLoadHandler {
public:
    explicit FmPalette(int16_t win);

    QGroupBox* FrPalette = nullptr;
    QRadioButton* OpPalette[2] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    // An option button was clicked.
    void OptionClicked();
    void Cancel();

    int16_t Win = 0;
    int16_t Opening = 0;  // the palette when the dialog opened

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
