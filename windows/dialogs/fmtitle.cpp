/*
 * Edits the active window's title and the label of its active sweep, writing to the window while
 * the dialog is still open. FormLoad picks the window and keeps its opening texts. From then on
 * the application's focus changes drive FocusMoved, which applies the box being left and reads
 * both boxes back from the window. Finish either marks the window modified or restores the opening
 * state, and sets Ending so that later focus changes apply nothing.
 */
#include "windows/dialogs/fmtitle.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "platform/cp1252.h"
#include "windows/dialogs/titledlg.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvpools.h"
#include "windows/winkind.h"
#include "windows/wintitle.h"

namespace {

QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// A window still on the default template shows it expanded with its kind and date; a title of its
// own is shown as stored, without expansion. An unused window gives an empty text.
std::string TitleOf(int16_t win) {
    if (!WinInUse(win)) return "";
    const std::string& t = gWinReg[win].TitleTemplate;
    return t == WinDefTitle() ? TitleExpand(t, WinKindName(win), WinGetDateTime(win)) : t;
}

std::string NameOf(int16_t win) {
    const int16_t wv = WinGetKind(win) == kWinTrace ? WvWinGetActWv(win) : 0;
    return wv > 0 ? gWvSweepRecs[wv].Label : "";
}

std::string Text(const QLineEdit* box) { return Cp1252FromQ(box->text()); }

}  // namespace

void TitleDlg() {
    StatCmdBegin();
    FmTitle form;
    DlgShowModal(&form);
    StatCmdEnd();
}

FmTitle::FmTitle() {
    setObjectName("FmTitle");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    LbWin = new QLabel(this);
    LbWin->setObjectName("LbWin");
    LbWin->setGeometry(Twips(120, 120, 4800, 255));
    TbWin = new QLineEdit(this);
    TbWin->setObjectName("TbWin");
    TbWin->setGeometry(Twips(120, 390, 4800, 315));
    LbGraph = new QLabel(this);
    LbGraph->setObjectName("LbGraph");
    LbGraph->setGeometry(Twips(120, 840, 4800, 255));
    TbGraph = new QLineEdit(this);
    TbGraph->setObjectName("TbGraph");
    TbGraph->setGeometry(Twips(120, 1110, 4800, 315));
    LbWin->setBuddy(TbWin);
    LbGraph->setBuddy(TbGraph);
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(5160, 180, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(5160, 660, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(5160, 1140, 1200, 375));
    for (QWidget* c : std::initializer_list<QWidget*>{TbWin, TbGraph, BtClose, BtCancel, BtHelp}) c->installEventFilter(this);
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) b->setAutoDefault(false);
    BtClose->setDefault(true);
    installEventFilter(this);
    setFixedSize(Twips(0, 0, 6480, 1620).size());
    // The signal reports focus changes of the whole application. Naming this as the context ends
    // the connection with the form, which qApp outlives.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        // Enter can press the default button while the focus stays in a box, so no focus change
        // has applied that text yet. The focused box is therefore applied here, before Finish
        // compares the window with its opening state.
        QWidget* f = QApplication::focusWidget();
        if (f == TbWin) ApplyTitle();
        else if (f == TbGraph) ApplyName();
        Finish(0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] { Finish(1); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 16507); });
}

void FmTitle::FormLoad() {
    LangFormSet(this, 16500, 16500);
    LangCtrlSet(LbWin, 16515);
    LangCtrlSet(LbGraph, 16518);
    LangCtrlSet(BtClose, 16503);
    LangCtrlSet(BtCancel, 16502);
    LangCtrlSet(BtHelp, 16505);
    setProperty("helpId", 16500);
    BtClose->setProperty("helpId", 16503);
    BtCancel->setProperty("helpId", 16502);
    BtHelp->setProperty("helpId", 16505);
    TbWin->setProperty("helpId", 16516);
    LbWin->setProperty("helpId", 16515);
    TbGraph->setProperty("helpId", 16519);
    LbGraph->setProperty("helpId", 16518);
    FrmSetStatusHelp(BtClose, 11701);
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(TbWin, 16517);
    FrmSetStatusHelp(TbGraph, 16522);
    DlgBegin(this, false);
    setWindowTitle(Cp1252ToQ(LangStr(16510)));
    TbWin->setMaxLength(55);
    TbGraph->setMaxLength(80);
    Win = WinGetActive();
    // The stored template is kept beside the shown title because the box may hold its expansion.
    // Win has to be set before this and before ReadTexts, and the opening texts are copied only
    // once the boxes are filled.
    OpenTemplate = WinInUse(Win) ? gWinReg[Win].TitleTemplate : "";
    ReadTexts();
    OpenTitle = Text(TbWin);
    OpenName = Text(TbGraph);
}

void FmTitle::ReadTexts() {
    const QSignalBlocker a(TbWin), b(TbGraph);
    TbWin->setText(Cp1252ToQ(TitleOf(Win)));
    TbGraph->setText(Cp1252ToQ(NameOf(Win)));
}

void FmTitle::ApplyTitle() {
    if (!WinInUse(Win)) return;
    WinSetTitle(Text(TbWin), Win);
    // The boxes show what the window now holds, which need not be what was typed.
    ReadTexts();
    WinRefreshCaption(Win);
}

void FmTitle::ApplyName() {
    if (!WinInUse(Win)) return;
    WinSetActiveLabel(Text(TbGraph), Win, true);
    ReadTexts();
}

// Ignores focus changes before the form is visible and once Finish has begun. Switching to another
// application also counts as leaving a box, with to null. Leaving Cancel for another control
// applies the name, which the move to Cancel had held back.
void FmTitle::FocusMoved(QWidget* from, QWidget* to) {
    if (Ending || !isVisible()) return;
    if (to == TbWin || to == TbGraph) static_cast<QLineEdit*>(to)->selectAll();
    if (to == BtCancel) return;  // leaving a box towards Cancel applies nothing
    if (from == TbWin) ApplyTitle();
    else if (from == TbGraph || from == BtCancel) ApplyName();
}

void FmTitle::Finish(int16_t result, bool unload) {
    // Set first, so that a Close event or focus change during the unloading neither starts a
    // second Finish, which would undo the edits, nor applies a box.
    Ending = true;
    if (WinInUse(Win)) {
        if (result == 0) {
            if (TitleOf(Win) != OpenTitle || NameOf(Win) != OpenName) WinSetModified(true, Win);
        } else {
            // Decided before the old label goes back: afterwards the names would compare equal and
            // the redraw below would be left out.
            const bool renamed = NameOf(Win) != OpenName;
            if (renamed) WvSetLabel(OpenName, WvWinGetActWv(Win), false);
            // The stored template comes back, not its expansion: a default
            // title keeps following the window's date.
            WinSetTitle(OpenTemplate, Win);
            WinRefreshCaption(Win);
            if (renamed) WinRedraw(Win, false);
        }
    }
    if (unload) DlgUnload(this, result);
}

// The form filters its own events too, which is how its Close event arrives here. Finish is told
// not to unload, as the window is already closing.
bool FmTitle::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // Closed by the close box: the protocol's result 1, as Cancel.
    if (watched == this && ev->type() == QEvent::Close && !Ending) Finish(1, false);
    return QDialog::eventFilter(watched, ev);
}
