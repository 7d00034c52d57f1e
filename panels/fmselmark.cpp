/*
 * Lets the operator switch markers and deltas, set markers, limit the search range and choose
 * format, impedance and the n-dB value. Handlers pass the action to Sm functions, and Paint then
 * copies gSm and its View into the controls, so the screen follows that state and not the click.
 * gSm.Paint lets code outside the form ask for the same repaint; it is set at the end of FormLoad
 * and cleared when the form is destroyed. Leaving a box or coming back to the dialog enters
 * through eventFilter, with ndbRefused_ and ending_ deciding what a focus change may do.
 */
#include "panels/fmselmark.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "decode/analyzer_texts.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "panels/selmark.h"
#include "panels/windlgs.h"
#include "platform/cp1252.h"
#include "platform/updown.h"
#include "windows/registry.h"
#include "windows/tables/wvtsc.h"

namespace {

constexpr int kTw = 15;  // twips per pixel at the design size
constexpr int kPitch = 300;
constexpr int kFrameTop = 120, kRightCol = 5280, kWidth = 7800;

// The division drops the remainder: 1000 twips give 66 pixels.
QRect Twips(int left, int top, int width, int height) { return QRect(left / kTw, top / kTw, width / kTw, height / kTw); }

void Help(QWidget* w, int32_t id) {
    w->setProperty("helpId", id);
}

// An exclusive group does not let its checked button be cleared, so exclusivity is lifted while
// the states are set. A null choice leaves no button checked.
void SetChecked(QButtonGroup* group, QAbstractButton* chosen) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(b == chosen);
    group->setExclusive(true);
}

void SetText(QLineEdit* box, const std::string& text) {
    const QString t = Cp1252ToQ(text);
    // setText moves the cursor to the end and drops the selection, so an unchanged text is left
    // alone; Paint runs often enough for this to disturb someone editing.
    if (box->text() != t) box->setText(t);
}

void SelectText(QComboBox* list, const std::string& text) {
    // A text not in the list gives index -1, which leaves the list with nothing selected.
    const int i = list->findText(Cp1252ToQ(text));
    list->setCurrentIndex(i);
}

std::string Text(const QLineEdit* box) { return Cp1252FromQ(box->text()); }

}  // namespace

int16_t FmSelMarkShow(int16_t) {
    FmSelMark form;
    const int16_t result = DlgShowModal(&form);
    // However the dialog ended, the window's tables show what it holds now.
    if (WinInUse(gSm.Win)) WvTscWinBuild(gSm.Win);
    return result;
}

FmSelMark::FmSelMark() {
    setObjectName("FmSelMark");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    // Connect uses the widgets at once, so they have to be built before it.
    Build();
    Connect();
}

// The callback holds a pointer to this form, and the global gSm outlives it; left set, it would
// call into a destroyed object.
FmSelMark::~FmSelMark() { gSm.Paint = nullptr; }

