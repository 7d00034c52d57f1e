/*
 * Prints windows as pictures on paper or into a PDF. A job gathers a list of windows, splits it
 * into pages by the room the layout offers, and for each page refills the shared picture table and
 * draws the pictures in rank order. Each picture is drawn into a picture box, stretched onto the
 * page, and then given its title, description, status and border as printer text and lines. The
 * painter, the current font and the rectangle of the current picture are shared state, so the
 * geometry of a picture must be set before anything that draws or measures it.
 */
#include "export/prtjob.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

#include "export/prtpage.h"
#include "export/prtpicts.h"
#include "export/prtprinter.h"
#include "export/prtsetup.h"
#include "export/prttexts.h"
#include "frame/bracket.h"
#include "frame/descbox.h"
#include "frame/frmmain.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/pbdraw.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "platform/qimage_dc.h"
#include "windows/forms/instrstat.h"
#include "windows/registry.h"
#include "windows/winkind.h"
#include "windows/winsel.h"
#include "windows/wintitle.h"
#include "windows/winview.h"

namespace {

constexpr int16_t kKindTrace = 1, kKindScreen = 2;

// Set only while PrtPrintJob has a running painter. The small drawing helpers use it without a
// test, so their callers must have checked it.
QPainter* gPainter = nullptr;

// A printer failure: the job stops and says the printer cannot be used.
struct PrinterError : std::runtime_error {
    PrinterError() : std::runtime_error("printer") {}
};

// ---- printer fonts: sizes snap to whole printer pixels ----------------------------------

struct PrtFont {
    // Carries the size in whole printer pixels, while asked keeps the fractional point size from
    // which the next step starts.
    QFont font;
    float asked = 0;  // points
};
PrtFont gFont;

float PrtPpiY() { return PrtPixelsPerInch(false); }

// Rounds to the nearest pixel: 10 points at 600 pixels per inch is 83.3, so 83. The lower limit of
// 1 is needed because QFont does not accept a pixel size of zero or less.
int PixelsOf(float points) { return std::max(1, int(points * PrtPpiY() / 72.0f + 0.5f)); }

void ApplySize() {
    gFont.font.setPixelSize(PixelsOf(gFont.asked));
    if (gPainter) gPainter->setFont(gFont.font);
}

// A size of zero or less keeps the size asked for last and changes only the typeface, as when a
// band is too low to give a positive size.
void PrtSetFont(const std::string& name, float size) {
    gFont.font = QFont(QImageDcFontFamily(QString::fromStdString(name)));
    gFont.font.setBold(false);
    gFont.font.setItalic(false);
    if (size > 0) gFont.asked = size;
    ApplySize();
}

// The factors come to 72 / ppi, the inverse of PixelsOf before rounding: 50 pixels at 600 per inch
// give 6 points.
float PrtPixelsToPoints(float px) { return 1440.0f / PrtPpiY() * 0.05f * px; }

// Measuring against the painter's device gives widths and heights in the same printer pixels as
// the page rectangles. Without a painter the default metrics are used.
QFontMetricsF Metrics() {
    if (gPainter && gPainter->device()) return QFontMetricsF(gFont.font, gPainter->device());
    return QFontMetricsF(gFont.font);
}

double TextWidth(const std::string& text) { return Metrics().horizontalAdvance(Cp1252ToQ(text)); }
double TextHeight() { return Metrics().height(); }

// Steps the size by 0.1 point until the printer's size changes; false (and
// the old size kept) once that would take more than 5 points or below 1.
bool PrtFontStep(float step) {
    // At 72 pixels per inch a size of 10 points needs five steps of 0.1 before 10.5 rounds up to
    // 11 pixels; at 600 per inch the first step already goes from 83 to 84.
    const float s0 = gFont.asked;
    const int px0 = PixelsOf(s0);
    // Counted, not summed: at a size where a step no longer changes the float
    // a summing loop would never end.
    const int steps = int(5.0f / std::abs(step) + 1e-3f);
    for (int i = 1; i <= steps; ++i) {
        const float s = float(double(s0) + double(i) * double(step));
        if (s < 1.0f) break;
        if (PixelsOf(s) != px0) {
            gFont.asked = s;
            ApplySize();
            return true;
        }
    }
    return false;
}
bool PrtFontGrow() { return PrtFontStep(0.1f); }
bool PrtFontShrink() { return PrtFontStep(-0.1f); }

// Starts from the height of the band less 2 pixels and shrinks until the caption is narrower than
// the picture. A caption that is still too wide when PrtFontShrink gives up is printed at that
// size.
void PrtFitTitleFont(const std::string& text, int32_t band, int32_t width) {
    PrtSetFont("Arial", PrtPixelsToPoints(float(band - 2)));
    while (TextWidth(text) >= width && PrtFontShrink()) {
    }
}

// The band height gives only the starting size; the width decides. The font grows until a line of
// chars blanks reaches the width less 4 pixels, then shrinks until it fits, so growth that went
// one step too far is taken back.
void PrtFitDescrFont(const std::string& font, int32_t width, int16_t chars, int32_t band, int16_t lines) {
    PrtSetFont(font, PrtPixelsToPoints(float(int16_t(band / std::max<int16_t>(lines, 1)))));
    const std::string blanks(size_t(std::max<int16_t>(chars, 0)), ' ');
    while (TextWidth(blanks) < width - 4 && PrtFontGrow()) {
    }
    while (TextWidth(blanks) > width - 4 && PrtFontShrink()) {
    }
}

double LinesHeight(int16_t lines) { return TextHeight() * std::max<int16_t>(lines, 1); }

// Works like PrtFitDescrFont but on height: it grows until all lines together fill the band, then
// steps back until they no longer exceed it.
void PrtFitStatusFont(const std::string& font, int32_t band, int16_t lines) {
    PrtSetFont(font, PrtPixelsToPoints(float(int16_t(band / std::max<int16_t>(lines, 1)))));
    while (LinesHeight(lines) < band && PrtFontGrow()) {
    }
    while (LinesHeight(lines) > band && PrtFontShrink()) {
    }
}

// ---- printer drawing ---------------------------------------------------------------------

void TextOut(int32_t x, int32_t y, const std::string& text) {
    // drawText places the baseline, so the ascent is added to let callers give the top of the
    // line.
    const QFontMetricsF m = Metrics();
    gPainter->drawText(QPointF(x, y + m.ascent()), Cp1252ToQ(text));
}

void PrtDrawRule(int32_t x0, int32_t w, int32_t y) { gPainter->drawLine(x0, y, x0 + w, y); }

void PrtDrawBorder(int32_t x0, int32_t y0, int32_t w, int32_t h) {
    for (int k = 0; k < 2; ++k) {
        // The second round lies one pixel further in on all four sides, which makes the frame two
        // pixels thick without growing outward.
        const QPoint pts[] = {{x0 + k, y0 + k}, {x0 + w - k, y0 + k}, {x0 + w - k, y0 + h - k},
                              {x0 + k, y0 + h - k}};
        gPainter->drawPolygon(pts, 4);
    }
}

// The printer copy of PbCopyDib: the source part of the picture stretched
// onto the destination rectangle of the printer page.
void PrtCopyDib(const PrtPixRect& dest, const QImage& image, const QRect& src) {
    if (image.isNull()) return;
    gPainter->drawImage(QRect(dest.Left, dest.Top, dest.Width, dest.Height),
                        image.convertToFormat(QImage::Format_RGB888), src);
}

std::vector<int16_t> ListOf(int16_t mode) {
    std::vector<int16_t> list;
    if (mode == 0) {
        WinSelectDlg(3, 0, WinGetActive());
        PrtSelListOldestFirst();
        // Entry 0 holds the number of chosen windows; the windows themselves start at index 1.
        for (int16_t k = 1; k <= gWinSelList[0]; ++k) list.push_back(gWinSelList[k]);
    } else if (mode == 1) {
        gWinSelKindMask = 3;
        if (WinGetActive() != 0) list.push_back(WinGetActive());
    } else {
        gWinSelKindMask = 3;
        // The window numbers are copied out because PrtPrintPageList refills gPrtPicts while the
        // job runs.
        for (int16_t k = 0; k < gPrtPictCount; ++k) list.push_back(gPrtPicts[k].Win);
    }
    return list;
}

}  // namespace

