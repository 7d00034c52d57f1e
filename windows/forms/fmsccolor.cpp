/*
 * Lets the user change the colours of a screen window and, for a picture from a file, recolours
 * the pixels as well. FormLoad must run first: it records the colours in Opening and Shown and
 * copies PbDefGraph into Untouched. ChooseColor then sets the window's colour and calls Recolour,
 * which works from Untouched into PbDefGraph and copies the result to PbGraph. Cancel puts back
 * Opening and, for a picture, Untouched; Close keeps the result.
 */
#include "windows/forms/fmsccolor.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "frame/pbdraw.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/dialogs/colsel.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/scrrec.h"
#include "windows/images/imgfiles.h"

namespace {

// Marks a row that has no colour: FormLoad hides such a row, and ChooseColor does not take the
// value over into Shown.
constexpr uint32_t kNoColor = 0xFFFFFFFF;
// The colour kind of each row: background, grey, foreground (rows 3 to 5
// are removed at load).
constexpr int16_t kRowKind[kFmScColorRows] = {0, 2, 1, 3, 4, 5};

}  // namespace

int16_t FmScColorShow(int16_t win) {
    FmScColor form(win);
    return DlgShowModal(&form);
}

FmScColor::FmScColor(int16_t win) : Win(win) {
    setObjectName("FmScColor");
    // The dialog is first built for all six rows; FormLoad then shrinks it to the three it keeps.
    FrColors = ColDlgFrame(this, kFmScColorRows);
    for (int16_t i = 0; i < kFmScColorRows; ++i) {
        ColDlgEntry(FrColors, this, i, ColDlgEntryTop(i), PbColor[i], BtColor[i]);
        connect(BtColor[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    }
    BtClose = ColDlgButton(this, "BtClose", 180);
    BtCancel = ColDlgButton(this, "BtCancel", 660);
    BtHelp = ColDlgButton(this, "BtHelp", ColDlgHelpTop(kFmScColorRows));
    BtClose->setDefault(true);
    Untouched = new PictureBox(this);
    Untouched->hide();
    connect(BtClose, &QPushButton::clicked, this, [this] { Close(); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 10407); });
}

void FmScColor::FormLoad() {
    ImgKind = ScGetKind(Win);
    LastRow = 2;
    // Rows 3 to 5 go: the frame and the form close up, Help moves up.
    const int moved = PbColor[5]->y() - PbColor[2]->y();
    // The distance from row 2 to row 5 is three row steps, the space of the removed rows. The
    // sizes are reduced relative to the current ones, so a second run would shrink the dialog
    // again.
    FrColors->resize(FrColors->width(), FrColors->height() - moved);
    BtHelp->move(BtHelp->x(), BtHelp->y() - moved);
    setFixedSize(width(), height() - moved);
    MfSc* form = ScFormOf(Win);
    // The record's colours of a picture follow each drawing of the window;
    // the picture's own colours are what the rows recolour.
    if (ImgKind == kScPictureFile) ImgScanColors(Win);
    for (int16_t i = 0; i < kFmScColorRows; ++i) {
        Opening[i] = Shown[i] = WinGetColor(Win, kRowKind[i]);
        const bool visible = i <= LastRow && Opening[i] != kNoColor;
        PbColor[i]->setVisible(visible);
        BtColor[i]->setVisible(visible);
        if (visible) PbColor[i]->SetBackColor(Opening[i]);
    }
    if (ImgKind == kScPictureFile && form) {
        // The copy has to be taken before the first recolouring, and the hidden box needs the
        // picture's size before it receives the pixels.
        PbSetSize(Untouched, form->PbDefGraph->ScaleWidth(), form->PbDefGraph->ScaleHeight());
        PbCopyPicture(form->PbDefGraph, Untouched, false);
    }
    LangFormSet(this, 10400, 10400);
    LangCtrlSet(FrColors, 10419);
    LangCtrlSet(BtClose, 10403);
    LangCtrlSet(BtCancel, 10402);
    LangCtrlSet(BtHelp, 10405);
    setProperty("helpId", 10400);
    FrColors->setProperty("helpId", 10419);
    BtClose->setProperty("helpId", 10403);
    BtCancel->setProperty("helpId", 10402);
    BtHelp->setProperty("helpId", 10405);
    for (int16_t i = 0; i < kFmScColorRows; ++i) {
        LangCtrlSet(BtColor[i], 10421 + i);
        BtColor[i]->setProperty("helpId", 10421 + i);
        PbColor[i]->setProperty("helpId", 10424 + i);
        FrmSetStatusHelp(BtColor[i], 10310);
        FrmSetStatusHelp(PbColor[i], 10310);
    }
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtClose, 11703);
    FrmSetStatusHelp(BtHelp, 11705);
    DlgBegin(this, false);
}

