// FmScColor, the colour dialog of a screen window that is not an instrument
// screen (Options > Color): background, grey and foreground. A picture from
// a file of two or three colours is recoloured: every pixel that had a
// row's colour when the dialog opened takes the row's new colour, always
// from the untouched picture, so choosing the old colour again restores it
// exactly; Cancel restores picture and colours of the opening in one step.
#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>

#include "frame/dialogs.h"

class PictureBox;
class QGroupBox;
class QPushButton;

constexpr int16_t kFmScColorRows = 6;

// Shows FmScColor for the window modally; 0 Close, 1 Cancel.
int16_t FmScColorShow(int16_t win);

class FmScColor : public QDialog, public DlgLoadHandler {
public:
    explicit FmScColor(int16_t win);

    QGroupBox* FrColors = nullptr;
    PictureBox* PbColor[kFmScColorRows] = {};
    QPushButton* BtColor[kFmScColorRows] = {};
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    // The common colour dialog for row i; a new colour is applied (and the
    // picture recoloured).
    void ChooseColor(int16_t i);
    void Close();
    void Cancel();

    int16_t Win = 0;
    int16_t LastRow = 2;
    int16_t ImgKind = -1;
    uint32_t Opening[kFmScColorRows] = {};  // colours when the dialog opened
    uint32_t Shown[kFmScColorRows] = {};    // colours the rows show now
    int16_t FocusRow = -1;
    bool Changed = false;
    // The picture as loaded: the source of every recolouring and of Cancel.
    PictureBox* Untouched = nullptr;

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    void Recolour(int16_t i, uint32_t colour);
};
