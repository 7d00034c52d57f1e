// MfSc, the form of a screen window: the visible picture box PbGraph (the
// picture fitted to the window), the hidden PbDefGraph (the picture at its
// own size), the instrument status panel under the picture (head labels
// TbStatHead0..2, line LnStatus, settings text TbStatus) and the
// description box TbDescription with its line LnDescr. One form per screen
// pool slot, created on demand and loaded by ScWinGet; its events forward
// to the window registry.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "windows/registry.h"

class PictureBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTextEdit;

class MfSc : public QWidget {
public:
    explicit MfSc(int16_t poolIndex);

    int16_t PoolIndex = 0;
    int16_t WinNo = 0;  // taken from gWinLoadNo at load; 0 before
    PictureBox* PbGraph = nullptr;
    PictureBox* PbDefGraph = nullptr;
    QPlainTextEdit* TbDescription = nullptr;
    // A rich text box, whose lines can be set to the panel's line height
    // (a plain one adds the font's leading to every line).
    QTextEdit* TbStatus = nullptr;
    QLabel* TbStatHead[3] = {};
    QFrame* LnStatus = nullptr;
    QFrame* LnDescr = nullptr;
    // Set while the program itself unloads the form.
    bool Unloading = false;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
};

// The forms by pool index 1..100 (0 unused).
extern QPointer<MfSc> gScForms[kWinPoolMax + 1];

// The form of a screen window as it is now (nothing is created).
MfSc* ScFormOf(int16_t win);
// The slot's form, created when missing; also left in gWinForm.
MfSc* ScForm(int16_t win);
// The Load event: the form takes gWinLoadNo, becomes the active window, gets
// its help ids, is placed and shown as an MDI child. A loaded form keeps its
// place.
void MfScLoad(MfSc* form);
bool MfScIsLoaded(const MfSc* form);
// Help ids by content: a picture from a file or an instrument screen.
void ScFormHelpIds(MfSc* form, int16_t win);
// The change event of the description box.
void MfScDescrChanged(MfSc* form);
