/*
 * Runs the dialog that shows one kind's files on the instrument beside those in the current PC
 * folder. MdlFileCtrlOpen sets the kind before it builds the form, because the constructor only
 * places widgets and wires signals, while FormLoad reads gFileKind to fill the lists and choose
 * texts, help ids and icon. Clicks and keys end in the Fc handlers, which call the back end,
 * refill a list where its content may have changed and then recompute the transfer buttons from
 * the selection. The shared state is gFileKind, gDsFolder (the PC folder) and gComBusy, which
 * blocks closing while it is set.
 */
#include "instrfiles/fmfilectrl.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>

#include "datasets/cmbpc.h"
#include "datasets/dsfolder.h"
#include "datasets/fso.h"
#include "files/mdlfile.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/imglst.h"
#include "frame/listnames.h"
#include "frame/msg.h"
#include "frame/pictures.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fctlxfer.h"
#include "instrfiles/mdlcmds.h"
#include "link/comport.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/labeledit.h"

namespace {

// Positions are written in twips, 15 to the pixel at 96 dpi. Px drops the remainder, so 375 gives
// 25 pixels, but 1475 gives 98 and comes back through Tw as 1470.
constexpr int kTwipsPerPx = 15;
int Px(int twips) { return twips / kTwipsPerPx; }
int Tw(int px) { return px * kTwipsPerPx; }

// Both tables are indexed by kind and follow the numbering in mdlcmds.h, 0 cable model to 4
// standard, so their order must change together with it.
const char* const kKindIcons[5] = {"MDI_CABLE_C", "MDI_LIMIT_C", "MDI_TRD_C", "MDI_CT_C", "MDI_ST_C"};
const char* const kEditPictures[5] = {"cable+pencil", "limit+pencil", "transducer+pencil", "chantable+pencil",
                                      "standards+pencil"};

QToolButton* PicButton(QWidget* parent, const char* name, const char* picture, int left, int top) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(PicIcon(picture));
    b->setGeometry(Px(left), Px(top), Px(375), Px(375));
    b->setAutoRaise(false);
    return b;
}

QPushButton* Button(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return b;
}

// Both lists start read-only with multiple selection; the constructor later opens label editing on
// LvPc alone.
QTreeWidget* List(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setGeometry(Px(left), Px(top), Px(width), Px(height));
    l->setColumnCount(3);
    l->setHeaderLabels({"Name", "Date", "Time"});
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt emits sectionClicked only for clickable sections, and the sorting connected in the
    // constructor depends on that signal.
    l->header()->setSectionsClickable(true);
    // Date and time always in view; a long name shows whole in its tooltip.
    FrmListNamesFit(l);
    // The viewport takes this setting over from the list, so moves arrive without a button held
    // down; eventFilter needs them for the status help.
    l->setMouseTracking(true);
    return l;
}

// The texts of the kinds lie at consecutive ids, so base plus kind picks the right one.
std::string Kind(int base) { return LangStr(base + gFileKind); }

void Busy(bool on) {
    StatSetBusy(on);
    MouseBusyUpdate();
}

// The current item may be unselected, for instance after clearSelection, which leaves it current.
// It therefore counts only while selected; otherwise the first selected item stands in, or null
// when nothing is selected.
QTreeWidgetItem* Selected(QTreeWidget* list) {
    QTreeWidgetItem* cur = list->currentItem();
    if (cur && cur->isSelected()) return cur;
    const auto sel = list->selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

// Joins the item's key to gDsFolder as it is now, so take the path before anything changes the
// folder or refills the list.
std::string PathOf(QTreeWidgetItem* item) { return FsoSubFolder(gDsFolder, FCtlItemKey(item)); }

}  // namespace

