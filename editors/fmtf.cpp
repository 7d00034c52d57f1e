/*
 * Edits a table of X and Y values of which a window of kTrdLines rows is on the screen. TrdRec
 * holds the data and the boxes are a view of it: TrdShowRows paints the rows from the scroll
 * position on, and typed text goes to the record through the Validate methods when a field is left
 * or a movement key is pressed. Sorting, saving and viewing therefore work on the record, not on
 * the boxes. TrdTopRow remembers which rows are painted, and setting it to -1 forces a repaint.
 * gEdDirty tells whether closing, New or Open must ask first.
 */
#include "editors/fmtf.h"

#include "frame/dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "datasets/dsvwcurve.h"
#include "decode/units.h"
#include "editors/edflow.h"
#include "editors/edshow.h"
#include "editors/edstart.h"
#include "editors/edui.h"
#include "editors/trdgrid.h"
#include "files/edcols.h"
#include "files/edfile.h"
#include "files/fctlnames.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

namespace {

// Line l starts at 540 + 300 * l inside the frame. The twentieth, l = 19, is at 6240 and its box
// of 285 ends at 6525, which is also where the scroll bar ends.
constexpr int kLineTop = 540, kLinePitch = 300;

QString Q(const std::string& s) { return Cp1252ToQ(s); }
std::string S(const QString& s) { return Cp1252FromQ(s); }

// The flag is a dynamic property on the box and reads as false until it is first set. It separates
// text typed by the user from text painted out of the record.
bool EditedFlag(QLineEdit* box) { return box->property("edited").toBool(); }
void SetEdited(QLineEdit* box, bool on) { box->setProperty("edited", on); }

}  // namespace

