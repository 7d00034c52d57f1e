/*
 * Runs the dialog in which the user connects to the instrument over a serial port or, on a second
 * tab, opens datasets from a PC folder. The constructor builds the controls and wires their
 * signals, FormLoad fills them, and FmComRefresh then derives titles, visible buttons and enabled
 * controls from gInstrConnected and the current tab. Whatever changes the connection, the tab or
 * the folder has to end in FmComRefresh. The port and speed chosen are kept in gFmComPort and
 * gFmComBaud, and gFmComBusy blocks the dialog's closing while a connection is being made or
 * ended. InstrComDlg and InstrAutoConnect are the ways in for the rest of the program.
 */
#include "datasets/fmcom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "datasets/cmbpc.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsopen.h"
#include "datasets/fso.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "frame/imglst.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/comports.h"
#include "link/connect.h"
#include "platform/cp1252.h"
#include "platform/files.h"

// Set around InstrConnectDlg and InstrDisconnect. Cancel, Help and the closing of the window are
// refused meanwhile, so that the form is not torn down under a running call.
bool gFmComBusy = false;
// The choice made in this dialog, apart from gComPortNo, which FmComConnectClick writes once the
// instrument is connected.
int16_t gFmComPort = 1;
int32_t gFmComBaud = 19200;

namespace {

std::string Text(QComboBox* c) {
    return Cp1252FromQ(c->currentText());
}

// A text the combo does not list leaves its selection as it was.
void SetComboText(QComboBox* c, const QString& text) {
    int i = c->findText(text);
    if (i >= 0) c->setCurrentIndex(i);
}

// The port combo's entry of a port number, when it lists that port.
void SetComboPort(QComboBox* c, int16_t portNo) {
    // Compares the number FmComPortList stored as item data, so the wording of the label does not
    // matter.
    int i = c->findData(int(portNo));
    if (i >= 0) c->setCurrentIndex(i);
}

// After the current folder moved: the list refilled, the dialog refreshed.
void PcFolderMoved(FmCom* f) {
    DsPcListFill(f->LvPc);
    FmComRefresh(f);
    f->LvPc->setFocus();
}

void PcDirOpen(FmCom* f) {
    QTreeWidgetItem* item = f->LvPc->currentItem();
    // Both tests are needed: a tree can have a current item while nothing is selected, and Open
    // should act on a folder the user sees marked.
    if (!DsLvAnySelected(f->LvPc) || !item || !DsLvItemIsFolder(item)) return;
    CmbFolderOpen(f->CmbPc, FsPathFromQ(item->text(0)));
    PcFolderMoved(f);
}

void PcDirUp(FmCom* f) {
    // A root has no parent to go to, so the user gets a message and the list stays as it is.
    if (FsoIsRoot(gDsFolder)) {
        MsgShow(13660);
        f->LvPc->setFocus();
        FmComRefresh(f);
        return;
    }
    CmbFolderUp(f->CmbPc);
    PcFolderMoved(f);
}

// Opens the selected datasets and passes over folders. One success is enough to close the dialog;
// if none opened, it stays for another choice. The unload waits until after the loop, which still
// reads items of the form's list.
void OpenSelected(FmCom* f) {
    int opened = 0;
    StatSetBusy(true);
    for (QTreeWidgetItem* item : f->LvPc->selectedItems()) {
        if (DsLvItemIsFolder(item)) continue;
        if (DsOpenAsWindow(DsLvPcPath(item))) ++opened;
    }
    StatSetBusy(false);
    if (opened > 0) DlgUnload(f, 1);
}

// Gives the focus to the first button that can be used: Open on the PC tab, otherwise Connect, or
// Disconnect while connected. FmComRefresh has to run first because it sets the visibility and
// enabling tested here.
void Activate(FmCom* f) {
    FmComRefresh(f);
    if (f->BtOpen->isVisible())
        f->BtOpen->setFocus();
    else if (f->BtCon->isEnabled())
        f->BtCon->setFocus();
    else if (f->BtDisc->isEnabled())
        f->BtDisc->setFocus();
}

}  // namespace

