/*
 * Shows the sweep settings as a thin Qt form over the control states in gWvSet. A widget signal
 * goes through Act to the matching WvSet function, whose handlers change the sweep and the states,
 * and Sync then copies the states back into the widgets. The states are the master copy, so a
 * value set on a widget alone is lost at the next Sync. WvSetLoad has to fill them before the
 * first Sync, and the dialog ends through WvSetUnload. The limit-line file picker and the hooks
 * that open the dialogs are here too.
 */
#include "panels/wvsetdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstdlib>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "frame/frmmain.h"
#include "frame/help.h"
#include "frame/parse.h"
#include "panels/windlgs.h"
#include "panels/wvset.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/filedialog.h"
#include "platform/files.h"
#include "platform/updown.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "windows/winhooks.h"

FmWvSet* gFmWvSet = nullptr;

namespace {

// The design sizes are taken as the client area's: the window manager adds
// its frame and title bar around it.
constexpr int32_t kFrameW = 0, kFrameH = 0;

// At 96 dpi a pixel is 1440 / 96 = 15 twips, so a Left of 1455 becomes 97. The division drops any
// remainder.
QRect Twips(const WvSetCtl& c) { return QRect(c.Left / 15, c.Top / 15, c.Width / 15, c.Height / 15); }

// Caption id and status help id of each control (0 none).
struct CtlText {
    int id;
    int32_t caption, status, help;
};
// LangInit and HelpIds both walk this table. A zero caption leaves the widget's text alone, which
// the edit fields and lists need because their content comes from the control states.
const CtlText kTexts[] = {
    {kWsBtClose, 18503, 11701, 18503},        {kWsBtCancel, 18502, 11702, 18502},
    {kWsBtDefault, 18510, 18511, 18510},      {kWsBtSelUL, 18512, 18513, 18512},
    {kWsBtSelLL, 18514, 18515, 18514},        {kWsBtHelp, 18505, 11705, 18505},
    {kWsLbUnit, 18518, 0, 0},                 {kWsLbRange, 18516, 0, 0},
    {kWsCbMemTrace, 18520, 18521, 18520},     {kWsCbLowLimit, 18522, 18523, 18522},
    {kWsCbUppLimit, 18524, 18525, 18524},     {kWsCbLowThreshold, 18534, 18535, 18534},
    {kWsCbUppThreshold, 18536, 18537, 18536}, {kWsFrTrcStyle, 18530, 18531, 18530},
    {kWsBtTrcStyle0, 18532, 0, 18532},        {kWsBtTrcStyle1, 18533, 0, 18533},
    {kWsCbVSWRLimit, 18526, 18527, 18526},    {kWsLbVSWRLimVal, 18528, 0, 0},
    {kWsTxVSWRLim, 0, 18529, 18528},          {kWsUdVSWRLim, 0, 18529, 18528},
    {kWsLbTraceMath, 18538, 0, 0},            {kWsLbMeasTraceMode, 18539, 0, 0},
    {kWsLbDegreePerDiv, 18541, 0, 0},         {kWsCbWrap, 18540, 0, 18540},
    {kWsCbUnit, 0, 0, 18518},                 {kWsCbRange, 0, 0, 18516},
    {kWsCbTraceMath, 0, 0, 18538},            {kWsCbMeasTraceMode, 0, 0, 18539},
    {kWsTxDegreePerDiv, 0, 0, 18541},         {kWsUdDegreePerDiv, 0, 0, 18541},
};

// A caption broken at the blank nearest its middle.
QString TwoLines(const QString& text) {
    // The strict comparison keeps the earlier of two equally near blanks. "Select upper limit" has
    // 18 characters and blanks at 6 and 12, both 3 away from 9, so it breaks after "Select". A
    // caption without a blank comes back unchanged.
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2))) best = i;
    if (best < 0) return text;
    QString two = text;
    two[best] = '\n';
    return two;
}

// The parent owns the new widget and deletes it, so the form's pointers need no cleanup.
template <class T>
T* Make(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

}  // namespace

void WvSetDlgOpen() {
    // Only a trace window's sweep can be edited (the menu item and the
    // graph's double click see to that; an automation call may not).
    if (WvGetCvIdx(WvWinGetActWv(WinGetActive())) >= 0) {
        FmWvSet form;
        DlgShow(&form);
    }
    // Runs on both paths, so the busy state also ends when no dialog was shown.
    StatBusyEnd();
}

void WvSetMarkInputOpen() {
    FmMarkInputShow(WinGetActive());
    StatBusyEnd();
}