void FmSelMark::Build() {
    auto frame = [this](const char* name, QRect r) {
        auto* f = new QGroupBox(this);
        f->setObjectName(name);
        f->setGeometry(r);
        return f;
    };
    FrMarker = frame("FrMarker", Twips(120, kFrameTop, 2400, 2220));
    FrDelta = frame("FrDelta", Twips(2640, kFrameTop, 2400, 2220));
    FrSetMrkr = frame("FrSetMrkr", Twips(120, 2760, 4920, 1620));
    FrLimitSearch = frame("FrLimitSearch", Twips(120, 4500, 4920, 1380));
    FrMarkerFormat = frame("FrMarkerFormat", Twips(120, 6000, 4920, 1320));
    FrNdbDown = frame("FrNdbDown", Twips(kRightCol, 2760, 2400, 1200));
    // The groups are not kept as members: Paint reaches them again through the group() of one of
    // their buttons.
    auto* offsets = new QButtonGroup(this);
    auto* setters = new QButtonGroup(this);
    for (int j = 1; j <= 6; ++j) {
        CbMarkers[j] = new QCheckBox(FrMarker);
        CbMarkers[j]->setObjectName("CbMarkers");
        CbMarkers[j]->setGeometry(Twips(120, kPitch * j, 2160, 285));
        CbDeltas[j] = new QCheckBox(FrDelta);
        CbDeltas[j]->setObjectName("CbDeltas");
        CbDeltas[j]->setGeometry(Twips(120, kPitch * j, 2160, 285));
        BtSetMrkr[j] = new QRadioButton(FrSetMrkr);
        BtSetMrkr[j]->setObjectName("BtSetMrkr");
        // The six buttons stand side by side: number 3 starts at 120 + 2 * 780 = 1680 twips, pixel
        // 112.
        BtSetMrkr[j]->setGeometry(Twips(120 + (j - 1) * 780, 300, 720, 285));
        setters->addButton(BtSetMrkr[j], j);
    }
    for (int j = 0; j <= 6; ++j) {
        // Gets no geometry here. Place lays buttons 1 to 6 over the marker check boxes and button
        // 0 one row below them.
        BtOffset[j] = new QRadioButton(FrMarker);
        BtOffset[j]->setObjectName("BtOffset");
        offsets->addButton(BtOffset[j], j);
    }
    for (int j = 1; j <= 6; ++j) {
        CbMarkers[j]->setProperty("Index", j);
        CbDeltas[j]->setProperty("Index", j);
        BtSetMrkr[j]->setProperty("Index", j);
    }
    for (int j = 0; j <= 6; ++j) BtOffset[j]->setProperty("Index", j);
    auto button = [](QWidget* parent, const char* name, QRect r) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setGeometry(r);
        // Keeps Enter for BtClose; an auto-default button would become the default while it has
        // the focus.
        b->setAutoDefault(false);
        return b;
    };
    BtPeak = button(FrSetMrkr, "BtPeak", Twips(120, 720, 1500, 375));
    BtNextPeak = button(FrSetMrkr, "BtNextPeak", Twips(1710, 720, 1500, 375));
    BtMin = button(FrSetMrkr, "BtMin", Twips(3300, 720, 1500, 375));
    BtAllPeak = button(FrSetMrkr, "BtAllPeak", Twips(120, 1140, 4680, 375));
    BtClose = button(this, "BtClose", Twips(kRightCol, 200, 2400, 375));
    BtDef = button(this, "BtDef", Twips(kRightCol, 680, 2400, 375));
    BtAllMarkOff = button(this, "BtAllMarkOff", Twips(kRightCol, 1160, 2400, 375));
    BtAllDeltaOff = button(this, "BtAllDeltaOff", Twips(kRightCol, 1640, 2400, 375));
    BtCancel = button(this, "BtCancel", Twips(kRightCol, 4400, 2400, 375));
    BtHelp = button(this, "BtHelp", Twips(kRightCol, 4880, 2400, 375));
    BtClose->setDefault(true);
    CbLimitSearch = new QCheckBox(FrLimitSearch);
    CbLimitSearch->setObjectName("CbLimitSearch");
    CbLimitSearch->setGeometry(Twips(120, 180, 3000, 285));
    // The pointers come in by reference because the row creates the widgets and stores them in the
    // members. The name is a suffix: "StartSearch" gives LbStartSearch, TbStartSearch,
    // UdStartSearch and CbUnitStartSearch.
    auto rangeRow = [this](int top, QLabel*& label, QLineEdit*& box, UpDownBox*& spin, QComboBox*& unit,
                           const char* names) {
        label = new QLabel(FrLimitSearch);
        label->setGeometry(Twips(120, top + 40, 1400, 255));
        box = new QLineEdit(FrLimitSearch);
        box->setGeometry(Twips(1560, top, 1500, 315));
        // Created without a text box to drive: a step goes to OnStep, and the new text comes back
        // from gSm through Paint.
        spin = new UpDownBox(nullptr, FrLimitSearch);
        spin->setGeometry(Twips(3060, top, 255, 315));
        unit = new QComboBox(FrLimitSearch);
        unit->setGeometry(Twips(3420, top, 1200, 315));
        const QString n = QString::fromLatin1(names);
        label->setObjectName("Lb" + n);
        box->setObjectName("Tb" + n);
        spin->setObjectName("Ud" + n);
        unit->setObjectName("CbUnit" + n);
    };
    rangeRow(560, LbStartSearch, TbStartSearch, UdStartSearch, CbUnitStartSearch, "StartSearch");
    rangeRow(960, LbStopSearch, TbStopSearch, UdStopSearch, CbUnitStopSearch, "StopSearch");
    LbMarkerFormat = new QLabel(FrMarkerFormat);
    LbMarkerFormat->setObjectName("LbMarkerFormat");
    LbMarkerFormat->setGeometry(Twips(120, 340, 1400, 255));
    CbMarkerFormat = new QComboBox(FrMarkerFormat);
    CbMarkerFormat->setObjectName("CbMarkerFormat");
    CbMarkerFormat->setGeometry(Twips(1560, 300, 3060, 315));
    LbImpedance = new QLabel(FrMarkerFormat);
    LbImpedance->setObjectName("LbImpedance");
    LbImpedance->setGeometry(Twips(120, 800, 1400, 255));
    TbImpedance = new QLineEdit(FrMarkerFormat);
    TbImpedance->setObjectName("TbImpedance");
    TbImpedance->setGeometry(Twips(1560, 760, 1500, 315));
    UdImpedance = new UpDownBox(nullptr, FrMarkerFormat);
    UdImpedance->setObjectName("UdImpedance");
    UdImpedance->setGeometry(Twips(3060, 760, 255, 315));
    CbUnitImpedance = new QComboBox(FrMarkerFormat);
    CbUnitImpedance->setObjectName("CbUnitImpedance");
    CbUnitImpedance->setGeometry(Twips(3420, 760, 1200, 315));
    CbNdbDown = new QCheckBox(FrNdbDown);
    CbNdbDown->setObjectName("CbNdbDown");
    CbNdbDown->setGeometry(Twips(120, 240, 2160, 285));
    TbNdbDown = new QLineEdit(FrNdbDown);
    TbNdbDown->setObjectName("TbNdbDown");
    TbNdbDown->setGeometry(Twips(120, 660, 900, 315));
    UpNdbDown = new UpDownBox(nullptr, FrNdbDown);
    UpNdbDown->setObjectName("UpNdbDown");
    UpNdbDown->setGeometry(Twips(1020, 660, 255, 315));
    LbNdbDownUnit = new QLabel(FrNdbDown);
    LbNdbDownUnit->setObjectName("LbNdbDownUnit");
    LbNdbDownUnit->setGeometry(Twips(1380, 700, 600, 255));
    LbNdbDownUnit->setText("dB");
    // The search is recursive and so reaches controls inside the frames, but it finds only what
    // exists by now; a widget created after this line would get no status help and no focus
    // handling.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

