/*
 * Places, colours and sizes a text panel at the bottom of a screen window's form, and draws the
 * same content into a picture box. The content lives in the form's own controls; PbGraph's font
 * supplies the line height for every measurement, so InstrStatFonts has to run before heights and
 * positions are worked out. InstrStatShow keeps that order: fonts, colours, form height,
 * description, panel, and only then visibility. InstrStatLayout builds upwards from the
 * description's line, which must already be in place.
 */
#include "windows/forms/instrstat.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <cmath>

#include "frame/captions.h"
#include "frame/descbox.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"
#include "platform/qimage_dc.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"

namespace {

// One flag serves all windows, so an update of a second window requested while the first is
// running is dropped too.
bool gUpdating = false;
// The panel width at which the font is 9 points; InstrStatRender scales its value column from the
// same width.
constexpr double kStdWidth = 336;
// In horizontal dialog units, each a quarter of the average character width: at an average of 8
// pixels the stop lies at 162 pixels.
constexpr int32_t kDlgTab = 81;

// Selects the window as a side effect; InstrStatLines looks the form up directly and leaves the
// selection as it is.
MfSc* Form(int16_t win) {
    WinSelectForm(win);
    return ScFormOf(win);
}

// The kind is tested first, so the status flag is read for screen windows only.
bool StatusOn(int16_t win) { return WinGetKind(win) == kWinScreen && WinGetViewStatus(win); }

int32_t LineHeight(MfSc* f) { return int32_t(std::lround(f->PbGraph->TextHeight(""))); }

// The array is static and refilled by each call, so the returned pointers are valid only until the
// next call, whichever form that is for.
QWidget* const* Parts(MfSc* f, int& n) {
    static QWidget* parts[5];
    parts[0] = f->TbStatHead[0];
    parts[1] = f->TbStatHead[1];
    parts[2] = f->TbStatHead[2];
    parts[3] = f->TbStatus;
    parts[4] = f->LnStatus;
    n = 5;
    return parts;
}

void SetVisible(MfSc* f, bool on) {
    int n = 0;
    QWidget* const* p = Parts(f, n);
    for (int i = 0; i < n; ++i) p[i]->setVisible(on);
}

// The controls' own visibility, as set by showing and hiding them: while a
// window changes its state (maximised, restored) its frame is briefly
// hidden, and with it every control reads as not visible, though none was
// hidden.
bool Shown(const QWidget* w) { return !w->isHidden(); }

bool FormShown(MfSc* f) {
    const QWidget* sub = MdiChildOf(f);
    return Shown(f) && (!sub || Shown(sub));
}

// Red is in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor Qc(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Pixels of n horizontal dialog units in the box's font.
double DialogUnits(const QWidget* box, double n) { return n * box->fontMetrics().averageCharWidth() / 4.0; }

}  // namespace

void InstrStatUpdate(int16_t win) {
    if (gUpdating) return;
    gUpdating = true;
    if (MfSc* f = Form(win)) {
        const double date = ScGetDate(win);
        f->TbStatHead[0]->setText(Cp1252ToQ(IniShortDate(date)));
        f->TbStatHead[1]->setText(Cp1252ToQ(LangStr(16951)));
        f->TbStatHead[2]->setText(Cp1252ToQ(IniLongTime(date)));
        if (WinGetViewStatus(win)) {
            InstrStatShow(win);
        } else {
            InstrStatHide(win);
            DescrLayout(win);
        }
    }
    gUpdating = false;
}

void InstrStatShow(int16_t win) {
    MfSc* f = Form(win);
    // TbStatus stands for all five parts, which SetVisible switches together. A panel already
    // shown is left untouched, so a changed size needs InstrStatLayout.
    if (!f || !FormShown(f) || Shown(f->TbStatus)) return;
    InstrStatFonts(win, 0);
    InstrStatColors(win);
    // The form's height has to be settled before the two layouts, since the panel is placed from
    // the bottom edge.
    InstrStatFitHeight(win);
    DescrLayout(win);
    InstrStatLayout(win);
    SetVisible(f, true);
}

void InstrStatHide(int16_t win) {
    MfSc* f = Form(win);
    if (!f || !Shown(f->TbStatus)) return;
    InstrStatFitHeight(win);
    SetVisible(f, false);
}

void InstrStatFitHeight(int16_t win) { DescrFitHeight(win); }