// The value itself carries nothing: initialising it at program start runs the lambda, and that is
// what fills the two hooks.
const bool kWvSetWinHooks = [] {
    gWvMarkInputOpenHook = WvSetMarkInputOpen;
    gWvSetDlgOpenHook = WvSetDlgOpen;
    return true;
}();

// Returns the chosen path, or an empty string when the operator cancels; WvSetSelLimit ends its
// loop on the empty one.
std::string WvSetLimitFileDlg(const std::string& fileName, const std::string& folder) {
    QFileDialog dlg(gFrmMain, Cp1252ToQ(LangStr(11800)));
    dlg.setObjectName("WvSetLimitFileDlg");
    dlg.setProperty("helpId", 11800);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setDefaultSuffix("zql");
    // The pattern in the filter text names the extension; the list matches
    // it without regard to case.
    dlg.setNameFilter(Cp1252ToQ(LangStr(11833)));
    FileDlgFitColumns(dlg);
    if (!folder.empty()) dlg.setDirectory(FsPathToQ(folder));
    if (!fileName.empty()) dlg.selectFile(FsPathToQ(fileName));
    const bool accepted = SeamExec(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    const std::string path = accepted ? FsPathFromQ(dlg.selectedFiles().front()) : std::string();
    // The main window may be null, as its use as the dialog's parent also allows.
    if (gFrmMain) {
        gFrmMain->setEnabled(true);
        gFrmMain->ComDlg.initDir = StrCutBackslash(gLastDir);
    }
    DoEvents();
    return path;
}

// Creates and connects the widgets but gives them no captions, positions or values; those come
// with FormLoad. The connections that edit the sweep go through Act, so the form is brought up to
// date after each of them.
FmWvSet::FmWvSet() {
    setObjectName("FmWvSet");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The design's 8-point dialog font at 96 dpi, which its twips were laid
    // out for.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    setFont(font);
    LbUnit = Make<QLabel>(this, "LbUnit");
    LbRange = Make<QLabel>(this, "LbRange");
    LbTraceMath = Make<QLabel>(this, "LbTraceMath");
    LbMeasTraceMode = Make<QLabel>(this, "LbMeasTraceMode");
    LbDegreePerDiv = Make<QLabel>(this, "LbDegreePerDiv");
    LbVSWRLimVal = Make<QLabel>(this, "LbVSWRLimVal");
    CbUnit = Make<QComboBox>(this, "CbUnit");
    CbRange = Make<QComboBox>(this, "CbRange");
    CbTraceMath = Make<QComboBox>(this, "CbTraceMath");
    CbMeasTraceMode = Make<QComboBox>(this, "CbMeasTraceMode");
    CbMemTrace = Make<QCheckBox>(this, "CbMemTrace");
    CbUppLimit = Make<QCheckBox>(this, "CbUppLimit");
    CbLowLimit = Make<QCheckBox>(this, "CbLowLimit");
    CbUppThreshold = Make<QCheckBox>(this, "CbUppThreshold");
    CbLowThreshold = Make<QCheckBox>(this, "CbLowThreshold");
    FrTrcStyle = Make<QGroupBox>(this, "FrTrcStyle");
    for (int i = 0; i < 2; ++i) {
        // The frame is the parent, so the positions of the two buttons count from the frame's
        // corner, and Qt treats them as one exclusive pair.
        BtTrcStyle[i] = Make<QRadioButton>(FrTrcStyle, "BtTrcStyle");
        BtTrcStyle[i]->setProperty("Index", i);
    }
    CbVSWRLimit = Make<QCheckBox>(this, "CbVSWRLimit");
    TxVSWRLim = Make<QLineEdit>(this, "TxVSWRLim");
    // The arrows step by the dialog's own rules from the text; the box
    // itself keeps no number.
    UdVSWRLim = new UpDownBox(nullptr, this);
    UdVSWRLim->setObjectName("UdVSWRLim");
    TxDegreePerDiv = Make<QLineEdit>(this, "TxDegreePerDiv");
    UdDegreePerDiv = new UpDownBox(nullptr, this);
    UdDegreePerDiv->setObjectName("UdDegreePerDiv");
    CbWrap = Make<QCheckBox>(this, "CbWrap");
    BtClose = Make<QPushButton>(this, "BtClose");
    BtCancel = Make<QPushButton>(this, "BtCancel");
    BtDefault = Make<QPushButton>(this, "BtDefault");
    BtSelUL = Make<QPushButton>(this, "BtSelUL");
    BtSelLL = Make<QPushButton>(this, "BtSelLL");
    BtHelp = Make<QPushButton>(this, "BtHelp");
    // Push buttons in a QDialog are auto-default, and a focused one would take the Enter key.
    // Switching that off leaves Enter to Close.
    for (QPushButton* b : {BtClose, BtCancel, BtDefault, BtSelUL, BtSelLL, BtHelp}) b->setAutoDefault(false);
    BtClose->setDefault(true);  // the Enter key
    // Needs all widgets to exist, since Widget returns the member pointers as they are at the time
    // of the call.
    for (int id = 0; id < kWsCtlCount; ++id) Widget(id)->installEventFilter(this);
    installEventFilter(this);

    for (QComboBox* cb : {CbUnit, CbRange, CbTraceMath, CbMeasTraceMode}) cb->setEditable(false);
    const std::pair<QComboBox*, int> lists[] = {
        {CbUnit, kWsCbUnit}, {CbRange, kWsCbRange}, {CbTraceMath, kWsCbTraceMath},
        {CbMeasTraceMode, kWsCbMeasTraceMode}};
    // The init capture copies the id, because a C++17 lambda cannot capture a structured binding
    // by its name. The same form is used in the loops below.
    for (auto [cb, id] : lists)
        connect(cb, &QComboBox::currentIndexChanged, this, [this, id = id](int i) { Act([&] { WvSetChoose(id, i); }); });
    const std::pair<QCheckBox*, int> boxes[] = {
        {CbMemTrace, kWsCbMemTrace},         {CbUppLimit, kWsCbUppLimit}, {CbLowLimit, kWsCbLowLimit},
        {CbUppThreshold, kWsCbUppThreshold}, {CbLowThreshold, kWsCbLowThreshold},
        {CbVSWRLimit, kWsCbVSWRLimit},       {CbWrap, kWsCbWrap}};
    for (auto [box, id] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, id = id](bool on) { Act([&] { WvSetCheck(id, on); }); });
    for (int i = 0; i < 2; ++i)
        connect(BtTrcStyle[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A switch raises toggled on both buttons. The one going off is ignored, since
            // WvSetOption clears the other state itself.
            if (on) Act([&] { WvSetOption(i); });
        });
    const std::pair<QLineEdit*, int> texts[] = {{TxVSWRLim, kWsTxVSWRLim}, {TxDegreePerDiv, kWsTxDegreePerDiv}};
    for (auto [box, id] : texts) {
        // textEdited reports the operator's typing and not a setText, so text written by Sync does
        // not come back as an edit.
        connect(box, &QLineEdit::textEdited, this,
                [this, id = id](const QString& t) { Act([&] { WvSetType(id, Cp1252FromQ(t)); }); });
        // Comes with the Enter key or when the field loses focus, which is when the typed text is
        // checked and applied.
        connect(box, &QLineEdit::editingFinished, this, [this, id = id] { Act([&] { WvSetLeave(id); }); });
    }
    const std::pair<UpDownBox*, int> arrows[] = {{UdVSWRLim, kWsUdVSWRLim}, {UdDegreePerDiv, kWsUdDegreePerDiv}};
    for (auto [ud, id] : arrows) {
        connect(ud->Up, &QToolButton::clicked, this, [this, id = id] { Act([&] { WvSetArrow(id, 1); }); });
        connect(ud->Down, &QToolButton::clicked, this, [this, id = id] { Act([&] { WvSetArrow(id, -1); }); });
    }
    // Close applies the values before it unloads with result 0. The finished handler below then
    // hands the dialog result to WvSetUnload.
    connect(BtClose, &QPushButton::clicked, this, [this] {
        Act(WvSetCloseApply);
        DlgUnload(this, 0);
    });
    // Cancel bypasses Act: the form is about to go, so there is no point in copying the restored
    // states into its widgets.
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        WvSetCancel();
        DlgUnload(this, 1);
    });
    connect(BtDefault, &QPushButton::clicked, this, [this] { Act(WvSetDefault); });
    connect(BtSelLL, &QPushButton::clicked, this, [this] { Act([] { WvSetSelLimit(false); }); });
    connect(BtSelUL, &QPushButton::clicked, this, [this] { Act([] { WvSetSelLimit(true); }); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 18507); });
    // However the dialog ends: a result other than Close puts the sweep back.
    connect(this, &QDialog::finished, this, [] { WvSetUnload(gDlgResult); });
    gFmWvSet = this;
}