// A picture row starts from Shown, because its record colour may have been reset by a drawing;
// other windows start from their current colour. The chosen colour comes back in c.
void FmScColor::ChooseColor(int16_t i) {
    const bool picture = ImgKind == kScPictureFile;
    int32_t c = int32_t(picture ? Shown[i] : WinGetColor(Win, kRowKind[i]));
    ColSelect(c);
    BtColor[i]->setFocus();
    PbColor[i]->SetBackColor(uint32_t(c));
    // Runs pending events so that the row can show its new colour before the picture is worked on.
    DoEvents();
    const bool set = WinSetColor(uint32_t(c), Win, kRowKind[i], true) == 0;
    // A picture's record colours are reset by every drawing: whether the
    // row changed is what the row showed.
    const bool changed = picture ? uint32_t(c) != Shown[i] && uint32_t(c) != kNoColor : set;
    // Once set, the flag stays set, even if the old colour is chosen again; Cancel then restores
    // the window all the same.
    if (changed) Changed = true;
    if (changed && picture) Recolour(i, uint32_t(c));
    if (uint32_t(c) != kNoColor) Shown[i] = uint32_t(c);
}

// Searches for Opening[i], not Shown[i], since Untouched still holds the opening colours. If a row
// goes from red to blue and then to green, the second pass again replaces red; blue would not be
// found there as this row's colour.
void FmScColor::Recolour(int16_t i, uint32_t colour) {
    MfSc* form = ScFormOf(Win);
    if (!form) return;
    WinStatusText(Win, 10122);
    ImgChangeColor(Untouched->Dc(), form->PbDefGraph->Dc(), form->PbDefGraph->ScaleWidth(),
                   form->PbDefGraph->ScaleHeight(), Opening[i], colour);
    PbCopyPicture(form->PbDefGraph, form->PbGraph, true);
    StatBusyEnd();
}

void FmScColor::Close() {
    // Brings the record's colours in line with the picture as it now stands, recoloured or not.
    if (ImgKind == kScPictureFile) ImgScanColors(Win);
    PbClear(Untouched);
    DlgUnload(this, 0);
}

void FmScColor::Cancel() {
    bool changed = Changed;
    // The compound |= evaluates its right side on every pass, so each row up to LastRow is written
    // back even when changed is already true. The window is refreshed once, after the loop.
    for (int16_t i = 0; i <= LastRow; ++i) changed |= WinSetColor(Opening[i], Win, kRowKind[i], false) == 0;
    if (changed) {
        MfSc* form = ScFormOf(Win);
        if (ImgKind == kScPictureFile && form) {
            // A picture gets its pixels back from the copy, first in PbDefGraph and then in
            // PbGraph, which is filled from it.
            PbCopyPicture(Untouched, form->PbDefGraph, false);
            PbCopyPicture(form->PbDefGraph, form->PbGraph, true);
        } else {
            WinRedraw(Win, false);
        }
    }
    PbClear(Untouched);
    DlgUnload(this, 1);
}

void FmScColor::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        // Escape takes the button's path, so colours and picture are restored before the dialog
        // ends.
        BtCancel->click();
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmScColor::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // Widgets without the property get -1, which keeps the array lookups below from being reached
    // for them.
    const int16_t index = watched->property("Index").isValid() ? int16_t(watched->property("Index").toInt()) : -1;
    if (ev->type() == QEvent::FocusIn) {
        if (index >= 0 && watched == BtColor[index]) {
            FocusRow = index;
        } else if (index >= 0 && watched == PbColor[index]) {
            int16_t row = index;
            // FocusRow still holds the row of the colour button that last had the focus, or -1
            // after one of the bottom buttons.
            ColFocusPrevBt(this, row, FocusRow, LastRow);
        } else if (watched == BtClose || watched == BtCancel || watched == BtHelp) {
            FocusRow = -1;
        }
    } else if (ev->type() == QEvent::MouseButtonPress && index >= 0 && watched == PbColor[index] &&
               static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        ChooseColor(index);
        return true;
    }
    return QDialog::eventFilter(watched, ev);
}