int32_t InstrStatHeight(int16_t win) {
    MfSc* f = StatusOn(win) ? Form(win) : nullptr;
    // The extra line is the head row. With a line height of 15 and 10 lines this gives 15 x 11 + 4
    // = 169 pixels.
    return f ? LineHeight(f) * (InstrStatLines(win) + 1) + 4 : 0;
}

int16_t InstrStatLines(int16_t win) {
    MfSc* f = ScFormOf(win);
    const QString text = f ? f->TbStatus->toPlainText() : QString();
    // Counts line breaks plus one, so a text ending in a break counts an empty last line; an empty
    // text has to be caught separately to give 0.
    return text.isEmpty() ? 0 : int16_t(text.count(QLatin1Char('\n')) + 1);
}

void InstrStatLayout(int16_t win) {
    MfSc* f = StatusOn(win) ? Form(win) : nullptr;
    if (!f) return;
    const int W = f->width(), H = f->height();
    const int th = LineHeight(f), n = InstrStatLines(win);
    if (WinIsMaximized(win)) {
        // In a maximised window the parts are moved just below the form's lower edge instead of
        // being hidden, so Shown still reports the panel as on.
        int count = 0;
        QWidget* const* p = Parts(f, count);
        for (int i = 0; i < count; ++i) p[i]->move(p[i]->x(), H);
        return;
    }
    // Stacks the parts upwards from here. Without a description, H = 400, th = 15 and n = 10 give
    // bottom 399, the text at 249, the line at 248 and the head row at 232.
    const int bottom = WinGetViewDescr(win) ? f->LnDescr->y() - 1 : H - 1;
    int h = th * n;
    f->TbStatus->setGeometry(6, bottom - h, W - 12, h);
    h += 1;
    f->LnStatus->setGeometry(0, bottom - h, W, 1);
    h += 1;
    const int top = bottom - h - th;
    const int fifth = int(std::rint(W / 5.0));
    f->TbStatHead[1]->setGeometry(fifth, top, W - 2 * fifth, th);
    // The date and the time reach into the middle cell when a long date
    // format does not fit their own (the title stays centred there).
    const int date = std::max(fifth - 6, f->TbStatHead[0]->sizeHint().width());
    const int time = std::max(fifth - 6, f->TbStatHead[2]->sizeHint().width());
    f->TbStatHead[0]->setGeometry(6, top, date, th);
    f->TbStatHead[2]->setGeometry(W - 6 - time, top, time, th);
    // The widened labels can overlap the title's cell and must lie above it to stay readable.
    f->TbStatHead[0]->raise();
    f->TbStatHead[2]->raise();
    // What follows the TAB of each line (colon, value, unit) starts at the
    // first stop.
    const QList<QTextOption::Tab> tabs{QTextOption::Tab(DialogUnits(f->TbStatus, kDlgTab), QTextOption::LeftTab),
                                       QTextOption::Tab(DialogUnits(f->TbStatus, W), QTextOption::LeftTab)};
    QTextOption option = f->TbStatus->document()->defaultTextOption();
    option.setTabs(tabs);
    f->TbStatus->document()->setDefaultTextOption(option);
    // Every line takes the panel's line height, which the panel reserves for
    // it; at the font's own line spacing (its leading added) the last lines
    // of a wide window would fall below the box. The lines' own format is
    // what the box lays them out by, their tab stops included.
    QTextCursor all(f->TbStatus->document());
    // Merging sets only the line height and tab stops and keeps the blocks' other formatting. It
    // covers just the blocks present now, so the layout has to run again after new text is set.
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(th, QTextBlockFormat::FixedHeight);
    lines.setTabPositions(tabs);
    all.mergeBlockFormat(lines);
    f->TbStatus->viewport()->update();
}

void InstrStatColors(int16_t win) {
    MfSc* f = Form(win);
    if (!f) return;
    uint32_t back = 0, fore = 0;
    DescrGetColors(win, back, fore);
    QPalette line = f->LnStatus->palette();
    line.setColor(QPalette::WindowText, Qc(fore));
    f->LnStatus->setPalette(line);
    // Labels paint with Window and WindowText, the text box with Base and Text; setting all four
    // lets one loop serve both.
    for (QWidget* w : {static_cast<QWidget*>(f->TbStatus), static_cast<QWidget*>(f->TbStatHead[0]),
                       static_cast<QWidget*>(f->TbStatHead[1]), static_cast<QWidget*>(f->TbStatHead[2])}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qc(back));
        p.setColor(QPalette::Base, Qc(back));
        p.setColor(QPalette::WindowText, Qc(fore));
        p.setColor(QPalette::Text, Qc(fore));
        w->setPalette(p);
    }
    f->update();
}

