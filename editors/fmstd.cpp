/*
 * Runs a dialog for one standard, with widgets created from the designed layout and kept by name
 * in ctl_. FormLoad fills the lists, sets defaults or loads gEdPath, then applies captions, help
 * ids and layout. From then on the signal handlers work: a new type or a toggled tick box marks
 * gEdDirty and reruns the layout, and a number box is checked and clamped when it loses the focus.
 * The layout and clamp rules take structs and strings, so the methods here copy widget state out,
 * call the rule and copy the result back. gEdDirty decides whether done asks about saving.
 */
#include "editors/fmstd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "editors/edflow.h"
#include "editors/edui.h"
#include "editors/stdchoice.h"
#include "editors/stdclamp.h"
#include "editors/stdlayout.h"
#include "files/edcols.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

namespace {

// Captions and clamp results are cp1252 strings while widgets hold QString; Cp1252FromQ is the way
// back.
QString Q(const std::string& s) { return Cp1252ToQ(s); }

// The thirteen number boxes.
const char* const kNumBoxes[] = {"TbSWT1", "TbSpan1", "TbCBW1", "TbMeasTime1", "TbManualRef1",
                                 "TbSWT2", "TbSpan2", "TbCBW2", "TbRatioCBW2", "TbFreqOffset2",
                                 "TbSWT3", "TbSpan3", "TbFreqOffset3"};

// The captions the layout owns.
const char* const kLayoutCaptions[] = {"Frame1", "Frame2", "Frame3", "FrManualRef1", "FrNoiseCorrection2",
                                       "LbManualRefUnit1"};

// Lets eventFilter pick out the boxes that go through EntryCheck. A new number box has to be added
// to kNumBoxes, or it gets neither the dirty handler nor the check.
bool IsNumBox(const QString& name) {
    for (const char* n : kNumBoxes)
        if (name == n) return true;
    return false;
}

}  // namespace

