/*
 * Runs the dialog that sets how many characters a description line may hold. Opening it copies the
 * active window's number, length and full text to gDescrDlg; Apply and Close both cut from that
 * saved text, so trying a short length first loses nothing. DescrDlgUnload ends the session by
 * storing the cut text or putting the old state back, and Ending keeps a later close event from
 * running it again. FormLoad has to run before the buttons are used, because it fills the state
 * they read.
 */
#include "panels/fmdescr.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdlib>

#include "frame/captions.h"
#include "frame/descbox.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "frame/settings.h"
#include "platform/cp1252.h"
#include "platform/updown.h"
#include "windows/registry.h"
#include "windows/winlayout.h"

DescrDlgState gDescrDlg;

namespace {

// Fifteen twips make one pixel: a height of 375 gives 25.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// The whole text is one number (blanks around it allowed), in the user's
// decimal separator or ".".
bool Numeric(const std::string& text, double& value) {
    std::string t = StrTrimBlanks(text);
    const std::string dec = IniDecimalSep();
    // With "," as separator "40,5" becomes "40.5"; a typed "." is left as it is.
    if (!dec.empty() && dec != ".") t = StrReplace(t, dec, ".");
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    // Stopping short of the end means trailing text such as "40x". The finite test is needed
    // because strtod also accepts "inf" and "nan".
    return end && *end == '\0' && std::isfinite(value);
}

// Cuts the saved text, not what the box shows, so going from 30 to 60 characters brings back what
// the shorter length had dropped.
void ShowCut(int16_t win, int16_t len) {
    const DescrFormRec f = gDescrWin.form ? gDescrWin.form(win) : DescrFormRec{};
    if (f.textBox) DescrBoxSetText(f.textBox, DescrLimitLines(gDescrDlg.SavedText, len));
    DescrUpdate(win);
}

}  // namespace

DescrLenLimits DescrLenLimitsOf(int16_t win) {
    // The three values are Min, Max and Default in that order; a window of any other kind gets the
    // second set.
    if (WinGetKind(win) == kWinTrace) return {60, 110, 90};
    return {30, 60, 40};
}

bool ValidInt(const std::string& text, int16_t& value) {
    double v = 0;
    if (!Numeric(text, v)) return false;
    // With limits 30 to 60, "29.5" rounds to 30 and "60.5" to 60, so both pass, while "29.4" gives
    // 29 and is refused.
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    // Tested before the cast, since converting a double outside the 16-bit range is undefined.
    if (r < -32768 || r > 32767) return false;
    const DescrLenLimits lim = DescrLenLimitsOf(WinGetActive());
    if (r < lim.Min || r > lim.Max) return false;
    value = int16_t(r);
    return true;
}

void DescrDlgOpen() {
    gDescrDlgOpen = true;
    // Apply and unload work on this stored number, whichever window is active by then. A number
    // that is not valid leaves length 0 and an empty text.
    gDescrDlg.Win = WinGetActive();
    gDescrDlg.SavedLen = WinValidNo(gDescrDlg.Win) ? gWinReg[gDescrDlg.Win].DescrLineLen : 0;
    gDescrDlg.SavedText = WinValidNo(gDescrDlg.Win) ? gWinDescr[gDescrDlg.Win] : std::string();
}

void DescrDlgApply(int16_t len) {
    const int16_t win = gDescrDlg.Win;
    if (!WinInUse(win)) return;
    // SavedLen still holds the former length, which is how Cancel can undo this write.
    gWinReg[win].DescrLineLen = len;
    ShowCut(win, len);
    WinResize(win);
}

void DescrDlgUnload(int16_t result, int16_t len) {
    const int16_t win = gDescrDlg.Win;
    // The window may be gone by now; then nothing is written, but the open flag below is still
    // cleared.
    if (WinInUse(win)) {
        if (result != 0) {
            // Only the length, the box and the window size need restoring: Apply never touches
            // gWinDescr.
            gWinReg[win].DescrLineLen = gDescrDlg.SavedLen;
            WinResize(win);
            const DescrFormRec f = gDescrWin.form ? gDescrWin.form(win) : DescrFormRec{};
            if (f.textBox) DescrBoxSetText(f.textBox, gDescrDlg.SavedText);
            DescrUpdate(win);
        } else {
            gWinReg[win].DescrLineLen = len;
            WinResize(win);
            ShowCut(win, len);
            // The stored description changes here and nowhere else in the dialog; text beyond the
            // limit is lost from now on.
            gWinDescr[win] = DescrLimitLines(gDescrDlg.SavedText, len);
        }
    }
    gDescrDlgOpen = false;
}

QDialog* FmDescrCreate() { return new FmDescr; }

