/*
 * Builds and runs the modal dialog that moves datasets between the instrument's list and the list
 * of a PC folder. DsDlgOpen creates the form, the constructor makes and connects the controls, and
 * FormLoad fills the lists and sets the texts. Button clicks, double clicks and the Delete key
 * reach the DsDlg handlers, which call the list operations or open the transfer window and then
 * work out again which transfer buttons are on. That last step relies on an order:
 * DsDlgButtonsUpdate only turns controls on, so something must have turned them off before it. The
 * current folder, the transfer operation and the open form are shared through globals.
 */
#include "datasets/fmdataset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>

#include "datasets/cmbpc.h"
#include "datasets/dscmds.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsvwwin.h"
#include "datasets/dsxfer.h"
#include "datasets/fso.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/imglst.h"
#include "frame/msg.h"
#include "frame/pictures.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/hwnd.h"
#include "platform/labeledit.h"

// Not an owner: DsDlgOpen holds and deletes the form. FormLoad sets this pointer near its end, so
// it is still null while the lists are first filled.
FmDataset* gFmDataset = nullptr;

namespace {

constexpr int kTwips = 15;  // twips per pixel at the design size

// Whole-number division that drops the remainder: 375 twips give 25 pixels, 3220 give 214.
int Px(int twips) { return twips / kTwips; }

QTreeWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    DsLvInit(list);
    return list;
}

// Position is in twips; the size is fixed at 25 by 25 pixels around a 16 pixel icon. The parent
// owns the button.
QToolButton* IconButton(QWidget* parent, const char* name, const char* picture, int x, int y) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(PicIcon(picture));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(Px(x), Px(y), Px(375), Px(375));
    return b;
}

QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return b;
}

// Hourglass while the current PC folder moves, then the list refilled.
template <typename Move>
void PcFolderMove(FmDataset* f, Move move) {
    StatSetBusy(true);
    MouseBusyUpdate();
    // The folder has to change before the list is filled, or the list would show the folder just
    // left.
    move();
    DsPcListFill(f->LvPc);
    StatSetBusy(false);
    MouseBusyUpdate();
    f->LvPc->setFocus();
}

// An action that runs with every control off.
template <typename Action>
void Running(FmDataset* f, Action action) {
    // The focus is noted before the controls go off, because Qt moves it away from a control that
    // is disabled. The QPointer turns null if the action destroys that widget. The focus goes back
    // only if the control is enabled again after the action; a transfer button whose rule no
    // longer holds does not get it back.
    const QPointer<QWidget> had = f->focusWidget();
    DsDlgButtonsOff(f);
    action();
    DsDlgButtonsUpdate(f);
    if (had && had != f->focusWidget() && had->isEnabled()) had->setFocus();
}

// DsXferShow takes no operation argument, so gDsXferOp must be set before the call. Both lists are
// handed over whichever way the data goes.
void Transfer(FmDataset* f, int16_t op, int32_t busyId) {
    StatBusyLng(busyId);
    gDsXferOp = op;
    DsXferShow(f->LvInstr, f->LvPc, f);
    StatBusyEnd();
}

// Only the start is conditional here. The caller must call StatBusyEnd under the same flag, so
// that the two stay paired.
void Busy(int32_t id, bool on) {
    if (on) StatBusyLng(id);
}

// The transfer-button rule: each of the three buttons on exactly when its
// rule holds.
// Qt hands the focus of a control that goes off to the next one in the tab
// order; a button that the rule turns on again keeps it, so that Return
// presses the button the operator chose and not its neighbour.
void Rule(FmDataset* f) {
    const QPointer<QWidget> had = f->focusWidget();
    // These three go off first because DsDlgButtonsUpdate never turns anything off. Without this,
    // BtUlA would stay on when a second dataset is added to the selection.
    for (QWidget* w : std::initializer_list<QWidget*>{f->BtDl, f->BtUl, f->BtUlA}) w->setEnabled(false);
    DsDlgButtonsUpdate(f);
    if (had && had != f->focusWidget() && had->isEnabled()) had->setFocus();
}

// Rule comes first because it may give the focus back to the button that was pressed; the list
// then takes it last.
void Focus(FmDataset* f, QTreeWidget* list) {
    Rule(f);
    list->setFocus();
}

}  // namespace