FmFileCtrl::FmFileCtrl(QWidget* parent) : QDialog(parent) {
    setObjectName("FmFileCtrl");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    // 714 by 313 pixels. Qt holds back the resize event of a hidden widget until it is shown, so
    // resizeEvent does not run here while the child pointers are still null.
    resize(Px(10710), Px(4695));

    FrInstr = new QGroupBox(this);
    FrInstr->setObjectName("FrInstr");
    FrInstr->setGeometry(Px(120), Px(120), Px(4455), Px(4455));
    BtInstrDel = PicButton(FrInstr, "BtInstrDel", "no-entry", 120, 240);
    BtInstrRef = PicButton(FrInstr, "BtInstrRef", "instrument+sync-badge", 600, 240);
    LvInstr = List(FrInstr, "LvInstr", 120, 720, 4215, 3375);
    BtInstrSel = Button(FrInstr, "BtInstrSel", 120, 4080, 4200, 255);

    FrPc = new QGroupBox(this);
    FrPc->setObjectName("FrPc");
    FrPc->setGeometry(Px(6015), Px(120), Px(4455), Px(4455));
    BtPcDel = PicButton(FrPc, "BtPcDel", "no-entry", 120, 240);
    BtPcRef = PicButton(FrPc, "BtPcRef", "computer+sync-badge", 600, 240);
    BtPcRen = PicButton(FrPc, "BtPcRen", "file+pencil", 1080, 240);
    // The gap at 2040 belongs to BtNew. FormLoad moves the one visible edit button to 1560, so the
    // other positions are only starting places.
    const int editLeft[5] = {1560, 2520, 3000, 3480, 3960};
    for (int k = 0; k < 5; ++k)
        BtPcEdit[k] = PicButton(FrPc, ("BtPcEdit" + std::to_string(k)).c_str(), kEditPictures[k], editLeft[k], 240);
    BtNew = PicButton(FrPc, "BtNew", "file+plus", 2040, 240);
    CmbPc = new CmbPcBox(FrPc);
    CmbPc->setGeometry(Px(120), Px(720), Px(2775), Px(330));
    BtPcDirOpen = PicButton(FrPc, "BtPcDirOpen", "folder-open", 3000, 720);
    BtPcDirUp = PicButton(FrPc, "BtPcDirUp", "folder-closed+left-triangle", 3480, 720);
    BtPcDirNew = PicButton(FrPc, "BtPcDirNew", "folder-closed+plus", 3960, 720);
    LvPc = List(FrPc, "LvPc", 120, 1200, 4215, 2895);
    // F2 starts a label edit, and so does a click on the selected item (the
    // delegate's, so that Rename is never turned away while it waits).
    LvPc->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The end of a label edit runs the rename once the edit is over; the
    // rename decides whether the new text stays.
    LvPc->setItemDelegate(new LabelEditDelegate(LvPc, [this](const QPersistentModelIndex& at, const QString& typed) {
        // If the row went away during the edit, the persistent index is invalid and its row is -1;
        // topLevelItem then returns null and the edit is dropped.
        QTreeWidgetItem* item = LvPc->topLevelItem(at.row());
        if (!item) return;
        std::string text = FsPathFromQ(typed);
        if (text == FCtlItemText(item)) return;
        bool cancel = false;
        // After this call item may point to a deleted entry. The loop below therefore compares
        // addresses first and uses the item only once it is found in the list again.
        FCtlPcRename(LvPc, item, text, cancel);
        // A refused rename may have refilled the list; a kept item shows its name.
        for (int i = 0; i < LvPc->topLevelItemCount(); ++i)
            if (LvPc->topLevelItem(i) == item) item->setText(0, FsPathToQ(FCtlItemText(item)));
        FcUpdateTransferButtons(this);
    }, true));
    BtPcSel = Button(FrPc, "BtPcSel", 120, 4080, 4200, 255);

    BtUl = Button(this, "BtUl", 4695, 960, 1200, 375);
    BtDl = Button(this, "BtDl", 4695, 1440, 1200, 375);
    BtWhatsThis = PicButton(this, "BtWhatsThis", "help+plus", 4680, 3240);
    // Replaces the 25 pixel square that PicButton gave it with the 80 by 25 size of the buttons
    // around it.
    BtWhatsThis->setGeometry(Px(4680), Px(3240), Px(1200), Px(375));
    BtHlp = Button(this, "BtHlp", 4680, 3720, 1200, 375);
    BtClose = Button(this, "BtClose", 4695, 4200, 1200, 375);

    setMouseTracking(true);
    // Qt sends keys to the list itself but mouse events to its viewport, so eventFilter must be
    // installed on both.
    for (QTreeWidget* l : {LvInstr, LvPc}) {
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
    }

    connect(BtDl, &QPushButton::clicked, this, [this] { FcDownloadClick(this); });
    connect(BtUl, &QPushButton::clicked, this, [this] { FcUploadClick(this); });
    connect(BtInstrDel, &QToolButton::clicked, this, [this] { FcInstrDeleteClick(this, true); });
    connect(BtPcDel, &QToolButton::clicked, this, [this] { FcPcDeleteClick(this, true); });
    connect(BtInstrRef, &QToolButton::clicked, this, [this] { FcInstrRefreshClick(this); });
    connect(BtPcRef, &QToolButton::clicked, this, [this] { FcPcRefreshClick(this); });
    connect(BtInstrSel, &QPushButton::clicked, this, [this] {
        FCtlLvSelectAll(LvInstr);
        LvInstr->setFocus();
        FcUpdateTransferButtons(this);
    });
    connect(BtPcSel, &QPushButton::clicked, this, [this] {
        FCtlLvSelectAll(LvPc);
        LvPc->setFocus();
        FcUpdateTransferButtons(this);
    });
    for (QTreeWidget* l : {LvInstr, LvPc}) {
        connect(l->header(), &QHeaderView::sectionClicked, this, [l](int c) { FCtlLvSort(l, c); });
        connect(l, &QTreeWidget::itemSelectionChanged, this, [this] { FcUpdateTransferButtons(this); });
    }
    connect(BtPcRen, &QToolButton::clicked, this, [this] {
        if (QTreeWidgetItem* it = Selected(LvPc)) {
            // The focus goes to the list first, then editItem opens the label editor directly,
            // whatever edit triggers are set. The rename itself runs later, from the delegate's
            // callback.
            LvPc->setFocus();
            LvPc->editItem(it, 0);
        }
        FcUpdateTransferButtons(this);
    });
    for (QToolButton* b : BtPcEdit) connect(b, &QToolButton::clicked, this, [this] { FcPcEditClick(this); });
    connect(BtNew, &QToolButton::clicked, this, [this] { FcNewClick(this); });
    connect(LvPc, &QTreeWidget::itemDoubleClicked, this, [this] { FcPcDblClick(this); });
    connect(BtPcDirUp, &QToolButton::clicked, this, [this] { FcPcDirUpClick(this); });
    connect(BtPcDirOpen, &QToolButton::clicked, this, [this] { FcPcDirOpenClick(this); });
    connect(BtPcDirNew, &QToolButton::clicked, this, [this] {
        FCtlPcFolderNew(LvPc);
        FcUpdateTransferButtons(this);
    });
    // activated fires only when the user picks an entry, so changes made to the combo by code, as
    // in FcPcDirUpClick, do not come back through FcComboClick.
    connect(CmbPc, &QComboBox::activated, this, [this] { FcComboClick(this); });
    connect(BtHlp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 19407); });
    connect(BtWhatsThis, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
}