FmCom::FmCom(QWidget* parent) : QDialog(parent) {
    setObjectName("FmCom");
    TcConnect = new QTabWidget(this);
    TcConnect->setObjectName("TcConnect");
    auto* tab0 = new QWidget;
    auto* g0 = new QGridLayout(tab0);
    LbComPort = new QLabel(tab0);
    LbComPort->setObjectName("LbComPort");
    LbComBaud = new QLabel(tab0);
    LbComBaud->setObjectName("LbComBaud");
    CbComPort = new QComboBox(tab0);
    CbComPort->setObjectName("CbComPort");
    CbComBaud = new QComboBox(tab0);
    CbComBaud->setObjectName("CbComBaud");
    g0->addWidget(LbComPort, 0, 0);
    g0->addWidget(CbComPort, 0, 1);
    g0->addWidget(LbComBaud, 1, 0);
    g0->addWidget(CbComBaud, 1, 1);
    g0->setRowStretch(2, 1);
    auto* tab1 = new QWidget;
    auto* v1 = new QVBoxLayout(tab1);
    auto* h1 = new QHBoxLayout;
    CmbPc = new CmbPcBox(tab1);
    CmbPc->setObjectName("CmbPc");
    CmbPc->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    CmbPc->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbPc->setMinimumContentsLength(12);
    BtPcDirOpen = new QPushButton("Open", tab1);
    BtPcDirOpen->setObjectName("BtPcDirOpen");
    BtPcDirUp = new QPushButton("Up", tab1);
    BtPcDirUp->setObjectName("BtPcDirUp");
    h1->addWidget(CmbPc, 1);
    h1->addWidget(BtPcDirOpen);
    h1->addWidget(BtPcDirUp);
    LvPc = new QTreeWidget(tab1);
    LvPc->setObjectName("LvPc");
    DsLvInit(LvPc);
    v1->addLayout(h1);
    v1->addWidget(LvPc);
    TcConnect->addTab(tab0, "Instrument");
    TcConnect->addTab(tab1, "PC");
    // A click on a tab takes the focus, as a tab control does; otherwise the
    // focus stays on Open, which the instrument tab hides, and slips on to
    // Cancel, where the next Return would close the dialog.
    TcConnect->tabBar()->setFocusPolicy(Qt::StrongFocus);

    auto* buttons = new QVBoxLayout;
    BtCon = new QPushButton(this);
    BtCon->setObjectName("BtCon");
    BtDisc = new QPushButton(this);
    BtDisc->setObjectName("BtDisc");
    BtOpen = new QPushButton(this);
    BtOpen->setObjectName("BtOpen");
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    for (QPushButton* b : {BtCon, BtOpen, BtDisc, BtCancel, BtHelp}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->addWidget(TcConnect, 1);
    top->addLayout(buttons);

    // The free area of the dialog clears the status help as the mouse
    // passes over it, not only while a button is held.
    setMouseTracking(true);
    setProperty("helpId", 10800);
    const std::pair<QWidget*, int> helpIds[] = {
        {BtCon, 10831}, {BtDisc, 10829}, {BtOpen, 10834}, {BtCancel, 10802}, {BtHelp, 10805},
        {CbComPort, 10812}, {CbComBaud, 10823}, {CmbPc, 10835}, {BtPcDirOpen, 10836},
        {BtPcDirUp, 10837}, {LvPc, 10838}};
    for (auto& [w, id] : helpIds) w->setProperty("helpId", id);
    // Status help shown while the mouse is over a control.
    const std::pair<QWidget*, int> statusIds[] = {
        {BtCon, 10832}, {BtDisc, 10830}, {BtCancel, 11702}, {BtHelp, 11705}, {CbComPort, 10811}};
    // The filter is what brings the Enter events of these controls to FmCom::eventFilter, which
    // reads the id back from the property.
    for (auto& [w, id] : statusIds) {
        w->setProperty("statusId", id);
        w->installEventFilter(this);
    }

    // The activated signal comes from a choice by the user, not from setCurrentIndex in code.
    // FmComRefresh therefore has to set gFmComPort itself when it changes the combo.
    connect(CbComPort, &QComboBox::activated, this, [this] { gFmComPort = FmComPortOf(Text(CbComPort)); });
    connect(CbComBaud, &QComboBox::activated, this, [this] { gFmComBaud = std::atoi(Text(CbComBaud).c_str()); });
    connect(BtCon, &QPushButton::clicked, this, [this] { FmComConnectClick(this); });
    connect(BtDisc, &QPushButton::clicked, this, [this] { FmComDisconnectClick(this); });
    connect(BtOpen, &QPushButton::clicked, this, [this] { OpenSelected(this); });
    // Tests the flag directly, so a refused Cancel is silent, whereas Help goes through
    // FmComIsBusy and beeps.
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        if (!gFmComBusy) DlgUnload(this, 1);
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] {
        // The PC tab has a topic of its own: the id of its Open button.
        if (!FmComIsBusy()) HlpShowContext(this, TcConnect->currentIndex() == 1 ? 10834 : 10807);
    });
    connect(BtPcDirOpen, &QPushButton::clicked, this, [this] { PcDirOpen(this); });
    connect(BtPcDirUp, &QPushButton::clicked, this, [this] { PcDirUp(this); });
    connect(CmbPc, &QComboBox::activated, this, [this] {
        CmbClick(CmbPc);
        PcFolderMoved(this);
    });
    // A folder is entered and the dialog stays; a dataset closes it, provided that it could be
    // opened.
    connect(LvPc, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (DsLvItemIsFolder(item)) {
            PcDirOpen(this);
        } else if (DsOpenAsWindow(DsLvPcPath(item))) {
            DlgUnload(this, 1);
        }
    });
    connect(TcConnect, &QTabWidget::currentChanged, this, [this] { FmComRefresh(this); });
    // Keeps the folder last shown for the next start, whichever button finished the dialog.
    connect(this, &QDialog::finished, this, [] {
        std::string err;
        IniPutDsPath(IniFileName(), gDsFolder, &err);
    });
}

