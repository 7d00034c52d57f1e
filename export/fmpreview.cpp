/*
 * Shows the page to be printed in a dialog, with controls to add, delete and arrange its pictures.
 * FormLoad publishes the form and its picture box in globals and hangs up callbacks for the
 * drawing and dragging code; the destructor takes them back. The free functions find the form
 * through gFmPreview. PvFormLayout sizes the form and calls PvPlaceBox, which sets gPrvScale, so
 * pictures must be placed and redrawn after it. Key and mouse input comes in through the event
 * filter.
 */
#include "export/fmpreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWhatsThis>
#include <algorithm>
#include <vector>

#include "export/prtjob.h"
#include "export/prtpicts.h"
#include "export/prtsetup.h"
#include "export/prvarrange.h"
#include "export/prvdrag.h"
#include "export/prvdraw.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"

FmPreview* gFmPreview = nullptr;
// True while PvShowPictFlags sets the check boxes, so that their toggled handlers do not write to
// the picture or redraw it.
bool gPrvCheckGuard = false;

namespace {

// The form is designed in twips; it lays out at 15 twips a pixel.
constexpr int Tw(int twips) { return (twips + 7) / 15; }

// Indexed by the pointer code that SetPointer receives, so the order must stay in step with
// PvHandlePointer.
const Qt::CursorShape kPointers[] = {Qt::ArrowCursor,     Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                     Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeAllCursor};

void SetPointer(int16_t pointer) {
    if (gFmPreview && pointer >= 0 && pointer < 6) gFmPreview->PbPreview->setCursor(kPointers[pointer]);
}

// Status help and What's This text of each control.
struct HelpRec {
    QWidget* control;
    // A 0 in caption or status means that none is set for the control.
    int32_t caption, help, status;
};

// Both lists run in parallel from top to bottom. The four group numbers form blocks, and
// PvFormLayout stretches the three breaks between them, so another group would also change the
// number 3 used there.
std::vector<QWidget*> Column(FmPreview* f, std::vector<int>& groupOf) {
    std::vector<QWidget*> col = {f->BtPrint, f->BtSetup, f->BtClose,     f->BtCancel, f->BtDflt, f->ChOutline,
                                 f->ChTitle, f->ChBw,    f->BtAdd,       f->BtDel,    f->BtWhatsThis, f->BtHelp};
    groupOf = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3};
    return col;
}

void SetLabel(QLabel* label, const std::string& text) {
    const QString q = Cp1252ToQ(text);
    // Unchanged text is not set again, which saves repaints while positions are updated; changed
    // text is painted at once instead of waiting for the event loop.
    if (label->text() != q) {
        label->setText(q);
        label->repaint();
    }
}

bool PageEmpty() { return gPrtPictCount <= 0; }

// The position frame as wide as its labels need: captions, then values wide
// enough for the longest position text.
void PvFitPosFrame(FmPreview* f) {
    const QFontMetrics fm(f->LbPosVal[0]->font());
    const int valW = std::max(Tw(720), fm.horizontalAdvance(Cp1252ToQ(PrvPosText(11.888f))) + 4);
    int capW = Tw(645);
    for (QLabel* l : f->LbPos) capW = std::max(capW, l->sizeHint().width());
    const int pad = Tw(165), gap = Tw(60);
    // Labels 0 and 1 stand in the left column, 2 and 3 in the right one, even indices in the upper
    // row: left over top, then right over bottom.
    for (int i = 0; i < 4; ++i) {
        const int x = pad + (i < 2 ? 0 : capW + gap + valW + 2 * gap);
        const int y = i % 2 == 0 ? Tw(315) : Tw(600);
        f->LbPos[i]->setGeometry(x, y, capW, Tw(240));
        f->LbPosVal[i]->setGeometry(x + capW + gap, y, valW, Tw(240));
    }
    f->FrPos->resize(2 * pad + 2 * (capW + gap + valW) + 2 * gap, f->FrPos->height());
}

}  // namespace