FmEditorTransducer::FmEditorTransducer(QWidget* parent) : QDialog(parent) {
    setObjectName("FmEditorTransducer");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    EdFormFont(this);
    LbName = EdLabel(this, "LbName", 120, 150, 1700);
    TbName = EdBox(this, "TbName", 1860, 120, 1875, 285);
    TbName->setMaxLength(15);
    CbExt = EdList(this, "CbExt", 3840, 105, 975);
    LbDescr = EdLabel(this, "LbDescr", 120, 510, 1700);
    TbDescr = EdBox(this, "TbDescr", 1860, 480, 2955, 285);
    TbDescr->setMaxLength(32);
    LbYUnit = EdLabel(this, "LbYUnit", 120, 870, 1700);
    CbYUnit = EdList(this, "CbYUnit", 1860, 840, 1335);
    CbXUnit = EdList(this, "CbXUnit", 3120, 840, 975);
    // Hidden, but still in use: its index picks the unit for the X title and for checking X cells.
    CbXUnit->hide();
    FrTransducer = new QGroupBox(this);
    FrTransducer->setObjectName("FrTransducer");
    FrTransducer->setGeometry(EdPx(120), EdPx(1320), EdPx(4695), EdPx(kLineTop + 20 * kLinePitch + 120));
    Label1 = EdLabel(FrTransducer, "Label1", 120, 270, 480);
    LbHdr1 = EdLabel(FrTransducer, "LbHdr1", 720, 270, 1935);
    LbHdr2 = EdLabel(FrTransducer, "LbHdr2", 2760, 270, 1335);
    for (int l = 0; l < kTrdLines; ++l) {
        const int top = kLineTop + l * kLinePitch;
        LbCol0[l] = EdLabel(FrTransducer, "LbCol0", 120, top + 15, 480);
        LbCol0[l]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TbCol1[l] = EdBox(FrTransducer, "TbCol1", 720, top, 1935, 285);
        TbCol1[l]->setMaxLength(13);
        TbCol2[l] = EdBox(FrTransducer, "TbCol2", 2760, top, 1335, 285);
        TbCol2[l]->setMaxLength(6);
        for (QLineEdit* c : {TbCol1[l], TbCol2[l]}) {
            c->setProperty("line", l);
            c->setAlignment(Qt::AlignRight);
            c->installEventFilter(this);
            // textEdited fires for typing but not for setText, so painting rows while scrolling
            // marks neither the cell nor the file as changed.
            connect(c, &QLineEdit::textEdited, this, [c] {
                SetEdited(c, true);
                gEdDirty = true;
            });
        }
    }
    VScroll1 = new QScrollBar(Qt::Vertical, FrTransducer);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setGeometry(EdPx(4200), EdPx(kLineTop), EdPx(255), EdPx(20 * kLinePitch - 15));
    VScroll1->setRange(0, kTrdTopMax);
    VScroll1->setSingleStep(1);
    // One less than the twenty lines the frame has room for, so a page step keeps one row in view.
    VScroll1->setPageStep(19);
    const char* names[7] = {"BtNew", "BtOpen", "BtSave", "BtClose", "BtSort", "BtView", "BtHelp"};
    QPushButton** buttons[7] = {&BtNew, &BtOpen, &BtSave, &BtClose, &BtSort, &BtView, &BtHelp};
    // 1320 + 540 + 6000 + 120 = 7980, the lower edge of the frame. Help sits 375 above it, at
    // 7605; the other six buttons go down from 120 in steps of 480.
    const int frameBottom = 1320 + kLineTop + 20 * kLinePitch + 120;
    for (int i = 0; i < 7; ++i)
        *buttons[i] = EdButton(this, names[i], 5040, i == 6 ? frameBottom - 375 : 120 + 480 * i);
    // These four act without leaving the field: they check nothing.
    for (QPushButton* b : {BtNew, BtOpen, BtClose, BtHelp}) b->setFocusPolicy(Qt::NoFocus);
    EdSetClientTwips(this, 5040 + 1335 + 120, frameBottom + 120);
    setFixedSize(size());
    TbName->installEventFilter(this);
    TbDescr->installEventFilter(this);

    // The title loses its file name as soon as the name is edited. The change counts as unsaved
    // when the text differs from the record, which still holds the last accepted name.
    connect(TbName, &QLineEdit::textEdited, this, [this] {
        setWindowTitle(Q(Title()));
        if (S(TbName->text()) != TrdRec.Name) gEdDirty = true;
    });
    connect(TbDescr, &QLineEdit::textEdited, this, [this] {
        if (S(TbDescr->text()) != TrdRec.Description) gEdDirty = true;
    });
    connect(CbExt, &QComboBox::activated, this, [this] {
        setWindowTitle(Q(Title()));
        gEdDirty = true;
    });
    // Changes the unit code and the column title; the Y numbers stay as they are and are not
    // converted.
    connect(CbYUnit, &QComboBox::activated, this, [this](int pos) {
        TrdRec.YUnit = EdColUnitCode(gEdYCols, int16_t(pos));
        TrdSetColumnTitles();
        gEdDirty = true;
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { TrdShowRows(); });
    connect(BtNew, &QPushButton::clicked, this, [this] { New(); });
    connect(BtOpen, &QPushButton::clicked, this, [this] { Open(); });
    // Save, Sort and View can take the focus. A click that does so makes the current field leave
    // first, and its text is checked before the handler reads TrdRec.
    connect(BtSave, &QPushButton::clicked, this, [this] { TrdSaveFile(); });
    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtSort, &QPushButton::clicked, this, [this] { TrdSort(); });
    connect(BtView, &QPushButton::clicked, this, [this] { View(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, EdFormHelpId()); });
}

std::string FmEditorTransducer::Title() const { return LangStr(19275 + gEdKind); }