// Covers a form destroyed without having finished. After a normal end this is a second call, which
// WvSetUnload has to tolerate. The global is cleared only if it still points to this form, so
// another dialog's entry would survive.
FmWvSet::~FmWvSet() {
    WvSetUnload(kDlgResultPreset);
    if (gFmWvSet == this) gFmWvSet = nullptr;
}

// The position in the table is the control id, so the order must match the kWs ids. A new id needs
// its widget at the same place: a gap at the end would be a null pointer, which the loops over
// kWsCtlCount use unchecked. Ids out of range give nullptr.
QWidget* FmWvSet::Widget(int id) const {
    QWidget* const all[kWsCtlCount] = {
        LbUnit,         CbUnit,
        LbRange,        CbRange,
        CbMemTrace,     CbUppLimit,
        CbLowLimit,     CbUppThreshold,
        CbLowThreshold, FrTrcStyle,
        BtTrcStyle[0],  BtTrcStyle[1],
        CbVSWRLimit,    LbVSWRLimVal,
        TxVSWRLim,      UdVSWRLim,
        LbTraceMath,    CbTraceMath,
        LbMeasTraceMode, CbMeasTraceMode,
        LbDegreePerDiv, TxDegreePerDiv,
        UdDegreePerDiv, CbWrap,
        BtClose,        BtCancel,
        BtDefault,      BtSelUL,
        BtSelLL,        BtHelp};
    return id >= 0 && id < kWsCtlCount ? all[id] : nullptr;
}