FmPreview::FmPreview() {
    setObjectName("FmPreview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(Tw(5265), Tw(6615));
    PbPreview = new PictureBox(this);
    PbPreview->setObjectName("PbPreview");
    PbPreview->setGeometry(Tw(180), Tw(180), Tw(3465), Tw(4875));
    PbPreview->setMouseTracking(true);
    auto button = [this](QPushButton*& b, const char* name) {
        b = new QPushButton(this);
        b->setObjectName(name);
        b->resize(Tw(1200), Tw(375));
        b->setAutoDefault(false);
    };
    button(BtPrint, "BtPrint");
    button(BtSetup, "BtSetup");
    button(BtClose, "BtClose");
    button(BtCancel, "BtCancel");
    button(BtDflt, "BtDflt");
    button(BtAdd, "BtAdd");
    button(BtDel, "BtDel");
    button(BtWhatsThis, "BtWhatsThis");
    button(BtHelp, "BtHelp");
    BtWhatsThis->setText("?");
    auto check = [this](QCheckBox*& c, const char* name, int width) {
        c = new QCheckBox(this);
        c->setObjectName(name);
        c->resize(Tw(width), Tw(255));
    };
    check(ChOutline, "ChOutline", 1170);
    check(ChTitle, "ChTitle", 1170);
    check(ChBw, "ChBw", 1215);
    FrPos = new QGroupBox(this);
    FrPos->setObjectName("FrPos");
    FrPos->resize(Tw(3525), Tw(960));
    for (int i = 0; i < 4; ++i) {
        const int left = i < 2 ? 165 : 1965, valLeft = i < 2 ? 875 : 2675, top = i % 2 == 0 ? 315 : 600;
        LbPos[i] = new QLabel(FrPos);
        LbPos[i]->setObjectName(QString("LbPos%1").arg(i));
        LbPos[i]->setGeometry(Tw(left), Tw(top), Tw(700), Tw(240));
        LbPosVal[i] = new QLabel(FrPos);
        LbPosVal[i]->setObjectName(QString("LbPosVal%1").arg(i));
        LbPosVal[i]->setGeometry(Tw(valLeft), Tw(top), Tw(780), Tw(240));
        LbPosVal[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(BtPrint, &QPushButton::clicked, this, [] { PvPrintClick(); });
    connect(BtSetup, &QPushButton::clicked, this, [] { PvSetupClick(); });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        PvStoreLayout();
        DlgUnload(this, 0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        gPrtBorder = SavedBorder;
        gPrtTitle = SavedTitle;
        gPrvBw = SavedBw;
        DlgUnload(this, 1);
    });
    connect(BtDflt, &QPushButton::clicked, this, [] { PvDefaultClick(); });
    connect(ChOutline, &QCheckBox::toggled, this, [](bool on) { PvOutlineClick(on); });
    connect(ChTitle, &QCheckBox::toggled, this, [](bool on) { PvTitleClick(on); });
    connect(ChBw, &QCheckBox::toggled, this, [](bool on) { PvBwClick(on); });
    connect(BtAdd, &QPushButton::clicked, this, [] {
        PvInsertPicts();
        PvRefreshControls();
    });
    connect(BtDel, &QPushButton::clicked, this, [] {
        PvDeletePict();
        PvRefreshControls();
    });
    connect(BtWhatsThis, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 14707); });
    installEventFilter(this);
    // Comes after all controls are created, so that a key pressed while a button has the focus
    // reaches KeyDown first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

FmPreview::~FmPreview() {
    // Only the registered form clears the globals; without this gPrvBox would point to a destroyed
    // box.
    if (gFmPreview == this) {
        gFmPreview = nullptr;
        gPrvBox = nullptr;
        gPrvScale = 0;
        gPvShowPosition = gPvShowPictFlags = nullptr;
        gPvSetPointer = nullptr;
    }
}

void FmPreview::FormLoad() {
    // Published first, since the functions called below find the form and its box through these
    // globals.
    gFmPreview = this;
    gPrvBox = PbPreview;
    gPvShowPosition = PvShowPosition;
    gPvShowPictFlags = PvShowPictFlags;
    gPvSetPointer = SetPointer;
    DlgBegin(this, false);
    // Taken before PvRefreshControls runs, because showing a picture's flags overwrites gPrtBorder
    // and gPrtTitle.
    SavedBorder = gPrtBorder;
    SavedTitle = gPrtTitle;
    SavedBw = gPrvBw;
    gPvDrag = PvDragRec{};
    const HelpRec help[] = {
        {PbPreview, 0, 14710, 0},
        {BtPrint, 14711, 14711, 14712},
        {BtSetup, 14713, 14713, 14714},
        {BtClose, 14703, 14703, 11703},
        {BtCancel, 14702, 14702, 11702},
        {BtDflt, 14715, 14715, 14716},
        {ChOutline, 14717, 14717, 14718},
        {ChTitle, 14719, 14719, 14720},
        {ChBw, 14721, 14721, 14722},
        {BtAdd, 14723, 14723, 14724},
        {BtDel, 14725, 14725, 14726},
        {BtWhatsThis, 0, 14727, 14728},
        {BtHelp, 14705, 14705, 11705},
        {FrPos, 14730, 14730, 14735},
    };
    LangFormSet(this, 14700, 14700);
    setProperty("helpId", 14700);
    for (const HelpRec& h : help) {
        QWidget* w = h.control;
        if (h.caption) LangCtrlSet(w, h.caption);
        w->setProperty("helpId", h.help);
        if (h.status) {
            FrmSetStatusHelp(w, h.status);
            w->setWhatsThis(Cp1252ToQ(LangStr(h.status)));
        }
    }
    for (int i = 0; i < 4; ++i) {
        LangCtrlSet(LbPos[i], 14731 + i);
        for (QLabel* l : {LbPos[i], LbPosVal[i]}) {
            l->setProperty("helpId", 14731 + i);
            FrmSetStatusHelp(l, 14736 + i);
            l->setWhatsThis(Cp1252ToQ(LangStr(14736 + i)));
        }
    }
    // Has to follow the captions, since it measures them.
    PvFitPosFrame(this);
    // Buttons share one width, wide enough for the longest caption.
    int bw = BtPrint->width();
    for (QPushButton* b : {BtPrint, BtSetup, BtClose, BtCancel, BtDflt, BtAdd, BtDel, BtHelp})
        bw = std::max(bw, b->sizeHint().width());
    BtPrint->resize(bw, BtPrint->height());
    for (QCheckBox* c : {ChOutline, ChTitle, ChBw}) c->resize(std::max(c->width(), c->sizeHint().width()), c->height());

    // The smallest size the controls need is the least the form may take.
    const float w0 = gPrvWidth, h0 = gPrvHeight;
    const int16_t max0 = gPrvMaximized;
    // A stored size of 1 makes the layout start from a tiny form and grow to what the controls
    // need; a width of 0 would skip that resize. The real values are kept aside because
    // PvFormLayout writes its result into these.
    gPrvWidth = gPrvHeight = 1;
    gPrvMaximized = 0;
    PvFormLayout(true);
    setMinimumSize(size());
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) setMaximumSize(s->availableSize());
    gPrvWidth = w0;
    gPrvHeight = h0;
    gPrvMaximized = max0;
    FirstLayout = true;
    PvOpenPage();
    PvRefreshControls();
}