FmStdsEditor::FmStdsEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("FmStdsEditor");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    EdFormFont(this);
    const StdLayout design = StdDesignedLayout();
    // The order matters: a frame must come before the controls inside it, because the parent is
    // looked up in ctl_ and at() throws when it is not there yet.
    for (const std::string& name : StdControlOrder()) {
        const StdCtl& c = design.ctl.at(name);
        QWidget* parentW = c.parent.empty() ? static_cast<QWidget*>(this) : ctl_.at(c.parent);
        QWidget* w = nullptr;
        switch (c.kind) {
        case 'F': w = new QGroupBox(parentW); break;
        case 'T': w = new QLineEdit(parentW); break;
        case 'C': w = new QComboBox(parentW); break;
        case 'K': w = new QCheckBox(parentW); break;
        case 'B': w = new QPushButton(parentW); break;
        default: w = new QLabel(parentW); break;
        }
        w->setObjectName(QString::fromStdString(name));
        // A drop-down list is as high as its font makes it.
        const int h = c.kind == 'C' ? w->sizeHint().height() : EdPx(c.height);
        w->setGeometry(EdPx(c.left), EdPx(c.top), EdPx(c.width), h);
        ctl_[name] = w;
    }
    // The header's boxes move right as far as its labels need.
    int need = 0;
    for (const char* l : {"LbName", "LbDescr", "LbMeasType"}) {
        need = std::max(need, Ctl(l)->fontMetrics().horizontalAdvance(
                                  Q(std::string(l) == "LbDescr" ? LangStr(19229) + LangStr(19228)
                                                                : LangStr(std::string(l) == "LbName" ? 19284 : 19295))));
    }
    // The labels have EdPx(1560) pixels, less 6 for a gap. With room 100 and a widest text of 110,
    // the labels become 116 wide and the boxes move 10 to the right, so the gap stays as designed.
    const int room = EdPx(1680 - 120) - 6;
    if (need > room)
        for (const char* n : {"LbName", "LbDescr", "LbMeasType", "TbName", "CbExt", "TbDescr", "CbMeasType"}) {
            QWidget* w = Ctl(n);
            if (n[0] == 'L')
                w->resize(need + 6, w->height());
            else
                w->move(w->x() + need - room, w->y());
        }
    for (int b = 2; b <= 3; ++b) Ck("CbNoiseCorrection" + std::to_string(b))->setText("On");
    Tb("TbName")->setMaxLength(15);
    Tb("TbDescr")->setMaxLength(32);
    EdSetClientTwips(this, design.innerWidth, design.innerHeight);

    // These are connected after the controls are built, so building marks nothing. textChanged and
    // currentIndexChanged also fire for changes made by code, which is why FormLoad resets
    // gEdDirty as its last step.
    auto dirty = [] { gEdDirty = true; };
    auto dirtyLayout = [this] {
        gEdDirty = true;
        StdLayoutBlocks();
    };
    connect(Tb("TbName"), &QLineEdit::textChanged, this, [this] {
        setWindowTitle(Q(Title()));
        gEdDirty = true;
    });
    connect(Tb("TbDescr"), &QLineEdit::textChanged, this, dirty);
    for (const char* n : kNumBoxes) {
        connect(Tb(n), &QLineEdit::textChanged, this, dirty);
        Tb(n)->installEventFilter(this);
    }
    Tb("TbDescr")->installEventFilter(this);
    Cb("CbRefMeas1")->installEventFilter(this);
    connect(Cb("CbMeasType"), &QComboBox::currentIndexChanged, this, [this] { TypeChange(); });
    connect(Cb("CbRefMeas1"), &QComboBox::currentIndexChanged, this, dirtyLayout);
    // The limits of the manual reference depend on the unit, so the value already in the box is
    // clamped again as soon as another unit is chosen.
    connect(Cb("CbCHPUnit1"), &QComboBox::currentIndexChanged, this, [this] {
        gEdDirty = true;
        StdLayoutBlocks();
        std::string ref = Cp1252FromQ(Tb("TbManualRef1")->text());
        StdClampManualRef(ref, UnitCode());
        Tb("TbManualRef1")->setText(Q(ref));
    });
    // StdLayoutBlocks may refill this list, which changes its index. laying_ keeps such a change
    // from counting as an edit by the user.
    connect(Cb("CbFrqInputMode1"), &QComboBox::currentIndexChanged, this, [this] {
        if (!laying_) gEdDirty = true;
    });
    for (const char* n : {"CbManualRefEnabled1", "CbFreqCoupled2", "CbFreqCoupled3", "CbNoiseCorrection2",
                          "CbNoiseCorrection3"})
        connect(Ck(n), &QCheckBox::toggled, this, dirtyLayout);
    // The control names end in their block number, 1 to 3. The automatic tick boxes rerun the
    // layout; the three lists of a block only mark the form as changed.
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        for (const char* a : {"CbAutoRBW", "CbAutoVBW", "CbAutoSWT", "CbAutoSpan"})
            connect(Ck(a + n), &QCheckBox::toggled, this, dirtyLayout);
        for (const char* l : {"CbRBW", "CbVBW", "CbTrcDet"})
            connect(Cb(l + n), &QComboBox::currentIndexChanged, this, dirty);
    }
    connect(Bt("BtNew"), &QPushButton::clicked, this, [this] { New(); });
    connect(Bt("BtOpen"), &QPushButton::clicked, this, [this] { Open(); });
    connect(Bt("BtSave"), &QPushButton::clicked, this, [this] { Save(); });
    connect(Bt("BtClose"), &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(Bt("BtHelp"), &QPushButton::clicked, this, [this] { HlpShowContext(this, EdFormHelpId()); });
}

// An unknown name makes at() throw. The typed variants below cast without a check, so the caller
// must ask for the kind of control the design gives that name.
QWidget* FmStdsEditor::Ctl(const std::string& name) const { return ctl_.at(name); }
QLineEdit* FmStdsEditor::Tb(const std::string& name) const { return static_cast<QLineEdit*>(ctl_.at(name)); }
QComboBox* FmStdsEditor::Cb(const std::string& name) const { return static_cast<QComboBox*>(ctl_.at(name)); }
QCheckBox* FmStdsEditor::Ck(const std::string& name) const { return static_cast<QCheckBox*>(ctl_.at(name)); }
QPushButton* FmStdsEditor::Bt(const std::string& name) const { return static_cast<QPushButton*>(ctl_.at(name)); }

std::string FmStdsEditor::Title() const { return LangStr(19275 + gEdKind); }