// Width 672 gives 18 points, width 500 gives 13 (from 13.39), and a width of 0 is raised to 1.
int32_t InstrStatFontSize(int32_t width) { return std::max<int32_t>(1, int32_t(std::rint(width / kStdWidth * 9))); }

void InstrStatFonts(int16_t win, int32_t width) {
    MfSc* f = StatusOn(win) ? Form(win) : nullptr;
    if (!f) return;
    if (width <= 1) width = f->width();
    const std::string name = ScFontExists("Arial") ? "Arial" : "Courier New";
    const int32_t size = InstrStatFontSize(width);
    QFont font(QImageDcFontFamily(QString::fromLatin1(name.c_str())));
    font.setPointSizeF(size);
    font.setBold(true);
    f->TbStatus->setFont(font);
    // The document's default margin would push the lines down, out of a box that is exactly n line
    // heights tall.
    f->TbStatus->document()->setDocumentMargin(0);
    for (QLabel* head : f->TbStatHead) head->setFont(font);
    // PbGraph must carry the same font, because LineHeight and InstrStatRender measure with it.
    f->PbGraph->SetFontName(name);
    f->PbGraph->SetFontSize(float(size));
    f->PbGraph->SetFontBold(true);
}

int16_t InstrStatRender(int16_t win, PictureBox* target, uint32_t colour) {
    MfSc* f = StatusOn(win) ? Form(win) : nullptr;
    if (!f || !target) return 0;
    const int32_t w = f->PbGraph->width(), y0 = f->PbGraph->height();
    // Kept unrounded, unlike LineHeight: each row's position is rounded from its own multiple, so
    // rounding errors do not add up down the panel.
    const double th = f->PbGraph->TextHeight("");
    target->SetFontName(f->PbGraph->FontName());
    target->SetFontSize(f->PbGraph->FontSize());
    target->SetFontBold(f->PbGraph->FontBold());
    target->SetForeColor(colour);
    const std::string head[3] = {Cp1252FromQ(f->TbStatHead[0]->text()), Cp1252FromQ(f->TbStatHead[1]->text()),
                                 Cp1252FromQ(f->TbStatHead[2]->text())};
    PbTextOut(target, 6, y0, head[0]);
    PbTextOut(target, int32_t(std::lround(w / 2.0 - target->TextWidth(head[1]) / 2)), y0, head[1]);
    PbTextOut(target, int32_t(std::lround(w - target->TextWidth(head[2]) - 6)), y0, head[2]);
    const int32_t lineY = int32_t(std::lround(y0 + th));
    // The line needs style 0; the target's own style is put back afterwards.
    const int style = target->DrawStyle();
    target->SetDrawStyle(0);
    OrvDc* dc = target->Dc();
    dc->MoveTo(dc, 6, lineY);
    dc->LineTo(dc, w, lineY);
    target->SetDrawStyle(style);
    int32_t used = int32_t(std::lround(target->TextHeight(head[1]) + 1));
    const QStringList lines = f->TbStatus->toPlainText().split(QLatin1Char('\n'));
    // The value column lies at 151/336 of the width, for example at 302 pixels for a width of 672.
    const int32_t valueX = int32_t(std::lround(w / kStdWidth * 151));
    // Bounded by InstrStatLines, not by the list: splitting an empty text still yields one empty
    // entry, which must not count as a row.
    for (int16_t k = 0; k < InstrStatLines(win); ++k) {
        const std::string line = Cp1252FromQ(lines[k]);
        const size_t tab = line.find('\t');
        const int32_t y = int32_t(std::lround(y0 + th + 1 + k * th));
        PbTextOut(target, 6, y, line.substr(0, tab));
        // A line without a tab has already been drawn whole at the left edge, so it gets no value.
        if (tab != std::string::npos) PbTextOut(target, valueX, y, line.substr(tab + 1));
        used = int32_t(std::lround(used + th));
    }
    target->update();
    return int16_t(used);
}