// Creates the controls at their design positions and connects them, but sets no captions and reads
// no datasets; FormLoad does that. Each control belongs to its frame or to the dialog, so deleting
// the form deletes them all.
FmDataset::FmDataset(QWidget* parent) : QDialog(parent) {
    setObjectName("FmDataset");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    FrInstr = new QGroupBox(this);
    FrInstr->setObjectName("FrInstr");
    FrInstr->setGeometry(Px(120), Px(120), Px(4455), Px(4455));
    BtInstrDel = IconButton(FrInstr, "BtInstrDel", "file+minus", 120, 240);
    BtInstrRef = IconButton(FrInstr, "BtInstrRef", "sync-badge", 600, 240);
    BtInstrLock = IconButton(FrInstr, "BtInstrLock", "file+lock", 1080, 240);
    BtInstrUnlock = IconButton(FrInstr, "BtInstrUnlock", "lock+minus", 1560, 240);
    BtInstrPreset = IconButton(FrInstr, "BtInstrPreset", "file+gear", 2040, 240);
    BtInstrNotPreset = IconButton(FrInstr, "BtInstrNotPreset", "gear+minus", 2520, 240);
    LvInstr = MakeList(FrInstr, "LvInstr");
    LvInstr->setGeometry(Px(120), Px(720), Px(4215), Px(3375));
    BtInstrSel = Button(FrInstr, "BtInstrSel", 120, 4080, 4200, 255);

    FrPc = new QGroupBox(this);
    FrPc->setObjectName("FrPc");
    FrPc->setGeometry(Px(6015), Px(120), Px(4455), Px(4455));
    BtPcDel = IconButton(FrPc, "BtPcDel", "file+minus", 120, 240);
    BtPcRef = IconButton(FrPc, "BtPcRef", "sync-badge", 600, 240);
    BtPcRen = IconButton(FrPc, "BtPcRen", "pencil", 1080, 240);
    BtPcVw = IconButton(FrPc, "BtPcVw", "lens", 1560, 240);
    BtPcLock = IconButton(FrPc, "BtPcLock", "file+lock", 2040, 240);
    BtPcUnlock = IconButton(FrPc, "BtPcUnlock", "lock+minus", 2520, 240);
    BtPcPreset = IconButton(FrPc, "BtPcPreset", "file+gear", 3000, 240);
    BtPcNotPreset = IconButton(FrPc, "BtPcNotPreset", "gear+minus", 3480, 240);
    CmbPc = new CmbPcBox(FrPc);
    CmbPc->setObjectName("CmbPc");
    CmbPc->setGeometry(Px(120), Px(720), Px(2775), Px(375));
    BtPcDirOpen = IconButton(FrPc, "BtPcDirOpen", "folder-open", 3000, 720);
    BtPcDirUp = IconButton(FrPc, "BtPcDirUp", "folder-closed+left-triangle", 3480, 720);
    BtPcDirNew = IconButton(FrPc, "BtPcDirNew", "folder-closed+plus", 3960, 720);
    LvPc = MakeList(FrPc, "LvPc");
    LvPc->setGeometry(Px(120), Px(1200), Px(4215), Px(2895));
    // The end of a name edit runs the rename once the edit is over; the list
    // shows the new text only when it went through.
    LvPc->setItemDelegateForColumn(0, new LabelEditDelegate(LvPc, [this](const QPersistentModelIndex& at,
                                                                           const QString& typed) {
        // The row may have gone by the time the edit ends. A persistent index then reports row -1,
        // for which topLevelItem returns null, and nothing is renamed.
        QTreeWidgetItem* item = LvPc->topLevelItem(at.row());
        if (!item) return;
        // Folder names are file names; dataset names are plain ASCII.
        std::string text = FsPathFromQ(typed);
        bool cancel = false;
        DsPcRenameItem(LvPc, item, text, cancel);
        // Only the buttons that depend on the PC list are worked out again. BtDl depends on the
        // instrument list, which a rename here does not touch.
        BtUl->setEnabled(false);
        BtUlA->setEnabled(false);
        DsDlgButtonsUpdate(this);
    }));
    BtPcSel = Button(FrPc, "BtPcSel", 120, 4080, 4200, 255);

    BtUl = Button(this, "BtUl", 4695, 960, 1200, 375);
    BtDl = Button(this, "BtDl", 4695, 1440, 1200, 375);
    BtUlA = Button(this, "BtUlA", 4695, 1920, 1200, 375);
    BtDlA = Button(this, "BtDlA", 4695, 2400, 1200, 375);
    BtWhatsThis = IconButton(this, "BtWhatsThis", "help", 4680, 3240);
    // Replaces the square size from IconButton with 80 by 25 pixels, the size of the buttons below
    // it.
    BtWhatsThis->setGeometry(Px(4680), Px(3240), Px(1200), Px(375));
    BtHlp = Button(this, "BtHlp", 4680, 3720, 1200, 375);
    BtClose = Button(this, "BtClose", 4695, 4200, 1200, 375);
    resize(Px(10710), Px(4695));
    // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoveEvent
    // could not clear the status help on a plain hover.
    setMouseTracking(true);

    // Both objects are watched because Qt sends key events to the list itself but mouse events to
    // its viewport.
    for (QTreeWidget* list : {LvInstr, LvPc}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list->header(), &QHeaderView::sectionClicked, this, [list](int column) { DsLvSort(list, column); });
    }
    connect(BtDl, &QPushButton::clicked, this, [this] { DsDlgDownload(this); });
    connect(BtUl, &QPushButton::clicked, this, [this] { DsDlgUpload(this); });
    connect(BtDlA, &QPushButton::clicked, this, [this] { DsDlgActiveToPc(this); });
    connect(BtUlA, &QPushButton::clicked, this, [this] { DsDlgPcToActive(this); });
    connect(BtInstrDel, &QToolButton::clicked, this, [this] { DsDlgInstrDelete(this, true); });
    connect(BtPcDel, &QToolButton::clicked, this, [this] { DsDlgPcDelete(this, true); });
    connect(BtInstrRef, &QToolButton::clicked, this, [this] {
        StatBusyLng(10131);
        // Focus has to wait until Running has turned the frames on again, since a list inside a
        // disabled frame cannot take the focus.
        Running(this, [this] { DsInstrListFill(LvInstr); });
        StatBusyEnd();
        Focus(this, LvInstr);
    });
    connect(BtPcRef, &QToolButton::clicked, this, [this] {
        Running(this, [this] { DsPcListFill(LvPc); });
        Focus(this, LvPc);
    });
    // Each pair reads as preset or lock, then on or off. BtInstrNotPreset has {true, false}, so it
    // calls DsInstrPreset(LvInstr, false); BtInstrLock has {false, true} and calls
    // DsInstrLock(LvInstr, true).
    const std::pair<QToolButton*, std::pair<bool, bool>> instrFlags[] = {
        {BtInstrLock, {false, true}}, {BtInstrUnlock, {false, false}},
        {BtInstrPreset, {true, true}}, {BtInstrNotPreset, {true, false}}};
    for (const auto& [button, what] : instrFlags) {
        const bool preset = what.first, on = what.second;
        // The two flags are captured by value because the click comes long after the loop and its
        // table are gone.
        connect(button, &QToolButton::clicked, this, [this, preset, on] {
            Running(this, [&] { preset ? DsInstrPreset(LvInstr, on) : DsInstrLock(LvInstr, on); });
            Focus(this, LvInstr);
        });
    }
    const std::pair<QToolButton*, std::pair<bool, bool>> pcFlags[] = {
        {BtPcLock, {false, true}}, {BtPcUnlock, {false, false}},
        {BtPcPreset, {true, true}}, {BtPcNotPreset, {true, false}}};
    for (const auto& [button, what] : pcFlags) {
        const bool preset = what.first, on = what.second;
        // Unlike the instrument's flag buttons, these run without turning the controls off and do
        // not apply the transfer-button rule; only the focus returns to the list.
        connect(button, &QToolButton::clicked, this, [this, preset, on] {
            preset ? DsPcPreset(LvPc, on) : DsPcLock(LvPc, on);
            LvPc->setFocus();
        });
    }
    connect(BtInstrSel, &QPushButton::clicked, this, [this] {
        DsLvSelectAll(LvInstr);
        Focus(this, LvInstr);
    });
    connect(BtPcSel, &QPushButton::clicked, this, [this] {
        DsLvSelectAll(LvPc);
        Focus(this, LvPc);
    });
    // This only opens the editor on the name. The rename itself runs later, in the delegate's
    // callback, when the edit ends.
    connect(BtPcRen, &QToolButton::clicked, this, [this] {
        if (DsLvAnySelected(LvPc)) {
            LvPc->setFocus();
            if (LvPc->currentItem()) LvPc->editItem(LvPc->currentItem(), 0);
        }
        Rule(this);
    });
    connect(BtPcVw, &QToolButton::clicked, this, [this] {
        QTreeWidgetItem* item = LvPc->currentItem();
        if (item && !DsLvItemIsFolder(item)) Running(this, [this] { DsPcView(LvPc); });
        LvPc->setFocus();
    });
    connect(LvPc, &QTreeWidget::itemDoubleClicked, this, [this] { DsDlgPcOpenItem(this); });
    connect(BtPcDirOpen, &QToolButton::clicked, this, [this] {
        QTreeWidgetItem* item = LvPc->currentItem();
        // A selection is asked for as well as a current item, because an item can stay current
        // after it is deselected. With a dataset as the current item the button does nothing but
        // return the focus.
        if (DsLvAnySelected(LvPc) && item && DsLvItemIsFolder(item)) DsDlgPcOpenItem(this);
        Focus(this, LvPc);
    });
    connect(BtPcDirUp, &QToolButton::clicked, this, [this] { DsDlgPcDirUp(this); });
    connect(BtPcDirNew, &QToolButton::clicked, this, [this] {
        DsPcFolderNew(LvPc);
        Rule(this);
    });
    // The activated signal comes only from a choice by the operator, so changes the code makes to
    // the combo do not start another folder move.
    connect(CmbPc, &QComboBox::activated, this, [this] {
        PcFolderMove(this, [this] { CmbClick(CmbPc); });
        Rule(this);
    });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        if (!gComBusy) DlgUnload(this, 0);
    });
    // However it closes, the folder it was left in is the next one's.
    connect(this, &QDialog::finished, this, [] {
        std::string err;
        IniPutDsPath(IniFileName(), gDsFolder, &err);
        gFmDataset = nullptr;
    });
    connect(BtHlp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 19007); });
    connect(BtWhatsThis, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
}