// The bar is reset with its signals blocked so that TrdShowRows does not run before the unit lists
// are filled. TrdReset then paints the empty table. After a failed load the form is only marked,
// and showEvent closes it.
void FmEditorTransducer::FormLoad() {
    TrdTopRow = 0;
    VScroll1->blockSignals(true);
    VScroll1->setValue(0);
    VScroll1->blockSignals(false);
    TrdFillCombos();
    TrdReset();
    DlgBegin(this, false);
    TbName->clear();
    TbDescr->clear();
    TrdRec.Name.clear();
    TrdRec.Description.clear();
    TrdSetCaptions();
    TrdSetHelpIds();
    if (!gEdPath.empty() && !TrdLoadFile(gEdPath)) {
        unloadAtOnce_ = true;
        return;
    }
    gEdDirty = false;
}

void FmEditorTransducer::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    // Deferred to the event loop so that the dialog is not closed from within its own show event.
    if (unloadAtOnce_) QTimer::singleShot(0, this, [this] { done(0); });
}

// Also reached from Escape and the title bar through QDialog's reject. A form that failed to load
// closes without a question; otherwise a false SaveQuestion keeps it open.
void FmEditorTransducer::done(int result) {
    if (!unloadAtOnce_ && !SaveQuestion()) return;
    gEdPath.clear();
    QDialog::done(result);
}

// False, which stops the closing, New or Open, comes from one case: the user wanted to save and
// TrdSaveFile did not complete.
bool FmEditorTransducer::SaveQuestion() {
    if (!gEdDirty) return true;
    if (MsgAskYesNo(14240) != kMsgYes) return true;
    return TrdSaveFile();
}

// The unit lists follow the order of gEdXCols and gEdYCols, because list positions are used
// directly as indexes into these tables.
void FmEditorTransducer::TrdFillCombos() {
    CbExt->clear();
    CbExt->addItem(Q(EdUpper(gEdExt)));
    CbExt->addItem(Q(LangStr(19264)));
    CbExt->setCurrentIndex(0);
    CbXUnit->clear();
    for (const auto& c : gEdXCols) CbXUnit->addItem(Q(StgUnitText(c.UnitCode)));
    CbXUnit->setCurrentIndex(0);
    CbYUnit->clear();
    for (const auto& c : gEdYCols) CbYUnit->addItem(Q(StgUnitText(c.UnitCode)));
    CbYUnit->setCurrentIndex(0);
}

void FmEditorTransducer::TrdSetCaptions() {
    setWindowTitle(Q(gEdPath.empty() ? Title() : Title() + LangStr(19221) + gEdPath));
    FrTransducer->setTitle(Q(Title()));
    LangCtrlSet(LbName, 19282);
    LbDescr->setText(Q(LangStr(19229) + LangStr(19228)));
    LangCtrlSet(LbYUnit, 19231);
    const std::pair<QPushButton*, int> texts[] = {{BtNew, 19224},  {BtOpen, 19222}, {BtSave, 19223},
                                                  {BtClose, 19203}, {BtSort, 19225}, {BtView, 19227},
                                                  {BtHelp, 19205}};
    for (auto& [b, id] : texts) LangCtrlSet(b, id);
    FrmFitLabelColumn({LbName, LbDescr, LbYUnit}, {TbName, TbDescr, CbYUnit});
    TrdSetColumnTitles();
}

void FmEditorTransducer::TrdSetColumnTitles() {
    auto title = [](const EdColumnTable& t, int pos) {
        // A list without a selection has index -1; it falls back to entry 0. The test for empty
        // tables below runs before this is called, so entry 0 exists.
        const EdColumnRec& c = t[pos < 0 || pos >= int(t.size()) ? 0 : pos];
        return c.Name + " (" + c.UnitText + ")";
    };
    if (gEdXCols.empty() || gEdYCols.empty()) return;
    LbHdr1->setText(Q(title(gEdXCols, CbXUnit->currentIndex())));
    LbHdr2->setText(Q(title(gEdYCols, CbYUnit->currentIndex())));
}