void PvOpenPage() {
    // The layout has to come first: PvPlaceBox sizes the box, clears its picture and sets
    // gPrvScale.
    PvFormLayout(true);
    PrvInitPage();
    PrvRedrawAll();
    PvSelectPict(gPrvCurrent);
}

void PvFormLayout(bool first) {
    FmPreview* f = gFmPreview;
    if (!f) return;
    // Stops resizeEvent from starting another layout when the resizes below arrive.
    f->LayoutGuard = true;
    // Stored sizes are in twips: 5265 gives 351 pixels, and the end of the layout writes 351 * 15
    // back. A width of 0 keeps the present size.
    if (first && gPrvWidth != 0) f->resize(std::max(1, int(gPrvWidth / 15)), std::max(1, int(gPrvHeight / 15)));
    if (first && gPrvMaximized) f->setWindowState(f->windowState() | Qt::WindowMaximized);
    const bool maximized = f->isMaximized() || (f->windowState() & Qt::WindowMaximized);
    gPrvMaximized = maximized ? 1 : 0;
    if (first && !maximized) FrmCenter(f);

    std::vector<int> groupOf;
    const std::vector<QWidget*> col = Column(f, groupOf);
    for (QWidget* w : col)
        if (qobject_cast<QPushButton*>(w)) w->resize(f->BtPrint->width(), w->height());
    const int top = Tw(180), inGap = Tw(90);
    int heights = 0;
    for (size_t k = 0; k < col.size(); ++k) {
        heights += col[k]->height();
        if (k > 0 && groupOf[k] == groupOf[k - 1]) heights += inGap;
    }
    auto place = [&]() {
        int left = f->width();
        // All controls share the left edge that the widest one needs to keep Tw(100) from the
        // right border.
        for (QWidget* w : col) left = std::min(left, f->width() - Tw(100) - w->width());
        // The spare height is shared by the three breaks between groups, but none gets less than
        // inGap, which is 6 pixels: with 60 to spare each break gets 20, with 9 it still gets 6.
        const int gap = std::max(inGap, (f->height() - 2 * top - heights) / 3);
        int y = top;
        for (size_t k = 0; k < col.size(); ++k) {
            if (k > 0) y += groupOf[k] == groupOf[k - 1] ? inGap : gap;
            col[k]->move(left, y);
            y += col[k]->height();
        }
        return left;
    };
    int left = place();
    const int frameW = f->FrPos->width();
    // The position frame must fit beside the column. With a frame of 235 pixels, left at 230 and
    // 13 for Tw(200), the form is widened by 18, and the second place() puts the column at 248.
    if (!maximized && left < frameW + Tw(200)) {
        f->resize(f->width() + frameW + Tw(200) - left, f->height());
        left = place();
    }
    if (!maximized) {
        const int minH = 2 * top + heights + 3 * inGap;
        // Drops what the division by 3 left over: of 20 spare pixels the breaks take 18, so the
        // form becomes 2 lower. minH is the height at which each break is just inGap.
        f->resize(f->width(), std::max(minH, f->BtHelp->y() + f->BtHelp->height() + top));
        left = place();
    }
    const int frameTop = f->BtHelp->y() + f->BtHelp->height() - f->FrPos->height();
    f->FrPos->move(std::max(Tw(100), (left - frameW) / 2), frameTop);
    PvPlaceBox();
    // The box may have moved under the mouse, so a drag in progress is dropped.
    gPvDrag.State = 0;
    SetPointer(0);
    // A maximized size is not stored, so the last normal size is kept for later.
    if (!maximized) {
        gPrvWidth = float(f->width() * 15);
        gPrvHeight = float(f->height() * 15);
    }
    f->FirstLayout = false;
    f->LayoutGuard = false;
}

