/*
 * Edits a channel table as a grid of text boxes with a name, a description and an extension list.
 * The constructor makes kRows rows of boxes; FormLoad then sets texts and help ids, hides the rows
 * past gEdRowLimit and shrinks the window. Cell texts travel as CtGridRow lists: Rows and SetRows
 * move them between the boxes and the load, save, sort and check steps. A cell is addressed by a
 * column from 1 and a row from 0, while a CtGridRow is indexed from 0, hence the c - 1 in the
 * loops.
 */
#include "editors/fmctedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

namespace {

constexpr int kRowTop = 1440, kRowDist = 285, kFormWidth = 8040, kBtLeft = 6660, kBtWidth = 1215;
constexpr int kColLeft[6] = {120, 600, 2250, 3000, 4350, 5100};
constexpr int kColWidth[6] = {420, 1600, 700, 1300, 700, 1400};
constexpr int kMaxLength[5] = {15, 4, 11, 4, 11};

QString Q(const std::string& s) { return Cp1252ToQ(s); }
std::string S(const QString& s) { return Cp1252FromQ(s); }

void HelpId(QWidget* w, int32_t id) { w->setProperty("helpId", id); }

}  // namespace

FmCTEdit::FmCTEdit() : EdForm("FmCTEdit") {
    // Pointers to the members let one loop fill the separately named header fields.
    QLabel** hdr[] = {&LbHdr0, &LbHdr1, &LbHdr2, &LbHdr3, &LbHdr4, &LbHdr5};
    for (int c = 0; c < 6; ++c) {
        *hdr[c] = new QLabel(this);
        (*hdr[c])->setObjectName(QString("LbHdr%1").arg(c));
        (*hdr[c])->setGeometry(Twips(kColLeft[c], kRowTop - kRowDist, kColWidth[c] + 40, 255));
    }
    for (int i = 0; i < kRows; ++i) {
        const int top = kRowTop + i * kRowDist;
        LbCol0[i] = new QLabel(this);
        LbCol0[i]->setObjectName("LbCol0");
        LbCol0[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LbCol0[i]->setGeometry(Twips(kColLeft[0], top, kColWidth[0], 285));
        QLineEdit** cells[] = {&TbCol1[i], &TbCol2[i], &TbCol3[i], &TbCol4[i], &TbCol5[i]};
        for (int c = 0; c < kCtCols; ++c) {
            auto* box = new QLineEdit(this);
            *cells[c] = box;
            box->setObjectName(QString("TbCol%1").arg(c + 1));
            box->setProperty("Index", i);
            box->setMaxLength(kMaxLength[c]);
            box->setGeometry(Twips(kColLeft[c + 1], top, kColWidth[c + 1], 285));
            TrackChange(box);
            Watch(box);
        }
    }
    // Gives 1440 + 720 + 15 * 285 - 285 = 6150 twips. The last row ends at 1440 + 15 * 285 = 5715,
    // which leaves 435 below it.
    const int height = kRowTop + kRowTop / 2 + kRows * kRowDist - kRowDist;
    resize(Twips(0, 0, kFormWidth, height).size());
    LbName->setGeometry(Twips(120, 150, 2100, 255));
    TbName->setGeometry(Twips(2250, 120, 2000, 315));
    CbExt->setGeometry(Twips(4350, 120, 900, 315));
    LbDescr->setGeometry(Twips(120, 540, 2100, 255));
    TbDescr->setGeometry(Twips(2250, 510, 3200, 315));
    QPushButton* column[] = {BtNew, BtOpen, BtSave, BtSort, BtClose};
    for (int k = 0; k < 5; ++k) column[k]->setGeometry(Twips(kBtLeft, 120 + k * 480, kBtWidth, 375));
    BtHelp->setGeometry(Twips(kBtLeft, height - 600, kBtWidth, 375));
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 19210); });
}

