/*
 * Edits the settings of a multiple acquisition in gMultTrans: count or continuous series,
 * interval, display mode and automatic saving. The controls for numbers and modes write to the
 * record as they are used, and Refresh brings the other controls in line with it; folder, name and
 * type are stored by Finish after MultTransCheck has passed. FormLoad keeps a copy of the record
 * for Cancel. Checking and Ending silence FocusMoved while a message is up, while Finish checks
 * the input, or while the form closes.
 */
#include "windows/fmmulttrans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "frame/captions.h"
#include "frame/dialogs.h"
#include "frame/filesvc.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "platform/eventloop.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// The order here is the order in the type list. The saved type is matched by text and not by
// position, so reordering leaves stored settings valid.
const int32_t kTypeTexts[] = {11823, 11822, 11830, 11821, 11829, 11826, 11825};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    // A blank string must leave here: substr throws when its start is npos.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// The type of a list entry: the three characters before its last one.
std::string TypeOf(const std::string& entry) { return entry.size() >= 4 ? entry.substr(entry.size() - 4, 3) : ""; }

// A caption with its access key on the control it names.
QLabel* Label(int32_t id, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(LangStr(id).c_str(), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Returns 0 when the settings can be used, otherwise the number of the first check that failed,
// which Finish turns into a message or a focus change. Count and interval are checked whatever the
// acquisition mode is; folder and name matter only with automatic saving.
int16_t MultTransCheck(const MultTransRec& rec, bool autoSave, const std::string& folder, const std::string& name) {
    if (rec.AcqTimes < 1 || rec.AcqTimes > 9999) return 1;
    if (rec.AcqInterval < 0 || rec.AcqInterval > 9999) return 2;
    if (!autoSave) return 0;
    const std::string dir = Trim(folder);
    // The check has a side effect: a folder that does not exist is created, and only a failure to
    // create it counts as an error.
    if (!FileFolderExists(dir) && !FileMakeFolder(dir, true)) return 3;
    if (!FileNameValid(Trim(name))) return 4;
    return 0;
}

bool MultDispMode2Allowed() {
    const int16_t win = WinGetActive();
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    // Three sweeps still pass and a fourth rules the mode out; Refresh applies the same limit, so
    // the two must change together.
    return w->Mode != 8 && w->Mode != 3 && WvWinGetTgSub(win) != 3 && WvCount(win) < 4;
}

void MultTransDlg() {
    int16_t result = 1;
    {
        // The inner block destroys the form before DoEvents runs and before the acquisition
        // command starts. Result 2 comes from the OK button alone; Close stores the settings too,
        // but ends with 0.
        FmMultTrans form;
        result = DlgShowModal(&form);
    }
    DoEvents();
    if (result == 2) WvCmdDispWvs(true);
}

FmMultTrans::FmMultTrans() {
    setObjectName("FmMultTrans");
    auto* grid = new QGridLayout(this);
    FrUpdate = new QGroupBox(LangStr(11613).c_str(), this);
    auto* gu = new QGridLayout(FrUpdate);
    // Has no text of its own: the count box and LbTim follow it in the same row and complete the
    // sentence.
    OpAcqMode[0] = new QRadioButton(FrUpdate);
    TbTimes = new QLineEdit(FrUpdate);
    TbTimes->setMaxLength(4);
    // Digits only and at most four of them, so the value lies between 0 and 9999 and the interval
    // fits its 16 bits. The pattern also accepts an empty box.
    TbTimes->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TbTimes));
    OpAcqMode[1] = new QRadioButton(LangStr(11618).c_str(), FrUpdate);
    TbInterval = new QLineEdit(FrUpdate);
    TbInterval->setMaxLength(4);
    TbInterval->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TbInterval));
    LbTim = Label(11616, TbTimes, FrUpdate);
    LbInt = Label(11619, TbInterval, FrUpdate);
    LbIntUnits = new QLabel(LangStr(11622).c_str(), FrUpdate);
    gu->addWidget(OpAcqMode[0], 0, 0);
    gu->addWidget(TbTimes, 0, 1);
    gu->addWidget(LbTim, 0, 2);
    gu->addWidget(OpAcqMode[1], 1, 0, 1, 3);
    gu->addWidget(LbInt, 2, 0);
    gu->addWidget(TbInterval, 2, 1);
    gu->addWidget(LbIntUnits, 2, 2);
    FrResult = new QGroupBox(LangStr(11623).c_str(), this);
    auto* gr = new QGridLayout(FrResult);
    for (int k = 0; k < 3; ++k) {
        OpDispMode[k] = new QRadioButton(LangStr(11625 + k).c_str(), FrResult);
        gr->addWidget(OpDispMode[k], k, 0);
    }
    FrAutoSave = new QGroupBox(LangStr(11629).c_str(), this);
    auto* gs = new QGridLayout(FrAutoSave);
    BtAutoSave = new QCheckBox(LangStr(11639).c_str(), FrAutoSave);
    TbDir = new QLineEdit(FrAutoSave);
    BtBrowse = new QPushButton(LangStr(11637).c_str(), FrAutoSave);
    TbName = new QLineEdit(FrAutoSave);
    CbType = new QComboBox(FrAutoSave);
    for (int32_t id : kTypeTexts) CbType->addItem(LangStr(id).c_str());
    LbDir = Label(11631, TbDir, FrAutoSave);
    LbName = Label(11633, TbName, FrAutoSave);
    LbType = Label(11635, CbType, FrAutoSave);
    gs->addWidget(BtAutoSave, 0, 0, 1, 3);
    gs->addWidget(LbDir, 1, 0);
    gs->addWidget(TbDir, 1, 1);
    gs->addWidget(BtBrowse, 1, 2);
    gs->addWidget(LbName, 2, 0);
    gs->addWidget(TbName, 2, 1, 1, 2);
    gs->addWidget(LbType, 3, 0);
    gs->addWidget(CbType, 3, 1, 1, 2);
    BtOk = new QPushButton(LangStr(11611).c_str(), this);
    BtClose = new QPushButton(LangStr(11603).c_str(), this);
    BtCancel = new QPushButton(LangStr(11602).c_str(), this);
    BtHelp = new QPushButton(LangStr(11605).c_str(), this);
    BtOk->setObjectName("BtOk");
    BtClose->setObjectName("BtClose");
    BtCancel->setObjectName("BtCancel");
    BtOk->setDefault(true);
    grid->addWidget(FrUpdate, 0, 0);
    grid->addWidget(FrResult, 1, 0);
    grid->addWidget(FrAutoSave, 2, 0);
    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {BtOk, BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 3, 1);
    setWindowTitle(LangStr(11610).c_str());
    for (int k = 0; k < 2; ++k)
        connect(OpAcqMode[k], &QRadioButton::clicked, this, [this, k] {
            // The record changes at once, not when the dialog ends; Cancel relies on the copy in
            // Opening. Refresh checks the buttons in code, which does not raise clicked, so it
            // cannot call back into here.
            gMultTrans.AcqMode = int16_t(k);
            Refresh();
        });
    for (int k = 0; k < 3; ++k)
        connect(OpDispMode[k], &QRadioButton::clicked, this, [this, k] {
            gMultTrans.DispMode = int16_t(k);
            Refresh();
        });
    // textEdited reports typing but not setText, so Refresh can fill the box without coming back
    // here. An emptied box converts to 0, which the range check refuses for the count but accepts
    // for the interval.
    connect(TbTimes, &QLineEdit::textEdited, this, [this] {
        gMultTrans.AcqTimes = int32_t(std::lround(TbTimes->text().toDouble()));
        Refresh();
    });
    connect(TbInterval, &QLineEdit::textEdited, this,
            [this] { gMultTrans.AcqInterval = int16_t(std::lround(TbInterval->text().toDouble())); });
    connect(BtAutoSave, &QCheckBox::clicked, this, [this] {
        gMultTrans.AutoSave = BtAutoSave->isChecked() ? -1 : 0;
        Refresh();
    });
    connect(BtBrowse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, LangStr(13330).c_str(), TbDir->text());
        // An empty result means the user cancelled, and the folder in the box stays. A chosen one
        // reaches the record only through Finish.
        if (!dir.isEmpty()) TbDir->setText(dir);
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { Finish(2); });
    connect(BtClose, &QPushButton::clicked, this, [this] { Finish(0); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 11609); });

    // Context help of the controls, and the status help the mouse shows.
    const struct {
        QWidget* control;
        int32_t helpId, statusId;
    } ids[] = {
        {this, 11600, 0},          {BtOk, 11611, 11612},      {BtCancel, 11602, 11702},
        {BtClose, 11603, 11703},   {BtHelp, 11605, 11705},    {FrUpdate, 11613, 11614},
        {OpAcqMode[0], 11615, 11617}, {TbTimes, 11615, 11617}, {OpAcqMode[1], 11618, 11617},
        {LbTim, 11616, 11617},     {LbInt, 11619, 11620},     {TbInterval, 11621, 11620},
        {LbIntUnits, 11622, 11620}, {FrResult, 11623, 11624}, {OpDispMode[0], 11625, 11628},
        {OpDispMode[1], 11626, 11628}, {OpDispMode[2], 11627, 11628}, {FrAutoSave, 11629, 11630},
        {LbDir, 11631, 11632},     {TbDir, 11631, 11632},     {LbName, 11633, 11634},
        {TbName, 11633, 11634},    {LbType, 11635, 11636},    {CbType, 11635, 0},
        {BtBrowse, 11637, 11638},  {BtAutoSave, 11639, 11640},
    };
    // A status number of 0 means that no status text is set, as for the form itself and the type
    // list. The filter still goes on those two, so their events pass through eventFilter like the
    // rest.
    for (const auto& i : ids) {
        i.control->setProperty("helpId", i.helpId);
        if (i.statusId != 0) FrmSetStatusHelp(i.control, i.statusId);
        i.control->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
}