void PvPlaceBox() {
    FmPreview* f = gFmPreview;
    if (!f) return;
    // Measured from BtPrint and FrPos, so both must already have their final places. The y of
    // BtPrint serves as the margin above and below the box.
    const int aw = f->BtPrint->x() - Tw(200), ah = f->FrPos->y() - 2 * f->BtPrint->y();
    const float W = PrtPaperSize(true), H = PrtPaperSize(false);
    int bw = 0, bh = 0;
    if (aw > 0 && ah > 0) {
        // The tighter side decides. Paper of 8 by 10 in a space of 240 by 400 compares 30 with 40,
        // so the width is filled and the box becomes 240 by 300.
        if (float(aw) / W <= float(ah) / H) {
            bw = aw;
            bh = int(H * float(aw) / W);
        } else {
            bh = ah;
            bw = int(W * float(ah) / H);
        }
    }
    f->PbPreview->setGeometry((aw - bw) / 2 + Tw(100), (ah - bh) / 2 + f->BtPrint->y(), std::max(bw, 1),
                              std::max(bh, 1));
    f->PbPreview->SetInnerSize(std::max(bw, 1), std::max(bh, 1));
    f->PbPreview->ClearPicture();
    // Box width in twips over paper width at 1440 twips to the unit: 240 pixels for a width of 8
    // give 3600 / 11520 = 0.3125. Without room the box is 1 by 1 pixel and the scale 0.
    gPrvScale = bw > 0 ? float(bw * 15) / W / 1440.0f : 0.0f;
}