// Does the work that needs the controls in place: it settles the PC folder, then fills the combo
// and the two lists, then sets the button states from what is selected. Captions, tool tips and
// help numbers follow.
void FmDataset::FormLoad() {
    LvInstr->setIconSize(QSize(16, 16));
    DsInstrVersionGet();
    DsPcFolderInit();
    CmbInit(CmbPc);
    DsPcListFill(LvPc);
    DsInstrListFill(LvInstr);
    DsDlgButtonsOff(this);
    DsDlgButtonsUpdate(this);

    // Help contexts, captions and status texts are separate numberings that overlap. 19022 is the
    // help context of BtPcVw here, but the status text of BtInstrDel and BtPcDel further down.
    // Matching controls of the two sides share a number.
    const std::pair<QWidget*, int> helpIds[] = {
        {this, 19000}, {BtClose, 19003}, {BtHlp, 19005}, {BtWhatsThis, 19030}, {BtDl, 19012}, {BtUl, 19013},
        {BtDlA, 19014}, {BtUlA, 19015}, {LvInstr, 19028}, {LvPc, 19029}, {BtInstrSel, 19016}, {BtPcSel, 19016},
        {BtInstrDel, 19017}, {BtPcDel, 19017}, {BtInstrRef, 19024}, {BtPcRef, 19024}, {BtInstrLock, 19018},
        {BtPcLock, 19018}, {BtInstrUnlock, 19019}, {BtPcUnlock, 19019}, {BtInstrPreset, 19020},
        {BtPcPreset, 19020}, {BtInstrNotPreset, 19021}, {BtPcNotPreset, 19021}, {BtPcRen, 19023},
        {BtPcVw, 19022}, {BtPcDirUp, 19025}, {BtPcDirNew, 19027}, {BtPcDirOpen, 19026}};
    for (auto& [w, id] : helpIds) w->setProperty("helpId", id);
    LangFormSet(this, 19000, 19000);
    for (auto [w, id] : std::initializer_list<std::pair<QWidget*, int>>{
             {FrInstr, 19010}, {FrPc, 19011}, {BtInstrSel, 19016}, {BtPcSel, 19016}, {BtDl, 19012},
             {BtUl, 19013}, {BtDlA, 19014}, {BtUlA, 19015}, {BtHlp, 19005}, {BtClose, 19003}})
        LangCtrlSet(w, id);
    // These buttons show only an icon, so their text goes into the tool tip. It passes through
    // Cp1252ToQ to become a Qt string.
    for (auto [w, id] : std::initializer_list<std::pair<QWidget*, int>>{
             {BtInstrDel, 19042}, {BtInstrRef, 19043}, {BtInstrLock, 19044}, {BtInstrUnlock, 19045},
             {BtInstrPreset, 19046}, {BtInstrNotPreset, 19047}, {BtPcDel, 19042}, {BtPcRef, 19043},
             {BtPcRen, 19048}, {BtPcVw, 19049}, {BtPcLock, 19044}, {BtPcUnlock, 19045}, {BtPcPreset, 19046},
             {BtPcNotPreset, 19047}, {BtPcDirOpen, 19050}, {BtPcDirUp, 19051}, {BtPcDirNew, 19052}})
        w->setToolTip(Cp1252ToQ(LangStr(id)));
    const std::pair<QWidget*, int> statusIds[] = {
        {FrInstr, 19020}, {LvInstr, 19020}, {FrPc, 19021}, {LvPc, 19021}, {BtDl, 19031}, {BtUl, 19032},
        {BtDlA, 19033}, {BtUlA, 19034}, {BtInstrDel, 19022}, {BtPcDel, 19022}, {BtPcRen, 19023},
        {BtPcVw, 19024}, {BtInstrLock, 19025}, {BtPcLock, 19025}, {BtInstrUnlock, 19026},
        {BtPcUnlock, 19026}, {BtInstrPreset, 19027}, {BtPcPreset, 19027}, {BtInstrNotPreset, 19028},
        {BtPcNotPreset, 19028}, {BtInstrRef, 19030}, {BtPcRef, 19030}, {BtInstrSel, 19029}, {BtPcSel, 19029},
        {BtPcDirUp, 19035}, {BtPcDirOpen, 19036}, {BtPcDirNew, 19037}};
    for (auto& [w, id] : statusIds) FrmSetStatusHelp(w, id);
    // Reaches the nested controls too, so that hovering over any of them can show its status help.
    // The lists and viewports already have this filter; Qt moves a filter that is installed again,
    // so they do not get each event twice.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    DlgBegin(this, false);
    gFmDataset = this;
    // The opening size is the smallest; the screen the largest.
    setMinimumSize(size());
    // expandedTo keeps the maximum from falling below the minimum. With an opening size of 714 by
    // 313 and 640 by 480 available, the maximum becomes 714 by 480.
    if (QScreen* s = screen()) setMaximumSize(s->availableSize().expandedTo(size()));
}