// Checks a number box when the focus leaves it and keeps the acquisition mode in step with the
// focus. Cancel is exempt, so the user can get out with a bad number in the box.
void FmMultTrans::FocusMoved(QWidget* from, QWidget* to) {
    if (Ending || Checking || !isVisible()) return;
    if (to != BtCancel && (from == TbTimes || from == TbInterval)) {
        const bool times = from == TbTimes;
        const int32_t v = times ? gMultTrans.AcqTimes : gMultTrans.AcqInterval;
        if (times ? (v < 1 || v > 9999) : (v < 0 || v > 9999)) {
            // The message box takes the focus and would bring this method up again for the same
            // bad value. The flag is cleared before setFocus, so that the return to the box is
            // handled as usual and selects its text.
            Checking = true;
            MsgShow(times ? 13310 : 13300);
            Checking = false;
            from->setFocus();
            return;
        }
    }
    // The option hands the focus to its count box. That raises another focus change, and the block
    // below then chooses the count mode.
    if (to == OpAcqMode[0]) {
        TbTimes->setFocus();
        return;
    }
    if (to == TbTimes) {
        OpAcqMode[0]->setChecked(true);
        gMultTrans.AcqMode = 0;
        Refresh();
    }
    if (to == TbTimes || to == TbInterval) static_cast<QLineEdit*>(to)->selectAll();
}