// Picks the array by column number, then the box by row; both indexes are checked before either
// array is read.
QLineEdit* FmCTEdit::Cell(int col, int row) {
    if (row < 0 || row >= kRows) return nullptr;
    QLineEdit** cols[] = {TbCol1, TbCol2, TbCol3, TbCol4, TbCol5};
    return col >= 1 && col <= kCtCols ? cols[col - 1][row] : nullptr;
}

// Searches the whole grid by pointer. When w is no cell, col and row keep what they held, so they
// may be used only after true.
bool FmCTEdit::CellOf(QWidget* w, int& col, int& row) {
    for (int i = 0; i < kRows; ++i)
        for (int c = 1; c <= kCtCols; ++c)
            if (Cell(c, i) == w) {
                col = c;
                row = i;
                return true;
            }
    return false;
}

// When StartBegin refuses, nothing is set up. CtLayoutRows comes after the other steps because it
// fixes the window size and clears gEdDirty.
void FmCTEdit::FormLoad() {
    if (!StartBegin()) return;
    CtSetCaptions();
    CtSetHelpIds();
    CtLayoutRows();
    StartEnd();
}

void FmCTEdit::CtSetCaptions() {
    for (int i = 0; i < kRows; ++i) LbCol0[i]->setText(QString::number(i + 1));
    EdSetCaption(EdStartCaption());
    LangCtrlSet(BtClose, 19203);
    LangCtrlSet(BtHelp, 19205);
    LangCtrlSet(BtNew, 19224);
    LangCtrlSet(BtOpen, 19222);
    LangCtrlSet(BtSave, 19223);
    LangCtrlSet(BtSort, 19225);
    LangCtrlSet(LbName, 19280 + gEdKind);
    LangCtrlSet(LbHdr0, 19235);
    LbDescr->setText(Q(LangStr(19229) + LangStr(19228)));
    CtSetColumnTitles();
}

void FmCTEdit::CtSetColumnTitles() {
    if (!started_) return;
    QLabel* hdr[] = {LbHdr1, LbHdr2, LbHdr3, LbHdr4, LbHdr5};
    for (int c = 0; c < kCtCols; ++c) hdr[c]->setText(Q(LangStr(19290 + c)));
}

void FmCTEdit::CtSetHelpIds() {
    HelpId(this, 19220);
    setProperty("helpIdsWhatsThis", true);
    const std::pair<QWidget*, int32_t> ids[] = {{BtClose, 19203}, {BtHelp, 19205}, {BtSave, 19223},
                                                {BtNew, 19224},   {BtOpen, 19222}, {BtSort, 19226},
                                                {TbDescr, 19229}, {TbName, 19280 + gEdKind},
                                                {CbExt, 19280 + gEdKind}};
    for (const auto& [w, id] : ids) HelpId(w, id);
    for (QWidget* w : {LbHdr0, LbHdr1, LbHdr2, LbHdr3, LbHdr4, LbHdr5}) HelpId(w, 19233);
    for (int i = 0; i < kRows; ++i) {
        HelpId(LbCol0[i], 19233);
        for (int c = 1; c <= kCtCols; ++c) HelpId(Cell(c, i), 19233);
    }
}

void FmCTEdit::CtLayoutRows() {
    for (int i = 0; i < kRows; ++i) {
        const bool shown = i < gEdRowLimit;
        LbCol0[i]->setVisible(shown);
        for (int c = 1; c <= kCtCols; ++c) Cell(c, i)->setVisible(shown);
    }
    // With 10 rows shown, 5 * 285 / 15 = 95 pixels come off the height, and the Help button near
    // the lower edge moves up by as much.
    const int dh = (kRows - gEdRowLimit) * kRowDist / 15;
    if (dh > 0) {
        resize(width(), height() - dh);
        BtHelp->move(BtHelp->x(), BtHelp->y() - dh);
    }
    // This must follow the resize, since a fixed size would hold the window at its old height.
    setFixedSize(size());
    gEdDirty = false;
}

