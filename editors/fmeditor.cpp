/*
 * Edits cable models and limit lines in one form, with gEdKind choosing which property fields are
 * shown and which record fields they map to. The constructor makes the controls for both kinds;
 * FormLoad then sets captions and help ids and arranges the grid for gEdRowLimit rows. Loading
 * runs from MdlRead through a record into the controls. Saving and the curve view both go back
 * through EditorToRecord, so they see the same data. FieldCheck tests one field, EdCheckInput the
 * form as a whole.
 */
#include "editors/fmeditor.h"

#include "frame/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "datasets/dsvwcurve.h"
#include "decode/units.h"
#include "editors/edflow.h"
#include "editors/edrules.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"
#include "platform/eventloop.h"

namespace {

// Design places, in twips.
constexpr int kGroupDist = 3360, kRowDist = 285, kRowTop = 1920, kHdrTop = 1635;
// An X cell ends where its Y cell starts (600 + 1335 = 1935). The Y cell ends at 3270 and the next
// group's numbers start at 3360 + 120 = 3480, a gap of 210 twips.
constexpr int kLbLeft = 120, kXLeft = 600, kYLeft = 1935, kLbWidth = 480, kCellWidth = 1335, kCellHeight = 285;
constexpr int kFormWidth = 11790, kFormHeight = 7740;
constexpr int kBtLeft = 10200, kBtWidth = 1335, kBtHeight = 375, kBtHelpTop = 7200;
constexpr int kNameTop = 120, kDescrTop = 510, kPropTop = 900, kFieldLeft = 2250;
// Only the difference of these two, 1320 twips, counts once EditorArrangeGrid has placed the scale
// list.
constexpr int kXScaleDesignLeft = 8000, kLbXscaleDesignLeft = 6680;

QString Q(const std::string& s) { return Cp1252ToQ(s); }
std::string S(const QString& s) { return Cp1252FromQ(s); }

void HelpId(QWidget* w, int32_t id) { w->setProperty("helpId", id); }

}  // namespace