QPainter* PrtPainter() { return gPainter; }

void PrtPrintCmd(int16_t mode) {
    StatCmdBegin();
    PrtPrintJob(mode);
    StatCmdEnd();
}

// Moves the windows for one page out of list, keeping the order of both parts. With room for two
// traces and one screen, the list trace A, trace B, trace C, screen D gives the page A, B, D and
// leaves C.
void PrtTakePage(std::vector<int16_t>& list, std::vector<int16_t>& page) {
    page.clear();
    const int16_t t = PrtLayoutCount(kKindTrace), s = PrtLayoutCount(kKindScreen);
    int16_t traces = 0, screens = 0;
    std::vector<int16_t> rest;
    for (int16_t win : list) {
        const int16_t kind = WinGetKind(win);
        if (kind == kKindTrace && traces < t) {
            ++traces;
            page.push_back(win);
        } else if (kind == kKindScreen && screens < s) {
            ++screens;
            page.push_back(win);
        } else {
            rest.push_back(win);
        }
    }
    // When the layout has no room for any remaining window, one is taken anyway. Every call on a
    // non-empty list thus shortens it, and the page loops in PrtPrintJob come to an end.
    if (page.empty() && !rest.empty()) {
        page.push_back(rest.front());
        rest.erase(rest.begin());
    }
    list = rest;
}