void FmCom::FormLoad() {
    LangFormSet(this, 10800, 10800);
    LangCtrlSet(BtCon, 10831);
    LangCtrlSet(BtDisc, 10829);
    LangCtrlSet(BtOpen, 10834);
    LangCtrlSet(BtCancel, 10802);
    LangCtrlSet(BtHelp, 10805);
    LangCtrlSet(LbComPort, 10812);
    LangCtrlSet(LbComBaud, 10823);
    DlgBegin(this, false);

    // A change of tab already runs FmComRefresh through currentChanged, while the combos are still
    // empty. The call at the end of FormLoad sets the controls again once they are filled.
    TcConnect->setCurrentIndex(gIniConnected || gInstrConnected ? 0 : 1);
    FmComPortList(CbComPort);
    CbComBaud->clear();
    // The entries have to read as plain numbers: choosing one passes its text to atoi, and
    // FmComRefresh finds one by the digits of gFmComBaud.
    for (int id = 10824; id <= 10828; ++id) CbComBaud->addItem(Cp1252ToQ(LangStr(id)));
    gFmComBusy = false;
    // The port combo must be filled by now. If gComPortNo does not exist on this PC, the entry
    // selected in the combo counts, and with an empty list FmComPortOf returns 1.
    gFmComPort = GenComExists(gComPortNo) ? gComPortNo : FmComPortOf(Text(CbComPort));
    gFmComBaud = gBaudTable[0];
    DsPcFolderInit();
    CmbInit(CmbPc);
    DsPcListFill(LvPc);
    FmComRefresh(this);
}

bool FmCom::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::Enter) {
        // A control without the property gives 0 and leaves the status text alone. The event is
        // passed on in either case.
        const int id = watched->property("statusId").toInt();
        if (id) StatHelpLng(id);
    }
    return QDialog::eventFilter(watched, ev);
}

void FmCom::mouseMoveEvent(QMouseEvent* ev) {
    StatClearHelp();
    QDialog::mouseMoveEvent(ev);
}