// Translates the list position into the type code of the table, so the entries of CbMeasType must
// stand in the order of gEdStdTypes.
uint8_t FmStdsEditor::Type() const {
    return EdColUnitCode(gEdStdTypes, int16_t(Cb("CbMeasType")->currentIndex()));
}
uint8_t FmStdsEditor::RefCode() const {
    return EdColUnitCode(gEdStdRefModes, int16_t(Cb("CbRefMeas1")->currentIndex()));
}
uint8_t FmStdsEditor::UnitCode() const { return StdChoiceCode(Cb("CbCHPUnit1"), gEdStdUnits); }

// Collects the present state of the widgets in a StdLayout, lets the free function of the same
// name change it, and writes the result back. laying_ stops a nested run and tells the
// CbFrqInputMode1 handler that the layout is at work.
void FmStdsEditor::StdLayoutBlocks() {
    if (laying_) return;
    laying_ = true;
    StdLayout s = StdDesignedLayout();
    for (auto& [name, c] : s.ctl) {
        QWidget* w = ctl_.at(name);
        // Geometry is taken from the widgets and not from the design, so the header shift made in
        // the constructor survives each layout run.
        const QRect g = w->geometry();
        c.left = EdTw(g.x()), c.top = EdTw(g.y()), c.width = EdTw(g.width()), c.height = EdTw(g.height());
        // isHidden reads the widget's own flag. isVisible would be false for every control as long
        // as the dialog itself is not on the screen, and FormLoad lays out before that.
        c.visible = !w->isHidden();
        c.enabled = w->isEnabled();
        if (c.kind == 'K') s.ticked[name] = static_cast<QCheckBox*>(w)->isChecked();
    }
    s.typeIndex = int16_t(Cb("CbMeasType")->currentIndex());
    s.typeText = Cp1252FromQ(Cb("CbMeasType")->currentText());
    s.refIndex = int16_t(Cb("CbRefMeas1")->currentIndex());
    s.unitText = Cp1252FromQ(Cb("CbCHPUnit1")->currentText());
    QComboBox* freq = Cb("CbFrqInputMode1");
    for (int i = 0; i < freq->count(); ++i) s.freqItems.push_back(Cp1252FromQ(freq->itemText(i)));
    s.freqIndex = int16_t(freq->currentIndex());
    // Kept to see after the layout whether the entries changed.
    const std::vector<std::string> items = s.freqItems;

    ::StdLayoutBlocks(s);

    for (auto& [name, c] : s.ctl) {
        QWidget* w = ctl_.at(name);
        w->setGeometry(EdPx(c.left), EdPx(c.top), EdPx(c.width), EdPx(c.height));
        w->setHidden(!c.visible);
        w->setEnabled(c.enabled);
        // A help id of 0 leaves the id set earlier in place.
        if (c.helpId) w->setProperty("helpId", c.helpId);
    }
    // Just these captions are written back. The other controls keep the texts of StdSetTexts, so a
    // caption that varies with the type has to be listed in kLayoutCaptions.
    for (const char* n : kLayoutCaptions) {
        QWidget* w = ctl_.at(n);
        if (auto* f = qobject_cast<QGroupBox*>(w)) f->setTitle(Q(s.ctl[n].caption));
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Q(s.ctl[n].caption));
    }
    // Refilled only when an entry or the index differs, so an unchanged list is not cleared and no
    // index signals are sent for it.
    if (s.freqItems != items || s.freqIndex != freq->currentIndex()) {
        freq->clear();
        for (const auto& t : s.freqItems) freq->addItem(Q(t));
        freq->setCurrentIndex(s.freqIndex);
    }
    EdSetClientTwips(this, s.innerWidth, s.innerHeight);
    laying_ = false;
}

// Bandwidth and span are clamped as a pair and both boxes are rewritten. The callers pass first as
// true for the span of block 1 and false for blocks 2 and 3.
void FmStdsEditor::ClampChBw(const char* bw, const char* span, bool first) {
    std::string b = Cp1252FromQ(Tb(bw)->text()), s = Cp1252FromQ(Tb(span)->text());
    StdClampChBw(Type(), RefCode(), b, s, first);
    Tb(bw)->setText(Q(b));
    Tb(span)->setText(Q(s));
}