FmEditor::FmEditor() : EdForm("FmEditor") {
    for (int i = 0; i < kCells; ++i) {
        LbCol0[i] = new QLabel(this);
        LbCol0[i]->setObjectName("LbCol0");
        LbCol0[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLineEdit** box : {&TbCol1[i], &TbCol2[i]}) {
            *box = new QLineEdit(this);
            TrackChange(*box);
            Watch(*box);
        }
        TbCol1[i]->setObjectName("TbCol1");
        TbCol2[i]->setObjectName("TbCol2");
        // The boxes of a column share one object name, so this property tells their rows apart.
        for (QWidget* w : {(QWidget*)LbCol0[i], (QWidget*)TbCol1[i], (QWidget*)TbCol2[i]}) w->setProperty("Index", i);
    }
    for (int g = 0; g < 3; ++g) {
        for (QLabel** l : {&LbHdr0[g], &LbHdr1[g], &LbHdr2[g]}) *l = new QLabel(this);
        LbHdr0[g]->setObjectName("LbHdr0");
        LbHdr1[g]->setObjectName("LbHdr1");
        LbHdr2[g]->setObjectName("LbHdr2");
    }
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        // These lists and their labels start hidden, and EditorArrangeGrid shows the ones the file
        // kind needs.
        c->hide();
        return c;
    };
    CbProp = combo("CbProp", true);
    CbXScale = combo("CbXScale", false);
    CbXUnit = combo("CbXUnit", false);
    CbYUnit = combo("CbYUnit", false);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->hide();
        return l;
    };
    LbProp = label("LbProp");
    LbXUnit = label("LbXUnit");
    LbXscale = label("LbXscale");
    LBYunit = label("LBYunit");
    BtView = new QPushButton(this);
    BtView->setObjectName("BtView");
    // In a Qt dialog an auto-default button can answer the Enter key, which is also pressed while
    // typing in cells.
    BtView->setAutoDefault(false);

    // Design places.
    resize(Twips(0, 0, kFormWidth, kFormHeight).size());
    LbName->setGeometry(Twips(kLbLeft, kNameTop + 30, 2100, 255));
    TbName->setGeometry(Twips(kFieldLeft, kNameTop, 2000, 315));
    CbExt->setGeometry(Twips(kFieldLeft + 2100, kNameTop, 900, 315));
    LbDescr->setGeometry(Twips(kLbLeft, kDescrTop + 30, 2100, 255));
    TbDescr->setGeometry(Twips(kFieldLeft, kDescrTop, 3800, 315));
    LbProp->setGeometry(Twips(kLbLeft, kPropTop + 30, 2100, 255));
    CbProp->setGeometry(Twips(kFieldLeft, kPropTop, 2700, 315));
    // The unit fields lie on the velocity fields for now; the two sets are never shown together,
    // and EditorArrangeGrid moves the Y unit one line down.
    LbXUnit->setGeometry(Twips(kLbLeft, kPropTop + 30, 2100, 255));
    CbXUnit->setGeometry(Twips(kFieldLeft, kPropTop, 1100, 315));
    LbXscale->setGeometry(Twips(kLbXscaleDesignLeft, kPropTop + 30, 800, 255));
    CbXScale->setGeometry(Twips(kXScaleDesignLeft, kPropTop, 1450, 315));
    LBYunit->setGeometry(Twips(kLbLeft, kPropTop + 30, 2100, 255));
    CbYUnit->setGeometry(Twips(kFieldLeft, kPropTop, 1100, 315));
    QPushButton* column[] = {BtNew, BtOpen, BtSave, BtSort, BtView, BtClose};
    for (int k = 0; k < 6; ++k) column[k]->setGeometry(Twips(kBtLeft, 120 + k * 480, kBtWidth, kBtHeight));
    BtHelp->setGeometry(Twips(kBtLeft, kBtHelpTop, kBtWidth, kBtHeight));
    for (int i = 0; i < kCells; ++i) {
        // Design grid of 20 rows per group: cell 25 falls in group 1, row 5, so its top is 1920 +
        // 5 * 285 = 3345 and its X box starts at 600 + 3360 = 3960.
        const int l = i / 20, m = i % 20, top = kRowTop + m * kRowDist;
        LbCol0[i]->setGeometry(Twips(kLbLeft + l * kGroupDist, top, kLbWidth - 60, kCellHeight));
        TbCol1[i]->setGeometry(Twips(kXLeft + l * kGroupDist, top, kCellWidth, kCellHeight));
        TbCol2[i]->setGeometry(Twips(kYLeft + l * kGroupDist, top, kCellWidth, kCellHeight));
    }
    for (int g = 0; g < 3; ++g) {
        LbHdr0[g]->setGeometry(Twips(kLbLeft + g * kGroupDist, kHdrTop, kLbWidth, 255));
        LbHdr1[g]->setGeometry(Twips(kXLeft + g * kGroupDist, kHdrTop, kCellWidth, 255));
        LbHdr2[g]->setGeometry(Twips(kYLeft + g * kGroupDist, kHdrTop, kCellWidth, 255));
    }

    connect(CbProp, &QComboBox::editTextChanged, this, [] { gEdDirty = true; });
    for (QComboBox* c : {CbXScale, CbXUnit, CbYUnit})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            // This signal also comes when the program sets the index, so filling the lists or
            // loading a file marks the form as changed too.
            gEdDirty = true;
            // The scale is not part of the column titles; the two units are.
            if (c != CbXScale) EditorSetColumnTitles();
        });
    for (QWidget* w : {(QWidget*)CbProp->lineEdit(), (QWidget*)CbXScale, (QWidget*)CbXUnit, (QWidget*)CbYUnit})
        Watch(w);
    Command(BtView, [this] { EditorShowCurve(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, EdFormHelpId()); });
}

// Compares the chosen entry with the text FillLists adds first for a cable file. A limit line's
// list holds other texts, so the answer has a meaning for cable files only.
bool FmEditor::Absolute() const { return CbXScale->currentText() == Q(LangStr(19495)); }