// Relies on clicked, activated and textEdited, which setChecked, setCurrentIndex and setText do
// not emit; a switch to toggled or textChanged would make Paint run the handlers.
void FmSelMark::Connect() {
    // Only the operator's own actions run the handlers: the values the
    // refresh puts into the controls never act on the window.
    for (int j = 1; j <= 6; ++j) {
        connect(CbMarkers[j], &QCheckBox::clicked, this, [this, j](bool on) {
            // The check box has already flipped itself by now. Paint sets it from View.MarkerTick,
            // so a click that did not take effect is also undone on screen.
            SmMarkerClick(int16_t(j), on);
            Paint();
        });
        connect(CbDeltas[j], &QCheckBox::clicked, this, [this, j](bool on) {
            SmDeltaClick(int16_t(j), on);
            Paint();
        });
        connect(BtSetMrkr[j], &QRadioButton::clicked, this, [this, j] {
            SmSetMrkrChosen(int16_t(j));
            Paint();
        });
    }
    for (int j = 0; j <= 6; ++j)
        connect(BtOffset[j], &QRadioButton::clicked, this, [this, j] {
            SmOffsetChosen(int16_t(j));
            Paint();
        });
    // Serves the buttons whose function takes no argument. The inner lambda copies fn, since the
    // parameter is gone when the click comes.
    auto act = [this](QPushButton* b, void (*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            fn();
            Paint();
        });
    };
    act(BtAllMarkOff, SmAllMarkOff);
    act(BtAllDeltaOff, SmAllDeltaOff);
    act(BtAllPeak, SmAllPeak);
    connect(BtPeak, &QPushButton::clicked, this, [this] { SmPlace(1), Paint(); });
    connect(BtNextPeak, &QPushButton::clicked, this, [this] { SmPlace(2), Paint(); });
    connect(BtMin, &QPushButton::clicked, this, [this] { SmPlace(3), Paint(); });
    connect(CbLimitSearch, &QCheckBox::clicked, this, [this](bool on) { SmLimitClick(on), Paint(); });
    // No Paint here: the box already shows what was typed, and gSm.StartEdited decides whether a
    // later Paint may replace it.
    connect(TbStartSearch, &QLineEdit::textEdited, this, [](const QString& t) { SmStartTyped(Cp1252FromQ(t)); });
    connect(TbStopSearch, &QLineEdit::textEdited, this, [](const QString& t) { SmStopTyped(Cp1252FromQ(t)); });
    connect(CbUnitStartSearch, &QComboBox::activated, this, [this](int) {
        // The flag tells the two ends of the range apart, false for start and true for stop, as it
        // does for SmSpin.
        SmUnitChosen(false, Cp1252FromQ(CbUnitStartSearch->currentText()));
        Paint();
    });
    connect(CbUnitStopSearch, &QComboBox::activated, this, [this](int) {
        SmUnitChosen(true, Cp1252FromQ(CbUnitStopSearch->currentText()));
        Paint();
    });
    UdStartSearch->OnStep = [this](int32_t d) { SmSpin(false, int16_t(d)), Paint(); };
    UdStopSearch->OnStep = [this](int32_t d) { SmSpin(true, int16_t(d)), Paint(); };
    connect(CbMarkerFormat, &QComboBox::activated, this, [this](int) {
        // The code is found from the shown text and not from the list index, so the order of the
        // list does not matter.
        SmFormatChosen(uint8_t(StgSmithFmtFromText(Cp1252FromQ(CbMarkerFormat->currentText()))));
        Paint();
    });
    // The box text goes along because typing alone does not report it; otherwise a number typed
    // just before the step would be missed.
    UdImpedance->OnStep = [this](int32_t d) { SmImpedanceSpin(Text(TbImpedance), int16_t(d)), Paint(); };
    connect(CbUnitImpedance, &QComboBox::activated, this, [this](int i) {
        // Here the index itself is passed on, so the order in which FormLoad adds the units
        // matters.
        SmImpedanceUnitChosen(Text(TbImpedance), int16_t(i));
        Paint();
    });
    connect(CbNdbDown, &QCheckBox::clicked, this, [this](bool on) { SmNdbClick(on), Paint(); });
    UpNdbDown->OnStep = [this](int32_t d) { SmNdbSpin(Text(TbNdbDown), int16_t(d)), Paint(); };
    // A new keystroke lifts the refusal, which lets Close work and Paint write the box again.
    connect(TbNdbDown, &QLineEdit::textEdited, this, [this] { ndbRefused_ = false; });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        // A refused n-dB text keeps the dialog open, as its box keeps the focus.
        if (ndbRefused_) return;
        SmClose();
        ending_ = true;
        DlgUnload(this, 0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        // Set before SmCancel, so that a focus change during it does not apply a text being given
        // up.
        ending_ = true;
        SmCancel();
        DlgUnload(this, 1);
    });
    connect(BtDef, &QPushButton::clicked, this, [this] { SmRestore(), Paint(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] {
        SmHelp();
        Paint();
        HlpShowContext(this, 18607);
    });
}