// Here the bandwidth is just an input; the span is the one box that changes.
void FmStdsEditor::ClampSpan(const char* bw, const char* span, bool first) {
    std::string s = Cp1252FromQ(Tb(span)->text());
    StdClampSpan(Type(), RefCode(), Cp1252FromQ(Tb(bw)->text()), s, first);
    Tb(span)->setText(Q(s));
}

// Another type means other limits, so the layout is redone and the values of the three blocks are
// clamped again. A box that others depend on goes first: bandwidth before span and ratio.
void FmStdsEditor::TypeChange() {
    gEdDirty = true;
    StdLayoutBlocks();
    const uint8_t t = Type();
    auto text = [this](const char* n) { return Cp1252FromQ(Tb(n)->text()); };
    auto put = [this](const char* n, const std::string& v) { Tb(n)->setText(Q(v)); };
    ClampChBw("TbCBW1", "TbSpan1", true);
    std::string swt = text("TbSWT1"), mt = text("TbMeasTime1");
    StdClampSweepTimeAndMeasTime(t, swt, mt);
    put("TbSWT1", swt), put("TbMeasTime1", mt);
    std::string ref = text("TbManualRef1");
    StdClampManualRef(ref, UnitCode());
    put("TbManualRef1", ref);
    ClampChBw("TbCBW2", "TbSpan2", false);
    for (const char* n : {"TbSWT2"}) {
        std::string v = text(n);
        StdClampSweepTime(t, v);
        put(n, v);
    }
    // Must follow the clamp of TbCBW2, because the ratio is limited by the bandwidth that is now
    // in that box.
    std::string ratio = text("TbRatioCBW2");
    StdClampRatioChBw(ratio, text("TbCBW2"));
    put("TbRatioCBW2", ratio);
    std::string off = text("TbFreqOffset2");
    StdClampFreqOffset(off);
    put("TbFreqOffset2", off);
    // Block 3 has no bandwidth box of its own, so its span is held against TbCBW1.
    ClampSpan("TbCBW1", "TbSpan3", false);
    std::string swt3 = text("TbSWT3");
    StdClampSweepTime(t, swt3);
    put("TbSWT3", swt3);
    std::string off3 = text("TbFreqOffset3");
    StdClampFreqOffset(off3);
    put("TbFreqOffset3", off3);
    // The layout may have changed the window's width, so it is centred again sideways and keeps
    // its height on the screen. On a width of 1280 a 700 wide window goes to 290; one of 1400
    // would give -60 and goes to 0.
    if (QScreen* sc = screen()) {
        const int left = (sc->geometry().width() - frameGeometry().width()) / 2;
        move(left < 0 ? 0 : int16_t(left), y());
    }
}