void FmEditor::FillProp(bool absolute, const std::string& text) {
    // Without the block, each interim text would count as an edit. Qt selects the first item added
    // to an empty list, so the index is set back to -1 before the wanted text goes in.
    CbProp->blockSignals(true);
    CbProp->clear();
    for (const std::string& p : EditorVelocityPresets(absolute)) CbProp->addItem(Q(p));
    CbProp->setCurrentIndex(-1);
    CbProp->blockSignals(false);
    // Setting the text is a change, as it is when the operator types it.
    CbProp->setEditText(Q(text));
}

// The unit lists follow the order of gEdXCols and gEdYCols, so a list index is also the position
// in its table. Titles, cell checks and EditorToRecord rely on this.
void FmEditor::FillLists() {
    FillProp(true, "");
    CbXUnit->clear();
    for (size_t i = 0; i < gEdXCols.size(); ++i) CbXUnit->addItem(Q(StgUnitText(EdColUnitCode(gEdXCols, int16_t(i)))));
    CbYUnit->clear();
    for (size_t i = 0; i < gEdYCols.size(); ++i) CbYUnit->addItem(Q(StgUnitText(EdColUnitCode(gEdYCols, int16_t(i)))));
    CbXScale->clear();
    // Order matters: entry 1 is stored as VelocityRelative = 1 for a cable and as XScaling = 1 for
    // a limit line, entry 0 as 0.
    if (gEdKind == kFileCable)
        CbXScale->addItems({Q(LangStr(19495)), Q(LangStr(19496))});
    else
        CbXScale->addItems({Q(LangStr(19493)), Q(LangStr(19494))});
    CbXScale->setCurrentIndex(0);
    CbXUnit->setCurrentIndex(0);
    CbYUnit->setCurrentIndex(0);
}

// When StartBegin refuses, nothing is set up. EditorArrangeGrid comes last of the three steps
// because it measures the scale list, fixes the window size and clears gEdDirty.
void FmEditor::FormLoad() {
    if (!StartBegin()) return;
    EditorSetCaptions();
    EditorSetHelpIds();
    EditorArrangeGrid();
    StartEnd();
}

void FmEditor::EditorSetCaptions() {
    for (int i = 0; i < kCells; ++i) LbCol0[i]->setText(QString::number(i + 1));
    EdSetCaption(EdStartCaption());
    LangCtrlSet(BtClose, 19203);
    LangCtrlSet(BtHelp, 19205);
    LangCtrlSet(BtNew, 19224);
    LangCtrlSet(BtOpen, 19222);
    LangCtrlSet(BtSave, 19223);
    LangCtrlSet(BtSort, 19225);
    LangCtrlSet(BtView, 19227);
    LangCtrlSet(LbName, 19280 + gEdKind);
    LangCtrlSet(LbProp, 19230);
    for (QLabel* l : LbHdr0) LangCtrlSet(l, 19235);
    // Only a limit line shows these three labels, so they get no text for a cable.
    if (gEdKind == kFileLimit) {
        LangCtrlSet(LbXUnit, 19271);
        LangCtrlSet(LbXscale, 19272);
        LangCtrlSet(LBYunit, 19273);
    }
    LbDescr->setText(Q(LangStr(19229) + LangStr(19228)));
    EditorSetColumnTitles();
}

void FmEditor::EditorSetColumnTitles() {
    if (!started_) return;
    auto title = [](const EdColumnTable& t, int pos) {
        // The index is -1 while a list is empty, as happens during FillLists, and the title is
        // then blank.
        if (pos < 0 || pos >= int(t.size())) return QString();
        return Q(t[pos].Name + " (" + t[pos].UnitText + ")");
    };
    for (int g = 0; g < 3; ++g) {
        LbHdr1[g]->setText(title(gEdXCols, CbXUnit->currentIndex()));
        LbHdr2[g]->setText(title(gEdYCols, CbYUnit->currentIndex()));
    }
}