void FmEditorTransducer::TrdSetHelpIds() {
    setProperty("helpId", EdFormHelpId());
    setProperty("helpIdsWhatsThis", true);
    const std::pair<QWidget*, int> ids[] = {{BtNew, 19224},  {BtOpen, 19222}, {BtSave, 19223}, {BtClose, 19203},
                                            {BtSort, 19225}, {BtView, 19227}, {BtHelp, 19205}, {TbDescr, 19229},
                                            {TbName, 19282}, {CbExt, 19282},  {Label1, 19282}, {LbHdr1, 19282},
                                            {LbHdr2, 19282}};
    for (auto& [w, id] : ids) w->setProperty("helpId", id);
    for (int l = 0; l < kTrdLines; ++l)
        for (QWidget* w : {(QWidget*)LbCol0[l], (QWidget*)TbCol1[l], (QWidget*)TbCol2[l]})
            w->setProperty("helpId", 19282);
}

// Moving the bar may already repaint through its signal, but a bar that stands at 0 sends none.
// With -1 in TrdTopRow no position matches, so the explicit call repaints in both cases.
void FmEditorTransducer::TrdReset() {
    TrdRecReset(TrdRec);
    VScroll1->setValue(0);
    TrdTopRow = -1;
    TrdShowRows();
    gEdDirty = false;
}

// Name, description and units are refreshed on each call, the rows only when the bar has left
// TrdTopRow. Code that changes rows in the record must therefore set TrdTopRow to -1 before
// calling this.
void FmEditorTransducer::TrdShowRows() {
    TbName->setText(Q(TrdRec.Name));
    TbDescr->setText(Q(TrdRec.Description));
    CbYUnit->setCurrentIndex(EdColIndexOfUnit(gEdYCols, TrdRec.YUnit));
    CbXUnit->setCurrentIndex(EdColIndexOfUnit(gEdXCols, TrdRec.XUnit));
    TrdSetColumnTitles();
    if (VScroll1->value() == TrdTopRow) return;
    TrdTopRow = int16_t(VScroll1->value());
    for (int l = 0; l < kTrdLines; ++l) {
        const int r = TrdTopRow + l;
        LbCol0[l]->setText(QString::number(r + 1));
        TbCol1[l]->setText(Q(TrdCellText(TrdRec.X[r])));
        TbCol2[l]->setText(Q(TrdCellText(TrdRec.Y[r])));
        SetEdited(TbCol1[l], false);
        SetEdited(TbCol2[l], false);
    }
}

// Gives the line on the screen, not the row in the record, and sets column to 1 or 2. For a box
// that is no cell it returns -1 and leaves column alone.
int FmEditorTransducer::LineOf(QLineEdit* cell, int& column) const {
    for (int l = 0; l < kTrdLines; ++l) {
        if (cell == TbCol1[l]) return column = 1, l;
        if (cell == TbCol2[l]) return column = 2, l;
    }
    return -1;
}

// Untouched cells pass at once. An edited one goes with its row and unit to TrdCheckCell; on
// failure the edited flag stays set, so the cell is checked again the next time it is left.
bool FmEditorTransducer::ValidateCell(QLineEdit* cell) {
    int column = 0;
    const int line = LineOf(cell, column);
    if (line < 0 || !EditedFlag(cell)) return true;
    const int row = TrdTopRow + line;
    const EdColumnTable& table = column == 1 ? gEdXCols : gEdYCols;
    const int pos = column == 1 ? CbXUnit->currentIndex() : CbYUnit->currentIndex();
    if (table.empty()) return true;
    std::string text = S(cell->text());
    const TrdCheck r = TrdCheckCell(TrdRec, row, column, text, table[pos < 0 || pos >= int(table.size()) ? 0 : pos]);
    if (r == TrdCheck::NotNumber) {
        MsgPlainText("error");
        return false;
    }
    // The check may have rewritten the text, so the box is updated before a duplicate is reported,
    // and the message quotes the same text.
    cell->setText(Q(text));
    if (r == TrdCheck::Duplicate) {
        MsgShow2Arg(14310, text, table[pos < 0 ? 0 : pos].UnitText);
        return false;
    }
    SetEdited(cell, false);
    return true;
}