void PrtPrintJob(int16_t mode) {
    if (!PrtCheckPrinter()) return;
    std::vector<int16_t> list = ListOf(mode);
    if (list.empty()) return;
    int16_t pageCount = 0;
    // A trial run on a copy finds the number of pages beforehand, since the status message of the
    // first page already shows the total.
    for (std::vector<int16_t> copy = list, page; !copy.empty(); ++pageCount) PrtTakePage(copy, page);

    QPrinter* printer = PrtPrinter();
    if (!printer) {
        MsgShow(13110);
        return;
    }
    // A PDF goes to a temporary file beside its target and replaces it only
    // when the whole job has been written.
    FsSafeFile pdf;
    // An empty target means a real printer, and the file steps below are then skipped.
    const std::string target = PrtPdfTarget();
    if (!target.empty()) {
        if (!FsSafeOpen(pdf, target)) {
            MsgShow(13110);
            return;
        }
        printer->setOutputFileName(FsPathToQ(pdf.temp));
    }
    printer->setDocName(QString());
    // Page coordinates start at the printable corner: the paper less the
    // printer's least margins.
    printer->setFullPage(true);
    QPainter painter;
    bool ok = painter.begin(printer), quiet = false;
    if (ok) {
        gPainter = &painter;
        painter.translate(double(PrtMinMargin(true) * PrtPixelsPerInch(true)),
                          double(PrtMinMargin(false) * PrtPixelsPerInch(false)));
        try {
            for (int16_t p = 1; !list.empty(); ++p) {
                std::vector<int16_t> page;
                PrtTakePage(list, page);
                // Every page is ended before the next starts, also one whose
                // drawing stopped, so the page count stays right.
                if (p > 1 && !printer->newPage()) throw PrinterError();
                PrtPrintPageList(page, p, pageCount);
            }
        } catch (const PrinterError&) {
            // PrinterError is itself a std::exception, so its handler has to stand before the
            // general one or the failure would be treated as quiet.
            ok = false;
        } catch (const std::exception&) {
            ok = false;
            quiet = true;
        }
        gPainter = nullptr;
        // The job is aborted while the painter is still active, before end() would complete it.
        if (!ok) printer->abort();
        painter.end();
    }
    if (!target.empty()) {
        // The printer object is used again, so the file name is cleared to keep a later job from
        // going to this temporary file. The commit has to wait for painter.end(), which finishes
        // writing the PDF, and a failed commit is reported like a printer failure.
        printer->setOutputFileName(QString());
        if (ok)
            ok = FsSafeCommit(pdf);
        else
            FsSafeAbort(pdf);
    }
    // A printer that fails says so; any other failure ends the job quietly.
    if (!ok && !quiet) MsgShow(13110);
}