void FmFileCtrl::FormLoad() {
    // Lists and combo.
    FCtlPcFolderInit();
    CmbInit(CmbPc);
    FCtlPcListFill(LvPc);
    FCtlInstrListFill(LvInstr);
    // The five edit buttons share one slot between Rename and New, and only the current kind's
    // button shows. With a kind outside 0 to 4 all stay hidden and the window icon is left alone.
    for (int k = 0; k < 5; ++k) BtPcEdit[k]->setVisible(k == gFileKind);
    if (gFileKind >= 0 && gFileKind < 5) {
        BtPcEdit[gFileKind]->move(Px(1560), Px(240));
        setWindowIcon(QIcon(ImgLstPicture(kKindIcons[gFileKind])));
    }
    FcUpdateTransferButtons(this);

    // Help ids and status help (which is also the what's-this text).
    setProperty("helpId", 19400);
    const std::pair<QWidget*, int> whatsThis[] = {
        {BtInstrDel, 19417}, {BtInstrRef, 19421}, {LvInstr, 19425}, {BtInstrSel, 19475}, {BtPcDel, 19417},
        {BtPcRef, 19421},    {BtPcRen, 19420},    {BtNew, 19419},   {BtPcDirOpen, 19423}, {BtPcDirUp, 19422},
        {BtPcDirNew, 19424}, {LvPc, 19426},       {BtPcSel, 19475}, {BtUl, 19413},       {BtDl, 19412},
        {BtWhatsThis, 19427}, {BtHlp, 19405},     {BtClose, 19403}};
    for (auto& [w, id] : whatsThis) w->setProperty("helpId", id);
    for (QToolButton* b : BtPcEdit) b->setProperty("helpId", 19418);
    // Ids with gFileKind added come in blocks of five, one id per kind: kind 2 gives 19467 for the
    // instrument list and 19472 for the PC list. A sixth kind would run into the next block, as
    // 19465 + 5 is already the PC list's first id.
    const std::pair<QWidget*, int> status[] = {
        {FrInstr, 19465 + gFileKind}, {BtInstrDel, 19422}, {BtInstrRef, 19424}, {LvInstr, 19465 + gFileKind},
        {BtInstrSel, 19435 + gFileKind}, {FrPc, 19470 + gFileKind}, {BtPcDel, 19422}, {BtPcRef, 19424},
        {BtPcRen, 19423}, {BtNew, 19450 + gFileKind}, {BtPcDirOpen, 19426}, {BtPcDirUp, 19425},
        {BtPcDirNew, 19427}, {LvPc, 19470 + gFileKind}, {BtPcSel, 19435 + gFileKind},
        {BtUl, 19445 + gFileKind}, {BtDl, 19440 + gFileKind}, {BtHlp, 11705}, {BtClose, 11703}};
    for (auto& [w, id] : status) {
        FrmSetStatusHelp(w, id);
        // The lists already have this filter from the constructor. Qt moves a filter that is
        // installed twice instead of adding it again, so their events are still handled once.
        w->installEventFilter(this);
    }
    for (QToolButton* b : BtPcEdit) {
        FrmSetStatusHelp(b, 19430 + gFileKind);
        b->installEventFilter(this);
    }

    // Texts.
    LangFormSet(this, 19400, 19455 + gFileKind);
    LangCtrlSet(BtClose, 19403);
    LangCtrlSet(BtHlp, 19405);
    LangCtrlSet(FrInstr, 19410);
    LangCtrlSet(FrPc, 19411);
    LangCtrlSet(BtUl, 19413);
    LangCtrlSet(BtDl, 19412);
    LangCtrlSet(BtInstrSel, 19475 + gFileKind);
    LangCtrlSet(BtPcSel, 19475 + gFileKind);
    const std::pair<QWidget*, int> tips[] = {
        {BtInstrDel, 19485}, {BtInstrRef, 19486}, {BtPcDel, 19485}, {BtPcRef, 19486},   {BtPcRen, 19487},
        {BtNew, 19492},      {BtPcDirOpen, 19489}, {BtPcDirUp, 19490}, {BtPcDirNew, 19491}};
    for (auto& [w, id] : tips) w->setToolTip(Cp1252ToQ(LangStr(id)));
    for (QToolButton* b : BtPcEdit) b->setToolTip(Cp1252ToQ(LangStr(19488)));

    DlgBegin(this, false);

    // The dialog can be dragged between its loading size and the screen.
    minWidth = Tw(width());
    minHeight = Tw(height());
    // The limits are in pixels, unlike minWidth and minHeight, and are set before GnlSubclass so
    // that they hold from the start. The matching GnlUnsubclass is in done.
    gSubclassHwnd = this;
    gMinTrackX = minWidth / kTwipsPerPx;
    gMinTrackY = minHeight / kTwipsPerPx;
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1920, 1080);
    gMaxTrackX = screen.width();
    gMaxTrackY = screen.height();
    GnlSubclass(this);
}