// Sees the events of the child controls before they do. Hovering drives the status help, and the
// two lists get extra mouse and key handling. Everything except the Delete key press goes on to
// its control.
bool FmDataset::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    if (watched == BtClose && ev->type() == QEvent::Enter) StatHelpBtClose();
    if (watched == BtHlp && ev->type() == QEvent::Enter) StatHelpBtHelp();
    for (QTreeWidget* list : {LvInstr, LvPc}) {
        if (watched == list->viewport()) {
            // Drops the current item but leaves the selection alone, before the list handles the
            // press. A click on empty space therefore leaves no current item for the open, view
            // and rename actions to work on.
            if (ev->type() == QEvent::MouseButtonPress && list->topLevelItemCount() > 0)
                list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            // The rule runs on release, here and for keys below, so that the transfer buttons
            // follow a selection made with the mouse or the keyboard.
            if (ev->type() == QEvent::MouseButtonRelease) Rule(this);
        }
        if (watched == list && ev->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(ev);
            // Takes the same path as the delete buttons, including the question, but without the
            // busy text. Returning true keeps the key from the list.
            if (key->key() == Qt::Key_Delete) {
                list == LvInstr ? DsDlgInstrDelete(this, false) : DsDlgPcDelete(this, false);
                return true;
            }
        }
        if (watched == list && ev->type() == QEvent::KeyRelease) Rule(this);
    }
    return QDialog::eventFilter(watched, ev);
}