void PrtPrintPageList(const std::vector<int16_t>& page, int16_t pageNo, int16_t pageCount) {
    gPrtPictCount = 0;
    gPrvCurrent = 0;
    for (int16_t win : page) {
        const int16_t k = gPrtPictCount;
        if (k >= kPrtPicts) break;
        // Only the window is set: a page printed from the preview keeps its
        // preview rectangles for the dialog that stays open.
        gPrtPicts[k].Win = win;
        PrtAddPict(k);
    }
    PrtSortPicts();
    gPrvCurrent = PrtTopPict();
    PrtPrintPage(pageNo, pageCount);
}

void PrtPrintPage(int16_t pageNo, int16_t pageCount) {
    if (pageCount == 1)
        MsgStatusId(10116);
    else
        MsgStatus2Arg(10117, std::to_string(pageNo), std::to_string(pageCount));
    if (!gPainter) return;
    gPainter->save();
    gPainter->setPen(QPen(Qt::black, 0));
    try {
        // Draws by ascending OrderKey, so a higher rank covers a lower one where pictures overlap.
        // Keys 2, 0, 1 draw pictures 1, 2, 0. Equal keys go by index, and a key outside 0 to
        // gPrtPictCount - 1 is not drawn.
        for (int16_t r = 0; r < gPrtPictCount; ++r)
            for (int16_t i = 0; i < gPrtPictCount; ++i)
                if (gPrtPicts[i].OrderKey == r) PrtPrintPict(i);
    } catch (const std::exception&) {
        // The rest of the page is left out; the job goes on.
    }
    gPainter->restore();
}

void PrtPrintPict(int16_t i) {
    if (!gPainter || !PrtCaps().HasDc) return;
    // Must come first: it fills gPrtPictRect, which the copy, the texts and PrtPictRatio read.
    PrtPictGeometry(i);
    PictureBox* box = gFrmMain ? gFrmMain->PbPrint : nullptr;
    if (!box) return;
    WinPrint(gPrtPicts[i].Win, i, box);
    PrtCopyDib(gPrtPictRect, box->Image(), QRect(0, 0, box->ScaleWidth(), box->ScaleHeight()));
    // The texts go on after the stretched image, which would otherwise cover them, and are drawn
    // at printer resolution instead of being scaled with it.
    PrtPictTexts(i);
}

// Turns the picture's place on the paper, in inches, into printer pixels from the printable
// corner, where the painter has its origin. At 600 per inch with a margin of 0.25, a left edge at
// 1 inch becomes 450, and a width of 3 inches becomes 1790 after the 10 pixels taken off.
void PrtPictGeometry(int16_t i) {
    const PrtRectF& r = gPrtPicts[i].Page;
    const float px = PrtPixelsPerInch(true), py = PrtPixelsPerInch(false);
    gPrtPictRect.Left = int32_t(std::lround((r.Left - PrtMinMargin(true)) * px));
    gPrtPictRect.Width = int32_t(std::lround(px * r.Width - 10));
    gPrtPictRect.Top = int32_t(std::lround((r.Top - PrtMinMargin(false)) * py));
    gPrtPictRect.Height = int32_t(std::lround(py * r.Height - 10));
}