void FmSelMark::FormLoad() {
    // Stays empty until the lists are filled: while it is, nothing can repaint a half-loaded form
    // through it, and activating the dialog skips SmRefresh.
    gSm.Paint = nullptr;
    // Captions, help ids and range units below are all read from gSm, so this has to come before
    // them.
    SmOpen();
    SmSetCaptions();
    SmSetHelpIds();
    DlgBegin(this, false);
    CbUnitImpedance->clear();
    // The order must agree with gSm.ImpUnit, which Paint uses as the index into this list.
    for (const std::string& u : {LangStr(16707) + LangStr(16736), LangStr(16736), LangStr(16708) + LangStr(16736)})
        CbUnitImpedance->addItem(Cp1252ToQ(u));
    CbMarkerFormat->clear();
    // Paint finds the entry by the text StgSmithFmtText returns, so these seven captions have to
    // match those texts exactly.
    for (int32_t id = 16318; id <= 16324; ++id) CbMarkerFormat->addItem(Cp1252ToQ(LangStr(id)));
    for (QComboBox* list : {CbUnitStartSearch, CbUnitStopSearch}) {
        list->clear();
        for (const std::string& u : gSm.RangeUnits) list->addItem(Cp1252ToQ(u));
    }
    gSm.Paint = [this] { Paint(); };
    Paint();
}