// Returns gEdRowLimit rows even if that is more than kRows; rows without boxes then stay blank.
std::vector<CtGridRow> FmCTEdit::Rows() {
    std::vector<CtGridRow> rows(gEdRowLimit, CtGridRow(kCtCols));
    for (int i = 0; i < gEdRowLimit && i < kRows; ++i)
        for (int c = 1; c <= kCtCols; ++c) rows[i][c - 1] = S(Cell(c, i)->text());
    return rows;
}

// Boxes past the end of the list keep their text, so a caller that wants old rows gone must pass
// blank rows for them.
void FmCTEdit::SetRows(const std::vector<CtGridRow>& rows) {
    for (size_t i = 0; i < rows.size() && i < size_t(kRows); ++i)
        for (int c = 1; c <= kCtCols; ++c) Cell(c, int(i))->setText(Q(rows[i][c - 1]));
}

bool FmCTEdit::CtLoadFile(const std::string& path) {
    auto rec = std::make_unique<InstrFileRec>();
    int16_t line = 0;
    // A failed read returns before any control is touched, so the form keeps what it showed.
    if (!MdlRead(path, *rec, line, true)) return false;
    // Starting from blank rows clears the boxes past the record's Count that an earlier table may
    // have filled.
    std::vector<CtGridRow> rows(gEdRowLimit, CtGridRow(kCtCols));
    for (int i = 0; i < gEdRowLimit && i < kRows && i < rec->Count; ++i) rows[i] = CtRowFromRec(rec->Channels[i]);
    SetRows(rows);
    TbName->setText(Q(rec->Name));
    TbDescr->setText(Q(rec->Description));
    CbExt->setCurrentIndex(EdExtIndexFor(path));
    return true;
}

void FmCTEdit::CtFormToRec(InstrFileRec& rec) {
    rec.Name = S(TbName->text());
    rec.Description = S(TbDescr->text());
    const std::vector<CtGridRow> rows = Rows();
    int16_t n = 0;
    // The table ends at the first row whose second column is empty. If rows 1, 2 and 4 are filled
    // there and row 3 is not, Count becomes 2 and row 4 is not stored.
    while (n < gEdRowLimit && n < kRows && !rows[n][1].empty()) {
        CtRowToRec(rows[n], rec.Channels[n]);
        ++n;
    }
    rec.Count = n;
}

bool FmCTEdit::CtWriteFile(const std::string& path, bool& written) {
    auto rec = std::make_unique<InstrFileRec>();
    CtFormToRec(*rec);
    return MdlWrite(path, *rec, false, &written);
}

bool FmCTEdit::CtCheckRows() {
    int col = 0, row = 0;
    if (CtCheckRowsOf(S(TbName->text()), Rows(), col, row)) return true;
    // Column 0 stands for the name box, which is no grid cell; other columns name the cell at
    // fault.
    Refocus(col == 0 ? TbName : Cell(col, row));
    return false;
}

void FmCTEdit::EdSort() {
    std::vector<CtGridRow> rows = Rows();
    // Index 1 is the second column, the one CtFormToRec tests for the end of the table. The boxes
    // are rewritten only when EdSortRows returns true.
    if (EdSortRows(rows, 1, true)) SetRows(rows);
}

void FmCTEdit::EdClearValues() {
    TbName->clear();
    TbDescr->clear();
    // Hidden rows are cleared as well, so no text stays where the operator cannot see it.
    for (int i = 0; i < kRows; ++i)
        for (int c = 1; c <= kCtCols; ++c) Cell(c, i)->clear();
}

// False means the field was refused and has been given the focus again. Fields outside the grid
// have no check here and pass.
bool FmCTEdit::FieldCheck(QWidget* field) {
    int col = 0, row = 0;
    if (!CellOf(field, col, row)) return true;
    QLineEdit* box = Cell(col, row);
    std::string t = S(box->text());
    if (!CtCellLeave(col, t)) {
        Refocus(box);
        return false;
    }
    // Writing an unchanged text would still move the cursor and drop the undo history.
    if (Q(t) != box->text()) box->setText(Q(t));
    return true;
}

QWidget* FmCTEdit::CellAt(int col, int row) { return Cell(col, row); }