void FmEditor::EditorSetHelpIds() {
    HelpId(this, EdFormHelpId());
    setProperty("helpIdsWhatsThis", true);
    const std::pair<QWidget*, int32_t> ids[] = {{BtClose, 19203}, {BtHelp, 19205}, {BtSave, 19223},
                                                {BtNew, 19224},   {BtOpen, 19222}, {BtSort, 19225},
                                                {BtView, 19227},  {TbDescr, 19229}, {TbName, 19280 + gEdKind},
                                                {CbExt, 19280 + gEdKind}, {CbProp, 19230}, {CbXUnit, 19271},
                                                {CbYUnit, 19273}};
    for (const auto& [w, id] : ids) HelpId(w, id);
    HelpId(CbXScale, gEdKind == kFileCable ? 19240 : 19272);
    for (int i = 0; i < kCells; ++i)
        for (QWidget* w : {(QWidget*)LbCol0[i], (QWidget*)TbCol1[i], (QWidget*)TbCol2[i]}) HelpId(w, 19232);
    for (int g = 0; g < 3; ++g)
        for (QWidget* w : {(QWidget*)LbHdr0[g], (QWidget*)LbHdr1[g], (QWidget*)LbHdr2[g]}) HelpId(w, 19232);
}

// Lays the cells out afresh for the row limit and fits the window to them. A limit of 30 gives 2
// groups of 16 rows (31 / 2 = 15.5, the half going to the even number), so cell 16 moves from the
// first group to the top of the second. Cells past the limit are hidden but still exist.
void FmEditor::EditorArrangeGrid() {
    int groups = 0, rows = 0;
    EditorGridShape(gEdRowLimit, groups, rows);
    for (int g = 0; g < 3; ++g)
        for (QLabel* l : {LbHdr0[g], LbHdr1[g], LbHdr2[g]}) l->setVisible(g < groups);
    for (int i = 0; i < kCells; ++i)
        for (QWidget* w : {(QWidget*)LbCol0[i], (QWidget*)TbCol1[i], (QWidget*)TbCol2[i]}) w->setVisible(i < gEdRowLimit);
    // The product may exceed the limit, 32 places for 30 rows, and the extra cells are placed but
    // stay hidden. If rows were 0 the loop would not run, so k / rows cannot divide by zero.
    for (int k = 0; k < groups * rows && k < kCells; ++k) {
        const int l = k / rows, m = k % rows, top = kRowTop + m * kRowDist;
        LbCol0[k]->setGeometry(Twips(kLbLeft + l * kGroupDist, top, kLbWidth - 60, kCellHeight));
        TbCol1[k]->setGeometry(Twips(kXLeft + l * kGroupDist, top, kCellWidth, kCellHeight));
        TbCol2[k]->setGeometry(Twips(kYLeft + l * kGroupDist, top, kCellWidth, kCellHeight));
    }
    // Differences from the design of 3 groups and 20 rows, negative when the grid is smaller. For
    // 30 rows dw is -3360 and dh is -4 * 285 = -1140, so the window loses 224 by 76 pixels. Both
    // distances are multiples of 15, so nothing is lost in the division.
    const int dw = (groups - 3) * kGroupDist, dh = (rows - 20) * kRowDist;
    resize(width() + dw / 15, height() + dh / 15);
    for (QPushButton* b : {BtNew, BtOpen, BtSave, BtSort, BtView, BtClose, BtHelp}) b->move(b->x() + dw / 15, b->y());
    // The Help button keeps its distance from the lower edge, while the other buttons keep their
    // height.
    BtHelp->move(BtHelp->x(), BtHelp->y() + dh / 15);
    const int lineDist = kDescrTop - kNameTop;
    if (gEdKind == kFileCable) {
        BtView->hide();
        LbProp->show();
        CbProp->show();
        // 1320 + 3360 + 120 + 200 = 5000 twips; the limit line's list below starts at 4300
        // instead.
        const int left = kXScaleDesignLeft - kLbXscaleDesignLeft + kGroupDist + kLbLeft + 200;
        CbXScale->setGeometry(Twips(left, kPropTop, 1450, 315));
        // Room for the longest entry where the font is wider than designed.
        CbXScale->resize(std::max(CbXScale->width(), CbXScale->sizeHint().width()), CbXScale->height());
        CbXScale->show();
    } else {
        BtView->show();
        LbXUnit->move(LbProp->pos());
        LbXUnit->show();
        LbXscale->move(Twips(kGroupDist + kLbLeft, kPropTop + 30, 0, 0).topLeft());
        LbXscale->show();
        LBYunit->move(LbProp->x(), LbProp->y() + lineDist / 15);
        LBYunit->show();
        CbXUnit->move(CbProp->pos());
        CbXUnit->show();
        const int left = kXScaleDesignLeft - kLbXscaleDesignLeft + kGroupDist + kLbLeft - 500;
        CbXScale->setGeometry(Twips(left, kPropTop, 1215, 315));
        CbXScale->show();
        // One line is 510 - 120 = 390 twips, so this list runs from 1290 to 1605, just above the
        // column headers at 1635.
        CbYUnit->move(CbProp->x(), CbProp->y() + lineDist / 15);
        CbYUnit->show();
        LbProp->hide();
        CbProp->hide();
        FrmFitLabelColumn({LbXscale}, {CbXScale});
    }
    // Has to come after every resize above, because a fixed size would stop them.
    setFixedSize(size());
    // Filling and arranging the controls is no edit by the operator.
    gEdDirty = false;
}