// An empty name passes, so the user can leave the field, but it is not stored; TrdCheckRows
// refuses it when saving. A valid name goes into the record at once.
bool FmEditorTransducer::ValidateName() {
    const std::string text = S(TbName->text());
    if (text.empty()) return true;
    if (!FCtlNameValid(text, gEdKind)) {
        MsgShow1Arg(14220, LangStr(19460 + gEdKind));
        return false;
    }
    TrdRec.Name = text;
    return true;
}

// An apostrophe, a comma or a double quote is refused and the record keeps its former description.
bool FmEditorTransducer::ValidateDescr() {
    const std::string text = S(TbDescr->text());
    if (text.find_first_of("',\"") != std::string::npos) {
        MsgShow(14200);
        return false;
    }
    TrdRec.Description = text;
    return true;
}

void FmEditorTransducer::FocusCell(int line, int column) {
    (column == 1 ? TbCol1 : TbCol2)[line]->setFocus();
}

// Keys for which TrdKeyMove reports no action are left to the box. For the others the cell is
// validated before the bar moves, since scrolling paints other rows over it.
void FmEditorTransducer::CellKey(QLineEdit* cell, int key) {
    int column = 0;
    const int line = LineOf(cell, column);
    if (line < 0) return;
    const TrdMove m = TrdKeyMove(column, line, TrdTopRow, key);
    if (!m.acts) return;
    // Keeps the focus loss caused by a message box from validating the same cell a second time.
    checking_ = true;
    const bool ok = ValidateCell(cell);
    checking_ = false;
    if (!ok) {
        cell->setFocus();
        return;
    }
    VScroll1->setValue(m.top);
    // Moving the focus makes the old cell lose it and be checked once more, but its edited flag is
    // cleared by now, so that check returns at once.
    FocusCell(m.line, m.column);
}

// Returns false in every case, so a box still gets the key or focus event after the work here is
// done.
bool FmEditorTransducer::eventFilter(QObject* watched, QEvent* ev) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (ev->type() == QEvent::FocusOut && !checking_) {
        const auto reason = static_cast<QFocusEvent*>(ev)->reason();
        // The window losing the focus (to a message box, say) leaves no field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        checking_ = true;
        // The name and description boxes share this filter with the cells but have their own
        // rules; movement keys apply to cells alone.
        const bool ok = box == TbName ? ValidateName() : box == TbDescr ? ValidateDescr() : ValidateCell(box);
        checking_ = false;
        if (!ok) box->setFocus();
    } else if (ev->type() == QEvent::KeyPress && box != TbName && box != TbDescr) {
        const int key = EdKeyCode(static_cast<QKeyEvent*>(ev)->key());
        if (key) CellKey(box, key);
    }
    return false;
}

// Sorting changes the record but not the bar, so TrdTopRow is set to -1 to have the rows painted
// again from the top.
bool FmEditorTransducer::TrdSort() {
    TrdRecSort(TrdRec);
    TrdTopRow = -1;
    VScroll1->setValue(0);
    TrdShowRows();
    return true;
}

// The checks stop at the first failure and put the focus where it can be mended: name,
// description, missing name, a row with one value, and last a table without points.
bool FmEditorTransducer::TrdCheckRows() {
    if (!ValidateName()) {
        TbName->setFocus();
        return false;
    }
    if (!ValidateDescr()) {
        TbDescr->setFocus();
        return false;
    }
    if (TbName->text().isEmpty()) {
        TbName->setFocus();
        MsgShow1Arg(14230, LangStr(19460 + gEdKind));
        return false;
    }
    const int r = TrdHalfRow(TrdRec);
    if (r >= 0) {
        const int top = r <= kTrdTopMax ? r : kTrdTopMax;
        VScroll1->setValue(top);
        FocusCell(r - top, TrdIsEmpty(TrdRec.X[r]) ? 1 : 2);
        MsgShow1Arg(14290, std::to_string(r + 1));
        return false;
    }
    if (!TrdHasPoint(TrdRec)) {
        TbCol1[0]->setFocus();
        MsgShow(14280);
        return false;
    }
    return true;
}