bool FmMultTrans::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}

void FmMultTrans::FormLoad() {
    DlgBegin(this, false);
    // Copied before the display mode can be reset below, so Cancel brings that value back as well.
    Opening = gMultTrans;
    const bool mode2 = MultDispMode2Allowed();
    OpDispMode[2]->setEnabled(mode2);
    if (!mode2 && gMultTrans.DispMode == 2) gMultTrans.DispMode = 0;
    TbDir->setText(gMultTrans.AutoSavePath.c_str());
    TbName->setText(gMultTrans.AutoSaveName.c_str());
    // Takes the first entry whose text contains the saved type. Without a saved type, or with one
    // that no entry contains, the first entry is chosen.
    int at = 0;
    for (int i = 0; i < CbType->count(); ++i)
        if (!gMultTrans.AutoSaveType.empty() && CbType->itemText(i).contains(gMultTrans.AutoSaveType.c_str())) {
            at = i;
            break;
        }
    CbType->setCurrentIndex(at);
    BtAutoSave->setChecked(gMultTrans.AutoSave != 0);
    Refresh();
    // The first focus goes to the option the settings hold. Left to the
    // tab order it would reach the count option, which hands it to the count
    // box, which chooses the count: a continuous series would open as one
    // sweep.
    OpAcqMode[gMultTrans.AcqMode == 1 ? 1 : 0]->setFocus();
}