bool FmEditor::EdLoad(const std::string& path) {
    auto rec = std::make_unique<InstrFileRec>();
    int16_t line = 0;
    // Returning here leaves the controls as they were, since the file is read into a record first.
    if (!MdlRead(path, *rec, line, true)) return false;
    if (gEdKind == kFileCable) {
        CbXScale->setCurrentIndex(rec->VelocityRelative ? 1 : 0);
        // The presets are chosen from the record's own flag, so the list and the scale entry set
        // just before agree.
        FillProp(!rec->VelocityRelative, EdNumText(rec->Velocity));
    } else {
        CbXUnit->setCurrentIndex(EdColIndexOfUnit(gEdXCols, rec->XUnit));
        CbXScale->setCurrentIndex(rec->XScaling ? 1 : 0);
        CbYUnit->setCurrentIndex(EdColIndexOfUnit(gEdYCols, rec->YUnit));
    }
    for (int i = 0; i < gEdRowLimit && i < kCells; ++i) {
        // Rows past Count are blanked; otherwise points of a longer file shown before would remain
        // and be saved with this one.
        const bool in = i < rec->Count;
        const double x = rec->X[i], y = rec->Y[i];
        TbCol1[i]->setText(in ? Q(EdNumText(x)) : QString());
        TbCol2[i]->setText(in ? Q(EdNumText(y)) : QString());
    }
    TbName->setText(Q(rec->Name));
    TbDescr->setText(Q(rec->Description));
    CbExt->setCurrentIndex(EdExtIndexFor(path));
    return true;
}

void FmEditor::EditorToRecord(InstrFileRec& rec) {
    // The reset leaves the fields that belong to the other file kind at their defaults.
    rec = InstrFileRec();
    rec.Name = S(TbName->text());
    rec.Description = S(TbDescr->text());
    if (gEdKind == kFileCable) {
        std::string v = S(CbProp->currentText());
        // A preset carries a label after its number; "0.8 (abc)" is cut to "0.8 " before it is
        // read as a value.
        if (const size_t p = v.find('('); p != std::string::npos) v.resize(p);
        rec.Velocity = EdVal(v);
        rec.VelocityRelative = uint8_t(CbXScale->currentIndex() == 1 ? 1 : 0);
    } else {
        rec.XUnit = EdColUnitCode(gEdXCols, int16_t(CbXUnit->currentIndex()));
        rec.XScaling = uint8_t(CbXScale->currentIndex() == 1 ? 1 : 0);
        rec.YUnit = EdColUnitCode(gEdYCols, int16_t(CbYUnit->currentIndex()));
    }
    int16_t n = 0;
    // The points end at the first row whose X box has no text, and nothing below it is stored.
    // EdCheckInput refuses such gaps, so it should pass before a save.
    while (n < gEdRowLimit && n < kCells && !TbCol1[n]->text().isEmpty()) {
        rec.X[n] = EdVal(S(TbCol1[n]->text()));
        rec.Y[n] = EdVal(S(TbCol2[n]->text()));
        ++n;
    }
    rec.Count = n;
}

