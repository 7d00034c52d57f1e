/*
 * Builds and runs a modal dialog that edits the colours of one window directly. The constructor
 * creates all entries, then FormLoad hides those of missing sweeps, records the opening colours
 * and closes the gap. From there on a disabled colour button marks an entry that is not in use,
 * and CancelColors relies on this too. Choices go straight to the window through WinSetColor, so
 * Close has nothing left to store, while Cancel must write the recorded colours back.
 */
#include "windows/render/fmwvcolor.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "frame/captions.h"
#include "frame/help.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/dialogs/colsel.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvpools.h"

namespace {

// Defaults of the Default button, by colour number.
constexpr uint32_t kDefaults[kFmWvColorEntries] = {0xA00000, 0x80FFFF, 0x80FF80, 0x8080FF, 0xFF8080, 0xC08080,
                                                   0xFFFFFF, 0x0000FF, 0xFFFF80, 0xFFFF80, 0x0000FF, 0x0000FF};
// Entries from here on follow the trace colours and close up when the
// window holds fewer than four sweeps.
constexpr int16_t kFirstWinColor = 5;

// Design positions in twips; the form works in pixels.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
// 420 twips are 28 pixels at 15 twips to the pixel.
constexpr int kPitch = 420;  // twips from one entry to the next
int EntryTop(int place) { return ColDlgEntryTop(int16_t(place)); }

}  // namespace

int16_t FmWvColorShow(int16_t win) {
    // The form lives on the stack for the length of the modal call; the result is the value given
    // to DlgUnload.
    FmWvColor form(win);
    return DlgShowModal(&form);
}

FmWvColor::FmWvColor(int16_t win) : Win(win) {
    setObjectName("FmWvColor");
    FrColors = ColDlgFrame(this, kFmWvColorEntries);
    for (int16_t i = 0; i < kFmWvColorEntries; ++i) {
        ColDlgEntry(FrColors, this, i, EntryTop(i), PbColor[i], BtColor[i]);
        // i is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(BtColor[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    }
    BtClose = ColDlgButton(this, "BtClose", 180);
    BtCancel = ColDlgButton(this, "BtCancel", 660);
    BtDef = ColDlgButton(this, "BtDef", 1140);
    BtHelp = ColDlgButton(this, "BtHelp", ColDlgHelpTop(kFmWvColorEntries));
    BtClose->setDefault(true);

    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        CancelColors();
        DlgUnload(this, 1);
    });
    connect(BtDef, &QPushButton::clicked, this, [this] { SetDefaults(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 10607); });
}

void FmWvColor::FormLoad() {
    const int16_t n = WvCount(Win);
    // Entries 1 to n belong to the sweeps present. This has to come before the loop below, which
    // tells by the enabled state which entries to load and move.
    for (int16_t k = n + 1; k <= kWvSweepsPerWin; ++k) {
        PbColor[k]->hide();
        PbColor[k]->setEnabled(false);
        BtColor[k]->hide();
        BtColor[k]->setEnabled(false);
    }
    const int gap = n < kWvSweepsPerWin ? (kWvSweepsPerWin - n) : 0;
    for (int16_t i = kFmWvColorEntries - 1; i >= 0; --i) {
        if (!BtColor[i]->isEnabled()) continue;
        Opening[i] = WinGetColor(Win, i);
        PbColor[i]->SetBackColor(Opening[i]);
        if (gap > 0 && i >= kFirstWinColor) {
            // With two sweeps the gap is 2, so entry 5 moves to place 3. The box sits 30 twips, or
            // 2 pixels, lower than its button.
            PbColor[i]->move(PbColor[i]->x(), Twips(0, EntryTop(i - gap) + 30, 0, 0).y());
            BtColor[i]->move(BtColor[i]->x(), Twips(0, EntryTop(i - gap), 0, 0).y());
        }
    }
    // The form, the frame and Help close up by what the last entry moved.
    const int moved = Twips(0, gap * kPitch, 0, 0).y();
    FrColors->resize(FrColors->width(), FrColors->height() - moved);
    BtHelp->move(BtHelp->x(), BtHelp->y() - moved);
    setFixedSize(width(), height() - moved);

    LangFormSet(this, 10600, 10600);
    LangCtrlSet(BtHelp, 10605);
    LangCtrlSet(BtCancel, 10602);
    LangCtrlSet(BtClose, 10603);
    LangCtrlSet(BtDef, 10610);
    LangCtrlSet(FrColors, 10609);
    setProperty("helpId", 10600);
    BtHelp->setProperty("helpId", 10605);
    BtCancel->setProperty("helpId", 10602);
    BtClose->setProperty("helpId", 10603);
    BtDef->setProperty("helpId", 10610);
    FrColors->setProperty("helpId", 10609);
    for (int16_t i = 0; i < kFmWvColorEntries; ++i) {
        if (!BtColor[i]->isEnabled()) continue;
        // Captions and help numbers follow the entry, not its place on screen: entry 5 uses 10616
        // and 10636 even after it has moved up.
        LangCtrlSet(BtColor[i], 10611 + i);
        PbColor[i]->setProperty("helpId", 10631 + i);
        BtColor[i]->setProperty("helpId", 10611 + i);
    }
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtClose, 11703);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(BtDef, 10311);
    FrmSetStatusHelp(FrColors, 10310);
    DlgBegin(this, false);
}