// Shows the record in the controls after a change. It can also alter the record, taking display
// mode 2 back to 0 when the active window holds more than three sweeps.
void FmMultTrans::Refresh() {
    const MultTransRec& m = gMultTrans;
    OpAcqMode[m.AcqMode == 1 ? 1 : 0]->setChecked(true);
    // In a continuous series the Tab key skips the count box, because gaining the focus there
    // would choose the count mode. A click still reaches it.
    TbTimes->setFocusPolicy(m.AcqMode == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    // A box being typed in is left alone: clearing it sets the count to 0, and rewriting the box
    // would put a 0 under the cursor.
    if (!TbTimes->hasFocus()) TbTimes->setText(QString::number(m.AcqTimes));
    if (!TbInterval->hasFocus()) TbInterval->setText(QString::number(m.AcqInterval));
    if (m.DispMode == 2 && WvCount(WinGetActive()) > 3) gMultTrans.DispMode = 0;
    // A stored mode outside 0 to 2 would index past the three buttons; the clamp shows the nearest
    // one and leaves the record as it is.
    OpDispMode[std::clamp<int>(gMultTrans.DispMode, 0, 2)]->setChecked(true);
    const bool on = m.AutoSave != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{TbDir, TbName, CbType, BtBrowse}) w->setEnabled(on);
}

void FmMultTrans::Finish(int16_t result) {
    Checking = true;  // the checks below move the focus themselves
    const bool autoSave = BtAutoSave->isChecked();
    // After a failed check the form stays open with the focus on the field at fault. Checking is
    // cleared only after setFocus, so focusing the count box here does not switch a continuous
    // series to count mode.
    switch (MultTransCheck(gMultTrans, autoSave, Text(TbDir), Text(TbName))) {
        case 1: MsgShow(13310); TbTimes->setFocus(); Checking = false; return;
        case 2: MsgShow(13300); TbInterval->setFocus(); Checking = false; return;
        case 3: TbDir->setFocus(); Checking = false; return;
        case 4: MsgShow(13340); TbName->setFocus(); Checking = false; return;
        default: break;
    }
    Ending = true;
    // Stored after the checks have passed. Folder and name are trimmed just as MultTransCheck
    // trimmed them, so what is saved is what was checked; with automatic saving off they are kept
    // unchecked.
    gMultTrans.AutoSave = autoSave ? -1 : 0;
    gMultTrans.AutoSavePath = Trim(Text(TbDir));
    gMultTrans.AutoSaveName = Trim(Text(TbName));
    // Keeps just the three characters before the last one: an entry ending in "(*.abc)" is stored
    // as "abc". FormLoad looks for that text to find the entry again.
    gMultTrans.AutoSaveType = TypeOf(CbType->currentText().toStdString());
    DlgUnload(this, result);
}

void FmMultTrans::Cancel() {
    // Set before the form closes, so the focus leaving a number box no longer brings up a range
    // message. The whole record then goes back to its state at load.
    Ending = true;
    gMultTrans = Opening;
    DlgUnload(this, 1);
}
