/*
 * Lets the user choose among the windows listed in gWinSelList, whose element 0 is the count and
 * whose window numbers start at element 1. The same array carries the answer: FormLoad turns it
 * into list rows and then empties it, and Confirm writes the selected windows back. gWinSelKind
 * decides between the two list boxes and selects the texts, and gWinSelPreselect sets the first
 * selection, so the caller must set them and the array beforehand.
 */
#include "windows/dialogs/fmwinsel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "frame/captions.h"
#include "frame/help.h"
#include "platform/cp1252.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/winsel.h"
#include "windows/wintitle.h"

namespace {

QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Shifts the text and help numbers that depend on the mode: the OK button takes 15701 + 20 = 15721
// in mode 2 and 15781 in mode 3.
int16_t OffsetOf(int16_t mode) { return mode == 2 ? 20 : mode == 3 ? 80 : 40; }

}  // namespace

int16_t FmWinSelShow() {
    FmWinSel form;
    return DlgShowModal(&form);
}

FmWinSel::FmWinSel() {
    setObjectName("FmWinSel");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Both lists are created at the same place; FormLoad hides the one that the mode does not use.
    for (int i = 0; i < 2; ++i) {
        LxWin[i] = new QListWidget(this);
        LxWin[i]->setObjectName("LxWin");
        LxWin[i]->setProperty("Index", i);
        // The single-selection list is shorter: the form closes up under it.
        LxWin[i]->setGeometry(Twips(120, 120, 4200, i == 0 ? 2760 : 1935));
        LxWin[i]->setSelectionMode(i == 0 ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
        LxWin[i]->installEventFilter(this);
        connect(LxWin[i], &QListWidget::itemSelectionChanged, this, [this] {
            // Selecting rows during FormLoad raises this signal as well; the buttons are then set
            // once, after the last row.
            if (!Loading) ButtonStates();
        });
        connect(LxWin[i], &QListWidget::itemDoubleClicked, this, [this] {
            if (Loading) return;
            // Brings OK up to date with the selection first, so a double click that leaves nothing
            // selected confirms nothing.
            ButtonStates();
            if (BtOk->isEnabled()) Confirm();
        });
    }
    const int tops[5] = {120, 600, 1200, 1680, 2505};
    QPushButton** buttons[5] = {&BtOk, &BtCancel, &BtAll, &BtClear, &BtHelp};
    const char* names[5] = {"BtOk", "BtCancel", "BtAll", "BtClear", "BtHelp"};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(names[i]);
        (*buttons[i])->setGeometry(Twips(4440, tops[i], 1200, 375));
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->installEventFilter(this);
    }
    BtOk->setDefault(true);
    installEventFilter(this);
    setFixedSize(Twips(0, 0, 5760, 3000).size());
    connect(BtOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        gWinSelList[0] = 0;
        DlgUnload(this, 1);
    });
    connect(BtAll, &QPushButton::clicked, this, [this] {
        List()->selectAll();
        ButtonStates();
    });
    connect(BtClear, &QPushButton::clicked, this, [this] {
        List()->clearSelection();
        ButtonStates();
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 15707); });
}

