#include "app/colsel.h"

#include <QColorDialog>

#include "app/bracket.h"
#include "app/captions.h"
#include "app/mfmain.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "windows/registry.h"
#include "windows/wincmds.h"

namespace {

QColor ToQ(int32_t c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }
int32_t FromQ(const QColor& q) { return q.red() | (q.green() << 8) | (q.blue() << 16); }

QWidget* ColorButton(QWidget* form, int16_t index) {
    for (QWidget* b : form->findChildren<QWidget*>("BtColor"))
        if (b->property("Index").toInt() == index) return b;
    return nullptr;
}

}  // namespace

int32_t ColSelect(int32_t& colour) {
    QColorDialog dlg(ToQ(colour), gMfMain);
    dlg.setObjectName("ComDlgColor");
    dlg.setWindowTitle(Cp1252ToQ(LangStr(10300)));
    dlg.setProperty("helpId", 10300);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (SeamExec(&dlg) == QDialog::Accepted && dlg.selectedColor().isValid())
        colour = FromQ(dlg.selectedColor());
    return colour;
}

void ColFocusPrevBt(QWidget* form, int16_t& index, int16_t refIndex, int16_t lastIndex) {
    if (!form || lastIndex < 0) return;
    if (index == refIndex) {
        // Every index is tried once at most, so a row without a visible
        // button cannot loop.
        for (int tries = 0; tries <= lastIndex; ++tries) {
            index = index - 1 < 0 ? lastIndex : static_cast<int16_t>(index - 1);
            QWidget* b = ColorButton(form, index);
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