// Lays the dialog out anew from its current size, computing in twips: the centre column stays in
// the middle and both frames get equal widths.
void FmFileCtrl::resizeEvent(QResizeEvent* ev) {
    QDialog::resizeEvent(ev);
    if (isMinimized()) return;
    // On a visible dialog resize brings a new resizeEvent, which does the layout, so this call
    // stops here. A window too small both ways is corrected in width first and in height by the
    // nested call.
    if (minWidth && Tw(width()) < minWidth) {
        resize(Px(minWidth), height());
        return;
    }
    if (minHeight && Tw(height()) < minHeight) {
        resize(width(), Px(minHeight));
        return;
    }
    const int sw = Tw(width()), sh = Tw(height());
    BtClose->move(BtClose->x(), Px(sh - 495));
    BtHlp->move(BtHlp->x(), Px(sh - 975));
    BtWhatsThis->move(BtWhatsThis->x(), Px(sh - 1475));
    const int frH = sh - 240;
    const int selTop = frH - 375;
    // At a width of 10710 the right frame starts at 6075 and is 4515 wide, ending 120 before the
    // edge. The left frame ends at 4635 and the centre buttons span 4755 to 5955, which leaves 120
    // on either side of them.
    const int frLeft = sw / 2 + 720;
    const int frW = sw - frLeft - 120;
    FrPc->setGeometry(Px(frLeft), FrPc->y(), Px(frW), Px(frH));
    BtPcSel->setGeometry(BtPcSel->x(), Px(selTop), Px(frW - 240), BtPcSel->height());
    // selTop is in twips but y() is in pixels, so selTop is converted before the subtraction. The
    // list then ends exactly where the select button begins.
    LvPc->setGeometry(LvPc->x(), LvPc->y(), Px(frW - 240), Px(selTop) - LvPc->y());
    FrInstr->setGeometry(FrInstr->x(), FrInstr->y(), Px(frW), Px(frH));
    BtInstrSel->setGeometry(BtInstrSel->x(), Px(selTop), Px(frW - 240), BtInstrSel->height());
    LvInstr->setGeometry(LvInstr->x(), LvInstr->y(), Px(frW - 240), Px(selTop) - LvInstr->y());
    for (QWidget* w : {static_cast<QWidget*>(BtClose), static_cast<QWidget*>(BtHlp),
                       static_cast<QWidget*>(BtWhatsThis), static_cast<QWidget*>(BtUl), static_cast<QWidget*>(BtDl)})
        w->move(Px(sw / 2 - 600), w->y());
}