void FmWinSel::FormLoad() {
    const int16_t o = OffsetOf(gWinSelKind);
    // Must come before the first call of List(), which picks the list box by this flag.
    Single = gWinSelKind == 3;
    LangFormSet(this, 15700 + o, 15700);
    LangCtrlSet(BtOk, 15701 + o);
    LangCtrlSet(BtCancel, 15702);
    LangCtrlSet(BtAll, 15710);
    LangCtrlSet(BtClear, 15712);
    LangCtrlSet(BtHelp, 15705);
    setProperty("helpId", 15700 + o);
    BtOk->setProperty("helpId", 15701 + o);
    BtCancel->setProperty("helpId", 15702);
    BtHelp->setProperty("helpId", 15705);
    BtAll->setProperty("helpId", 15710);
    BtClear->setProperty("helpId", 15712);
    List()->setProperty("helpId", 15719);
    FrmSetStatusHelp(BtCancel, 11702);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(List(), 15719);
    FrmSetStatusHelp(BtAll, 15711);
    FrmSetStatusHelp(BtClear, 15713);
    FrmSetStatusHelp(BtOk, 15715 + o);
    DlgBegin(this, false);
    Loading = true;
    setWindowTitle(Cp1252ToQ(LangStr(15700)));
    // A preselection of 0 stands for the active window and -1 for the modified windows in the
    // list; another value is the number of the window to select.
    const int16_t p = gWinSelPreselect == 0 ? WinGetActive() : gWinSelPreselect;
    QListWidget* list = List();
    int current = -1;
    for (int16_t i = 1; i <= gWinSelList[0]; ++i) {
        const int16_t w = gWinSelList[i];
        auto* row = new QListWidgetItem(Cp1252ToQ(WinGetCaption(w)), list);
        row->setData(Qt::UserRole, int(w));
        if (w == p) {
            row->setSelected(true);
            current = list->count() - 1;
        } else if (p == -1 && WinIsModified(w)) {
            row->setSelected(true);
        }
    }
    // NoUpdate moves the current row without touching the selection. Otherwise row 0, made current
    // when no row matched p, would replace the modified windows selected above.
    if (list->count() > 0) list->setCurrentRow(current >= 0 ? current : 0, QItemSelectionModel::NoUpdate);
    LxWin[Single ? 0 : 1]->hide();
    BtAll->setVisible(!Single);
    BtClear->setVisible(!Single);
    if (Single) {
        // Brings the Help button's bottom level with the shorter list. At the constructor's sizes
        // Help ends at pixel 192 and the list at 137, so Help moves up 55 and the form shrinks
        // from 200 to 145.
        const int moveUp = BtHelp->y() + BtHelp->height() - (list->y() + list->height());
        BtHelp->move(BtHelp->x(), BtHelp->y() - moveUp);
        setFixedSize(width(), height() - moveUp);
    }
    // Emptied only after the rows have been read from it. From here the list stays empty until
    // Confirm, which is why the close box needs no handling of its own.
    gWinSelList[0] = 0;
    ButtonStates();
    Loading = false;
}

void FmWinSel::ButtonStates() {
    const int s = int(List()->selectedItems().size()), n = List()->count();
    BtOk->setEnabled(s > 0);
    BtClear->setEnabled(s > 0);
    // Off when everything is selected already, which includes an empty list, where both counts are
    // 0.
    BtAll->setEnabled(s != n);
}

void FmWinSel::Confirm() {
    QListWidget* list = List();
    int16_t k = 0;
    // Writes in row order from element 1, at most 200 windows. With windows 3, 5 and 8 listed and
    // the first and last selected, the array becomes 2, 3, 8.
    for (int r = 0; r < list->count() && k < 200; ++r)
        if (list->item(r)->isSelected()) gWinSelList[++k] = int16_t(list->item(r)->data(Qt::UserRole).toInt());
    gWinSelList[0] = k;
    DlgUnload(this, 0);
}

void FmWinSel::keyPressEvent(QKeyEvent* ev) {
    // In mode 2 Insert works like OK. It is accepted even while OK is disabled, so it goes no
    // further.
    if (gWinSelKind == 2 && ev->key() == Qt::Key_Insert && ev->modifiers() == Qt::NoModifier) {
        if (BtOk->isEnabled()) Confirm();
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmWinSel::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // The preview of keys: Insert in any control.
    if (ev->type() == QEvent::KeyPress && watched != this) {
        // The focused control would get the key before the form does, and might use it up.
        // Returning true keeps it from the control.
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (gWinSelKind == 2 && ke->key() == Qt::Key_Insert && ke->modifiers() == Qt::NoModifier) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QDialog::eventFilter(watched, ev);
}