bool FmEditor::EdWrite(const std::string& path, bool& written) {
    auto rec = std::make_unique<InstrFileRec>();
    EditorToRecord(*rec);
    return MdlWrite(path, *rec, false, &written);
}

bool FmEditor::CellsAreNumbers() {
    // A text typed into a cell whose check has not run yet (the close box
    // right after typing) is refused here rather than read as a wrong value.
    double v = 0;
    for (int i = 0; i < gEdRowLimit && i < kCells; ++i)
        for (QLineEdit* box : {TbCol1[i], TbCol2[i]}) {
            const std::string t = EdTrim(S(box->text()));
            // Blank cells pass, as both callers look for missing values themselves before they
            // call this. The parsed value is not kept.
            if (t.empty() || EdParseNum(t, v)) continue;
            MsgShow(14210);
            Refocus(box);
            return false;
        }
    return true;
}

// Tests the name, the velocity of a cable, the first row, gaps and at last the numbers, and stops
// at the first failure so that the operator gets one message at a time.
bool FmEditor::EdCheckInput() {
    if (TbName->text().isEmpty()) {
        MsgShow1Arg(14230, EdNoun());
        Refocus(TbName);
        return false;
    }
    if (gEdKind == kFileCable) {
        std::string v = S(CbProp->currentText());
        // EditorVelocityLeave accepts an empty text, so a missing velocity has to be caught first.
        if (v.empty()) {
            MsgShow(14300);
            Refocus(CbProp);
            return false;
        }
        // No message here: EditorVelocityLeave has already shown 14210 when it returns false.
        if (!EditorVelocityLeave(v, Absolute())) {
            Refocus(CbProp);
            return false;
        }
    }
    if (TbCol1[0]->text().isEmpty()) {
        MsgShow(14280);
        Refocus(TbCol1[0]);
        return false;
    }
    // One flag per column: once a column has had an empty cell, any filled cell below it is a gap.
    bool emptySeen[2] = {false, false};
    for (int i = 0; i < gEdRowLimit && i < kCells; ++i) {
        bool empty[2];
        QLineEdit* cells[2] = {TbCol1[i], TbCol2[i]};
        for (int c = 0; c < 2; ++c) {
            empty[c] = EdTrim(S(cells[c]->text())).empty();
            if (empty[c]) {
                emptySeen[c] = true;
            } else if (emptySeen[c]) {
                // Here i, counted from 1, is the row above. With row 3 empty and row 4 filled, i
                // is 3 and the message names row 3, the empty one.
                MsgShow1Arg(14290, std::to_string(i));
                return false;
            }
        }
        // A point needs both values. This row is itself the incomplete one, hence i + 1.
        if (empty[0] != empty[1]) {
            MsgShow1Arg(14290, std::to_string(i + 1));
            return false;
        }
    }
    return CellsAreNumbers();
}

void FmEditor::EdSort() {
    std::vector<std::vector<std::string>> rows(kCells);
    for (int i = 0; i < kCells; ++i) rows[i] = {S(TbCol1[i]->text()), S(TbCol2[i]->text())};
    // On false the boxes keep their order and texts. Index 0 is the X column.
    if (!EdSortRows(rows, 0, false)) return;
    for (int i = 0; i < kCells; ++i) {
        TbCol1[i]->setText(Q(rows[i][0]));
        TbCol2[i]->setText(Q(rows[i][1]));
    }
}

// The unit and scale choices stay as they are; only the typed texts go.
void FmEditor::EdClearValues() {
    TbName->clear();
    TbDescr->clear();
    CbProp->setEditText(QString());
    for (int i = 0; i < kCells; ++i) {
        TbCol1[i]->clear();
        TbCol2[i]->clear();
    }
}