void FmSelMark::SmSetCaptions() {
    const bool dist = gSm.DistanceLayout != 0;
    LangFormSet(this, 18600, 18600);
    LangCtrlSet(FrMarker, dist ? 18620 : 18618);
    LangCtrlSet(FrDelta, dist ? 18624 : 18622);
    // Marker 1 alone has a second caption, chosen by gSm.Marker1C; markers 2 to 6 use 18651 to
    // 18655.
    LangCtrlSet(CbMarkers[1], gSm.Marker1C ? 18691 : 18650);
    for (int j = 2; j <= 6; ++j) LangCtrlSet(CbMarkers[j], 18649 + j);
    for (int j = 1; j <= 6; ++j) {
        LangCtrlSet(BtOffset[j], 18655 + j);
        // The ids lie in blocks of six, one block for each layout: delta 3 takes 18665, or 18671
        // in the distance layout, and its setter below 18677 or 18683.
        LangCtrlSet(CbDeltas[j], dist ? 18668 + j : 18662 + j);
        LangCtrlSet(BtSetMrkr[j], dist ? 18680 + j : 18674 + j);
    }
    // Outside the loop because its id follows that of button 6, 18661, instead of preceding that
    // of button 1.
    LangCtrlSet(BtOffset[0], 18662);
    LangCtrlSet(FrSetMrkr, 18626);
    LangCtrlSet(BtPeak, 18628);
    LangCtrlSet(BtNextPeak, 18630);
    LangCtrlSet(BtMin, 18632);
    LangCtrlSet(BtAllPeak, 18634);
    LangCtrlSet(BtAllMarkOff, 18612);
    LangCtrlSet(BtAllDeltaOff, dist ? 18616 : 18614);
    LangCtrlSet(CbLimitSearch, 18638);
    LangCtrlSet(LbStartSearch, 18640);
    LangCtrlSet(LbStopSearch, 18642);
    LangCtrlSet(FrMarkerFormat, 18689);
    LangCtrlSet(LbMarkerFormat, 18687);
    LangCtrlSet(LbImpedance, 18688);
    LangCtrlSet(CbNdbDown, 18690);
    LangCtrlSet(BtClose, 18603);
    LangCtrlSet(BtDef, 18610);
    LangCtrlSet(BtCancel, 18602);
    LangCtrlSet(BtHelp, 18605);
}

void FmSelMark::SmSetHelpIds() {
    const bool dist = gSm.DistanceLayout != 0;
    Help(this, 18600);
    // The label, box, spinner and unit list of a search row share one id, so help is the same
    // wherever in the row it is asked for.
    const std::pair<QWidget*, int32_t> ids[] = {
        {BtClose, 18603}, {BtCancel, 18602}, {BtHelp, 18605}, {BtDef, 18610}, {FrSetMrkr, 18626},
        {BtAllPeak, 18634}, {BtPeak, 18628}, {BtNextPeak, 18630}, {BtMin, 18632}, {FrLimitSearch, 18636},
        {CbLimitSearch, 18638}, {LbStartSearch, 18640}, {TbStartSearch, 18640}, {UdStartSearch, 18640},
        {CbUnitStartSearch, 18640}, {LbStopSearch, 18642}, {TbStopSearch, 18642}, {UdStopSearch, 18642},
        {CbUnitStopSearch, 18642}, {CbMarkerFormat, 18687}, {TbImpedance, 18688}, {UdImpedance, 18688},
        {FrMarkerFormat, 18689}, {FrNdbDown, 18690}, {BtAllDeltaOff, dist ? 18616 : 18614},
        {FrMarker, dist ? 18620 : 18618}, {FrDelta, dist ? 18624 : 18622}};
    for (const auto& [w, id] : ids) Help(w, id);
    // Place hides this button in the distance layout, so it needs its id only in the other one.
    if (!dist) Help(BtAllMarkOff, 18612);
    // Status help while the pointer rests on a control.
    const std::pair<QWidget*, int32_t> status[] = {
        {FrMarker, dist ? 18621 : 18619}, {FrDelta, dist ? 18625 : 18623}, {BtAllDeltaOff, dist ? 18617 : 18615},
        {FrSetMrkr, 18627}, {BtPeak, 18629}, {BtNextPeak, 18631}, {BtMin, 18633}, {BtAllPeak, 18635},
        {FrLimitSearch, 18637}, {CbLimitSearch, 18639}, {LbStartSearch, 18641}, {TbStartSearch, 18641},
        {UdStartSearch, 18641}, {LbStopSearch, 18643}, {TbStopSearch, 18643}, {UdStopSearch, 18643},
        {BtDef, 18611}, {BtClose, 11701}, {BtCancel, 11702}, {BtHelp, 11705}};
    for (const auto& [w, id] : status) FrmSetStatusHelp(w, id);
    if (!dist) FrmSetStatusHelp(BtAllMarkOff, 18613);
}