bool FmFileCtrl::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    for (QTreeWidget* l : {LvInstr, LvPc}) {
        if (watched == l && ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Delete asks and deletes as the button does but without the busy text. Returning true
            // keeps the key from the list.
            if (k->key() == Qt::Key_Delete) {
                if (l == LvInstr)
                    FcInstrDeleteClick(this, false);
                else
                    FcPcDeleteClick(this, false);
                return true;
            }
            // The filter runs before the list handles the key, so this still sees the old
            // selection; a change the key makes arrives through itemSelectionChanged.
            l->setFocus();
            FcUpdateTransferButtons(this);
        }
        if (watched == l->viewport() && ev->type() == QEvent::MouseMove)
            StatHelpLng((l == LvInstr ? 19465 : 19470) + gFileKind);
        if (watched == l->viewport() && ev->type() == QEvent::MouseButtonPress) {
            // A press on empty space clears the selection.
            auto* m = static_cast<QMouseEvent*>(ev);
            // The position is already relative to the viewport, as itemAt expects. The press is
            // not swallowed, so the list still handles it afterwards.
            if (!l->itemAt(m->position().toPoint())) l->clearSelection();
        }
        if (watched == l->viewport() && ev->type() == QEvent::MouseButtonRelease) FcUpdateTransferButtons(this);
    }
    return QDialog::eventFilter(watched, ev);
}

void FmFileCtrl::mouseMoveEvent(QMouseEvent* ev) {
    StatClearHelp();
    QDialog::mouseMoveEvent(ev);
}