FmDescr::FmDescr() {
    setObjectName("FmDescr");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    LbText1 = new QLabel(this);
    LbText1->setGeometry(Twips(240, 240, 4080, 255));
    LbText2 = new QLabel(this);
    LbText2->setGeometry(Twips(240, 495, 4080, 255));
    Tb = new QLineEdit(this);
    Tb->setObjectName("Tb");
    Tb->setGeometry(Twips(240, 900, 720, 315));
    Tb->setMaxLength(5);
    UpDown = new UpDownBox(Tb, this);
    UpDown->setObjectName("UpDown");
    UpDown->setGeometry(Twips(960, 900, 255, 315));
    LbDefault = new QLabel(this);
    LbDefault->setGeometry(Twips(240, 1440, 4080, 255));
    // The two arrays run in step, and the index also sets the place: BtCancel, index 2, lies at
    // 180 + 840 = 1020 twips, pixel 68.
    const char* names[] = {"BtApply", "BtClose", "BtCancel", "BtDefault", "BtHelp"};
    QPushButton** buttons[] = {&BtApply, &BtClose, &BtCancel, &BtDefault, &BtHelp};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(names[i]);
        (*buttons[i])->setGeometry(Twips(4560, 180 + i * 420, 1200, 375));
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->installEventFilter(this);
    }
    BtApply->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(Tb), static_cast<QWidget*>(UpDown)}) w->installEventFilter(this);
    // The dialog filters its own events too, which is how eventFilter sees its close event.
    installEventFilter(this);
    resize(Twips(0, 0, 6000, 2400).size());
    connect(BtApply, &QPushButton::clicked, this, [this] {
        // TakeNumber writes the rounded number to UpDown, so Value() is the checked one and not
        // the raw text.
        if (TakeNumber()) DescrDlgApply(int16_t(UpDown->Value()));
    });
    connect(BtDefault, &QPushButton::clicked, this,
            [this] { UpDown->SetValue(DescrLenLimitsOf(gDescrDlg.Win).Default); });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        if (!TakeNumber()) return;
        // Set before unloading: a close event arriving with Ending still false would take back the
        // length just kept.
        Ending = true;
        DescrDlgUnload(0, int16_t(UpDown->Value()));
        DlgUnload(this, 0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        Ending = true;
        DescrDlgUnload(1, 0);
        DlgUnload(this, 1);
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 10907); });
}

bool FmDescr::TakeNumber() {
    int16_t value = 0;
    if (!ValidInt(Cp1252FromQ(Tb->text()), value)) {
        const DescrLenLimits lim = DescrLenLimitsOf(gDescrDlg.Win);
        MsgShow2Arg(13790, std::to_string(lim.Min), std::to_string(lim.Max));
        Tb->setFocus();
        Tb->selectAll();
        return false;
    }
    UpDown->SetValue(value);
    return true;
}

void FmDescr::FormLoad() {
    // Comes first because the limits and the starting value below depend on the window it records.
    DescrDlgOpen();
    LangFormSet(this, 10900, 10900);
    LangCtrlSet(LbText1, 10910);
    LangCtrlSet(LbText2, 10911);
    LangCtrlSet(BtApply, 10916);
    LangCtrlSet(BtClose, 10903);
    LangCtrlSet(BtCancel, 10902);
    LangCtrlSet(BtDefault, 10915);
    LangCtrlSet(BtHelp, 10905);
    const DescrLenLimits lim = DescrLenLimitsOf(gDescrDlg.Win);
    LbDefault->setText(Cp1252ToQ(LangStr(10912) + std::to_string(lim.Default)));
    setProperty("helpId", 10900);
    BtClose->setProperty("helpId", 10903);
    BtCancel->setProperty("helpId", 10902);
    BtHelp->setProperty("helpId", 10905);
    BtDefault->setProperty("helpId", 10915);
    BtApply->setProperty("helpId", 10916);
    Tb->setProperty("helpId", 10910);
    UpDown->setProperty("helpId", 10910);
    FrmSetStatusHelp(BtApply, 10921);
    FrmSetStatusHelp(BtDefault, 10920);
    FrmSetStatusHelp(BtClose, 11701);  // the common OK, Cancel and Help texts
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtHelp, 11705);
    DlgBegin(this, false);
    UpDown->SetRange(lim.Min, lim.Max);
    UpDown->SetValue(gDescrDlg.SavedLen);
}

void FmDescr::keyPressEvent(QKeyEvent* ev) {
    // Esc is the Cancel button.
    if (ev->key() == Qt::Key_Escape) {
        // Goes through the button so that the restoring unload runs; QDialog's own Esc handling
        // would just reject the dialog.
        BtCancel->click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmDescr::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // Closed any other way: the change is taken back.
    if (watched == this && ev->type() == QEvent::Close && !Ending) {
        // Set first, so a second close event does not restore again.
        Ending = true;
        DescrDlgUnload(1, 0);
    }
    return QDialog::eventFilter(watched, ev);
}