void FmWvSet::Act(const std::function<void()>& action) {
    // Signals raised while Sync writes the widgets are not operator input; letting them through
    // would run the handlers again from inside Sync.
    if (syncing_) return;
    action();
    // One action can change many controls, such as a new range that alters lists and boxes, so the
    // whole form is copied and not just the control used.
    Sync();
}

void FmWvSet::LangInit() {
    LangFormSet(this, 18500, 18500);
    for (const CtlText& t : kTexts)
        if (t.caption) LangCtrlSet(Widget(t.id), t.caption);
    // The tall Select buttons carry their captions on two lines.
    for (QPushButton* b : {BtSelUL, BtSelLL}) b->setText(TwoLines(b->text()));
}

// Sets the help id of the form as a whole, then those of the single controls. Status help
// registered here is served by eventFilter, which the constructor installed on each widget.
void FmWvSet::HelpIds() {
    setProperty("helpId", 18500);
    for (const CtlText& t : kTexts) {
        if (t.help) Widget(t.id)->setProperty("helpId", t.help);
        if (t.status) FrmSetStatusHelp(Widget(t.id), t.status);
    }
}

void FmWvSet::FormLoad() {
    LangInit();
    HelpIds();
    DlgBegin(this, false);
    // Fills the control states that Sync shows next; in the other order the form would come up
    // with stale ones.
    WvSetLoad();
    Sync();
}

// Copies one way, from states to widgets. The blocker silences the widget being written, and the
// flag makes Act ignore anything another widget emits meanwhile.
void FmWvSet::Sync() {
    syncing_ = true;
    for (int id = 0; id < kWsCtlCount; ++id) {
        const WvSetCtl& c = gWvSet.Ctl[id];
        QWidget* w = Widget(id);
        const QSignalBlocker block(w);
        w->setGeometry(Twips(c));
        w->setVisible(c.Visible);
        w->setEnabled(c.Enabled);
        if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(c.Checked);
        if (auto* option = qobject_cast<QRadioButton*>(w)) {
            // Neither option may be on: exclusive groups refuse that.
            option->setAutoExclusive(false);
            option->setChecked(c.Checked);
            option->setAutoExclusive(true);
        }
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (const std::string& s : c.Items) items << Cp1252ToQ(s);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
            // The entries are replaced only when they differ. Replacing them loses the current
            // index, so the selection is set after this step.
            if (shown != items) {
                list->clear();
                list->addItems(items);
            }
            // A Sel of -1 shows the list with no entry selected.
            list->setCurrentIndex(c.Sel);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QString text = Cp1252ToQ(c.Text);
            // setText moves the cursor to the end. Each keystroke leads to a Sync, so without this
            // test typing in the middle of a text would throw the cursor to its end.
            if (edit->text() != text) edit->setText(text);
        }
    }
    // The width is fixed by the design, while the height is read from the state each time, so the
    // form can grow or shrink while it is open.
    setFixedSize((kWsDesignWidth - kFrameW) / 15, (gWvSet.Height - kFrameH) / 15);
    syncing_ = false;
}

void FmWvSet::keyPressEvent(QKeyEvent* ev) {
    // Esc cancels, as the close box does.
    if (ev->key() == Qt::Key_Escape) {
        // Clicking the button runs WvSetCancel and DlgUnload. QDialog's own handling of Esc would
        // call reject and pass WvSetCancel by.
        BtCancel->click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmWvSet::eventFilter(QObject* watched, QEvent* ev) {
    // Status help just looks at the event; what happens to it is decided by the base class.
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}