void PvRefreshControls() {
    FmPreview* f = gFmPreview;
    if (!f) return;
    f->BtDel->setEnabled(!PageEmpty());
    f->BtDflt->setEnabled(!PageEmpty());
    f->ChBw->setChecked(gPrvBw != 0);
    PvShowPictFlags();
    // No mouse move need follow a click on a button, so the cursor shape is worked out from where
    // the mouse stands now.
    const QPoint p = f->PbPreview->mapFromGlobal(QCursor::pos());
    SetPointer(PvHandlePointer(PvHitTest(PvPickPict(p.x(), p.y()), p.x(), p.y())));
    gPvDrag.State = 0;
}

void PvShowPictFlags() {
    FmPreview* f = gFmPreview;
    if (!f) return;
    const bool empty = PageEmpty();
    // On an empty page the boxes show the values kept in gPrtBorder and gPrtTitle; otherwise they
    // show those of the current picture, which then become the kept values.
    const int16_t border = empty ? gPrtBorder : gPrtPicts[gPrvCurrent].Border;
    const int16_t title = empty ? gPrtTitle : gPrtPicts[gPrvCurrent].Title;
    gPrvCheckGuard = true;
    f->ChOutline->setChecked(border != 0);
    gPrvCheckGuard = false;
    // Set here as well because toggled is not emitted when the box already showed this state.
    gPrtBorder = border ? 1 : 0;
    gPrvCheckGuard = true;
    f->ChTitle->setChecked(title != 0);
    gPrvCheckGuard = false;
    gPrtTitle = title ? 1 : 0;
    PvShowPosition();
}