// Sorts first, so that the row number in a message is the one the user then sees. True is returned
// only after the file was written; an empty folder, a failed write or a kept old file gives false
// and leaves gEdDirty as it was.
bool FmEditorTransducer::TrdSaveFile() {
    TrdSort();
    if (!TrdCheckRows()) return false;
    const std::string name = S(TbName->text());
    const std::string ext = S(CbExt->currentText());
    const std::string prompt = LangStr1Arg(19270, EdUpper(name) + ext);
    const std::string folder = GnlBrowseFolder(this, prompt, EdStartFolder());
    if (folder.empty()) {
        setWindowTitle(Q(Title()));
        return false;
    }
    const std::string path = folder + "/" + name + EdLower(ext);
    bool written = false;
    if (!MdlWrite(path, TrdRec, false, &written)) {
        MsgShow1Arg(13610, name + ext);
        setWindowTitle(Q(Title()));
        return false;
    }
    // Keeping the old file is no save: the changes are still unsaved.
    if (!written) return false;
    setWindowTitle(Q(Title() + LangStr(19221) + name + ext));
    gEdDirty = false;
    // The folder is remembered for this kind of file; the range test guards the array against a
    // kind outside it.
    if (gFileKind >= 0 && gFileKind < kFileKindCount) gFilePaths[gFileKind] = folder;
    return true;
}

// Reads straight into TrdRec, so after a failure its content can't be relied on; Open resets it
// and FormLoad closes the form.
bool FmEditorTransducer::TrdLoadFile(const std::string& path) {
    gEdDirty = false;
    int16_t failLine = 0;
    if (!MdlRead(path, TrdRec, failLine, true)) return false;
    TrdTopRow = -1;
    VScroll1->setValue(0);
    TrdShowRows();
    const std::string csv = LangStr(19264);
    // Compares the file's extension, ignoring case, with the last three characters of the caption.
    // A caption of four characters is cut at 1; one shorter than three is used whole.
    CbExt->setCurrentIndex(EdSameNoCase(EdFileExt(path), csv.substr(csv.size() >= 3 ? csv.size() - 3 : 0)) ? 1 : 0);
    return true;
}

void FmEditorTransducer::New() {
    if (!SaveQuestion()) return;
    setWindowTitle(Q(Title()));
    TbName->clear();
    TbDescr->clear();
    TrdReset();
}

// The question comes before the file dialog, and cancelling that dialog leaves the present table
// untouched. The folder is remembered even when the file could not be read.
void FmEditorTransducer::Open() {
    if (!SaveQuestion()) return;
    const std::string path = EdOpenFileDlg(this, EdStartFolder());
    if (path.empty()) return;
    TrdReset();
    if (TrdLoadFile(path)) {
        setWindowTitle(Q(Title() + LangStr(19221) + EdFileTitle(path)));
        gEdDirty = false;
    } else {
        TrdReset();
    }
    if (gFileKind >= 0 && gFileKind < kFileKindCount) gFilePaths[gFileKind] = EdKindFolderOf(path);
}

// Sorts the table on the screen as well, then shows the curve from the record. Without a point it
// returns silently; a half row is reported by its number, counted from 1.
void FmEditorTransducer::View() {
    TrdSort();
    if (!TrdHasPoint(TrdRec)) return;
    const int r = TrdHalfRow(TrdRec);
    if (r >= 0) {
        MsgShow1Arg(14290, std::to_string(r + 1));
        return;
    }
    DsVwShowCurve(TrdRec);
}

void EdShowTransducerEditor() {
    auto* form = new FmEditorTransducer();
    // Has to be set before the dialog runs, because View can be used as long as it is open.
    gEdNameBox = form->TbName;  // the viewer's caption of the curve
    DlgShowModal(form);
    delete form;
}