// An empty box passes and stays empty. A text that is no number gives a message and false, and
// eventFilter then returns the focus. A number is clamped by the rule for its box, which may also
// rewrite the boxes that depend on it.
bool FmStdsEditor::EntryCheck(QLineEdit* box) {
    const std::string text = Cp1252FromQ(box->text());
    if (text.empty()) return true;
    double v = 0;
    if (!EdParseNum(text, v)) {
        MsgShow(14210);
        return false;
    }
    const std::string n = box->objectName().toStdString();
    const uint8_t t = Type();
    // Adapter for the clamps that need just the type and the text.
    auto one = [&](void (*f)(uint8_t, std::string&)) {
        std::string s = text;
        f(t, s);
        box->setText(Q(s));
    };
    if (n == "TbCBW1") {
        ClampChBw("TbCBW1", "TbSpan1", true);
        // For type code 249 the spans of blocks 2 and 3 are tied to TbCBW1 as well. The later
        // calls read the bandwidth that the first one has already clamped.
        if (t == 249) ClampChBw("TbCBW1", "TbSpan2", false), ClampChBw("TbCBW1", "TbSpan3", false);
    } else if (n == "TbSpan1") {
        ClampSpan("TbCBW1", "TbSpan1", true);
    } else if (n == "TbSWT1") {
        // A new sweep time may change the measuring time too, so both boxes are written. In the
        // opposite case, below, TbSWT1 is just the limit and keeps its value.
        std::string s = text, mt = Cp1252FromQ(Tb("TbMeasTime1")->text());
        StdClampSweepTimeAndMeasTime(t, s, mt);
        box->setText(Q(s));
        Tb("TbMeasTime1")->setText(Q(mt));
    } else if (n == "TbMeasTime1") {
        std::string s = text;
        StdClampMeasTime(t, s, Cp1252FromQ(Tb("TbSWT1")->text()));
        box->setText(Q(s));
    } else if (n == "TbManualRef1") {
        std::string s = text;
        StdClampManualRef(s, UnitCode());
        box->setText(Q(s));
    } else if (n == "TbCBW2" || n == "TbRatioCBW2") {
        // Either box can break the ratio rule, so the ratio is clamped for both; a new bandwidth
        // is itself clamped first.
        if (n == "TbCBW2") ClampChBw("TbCBW2", "TbSpan2", false);
        std::string r = Cp1252FromQ(Tb("TbRatioCBW2")->text());
        StdClampRatioChBw(r, Cp1252FromQ(Tb("TbCBW2")->text()));
        Tb("TbRatioCBW2")->setText(Q(r));
    } else if (n == "TbSpan2") {
        // The span is held against the same bandwidth box that the TbCBW1 branch uses for this
        // type.
        ClampSpan(t == 249 ? "TbCBW1" : "TbCBW2", "TbSpan2", false);
    } else if (n == "TbSpan3") {
        ClampSpan("TbCBW1", "TbSpan3", false);
    } else if (n == "TbSWT2" || n == "TbSWT3") {
        one(StdClampSweepTime);
    } else if (n == "TbFreqOffset2" || n == "TbFreqOffset3") {
        std::string s = text;
        StdClampFreqOffset(s);
        box->setText(Q(s));
    }
    return true;
}

// Refuses an apostrophe, a comma or a double quote anywhere in the description: "Band 1, low"
// fails on its comma, "Band 1 low" passes.
bool FmStdsEditor::DescrCheck() {
    if (Cp1252FromQ(Tb("TbDescr")->text()).find_first_of("',\"") == std::string::npos) return true;
    MsgShow(14200);
    return false;
}

// Checks a field as it is left. It returns false throughout, so the widget still handles its own
// event. checking_ keeps focus changes during a check, such as those from its message box, from
// starting another one.
bool FmStdsEditor::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() != QEvent::FocusOut || checking_) return false;
    const auto reason = static_cast<QFocusEvent*>(ev)->reason();
    // The window losing the focus (to a message box, say) leaves no field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    auto* w = static_cast<QWidget*>(watched);
    checking_ = true;
    bool ok = true;
    if (w == Cb("CbRefMeas1"))
        ClampSpan("TbCBW1", "TbSpan1", true);
    else if (w == Tb("TbDescr"))
        ok = DescrCheck();
    else if (IsNumBox(w->objectName()))
        ok = EntryCheck(static_cast<QLineEdit*>(w));
    checking_ = false;
    if (!ok) w->setFocus();
    return false;
}

// The lists must be filled before defaults or a file can select entries in them. If the file can't
// be loaded, the form is only marked, and showEvent closes it.
void FmStdsEditor::FormLoad() {
    DlgBegin(this, false);
    for (const char* n : kNumBoxes) Tb(n)->clear();
    StdFillLists();
    if (gEdPath.empty()) {
        StdSetDefaults();
    } else if (!StdLoadFile(gEdPath)) {
        gEdDirty = false;
        unloadAtOnce_ = true;
        return;
    }
    StdSetTexts();
    StdSetHelpIds();
    // The texts give the noise-correction frame its designed caption; the
    // layout then gives each type its own at once.
    StdLayoutBlocks();
    // Comes last because filling, loading and laying out all run the change handlers, which set
    // the flag.
    gEdDirty = false;
}

void FmStdsEditor::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    // The zero timer puts the closing off until the event loop runs again, after the show event
    // has been handled.
    if (unloadAtOnce_) QTimer::singleShot(0, this, [this] { done(0); });
}

// Escape and the title bar's close button also end here, through QDialog's reject. Returning early
// keeps the dialog open. Clearing gEdPath makes the next editor start without a file unless a path
// is set again.
void FmStdsEditor::done(int result) {
    if (!unloadAtOnce_ && !SaveQuestion()) return;
    gEdPath.clear();
    QDialog::done(result);
}