void PvShowPosition() {
    FmPreview* f = gFmPreview;
    if (!f) return;
    if (PageEmpty()) {
        for (QLabel* l : f->LbPosVal) SetLabel(l, "");
        return;
    }
    PrtRectF r = gPrtPicts[gPrvCurrent].Page;
    // The position is taken from the rectangle in the preview and converted to the page. Right and
    // bottom are sums: Left 1.5 and Width 4 show 5.5 as the third value.
    PrvPreviewToPage(PrvRectOf(gPrvCurrent), r);
    const float v[4] = {r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
    for (int i = 0; i < 4; ++i) SetLabel(f->LbPosVal[i], PrvPosText(v[i]));
}

void PvOutlineClick(bool on) {
    gPrtBorder = on ? 1 : 0;
    // The kept value has changed by now even on an empty page; only the picture and its drawing
    // are left alone.
    if (gPrvCheckGuard || PageEmpty()) return;
    gPrtPicts[gPrvCurrent].Border = gPrtBorder;
    PrvDrawOutline(gPrvCurrent);
}

void PvTitleClick(bool on) {
    gPrtTitle = on ? 1 : 0;
    if (gPrvCheckGuard || PageEmpty()) return;
    const int16_t c = gPrvCurrent;
    // Erased before Title changes, because the new fractions and the refit may give the picture
    // another extent.
    PrvErasePict(c, gPrtPicts[c].Page);
    gPrtPicts[c].Title = gPrtTitle;
    PrtPictFractions(c);
    PrvPreviewToPage(PrvRectOf(c), gPrtPicts[c].Page);
    PrtFitPict(c);
    PrvPlacePict(c);
    PrvRedraw();
}

void PvBwClick(bool on) {
    gPrvBw = on ? 1 : 0;
    if (gPrvCheckGuard || PageEmpty()) return;
    PrvMarkAll();
    gPrtBw = gPrvBw;
    PrvRedraw();
}

void PvSetupClick() {
    PgSetupDlg(true);
    // The paper may have changed in the dialog, so the box and its scale are renewed first; then
    // each picture is fitted to the page and placed at the new scale.
    PvPlaceBox();
    for (int16_t i = 0; i < gPrtPictCount; ++i) {
        PrtFitRect(gPrtPicts[i].Page, false, 1);
        PrvPlacePict(i);
    }
    PrvRedrawAll();
    PvRefreshControls();
}

void PvPrintClick() {
    PvStoreLayout();
    PrtPrintCmd(2);
}

void PvDefaultClick() {
    if (!PageEmpty()) PrvDefaultArrange();
    PvRefreshControls();
}

void PrvOpenCmd() {
    StatCmdBegin();
    if (PrtCheckPrinter()) {
        // The form is destroyed at the end of this block, so its globals are cleared before
        // StatCmdEnd.
        FmPreview form;
        DlgShowModal(&form);
    }
    StatCmdEnd();
}

void FmPreview::resizeEvent(QResizeEvent* ev) {
    QDialog::resizeEvent(ev);
    // Resizes made by the layout itself, and those before FormLoad has published the form, are not
    // followed.
    if (LayoutGuard || gFmPreview != this) return;
    PvFormLayout(false);
    // The layout may have changed gPrvScale, so each picture is placed again before the redraw.
    for (int16_t i = 0; i < gPrtPictCount; ++i) PrvPlacePict(i);
    PrvRedrawAll();
}

bool FmPreview::KeyDown(QKeyEvent* ev) {
    const Qt::KeyboardModifiers m = ev->modifiers();
    const bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    const int key = ev->key();
    switch (key) {
    case Qt::Key_Escape:
        // Escape is consumed even when no drag is running, so QDialog does not close the form on
        // it.
        if (gPvDrag.State != 0 && !PageEmpty()) PvCancelDrag();
        return true;
    case Qt::Key_Insert:
        BtAdd->click();
        return true;
    case Qt::Key_Delete:
        if (BtDel->isEnabled()) BtDel->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Plain arrows jump to an end of the button column, Left and Up to BtHelp, Right and Down
        // to BtPrint; with a modifier they go to PvArrowKey.
        if (!shift && !ctrl && !alt) {
            (key == Qt::Key_Left || key == Qt::Key_Up ? BtHelp : BtPrint)->setFocus();
            return true;
        }
        PvArrowKey(key, shift, ctrl, alt);
        return true;
    default: return false;
    }
}

bool FmPreview::KeyUp(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Shift) PvModifierUp(true);
    if (ev->key() == Qt::Key_Alt) PvModifierUp(false);
    return false;
}

void FmPreview::keyPressEvent(QKeyEvent* ev) {
    if (!KeyDown(ev)) QDialog::keyPressEvent(ev);
}

bool FmPreview::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    switch (ev->type()) {
    case QEvent::KeyPress:
        // Keys for the form itself are left to keyPressEvent; handled here as well, one press
        // would run KeyDown twice.
        if (watched != this) return KeyDown(static_cast<QKeyEvent*>(ev));
        break;
    case QEvent::KeyRelease:
        KeyUp(static_cast<QKeyEvent*>(ev));
        break;
    case QEvent::MouseButtonPress:
        if (watched == PbPreview) {
            auto* me = static_cast<QMouseEvent*>(ev);
            if (me->button() == Qt::LeftButton) PvMouseDown(int(me->position().x()), int(me->position().y()));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == PbPreview) {
            auto* me = static_cast<QMouseEvent*>(ev);
            // The box tracks the mouse, so moves arrive without a button held too; the last
            // argument tells whether the left button is down.
            PvMouseMove(int(me->position().x()), int(me->position().y()), me->buttons() & Qt::LeftButton);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == PbPreview) {
            PvMouseUp();
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, ev);
}