// Shows the grid as it stands without saving it, so neither a name nor the other tests of
// EdCheckInput are required. The sort is written back to the boxes and stays there afterwards.
void FmEditor::EditorShowCurve() {
    EdSort();
    // Ends at the first empty X as EditorToRecord does, so the rows tested for a Y value are those
    // that go into the curve.
    for (int i = 0; i < gEdRowLimit && i < kCells && !TbCol1[i]->text().isEmpty(); ++i)
        if (EdTrim(S(TbCol2[i]->text())).empty()) {
            MsgShow1Arg(14290, std::to_string(i + 1));
            return;
        }
    if (!CellsAreNumbers()) return;
    auto rec = std::make_unique<InstrFileRec>();
    EditorToRecord(*rec);
    DsVwShowCurve(*rec);
}

bool FmEditor::CellOf(QWidget* w, int& col, int& row) {
    for (int i = 0; i < kCells; ++i) {
        if (w == TbCol1[i] || w == TbCol2[i]) {
            col = w == TbCol1[i] ? 1 : 2;
            row = i;
            return true;
        }
    }
    return false;
}

// Turns a column of 1 or 2 and a row from 0 into its box, the reverse of CellOf; any other pair
// gives null.
QWidget* FmEditor::CellAt(int col, int row) {
    if (row < 0 || row >= kCells) return nullptr;
    return col == 1 ? TbCol1[row] : col == 2 ? TbCol2[row] : nullptr;
}

bool FmEditor::FieldCheck(QWidget* field) {
    // The line edit is what is watched, but Refocus is given the list, so both count as the
    // velocity field.
    if (field == CbProp || field == CbProp->lineEdit()) {
        std::string t = S(CbProp->currentText());
        if (!EditorVelocityLeave(t, Absolute())) {
            Refocus(CbProp);
            return false;
        }
        if (Q(t) != CbProp->currentText()) CbProp->setEditText(Q(t));
        return true;
    }
    if (field == CbXScale) {
        // For a limit line the scale changes no typed value, so there is nothing to check.
        if (gEdKind != kFileCable) return true;
        std::string t = S(CbProp->currentText());
        bool refill = false;
        const bool ok = EditorVelocitySwitch(t, Absolute(), refill);
        // The refill comes before the result is tested because a failed switch also empties the
        // text and needs the presets of the new kind. Absolute already reflects the new choice.
        if (refill) FillProp(Absolute(), t);
        if (!ok) Refocus(CbProp);
        return ok;
    }
    if (field == CbXUnit || field == CbYUnit) {
        // A new unit changes the titles only; the numbers in the cells are not converted.
        EditorSetColumnTitles();
        return true;
    }
    int col = 0, row = 0;
    if (!CellOf(field, col, row)) return true;
    QLineEdit* box = static_cast<QLineEdit*>(field);
    std::string t = S(box->text());
    if (t.empty()) return true;
    const bool x = col == 1;
    if (!EditorCellLeave(t, x ? gEdXCols : gEdYCols, x ? CbXUnit->currentIndex() : CbYUnit->currentIndex())) {
        Refocus(box);
        return false;
    }
    // The duplicate search below compares texts, not numbers, so the rewritten form has to be in
    // the box first.
    if (Q(t) != box->text()) box->setText(Q(t));
    // Only the X values of a cable must differ from each other. With the guard set, a check that
    // starts while the message is open skips the search and does not show a second message.
    if (!x || gEdKind != kFileCable || dupGuard_) return true;
    dupGuard_ = true;
    for (int i = 0; i < kCells; ++i) {
        if (i == row || TbCol1[i]->text() != box->text()) continue;
        MsgShow2Arg(14310, t, EdColUnitText(gEdXCols, int16_t(CbXUnit->currentIndex())));
        Refocus(box);
        // Pending events are handled while the guard is still set, so a focus change among them
        // cannot start the search again.
        DoEvents();
        dupGuard_ = false;
        return false;
    }
    dupGuard_ = false;
    return true;
}