// True means the caller may go on: nothing was changed, the user gave up the changes, or Save
// cleared gEdDirty. A save that leaves the flag set gives false, and the dialog stays open with
// its data.
bool FmStdsEditor::SaveQuestion() {
    if (!gEdDirty) return true;
    if (MsgAskYesNo(14240) != kMsgYes) return true;
    Save();
    return !gEdDirty;
}

// Adding the first entry to an empty QComboBox selects it and sends the index signal. TypeChange
// therefore runs while later lists are still empty, and what it calls has to cope with index -1.
void FmStdsEditor::StdFillLists() {
    auto fill = [](QComboBox* list, const EdColumnTable& table) {
        list->clear();
        for (size_t i = 0; i < table.size(); ++i) list->addItem(Q(EdColUnitText(table, int16_t(i))));
        list->setCurrentIndex(0);
    };
    QComboBox* type = Cb("CbMeasType");
    type->clear();
    // These entries are written by hand, not taken from gEdStdTypes, yet Type reads their
    // positions through that table. Both must keep the same order.
    for (int id : {15965, 16005, 15957, 16082}) type->addItem(Q(LangStr(id)));
    type->addItem(Q(LangStr(17175) + " / " + LangStr(17173)));
    type->setCurrentIndex(0);
    fill(Cb("CbRBW1"), gEdStdRbws);
    fill(Cb("CbVBW1"), gEdStdVbws);
    fill(Cb("CbTrcDet1"), gEdStdDetectors);
    fill(Cb("CbCHPUnit1"), gEdStdUnits);
    fill(Cb("CbRefMeas1"), gEdStdRefModes);
    fill(Cb("CbFrqInputMode1"), gEdStdFreqModes);
    for (const char* b : {"2", "3"}) {
        const std::string n = b;
        fill(Cb("CbRBW" + n), gEdStdRbws);
        fill(Cb("CbVBW" + n), gEdStdVbws);
        fill(Cb("CbTrcDet" + n), gEdStdDetectors);
    }
    // Entry 0 is the extension of the kind being edited, in upper case; entry 1 is the alternative
    // format.
    QComboBox* ext = Cb("CbExt");
    ext->clear();
    ext->addItem(Q(EdUpper(gEdExt)));
    ext->addItem(Q(LangStr(19264)));
    ext->setCurrentIndex(0);
}

// The numbers passed here are codes from the tables, not list positions: the 4 for the type is
// looked up with EdColIndexOfUnit and may stand anywhere in the list.
void FmStdsEditor::StdSetDefaults() {
    auto pos = [this](const char* list, const EdColumnTable& t, int code) {
        Cb(list)->setCurrentIndex(EdColIndexOfUnit(t, code));
    };
    pos("CbMeasType", gEdStdTypes, 4);
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        for (const char* a : {"CbAutoRBW", "CbAutoVBW", "CbAutoSWT", "CbAutoSpan"}) Ck(a + n)->setChecked(true);
        StdChoiceShow(Cb("CbRBW" + n), gEdStdRbws, 0, "");
        StdChoiceShow(Cb("CbVBW" + n), gEdStdVbws, 0, "");
        StdChoiceShow(Cb("CbTrcDet" + n), gEdStdDetectors, 1, "");
        Tb("TbSWT" + n)->clear();
        Tb("TbSpan" + n)->clear();
        // Block 1 has neither a coupling box nor a frequency offset; asking for them would make
        // ctl_.at throw.
        if (b > 1) {
            Ck("CbFreqCoupled" + n)->setChecked(false);
            Tb("TbFreqOffset" + n)->clear();
        }
    }
    Tb("TbCBW1")->clear();
    StdChoiceShow(Cb("CbCHPUnit1"), gEdStdUnits, 22, "");
    pos("CbRefMeas1", gEdStdRefModes, 0);
    pos("CbFrqInputMode1", gEdStdFreqModes, 1);
    Tb("TbManualRef1")->setText(Q(EdNumText(0)));
    Tb("TbMeasTime1")->clear();
    Tb("TbCBW2")->clear();
    Tb("TbRatioCBW2")->clear();
    StdLayoutBlocks();
}