void FmWvColor::ChooseColor(int16_t i) {
    int32_t c = static_cast<int32_t>(WinGetColor(Win, i));
    // ColSelect works on c in place, starting from the present colour; if it leaves c alone, the
    // same colour is simply stored again.
    ColSelect(c);
    BtColor[i]->setFocus();
    PbColor[i]->SetBackColor(static_cast<uint32_t>(c));
    DoEvents();
    // Passes true because no draw call follows; the loops in SetDefaults and CancelColors pass
    // false and draw once at the end.
    WinSetColor(static_cast<uint32_t>(c), Win, i, true);
}

void FmWvColor::SetDefaults() {
    // Opening is not touched, so Cancel after Default still returns the visible entries to their
    // opening colours.
    for (int16_t i = 0; i < kFmWvColorEntries; ++i) PbColor[i]->SetBackColor(kDefaults[i]);
    for (int16_t i = 0; i < kFmWvColorEntries; ++i) WinSetColor(kDefaults[i], Win, i, false);
    WvDraw(Win, false);
}

void FmWvColor::CancelColors() {
    bool changed = false;
    // The |= evaluates its right side on each pass, so all enabled entries are written back; a
    // short-circuiting || would stop restoring after the first change. A result of 0 counts as a
    // change.
    for (int16_t i = 0; i < kFmWvColorEntries; ++i)
        if (BtColor[i]->isEnabled()) changed |= WinSetColor(Opening[i], Win, i, false) == 0;
    if (changed) WinRedraw(Win, false);
}

void FmWvColor::BoxFocus(int16_t i) { ColFocusPrevBt(this, i, FocusBt, 9); }

void FmWvColor::keyPressEvent(QKeyEvent* ev) {
    // Default is the form's cancel button: Esc restores the default colours
    // and the dialog stays open.
    if (ev->key() == Qt::Key_Escape) {
        BtDef->click();
        ev->accept();
        // QDialog would close the dialog on Esc, so the key must not reach the base class.
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmWvColor::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // Widgets without the property get -1 and match no entry. A value that is present indexes the
    // arrays directly, so it must lie within 0 to 11.
    const int16_t index = watched->property("Index").isValid() ? int16_t(watched->property("Index").toInt()) : -1;
    if (ev->type() == QEvent::FocusIn) {
        if (index >= 0 && watched == BtColor[index])
            FocusBt = index;
        else if (index >= 0 && watched == PbColor[index])
            BoxFocus(index);
        else if (watched == BtClose || watched == BtCancel || watched == BtHelp)
            FocusBt = -1;
    } else if (ev->type() == QEvent::MouseButtonPress && index >= 0 && watched == PbColor[index] &&
               static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        // A left click on the box does the same as its button; returning true keeps the press from
        // the box itself.
        ChooseColor(index);
        return true;
    }
    return QDialog::eventFilter(watched, ev);
}