void PrtPictTexts(int16_t i) {
    if (!gPainter) return;
    const PrtPictRec& p = gPrtPicts[i];
    const int16_t win = p.Win;
    const int32_t x0 = gPrtPictRect.Left, y0 = gPrtPictRect.Top, w = gPrtPictRect.Width;
    int32_t h = gPrtPictRect.Height;
    gPainter->save();
    gPainter->setPen(QPen(Qt::black, 0));
    gPainter->setBrush(Qt::NoBrush);
    if (p.Title) {
        const int32_t tH = int16_t(p.TitleFrac * float(h));
        const std::string text = WinGetCaption(win);
        PrtFitTitleFont(text, tH, w);
        TextOut(int32_t((w - TextWidth(text)) / 2) + x0, y0 + int32_t((tH - TextHeight()) / 2), text);
        PrtDrawRule(x0, w, y0 + tH);
    }
    WinSelectForm(win);
    int32_t dH = 0;
    if (WinGetViewDescr(win)) {
        dH = int32_t(p.DescrFrac * float(h));
        int32_t y = y0 + h - dH;
        PrtDrawRule(x0, w, y);
        const int16_t n = DescrLineCount(win);
        PrtFitDescrFont("Courier New", w, gWinReg[win].DescrLineLen, dH, n);
        const int32_t lineH = int32_t(TextHeight());
        const std::vector<std::string> lines = PrtDescrLines(win);
        y += 1;
        for (int16_t k = 0; k < n && size_t(k) < lines.size(); ++k, y += lineH) TextOut(x0 + 2, y, lines[size_t(k)]);
        // The lower edge follows the last line drawn, so the border closes around the text. With
        // y0 = 0, h = 1000, dH = 100 and three lines of 30 pixels, y ends at 991 and h becomes
        // 993.
        h = y - y0 + 2;
    }
    if (WinGetKind(win) == kKindScreen && WinGetViewStatus(win)) {
        const int32_t sH = int32_t(p.StatusFrac * float(h));
        // The status block stands above the description; dH is still 0 when there is none, and the
        // block then reaches down to the lower edge.
        int32_t y = y0 + h - sH - dH + 1;
        const int16_t n = InstrStatLines(win);
        // One line more than the status rows, for the headings above them.
        PrtFitStatusFont("Arial", sH, int16_t(n + 1));
        const std::vector<std::string> heads = PrtStatusHeads(win);
        TextOut(x0 + 6, y, heads[0]);
        // The lower limit x0 keeps a heading wider than the picture from starting left of it; the
        // right heading is held the same way.
        TextOut(std::max(x0, x0 + int32_t((w - TextWidth(heads[1])) / 2)), y, heads[1]);
        TextOut(std::max(x0, x0 + w - 6 - int32_t(TextWidth(heads[2]))), y, heads[2]);
        y += int32_t(TextHeight()) + 1;
        PrtDrawRule(x0, w, y);
        y += 1;
        const std::vector<std::string> rows = PrtStatusRows(win);
        for (int16_t k = 0; k < n && size_t(k) < rows.size(); ++k) {
            const std::string& row = rows[size_t(k)];
            // A tab splits a row into two columns, the second starting at mid-width. Without a tab
            // the whole row is printed at the left.
            const size_t tab = row.find('\t');
            TextOut(x0 + 6, y, row.substr(0, tab));
            if (tab != std::string::npos) TextOut(x0 + w / 2, y, row.substr(tab + 1));
            y += int32_t(TextHeight());
        }
    }
    if (p.Border) PrtDrawBorder(x0, y0, w, h);
    gPainter->restore();
}

// Sizes the box and returns in r the area left for the window's own drawing. It leaves out the
// same title, description and status fractions that PrtPictTexts fills later, so both must change
// together. For a height of 500, a title of 0.1 and a description of 0.2, top is 50 and bottom is
// 499 - 100 = 399.
void PrtPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& r) {
    if (!box) return;
    PbSetSize(box, width, height);
    box->SetBackColor(0xFFFFFF);
    box->SetForeColor(0x000000);
    const int32_t ih = box->ScaleHeight();
    r = {0, 0, box->ScaleWidth() - 1, ih - 1};
    // An index outside the picture table keeps the full box, with no bands taken off.
    if (i < 0 || i >= kPrtPicts) return;
    const PrtPictRec& p = gPrtPicts[i];
    if (p.Title) r.top += int16_t(float(ih) * p.TitleFrac);
    if (WinGetViewDescr(p.Win)) r.bottom -= int16_t(float(ih) * p.DescrFrac);
    if (WinGetViewStatus(p.Win) && WinGetKind(p.Win) == kKindScreen) r.bottom -= int16_t(float(ih) * p.StatusFrac);
    // Bands that use up the whole height would leave an empty or inverted area, so a height of two
    // pixels is kept.
    if (r.top >= r.bottom) r.bottom = r.top + 2;
}

int32_t PrtPictWidth() { return 700; }

float PrtPictRatio() {
    return gPrtPictRect.Height > 0 ? float(gPrtPictRect.Width) / float(gPrtPictRect.Height) : 1.0f;
}

// Gives the box the proportions of the printed rectangle, so stretching does not distort it: 1790
// by 1190 on paper gives 465 for a width of 700. The argument is not used; the result belongs to
// the picture PrtPictGeometry handled last.
int32_t PrtPictHeight(int16_t) { return int16_t(float(PrtPictWidth()) / PrtPictRatio()); }