void FmFileCtrl::closeEvent(QCloseEvent* ev) {
    // Stops the window's close button while gComBusy is set. Escape does not pass through here but
    // goes by reject to done, which is why done has the same test.
    if (gComBusy) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void FmFileCtrl::done(int result) {
    if (gComBusy) return;
    // Reached once per accepted close, after the busy test, so a refused close keeps the size
    // limits in force.
    GnlUnsubclass(this);
    if (gFileKind >= 0 && gFileKind < kFileKindCount) gFilePaths[gFileKind] = gDsFolder;
    QDialog::done(result);
}

void MdlFileCtrlOpen(int16_t kind) {
    StatCmdBegin();
    MdlSetKind(kind);
    // The form has no parent, so nothing else would free it; it is deleted once the modal call
    // returns.
    auto* form = new FmFileCtrl();
    DlgShowModal(form);
    delete form;
    StatCmdEnd();
}

// ---- the back end's control switching ------------------------------------------------

void FCtlDlgDisable(FmFileCtrl* f) {
    // Disabling the two frames disables the lists and buttons inside them too. The calls are not
    // counted: after two disables a single FCtlDlgEnable unlocks everything.
    for (QWidget* w : {static_cast<QWidget*>(f->BtClose), static_cast<QWidget*>(f->BtHlp),
                       static_cast<QWidget*>(f->BtWhatsThis), static_cast<QWidget*>(f->BtDl),
                       static_cast<QWidget*>(f->BtUl), static_cast<QWidget*>(f->FrInstr),
                       static_cast<QWidget*>(f->FrPc)})
        w->setEnabled(false);
}

void FCtlDlgEnable(FmFileCtrl* f) {
    for (QWidget* w : {static_cast<QWidget*>(f->BtClose), static_cast<QWidget*>(f->BtHlp),
                       static_cast<QWidget*>(f->BtWhatsThis), static_cast<QWidget*>(f->FrInstr),
                       static_cast<QWidget*>(f->FrPc)})
        w->setEnabled(true);
    // The transfer buttons are not simply switched on, since each depends on a selection that the
    // command may have changed.
    FcUpdateTransferButtons(f);
}

void FcUpdateTransferButtons(FmFileCtrl* f) {
    f->BtDl->setEnabled(FCtlLvAnySelected(f->LvInstr));
    f->BtUl->setEnabled(FCtlLvCountSelected(f->LvPc) > 0);
}

// ---- handlers -----------------------------------------------------------------------

namespace {

// A transfer between the lists with its busy text, the dialog locked meanwhile.
void Transfer(FmFileCtrl* f, QTreeWidget* source, QTreeWidget* target, int32_t busyId,
              void (*run)(QTreeWidget*, QTreeWidget*)) {
    // With nothing selected it returns before the lock and the busy text, so neither has to be
    // undone.
    if (!FCtlLvAnySelected(source)) return;
    FCtlDlgDisable(f);
    StatBusyText(LangStr(busyId));
    run(source, target);
    StatBusyEnd();
    FCtlDlgEnable(f);
    FcUpdateTransferButtons(f);
}

}  // namespace

// The selection in the source list decides what moves: the instrument list here, the PC list for
// an upload.
void FcDownloadClick(FmFileCtrl* f) { Transfer(f, f->LvInstr, f->LvPc, 10132, &FCtlDownload); }

void FcUploadClick(FmFileCtrl* f) { Transfer(f, f->LvPc, f->LvInstr, 10133, &FCtlUpload); }

// One question covers the whole selection, with No as the default. The list is refilled while the
// dialog is still locked.
void FcInstrDeleteClick(FmFileCtrl* f, bool busyText) {
    if (FCtlLvAnySelected(f->LvInstr) && MsgAskYesNoDefNo(13670) == kMsgYes) {
        if (busyText) StatBusyText(LangStr(10134));
        FCtlDlgDisable(f);
        FCtlInstrDelete(f->LvInstr);
        FCtlInstrListFill(f->LvInstr);
        FCtlDlgEnable(f);
        if (busyText) StatBusyEnd();
    }
    // Must follow FCtlDlgEnable, since Qt gives no focus to a disabled widget and locking the
    // frame took it away from the list.
    f->LvInstr->setFocus();
    FcUpdateTransferButtons(f);
}

// Works like the instrument's delete but without locking the dialog.
void FcPcDeleteClick(FmFileCtrl* f, bool busyText) {
    if (FCtlLvAnySelected(f->LvPc) && MsgAskYesNoDefNo(13670) == kMsgYes) {
        if (busyText) StatBusyText(LangStr(10134));
        FCtlPcItemsDelete(f->LvPc);
        FCtlPcListFill(f->LvPc);
        if (busyText) StatBusyEnd();
    }
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}

void FcInstrRefreshClick(FmFileCtrl* f) {
    StatBusyText(LangStr(10135));
    FCtlDlgDisable(f);
    FCtlInstrListFill(f->LvInstr);
    StatBusyEnd();
    FCtlDlgEnable(f);
    f->LvInstr->setFocus();
    FcUpdateTransferButtons(f);
}

void FcPcRefreshClick(FmFileCtrl* f) {
    FCtlDlgDisable(f);
    FCtlPcListFill(f->LvPc);
    FCtlDlgEnable(f);
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}

// Takes one file even when several are selected. A folder, or no selection, brings the message
// instead; in both cases the list gets the focus back.
void FcPcEditClick(FmFileCtrl* f) {
    QTreeWidgetItem* it = Selected(f->LvPc);
    if (it && !FCtlLvItemIsFolder(it)) {
        FCtlDlgDisable(f);
        FCtlEditFile(PathOf(it), f);
        FCtlDlgEnable(f);
        // The editor may have changed the folder's files, so the list is read again; the item
        // taken above must not be used after this.
        FCtlPcListFill(f->LvPc);
    } else {
        MsgShow2Arg(13570, Kind(kTxtKindNoun), Kind(kTxtKindNoun));
    }
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}

void FcNewClick(FmFileCtrl* f) {
    FCtlDlgDisable(f);
    FCtlEditFile("", f);
    FCtlDlgEnable(f);
    FCtlPcListFill(f->LvPc);
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}

// A folder is entered and a file is edited, then the same refill serves both. The busy state
// covers only the folder change and the refill, not the time the editor is open.
void FcPcDblClick(FmFileCtrl* f) {
    if (QTreeWidgetItem* it = Selected(f->LvPc)) {
        if (FCtlLvItemIsFolder(it)) {
            Busy(true);
            CmbFolderOpen(f->CmbPc, FCtlItemText(it));
            Busy(false);
        } else {
            FCtlDlgDisable(f);
            FCtlEditFile(PathOf(it), f);
            FCtlDlgEnable(f);
        }
        Busy(true);
        FCtlPcListFill(f->LvPc);
        Busy(false);
        f->LvPc->setFocus();
    }
    FcUpdateTransferButtons(f);
}

// At a root there is no parent to go to, so only the message appears and the list stays as it is.
void FcPcDirUpClick(FmFileCtrl* f) {
    if (FsoIsRoot(gDsFolder)) {
        MsgShow(13660);
    } else {
        Busy(true);
        CmbFolderUp(f->CmbPc);
        FCtlPcListFill(f->LvPc);
        Busy(false);
    }
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}

// Does nothing for a file except return the focus to the list, where a double-click would open the
// editor.
void FcPcDirOpenClick(FmFileCtrl* f) {
    QTreeWidgetItem* it = Selected(f->LvPc);
    if (it && FCtlLvItemIsFolder(it)) {
        Busy(true);
        CmbFolderOpen(f->CmbPc, FCtlItemText(it));
        FCtlPcListFill(f->LvPc);
        Busy(false);
        FcUpdateTransferButtons(f);
    }
    f->LvPc->setFocus();
}

// The combo changes the folder first and the list is filled from it afterwards; the refill drops
// the old selection, so the buttons are recomputed last.
void FcComboClick(FmFileCtrl* f) {
    Busy(true);
    CmbClick(f->CmbPc);
    FCtlPcListFill(f->LvPc);
    Busy(false);
    f->LvPc->setFocus();
    FcUpdateTransferButtons(f);
}