// The frames and buttons by layout and chart: the marker columns, the
// format frame only on a Smith chart, the dialog as tall as its lowest
// frame, Help and Cancel at its foot.
void FmSelMark::Place() {
    const SelMarkView& v = gSm.View;
    const bool dist = gSm.DistanceLayout != 0;
    FrMarkerFormat->setVisible(v.FormatShown);
    QGroupBox* lowest = v.FormatShown ? FrMarkerFormat : FrLimitSearch;
    // QRect::bottom() is the last row inside, hence the + 1. With the search frame lowest this
    // gives 391 + 1 + 11 = 403 pixels, with the format frame 487 + 1 + 11 = 499.
    const int inner = lowest->geometry().bottom() + 1 + 165 / kTw;
    setFixedSize(kWidth / kTw, inner);
    BtHelp->move(BtHelp->x(), inner - 165 / kTw - BtHelp->height());
    // Measured from the new place of Help, so Help has to move first: at a height of 403 Help goes
    // to 367 and Cancel to 335.
    BtCancel->move(BtCancel->x(), BtHelp->y() - 480 / kTw);
    CbDeltas[1]->setVisible(dist);
    for (int j = 1; j <= 6; ++j) {
        CbMarkers[j]->setVisible(!dist);
        // Marker boxes and offset buttons share the same places; the layout shows one set and
        // hides the other.
        BtOffset[j]->setGeometry(CbMarkers[j]->geometry());
        BtOffset[j]->setVisible(dist);
    }
    BtAllMarkOff->setVisible(!dist);
    // The one clearing button of the distance layout takes the first place.
    BtAllDeltaOff->move(BtAllDeltaOff->x(), (dist ? 1160 : 1640) / kTw);
    // Measured from the buttons placed in the loop above, in pixels: 40 - 20 = 20.
    const int pitch = BtOffset[2]->y() - BtOffset[1]->y();
    // Starts from the delta frame's height, which stays at 148, and not from its own; otherwise
    // each repaint in the distance layout would add another row.
    FrMarker->resize(FrMarker->width(), FrDelta->height() + (dist ? pitch : 0));
    QRect none = BtOffset[6]->geometry();
    // One row under button 6: its top of 120 becomes 140, inside the frame just made taller.
    none.moveTop(none.top() + pitch);
    BtOffset[0]->setGeometry(none);
    BtOffset[0]->setVisible(dist);
}