// Closing the window while busy is refused with a beep.
void FmCom::closeEvent(QCloseEvent* ev) {
    if (FmComIsBusy()) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void FmCom::changeEvent(QEvent* ev) {
    QDialog::changeEvent(ev);
    // The event comes both when the window gains and when it loses activation; the second test
    // keeps the focus from being moved on the way out.
    if (ev->type() == QEvent::ActivationChange && isActiveWindow()) Activate(this);
}

void FmComShow() {
    FmCom* form = new FmCom();
    DlgShow(form);
    // The form has no parent that would delete it, so it is freed here once DlgShow returns.
    delete form;
}

// Beeps as a side effect, so it belongs where the user has just tried something, not in a silent
// check of the state.
bool FmComIsBusy() {
    if (gFmComBusy) QApplication::beep();
    return gFmComBusy;
}

void FmComPortList(QComboBox* combo) {
    combo->clear();
    // The number goes in as item data for SetComboPort. The first port found is selected, then
    // replaced by gComPortNo if that port exists.
    for (int n = 1; n <= 255; ++n)
        if (GenComExists(int16_t(n))) combo->addItem(ComPortLabel(int16_t(n)), n);
    if (combo->count() > 0) combo->setCurrentIndex(0);
    if (GenComExists(gComPortNo)) SetComboPort(combo, gComPortNo);
}

std::string FmComFolderInit(const std::string& fromSettings) { return DsFolderFromSetting(fromSettings); }

// Skips a prefix of three characters and reads the digits after it: "COM12" gives 12. An empty
// text gives 1, and a text of one to three characters gives 0.
int16_t FmComPortOf(const std::string& text) {
    if (text.empty()) return 1;
    int v = text.size() > 3 ? std::atoi(text.c_str() + 3) : 0;
    return int16_t(v);
}

void FmComRefresh(FmCom* f) {
    f->setWindowTitle(Cp1252ToQ(LangStr(gInstrConnected ? 10833 : 10800)));
    if (gInstrConnected && f->TcConnect->currentIndex() != 0) {
        // Without the blocker, setCurrentIndex would emit currentChanged and enter FmComRefresh
        // again from within itself.
        QSignalBlocker block(f->TcConnect);
        f->TcConnect->setCurrentIndex(0);
    }
    const bool pcTab = f->TcConnect->currentIndex() == 1;
    f->BtCon->setVisible(!pcTab);
    f->BtDisc->setVisible(!pcTab);
    f->BtOpen->setVisible(pcTab);
    for (QWidget* w : {static_cast<QWidget*>(f->CmbPc), static_cast<QWidget*>(f->LvPc),
                       static_cast<QWidget*>(f->BtPcDirOpen), static_cast<QWidget*>(f->BtPcDirUp)})
        w->setEnabled(pcTab);
    f->BtCon->setEnabled(!gInstrConnected);
    f->BtDisc->setEnabled(gInstrConnected);
    // While connected, the tabs, port and speed are locked, so the PC tab can be reached again
    // only after a disconnect.
    const bool free = !gInstrConnected;
    for (QWidget* w : {static_cast<QWidget*>(f->TcConnect->tabBar()), static_cast<QWidget*>(f->CbComPort),
                       static_cast<QWidget*>(f->CbComBaud), static_cast<QWidget*>(f->LbComPort),
                       static_cast<QWidget*>(f->LbComBaud)})
        w->setEnabled(free);
    // Showing a port in the combo chooses it, as a click on it would: the
    // port Connect uses is always the one the combo shows.
    if (gComPortNo != 0) {
        SetComboPort(f->CbComPort, gComPortNo);
        // An empty combo must not count as a choice, since FmComPortOf would turn its empty text
        // into port 1.
        if (!f->CbComPort->currentText().isEmpty()) gFmComPort = FmComPortOf(Text(f->CbComPort));
    }
    if (gFmComBaud != 0) SetComboText(f->CbComBaud, QString::number(gFmComBaud));
}

void FmComConnectClick(FmCom* f) {
    if (f->CbComPort->currentText().isEmpty()) {
        // No port at all: the user learns what was looked for, not nothing.
        if (f->CbComPort->count() == 0) MsgShowText(ComNoPortText(), 10812);
        f->CbComPort->setFocus();
        return;
    }
    if (f->CbComBaud->currentText().isEmpty()) {
        f->CbComBaud->setFocus();
        return;
    }
    if (gFmComBusy) {
        QApplication::beep();
        return;
    }
    // Set before the connection dialog starts and cleared as soon as it returns, because DlgUnload
    // and the refresh below belong to a form that is free again.
    gFmComBusy = true;
    f->TcConnect->setEnabled(false);
    InstrConnectDlg(gFmComPort, gFmComBaud, true);
    gFmComBusy = false;
    f->TcConnect->setEnabled(true);
    FmComRefresh(f);
    // After a failed attempt the dialog stays open for another try, and the stored port and speed
    // are not written here.
    if (!gInstrConnected) return;
    gComPortNo = gFmComPort;
    gBaudTable[0] = gFmComBaud;
    DlgUnload(f, 0);
}

// The dialog stays open after a disconnect, so that the user can connect again or go to the PC
// tab. The Cancel button changes its caption and help topic to 10803 and takes the focus.
void FmComDisconnectClick(FmCom* f) {
    if (gFmComBusy) return;
    gFmComBusy = true;
    InstrDisconnect(true);
    gFmComBusy = false;
    FmComRefresh(f);
    LangCtrlSet(f->BtCancel, 10803);
    f->BtCancel->setProperty("helpId", 10803);
    f->BtCancel->setFocus();
}

// The argument is not used. With a connection already up nothing happens; otherwise the user is
// asked through the dialog.
void InstrAutoConnect(int16_t) {
    if (!gInstrConnected) InstrComDlg();
}

// StatCmdBegin and StatCmdEnd enclose the whole life of the form: it is already deleted when the
// second one runs.
void InstrComDlg() {
    StatCmdBegin();
    FmComShow();
    StatCmdEnd();
}
