/*
 * Runs the colour picker and builds the shared layout of the colour dialogs. ColSelect writes an
 * accepted colour back through its reference and leaves it alone otherwise. The layout helpers
 * take twips and divide by 15 for pixels; a dialog's frame comes first, since its entries are
 * created inside it. ColFocusPrevBt finds a button again by the object name and Index property
 * that ColDlgEntry gave it, so the two must agree.
 */
#include "windows/dialogs/colsel.h"

#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/frmmain.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/wincmds.h"

namespace {

// Red sits in the low byte: 0x0080FF gives red 255, green 128, blue 0. Bits above the 24 colour
// bits are dropped, and FromQ returns them as zero.
QColor ToQ(int32_t c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }
int32_t FromQ(const QColor& q) { return q.red() | (q.green() << 8) | (q.blue() << 16); }

QWidget* ColorButton(QWidget* form, int16_t index) {
    for (QWidget* b : form->findChildren<QWidget*>("BtColor"))
        if (b->property("Index").toInt() == index) return b;
    return nullptr;
}

}  // namespace

int32_t ColSelect(int32_t& colour) {
    QColorDialog dlg(ToQ(colour), gFrmMain);
    dlg.setObjectName("ComDlgColor");
    dlg.setWindowTitle(Cp1252ToQ(LangStr(10300)));
    dlg.setProperty("helpId", 10300);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (SeamExec(&dlg) == QDialog::Accepted && dlg.selectedColor().isValid())
        colour = FromQ(dlg.selectedColor());
    return colour;
}

// index is read and written back. With index 0 equal to refIndex and lastIndex 3, the buttons are
// tried in the order 3, 2, 1, 0; an index different from refIndex is focused as it stands.
void ColFocusPrevBt(QWidget* form, int16_t& index, int16_t refIndex, int16_t lastIndex) {
    if (!form || lastIndex < 0) return;
    if (index == refIndex) {
        // Every index is tried once at most, so a row without a visible
        // button cannot loop.
        for (int tries = 0; tries <= lastIndex; ++tries) {
            index = index - 1 < 0 ? lastIndex : static_cast<int16_t>(index - 1);
            QWidget* b = ColorButton(form, index);
            // isHidden looks at the button's own state; isVisible would also be false for as long
            // as the form itself is not shown.
            if (b && !b->isHidden()) break;
        }
    }
    if (QWidget* b = ColorButton(form, index)) b->setFocus();
}

void ColMnWinColors() {
    const int16_t w = WinGetActive();
    if (WinInUse(w)) {
        if (WinGetKind(w) == 1)
            WvCmdColors();
        else if (WinGetKind(w) == 2)
            ScColorDlg();
        StatBusyEnd();
    }
    WinFocus(w);
}

void ColDlgEntry(QWidget* frame, QObject* filter, int16_t index, int topTwips, PictureBox*& box,
                 QPushButton*& button) {
    box = new PictureBox(frame);
    box->setObjectName("PbColor");
    box->setProperty("Index", index);
    box->setFocusPolicy(Qt::StrongFocus);
    // The box is 60 twips lower in height than the button beside it, so the 30 twips added to its
    // top centre it on the button.
    box->setGeometry(240 / 15, (topTwips + 30) / 15, 735 / 15, 315 / 15);
    button = new QPushButton(frame);
    button->setObjectName("BtColor");
    button->setProperty("Index", index);
    button->setGeometry(1095 / 15, topTwips / 15, 2040 / 15, 375 / 15);
    button->setAutoDefault(false);
    box->installEventFilter(filter);
    button->installEventFilter(filter);
}

int ColDlgEntryTop(int16_t i) { return 360 + i * 420; }

// Lines the button's bottom edge up with the frame's. For 4 entries the frame is 2040 + 120 = 2160
// high and ends at 2280, so a button 375 high starts at 1905.
int ColDlgHelpTop(int16_t entries) { return 120 + ColDlgEntryTop(entries) + 120 - 375; }

QGroupBox* ColDlgFrame(QDialog* form, int16_t entries) {
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int frameHeight = ColDlgEntryTop(entries) + 120;
    auto* frame = new QGroupBox(form);
    frame->setObjectName("FrColors");
    frame->setGeometry(120 / 15, 120 / 15, 3255 / 15, frameHeight / 15);
    frame->installEventFilter(form);
    form->installEventFilter(form);
    form->setFixedSize(4815 / 15, (120 + frameHeight + 120) / 15);
    return frame;
}

QPushButton* ColDlgButton(QDialog* form, const char* name, int topTwips) {
    auto* b = new QPushButton(form);
    b->setObjectName(name);
    b->setGeometry(3495 / 15, topTwips / 15, 1200 / 15, 375 / 15);
    b->setAutoDefault(false);
    b->installEventFilter(form);
    return b;
}