void FmSelMark::Paint() {
    const SelMarkView& v = gSm.View;
    Place();
    auto* offsets = BtOffset[0]->group();
    // A negative Offset means no choice. Zero is a real one here, as button 0 exists, while for
    // the setters below it means none.
    SetChecked(offsets, v.Offset >= 0 ? BtOffset[v.Offset] : nullptr);
    SetChecked(BtSetMrkr[1]->group(), v.SetChosen >= 1 ? BtSetMrkr[v.SetChosen] : nullptr);
    for (int j = 1; j <= 6; ++j) {
        CbMarkers[j]->setChecked(v.MarkerTick[j]);
        CbDeltas[j]->setChecked(v.DeltaTick[j]);
        BtSetMrkr[j]->setEnabled(v.SetEnabled[j]);
    }
    // A disabled frame disables everything in it; the flags set on the single controls show again
    // once the frame is enabled.
    FrSetMrkr->setEnabled(v.FrSetEnabled);
    for (QPushButton* b : {BtPeak, BtNextPeak, BtMin}) b->setEnabled(v.PlaceEnabled);
    BtAllPeak->setEnabled(v.AllPeakEnabled);
    FrLimitSearch->setEnabled(v.FrLimitEnabled);
    CbLimitSearch->setEnabled(v.LimitBoxEnabled);
    CbLimitSearch->setChecked(v.LimitTicked);
    // The list type is spelled out because the pointers are of different classes, from which a
    // bare braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{LbStartSearch, TbStartSearch, UdStartSearch, CbUnitStartSearch,
                                                      LbStopSearch, TbStopSearch, UdStopSearch, CbUnitStopSearch})
        w->setEnabled(v.RangeEnabled);
    // Texts typed and not yet applied stay in their boxes.
    if (!gSm.StartEdited) SetText(TbStartSearch, gSm.StartText);
    if (!gSm.StopEdited) SetText(TbStopSearch, gSm.StopText);
    SelectText(CbUnitStartSearch, gSm.StartUnit);
    SelectText(CbUnitStopSearch, gSm.StopUnit);
    // This box has no edited flag, so the focus stands in for one: while the operator is in it,
    // the text may be half typed.
    if (!TbImpedance->hasFocus()) SetText(TbImpedance, gSm.ImpText);
    CbUnitImpedance->setCurrentIndex(gSm.ImpUnit);
    // Turns the code back into its text and looks that up; a code whose text is not listed shows
    // an empty choice.
    CbMarkerFormat->setCurrentIndex(CbMarkerFormat->findText(Cp1252ToQ(StgSmithFmtText(gSm.FormatShownCode))));
    CbMarkerFormat->setEnabled(v.FormatEnabled);
    LbMarkerFormat->setEnabled(v.FormatEnabled);
    FrNdbDown->setVisible(v.NdbShown);
    for (QWidget* w : std::initializer_list<QWidget*>{FrNdbDown, CbNdbDown, TbNdbDown, LbNdbDownUnit})
        w->setEnabled(v.NdbEnabled);
    CbNdbDown->setChecked(v.NdbTicked);
    // A refused text stays for correction and is not replaced by the last accepted one.
    if (!ndbRefused_) SetText(TbNdbDown, gSm.NdbText);
}

void FmSelMark::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        // Uses the Cancel handler, so SmCancel runs before the dialog ends.
        BtCancel->click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmSelMark::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    // Coming back to the dialog shows the window's state afresh.
    if (watched == this && ev->type() == QEvent::WindowActivate && gSm.Paint) SmRefresh();
    // Only a move to another control of the dialog leaves a box: not a
    // message box taking the focus, nor the dialog ending.
    if (ev->type() == QEvent::FocusOut && !ending_ &&
        static_cast<QFocusEvent*>(ev)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason) {
        if (watched == TbImpedance) {
            SmImpedanceLeft(Text(TbImpedance));
            // Written directly, because Paint skips this box as long as it has the focus. Whatever
            // was typed, the box ends up with the text gSm holds.
            SetText(TbImpedance, gSm.ImpText);
            Paint();
        } else if (watched == TbNdbDown && TbNdbDown->isEnabled() && TbNdbDown->isVisible()) {
            // Disabling or hiding a box that has the focus also takes the focus away; the tests
            // before this keep that from counting as the operator leaving it.
            ndbRefused_ = !SmNdbLeft(Text(TbNdbDown));
            if (ndbRefused_)
                QTimer::singleShot(0, TbNdbDown, [box = TbNdbDown] {
                    // Runs after the present focus change has finished, which would otherwise move
                    // the focus on again; it is dropped if the box is destroyed first.
                    box->setFocus();
                    box->selectAll();
                });
            else
                Paint();
        }
    }
    // The event is passed on in each case, so the controls still do their own focus handling.
    return QDialog::eventFilter(watched, ev);
}