void FmDataset::resizeEvent(QResizeEvent* ev) {
    QDialog::resizeEvent(ev);
    // A minimized window has no useful client size, so the last layout is kept.
    if (isMinimized()) return;
    DsDlgLayout(this, width(), height());
}

void FmDataset::closeEvent(QCloseEvent* ev) {
    // Refuses to close while gComBusy is set, the same condition that BtClose tests before it
    // unloads the form.
    if (gComBusy) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

// Reached when the pointer is over the bare dialog, where no control's help applies.
void FmDataset::mouseMoveEvent(QMouseEvent* ev) {
    StatClearHelp();
    QDialog::mouseMoveEvent(ev);
}

// Works in twips and converts at the end. At the opening size of 714 by 313 pixels, cw is 10710
// and ch 4695: frLeft is 6075 (pixel 405) and frW 4515 (301 pixels). The middle column starts at
// pixel 317 and is 80 wide, which leaves 8 pixels to either frame. Both frames always get the same
// size.
void DsDlgLayout(FmDataset* f, int width, int height) {
    const int cw = width * kTwips, ch = height * kTwips;
    auto top = [](QWidget* w, int t) { w->move(w->x(), Px(t)); };
    // These three keep their distance from the lower edge; the four transfer buttons keep their
    // height in the dialog and move only sideways.
    top(f->BtClose, ch - 495);
    top(f->BtHlp, ch - 975);
    top(f->BtWhatsThis, ch - 1475);
    const int frH = ch - 240;
    const int frLeft = cw / 2 + 720;
    const int frW = cw - frLeft - 120;
    f->FrPc->setGeometry(Px(frLeft), f->FrPc->y(), Px(frW), Px(frH));
    f->FrInstr->setGeometry(f->FrInstr->x(), f->FrInstr->y(), Px(frW), Px(frH));
    const int selTop = frH - 375;
    f->BtPcSel->setGeometry(f->BtPcSel->x(), Px(selTop), Px(frW - 240), f->BtPcSel->height());
    f->BtInstrSel->setGeometry(f->BtInstrSel->x(), Px(selTop), Px(frW - 240), f->BtInstrSel->height());
    // Each list ends where its select button begins. The amount taken off is the list's own top:
    // 1200 below the folder row on the PC side, 720 on the instrument side.
    f->LvPc->setGeometry(f->LvPc->x(), f->LvPc->y(), Px(frW - 240), Px(selTop - 1200));
    f->LvInstr->setGeometry(f->LvInstr->x(), f->LvInstr->y(), Px(frW - 240), Px(selTop - 720));
    for (QWidget* w : std::initializer_list<QWidget*>{f->BtClose, f->BtHlp, f->BtWhatsThis, f->BtUl, f->BtDl,
                                                      f->BtUlA, f->BtDlA})
        w->move(Px(cw / 2 - 600), w->y());
}

// Turning the two frames off also disables everything inside them, lists and icon buttons
// included, so the operator cannot start a second action from the dialog meanwhile.
void DsDlgButtonsOff(FmDataset* f) {
    for (QWidget* w : std::initializer_list<QWidget*>{f->BtClose, f->BtHlp, f->BtWhatsThis, f->BtDl, f->BtUl,
                                                      f->BtDlA, f->BtUlA, f->FrInstr, f->FrPc})
        w->setEnabled(false);
}

// Turns controls on and never off, so call it after DsDlgButtonsOff or after switching off the
// buttons concerned. With two datasets counted in the PC list BtUl comes on but BtUlA does not, as
// it needs exactly one.
void DsDlgButtonsUpdate(FmDataset* f) {
    for (QWidget* w : std::initializer_list<QWidget*>{f->BtClose, f->BtHlp, f->BtWhatsThis, f->BtDlA, f->FrInstr,
                                                      f->FrPc})
        w->setEnabled(true);
    const int16_t datasets = DsLvCountSelected(f->LvPc);
    if (DsLvAnySelected(f->LvInstr)) f->BtDl->setEnabled(true);
    if (datasets > 0) f->BtUl->setEnabled(true);
    if (datasets == 1) f->BtUlA->setEnabled(true);
}

// Tests the selection itself, so a call with nothing selected starts no transfer and only
// refreshes the buttons.
void DsDlgDownload(FmDataset* f) {
    if (DsLvAnySelected(f->LvInstr)) Transfer(f, kDsXferDownload, 10124);
    Rule(f);
}

void DsDlgUpload(FmDataset* f) {
    if (DsLvAnySelected(f->LvPc)) Transfer(f, kDsXferUpload, 10125);
    Rule(f);
}

// Needs no selection, which is why DsDlgButtonsUpdate turns BtDlA on without a condition.
void DsDlgActiveToPc(FmDataset* f) {
    Running(f, [f] { Transfer(f, kDsXferActiveToPc, 10124); });
}

// Does not test the selection. It relies on BtUlA being on only while exactly one dataset is
// counted.
void DsDlgPcToActive(FmDataset* f) {
    Running(f, [f] { Transfer(f, kDsXferPcToActive, 10125); });
}

void DsDlgInstrDelete(FmDataset* f, bool busyText) {
    // The question comes only when something is selected, and any answer but yes leaves the
    // datasets alone. The list gets the focus in every case.
    if (DsLvAnySelected(f->LvInstr) && MsgAskYesNoDefNo(13670) == kMsgYes) {
        Busy(10126, busyText);
        Running(f, [f] { DsInstrDelete(f->LvInstr); });
        if (busyText) StatBusyEnd();
    }
    Focus(f, f->LvInstr);
}

void DsDlgPcDelete(FmDataset* f, bool busyText) {
    if (DsLvAnySelected(f->LvPc) && MsgAskYesNoDefNo(13670) == kMsgYes) {
        Busy(10126, busyText);
        DsPcItemsDelete(f->LvPc);
        // The rows are read again from the folder after the delete, so the list shows what is
        // really left there.
        DsPcListFill(f->LvPc);
        if (busyText) StatBusyEnd();
    }
    Focus(f, f->LvPc);
}

void DsDlgPcOpenItem(FmDataset* f) {
    QTreeWidgetItem* item = f->LvPc->currentItem();
    if (!item) return;
    if (DsLvItemIsFolder(item)) {
        // The name is copied out first, because the move ends by refilling the list and the item
        // should not be used after that.
        const std::string name = FsPathFromQ(item->text(0));
        PcFolderMove(f, [f, name] { CmbFolderOpen(f->CmbPc, name); });
    } else {
        Running(f, [f] { DsPcView(f->LvPc); });
    }
    Focus(f, f->LvPc);
}

void DsDlgPcDirUp(FmDataset* f) {
    // A root has no parent folder, so the operator gets a message and neither the folder nor the
    // list changes.
    if (FsoIsRoot(gDsFolder))
        MsgShow(13660);
    else
        PcFolderMove(f, [f] { CmbFolderUp(f->CmbPc); });
    Focus(f, f->LvPc);
}

void DsPcView(QTreeWidget* lvPc) {
    QTreeWidgetItem* item = lvPc->currentItem();
    if (!item || DsLvItemIsFolder(item)) return;
    // The row number counts all rows of the list, folders included, and is stored before the
    // viewer opens. The viewer is also given the dialog's window handle, so gFmDataset should be
    // set by then.
    gDsVwItem = lvPc->indexOfTopLevelItem(item);
    StatSetBusy(true);
    MouseBusyUpdate();
    DsVwShowFile(DsLvPcPath(item), HwndOf(gFmDataset));
    StatSetBusy(false);
    MouseBusyUpdate();
}

void DsDlgOpen() {
    StatCmdBegin();
    auto* form = new FmDataset();
    // Returns only once the dialog is closed, so the form can be deleted right after. Clearing the
    // global again ensures that it does not point at the deleted form, however the dialog ended.
    DlgShowModal(form);
    delete form;
    gFmDataset = nullptr;
    StatCmdEnd();
}