// Caption ids for the title and the name label are a base plus gEdKind, so the kind must be set
// before the form loads.
void FmStdsEditor::StdSetTexts() {
    setWindowTitle(Q(gEdPath.empty() ? Title() : Title() + LangStr(19221) + gEdPath));
    const std::pair<const char*, int> texts[] = {
        {"BtClose", 19203}, {"BtHelp", 19205}, {"BtNew", 19224}, {"BtOpen", 19222}, {"BtSave", 19223},
        {"LbMeasType", 19295}, {"LbCBW1", 19211}, {"LbCBW2", 19211}, {"LbCHPUnit1", 19217},
        {"LbMeasTime1", 19218}, {"LbMeasTimeUnit1", 16721}, {"LbFrqInputMode1", 19300}, {"LbRefMeas1", 19311},
        {"LbManualRef1", 19314}, {"CbManualRefEnabled1", 19309}, {"LbRatioCBW2", 19303},
        {"LbCBWUnit1", 16722}, {"LbCBWUnit2", 16722}, {"LbRatioCBWUnit2", 16722}, {"LbFreqOffsetUnit2", 16722},
        {"LbFreqOffsetUnit3", 16722}, {"FrFreqCoupled2", 19308}, {"FrFreqCoupled3", 19308},
        {"CbFreqCoupled2", 19239}, {"CbFreqCoupled3", 19239}, {"FrNoiseCorrection2", 19312},
        {"FrNoiseCorrection3", 19312}};
    for (auto& [n, id] : texts) LangCtrlSet(Ctl(n), id);
    LangCtrlSet(Ctl("LbName"), 19280 + gEdKind);
    // Ctl returns a plain QWidget, so the label's text is set through its Qt property and needs no
    // cast.
    Ctl("LbDescr")->setProperty("text", Q(LangStr(19229) + LangStr(19228)));
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        // Prefixes that get the block number appended: "FrRBW" with block 2 gives "FrRBW2".
        const std::pair<const char*, int> block[] = {
            {"FrRBW", 19297}, {"FrVBW", 19299},      {"FrSWT", 19213},      {"FrSpan", 19216},
            {"CbAutoRBW", 19219}, {"CbAutoVBW", 19219}, {"CbAutoSWT", 19219}, {"CbAutoSpan", 19219},
            {"LbSWTUnit", 16721}, {"LbSpanUnit", 16722}, {"LbTrcDet", 19214}};
        for (auto& [p, id] : block) LangCtrlSet(Ctl(p + n), id);
    }
}

// Runs before the layout in FormLoad, so a nonzero help id from the layout replaces the one set
// here.
void FmStdsEditor::StdSetHelpIds() {
    setProperty("helpId", EdFormHelpId());
    setProperty("helpIdsWhatsThis", true);
    const std::pair<const char*, int> ids[] = {
        {"BtClose", 19203}, {"BtHelp", 19205}, {"BtNew", 19224}, {"BtOpen", 19222}, {"BtSave", 19223},
        {"TbName", 19280 + gEdKind}, {"CbExt", 19280 + gEdKind}, {"TbDescr", 19229}, {"CbMeasType", 19295},
        {"TbCBW1", 19211}, {"TbCBW2", 19211}, {"CbCHPUnit1", 19217}, {"TbMeasTime1", 19218},
        {"CbFrqInputMode1", 19300}, {"TbRatioCBW2", 19303}, {"FrFreqCoupled2", 19308},
        {"FrFreqCoupled3", 19308}, {"TbFreqOffset2", 19308}, {"TbFreqOffset3", 19308},
        {"FrNoiseCorrection3", 19312}};
    for (auto& [n, id] : ids) Ctl(n)->setProperty("helpId", id);
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        const std::pair<const char*, int> block[] = {
            {"FrRBW", 19297}, {"FrVBW", 19299}, {"FrSWT", 19213}, {"FrSpan", 19216}, {"CbTrcDet", 19214}};
        for (auto& [p, id] : block) Ctl(p + n)->setProperty("helpId", id);
    }
}

// The form is deleted after DlgShowModal returns, so nothing may keep a pointer to it or its
// controls.
void EdShowStandardsEditor() {
    auto* form = new FmStdsEditor();
    DlgShowModal(form);
    delete form;
}
