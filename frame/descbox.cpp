/*
 * Keeps a description box below a window's graph in step with the window's view flag, font and
 * size. DescrUpdate is the entry: it shows or hides the box, and showing runs font, window height,
 * layout and colours in that order, since each size builds on the one before. The line count comes
 * from wrapping the text again with the box's own width and font. Window facts and controls are
 * asked for through gDescrWin at each call, so no control pointer is kept here. Stored texts use
 * CR LF, while the box uses a bare LF.
 */
#include "frame/descbox.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "platform/cp1252.h"
#include "platform/eventloop.h"
#include "platform/qimage_dc.h"

std::string gWinDescr[kWinMax + 1];
bool gDescrDlgOpen = false;
DescrWinServices gDescrWin;
QDialog* (*gDescrDlgCreate)() = nullptr;

namespace {

constexpr int kMaxLines = 10;
constexpr double kFontPoints = 9;
// Far beyond any window: a bound for the font size steps.
constexpr int kMaxFontSteps = 5000;

bool gInUpdate = false;  // DescrUpdate runs (showing and hiding raise events that call it again)

bool ValidNo(int16_t win) { return win >= 1 && win <= kWinMax; }

// A bad number or an unset service gives a record of null pointers, so callers test the controls
// and not the number.
DescrFormRec FormOf(int16_t win) {
    if (!ValidNo(win) || !gDescrWin.form) return {};
    return gDescrWin.form(win);
}

int16_t StateOf(int16_t win) { return gDescrWin.state ? gDescrWin.state(win) : 0; }

// A maximised window (state 2) counts as having no description, whatever its view flag says.
bool ViewOn(int16_t win) {
    return ValidNo(win) && gDescrWin.viewDescr && gDescrWin.viewDescr(win) && StateOf(win) != 2;
}

int16_t LineLengthOf(int16_t win) { return gDescrWin.lineLength ? gDescrWin.lineLength(win) : 0; }

QString Blanks(int16_t n) { return QString(std::max<int>(n, 0), QLatin1Char(' ')); }

// The font is monospaced, so n blanks are as wide as any n characters of a line.
double BlanksWidth(QWidget* form, int16_t n) { return QFontMetrics(form->font()).horizontalAdvance(Blanks(n)); }

int TextHeightOf(QWidget* form) { return QFontMetrics(form->font()).height(); }

// The red byte is the lowest: 0x000000FF is pure red.
QColor ColorOf(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The visual lines of the box: each paragraph wrapped at the width the box
// gives its text, as the box itself wraps it.
std::vector<QString> VisualLines(QPlainTextEdit* box) {
    std::vector<QString> lines;
    if (!box) return lines;
    const QString text = box->toPlainText();
    const double margin = box->document() ? box->document()->documentMargin() : 0;
    // The document margin on both sides and the cursor's width are not available to the text;
    // leaving them in would wrap later than the box does and count too few lines.
    const double width = box->contentsRect().width() - 2 * margin - box->cursorWidth();
    QTextOption option;
    option.setWrapMode(box->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap
                                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // An empty paragraph still takes up a line, and without a positive width there is nothing
        // to wrap at.
        if (paragraph.isEmpty() || width <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, box->font());
        layout.setTextOption(option);
        // Each line must get its width before the next is created, because the width decides where
        // the next one starts.
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

// The outer widget whose height includes the form's frame (the MDI sub-
// window of a child form), else the form itself.
QWidget* OuterOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

}  // namespace

void DescrShowDlg() {
    if (gDescrDlgCreate) {
        // The dialog is owned here and destroyed once DlgShow has returned.
        std::unique_ptr<QDialog> form(gDescrDlgCreate());
        if (form) DlgShow(form.get());
    }
    StatBusyEnd();
}

// A line ends at a CR LF or when p reaches n times the current line number. With n = 80 and no CR
// LF, lines end at 80, 160 and so on; at 800 the count becomes 11 and the first 800 characters are
// returned. Exactly 800 characters pass whole, as p stays below the length. With n of 0 or less
// only CR LF counts.
std::string DescrLimitLines(const std::string& text, int16_t n) {
    const size_t len = text.size();
    int lines = 1;
    // Positions are 1-based: the pair at p is text[p - 1], text[p].
    for (size_t p = 1; p < len; ++p) {
        const bool crlf = text[p - 1] == '\r' && text[p] == '\n';
        if (crlf || (n > 0 && p == size_t(n) * size_t(lines))) {
            ++lines;
            if (lines > kMaxLines) return text.substr(0, crlf ? p - 1 : p);
        }
    }
    return text;
}

std::vector<std::string> DescrGetLines(QPlainTextEdit* box) {
    std::vector<std::string> out;
    for (const QString& line : VisualLines(box)) out.push_back(Cp1252FromQ(line));
    return out;
}

std::string DescrBoxText(QPlainTextEdit* box) {
    if (!box) return "";
    std::string text = Cp1252FromQ(box->toPlainText());
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void DescrBoxSetText(QPlainTextEdit* box, const std::string& text) {
    if (!box) return;
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain += text[i];
    }
    box->setPlainText(Cp1252ToQ(plain));
}

void DescrSetText(int16_t win) {
    if (!ValidNo(win)) return;
    // The text goes in before the update, so that a box about to be shown is measured with its new
    // lines.
    DescrBoxSetText(FormOf(win).textBox, gWinDescr[win]);
    DescrUpdate(win);
}

int16_t DescrLineHeight(int16_t win) {
    const DescrFormRec f = FormOf(win);
    return f.form ? int16_t(TextHeightOf(f.form)) : 0;
}

int16_t DescrLineCount(int16_t win) {
    const DescrFormRec f = FormOf(win);
    if (!f.textBox) return 0;
    return int16_t(std::max<size_t>(VisualLines(f.textBox).size(), 1));
}

int16_t DescrHeight(int16_t win) {
    if (!ViewOn(win)) return 0;
    const DescrFormRec f = FormOf(win);
    if (!f.form) return 0;
    // The extra pixel is the separator line: three lines of 15 pixels need 46.
    return int16_t(std::max<int>(DescrLineCount(win), 1) * TextHeightOf(f.form) + 1);
}

void DescrFitHeight(int16_t win) {
    const DescrFormRec f = FormOf(win);
    // Resizing raises events that can lead back here; the flag stops a second pass while the first
    // is under way.
    const bool resizing = gDescrWin.getResizing && gDescrWin.getResizing(win);
    if (f.form && !resizing) {
        const int16_t state = StateOf(win);
        if (state == 1 || state == 2) {
            if (gDescrWin.resize) gDescrWin.resize(win);
        } else {
            if (gDescrWin.setResizing) gDescrWin.setResizing(true, win);
            QWidget* outer = OuterOf(f.form);
            // Taken before the resize, this is the height of the frame and caption. With 30 for
            // it, a graph of 300, a description of 46 and a status panel of 20, the outer window
            // becomes 396 high.
            const int nonClient = outer == f.form ? 0 : outer->height() - f.form->height();
            const int graph = f.graph ? f.graph->height() : 0;
            const int status = gDescrWin.statusHeight ? gDescrWin.statusHeight(win) : 0;
            outer->resize(outer->width(), nonClient + graph + DescrHeight(win) + status);
            if (gDescrWin.setResizing) gDescrWin.setResizing(false, win);
        }
    }
    // Pending events are handled even when nothing was resized, so handlers may run before the
    // caller goes on.
    DoEvents();
}

void DescrSetFont(int16_t win, int16_t width) {
    if (!ViewOn(win)) return;
    const DescrFormRec f = FormOf(win);
    if (!f.form) return;
    const double w = width < 2 ? f.form->width() : width;
    QFont font(QImageDcFontFamily(QStringLiteral("Courier New")));
    font.setPointSizeF(kFontPoints);
    font.setBold(gDescrWin.kind && gDescrWin.kind(win) == 2);
    // The font is tried on the form, because the step functions and BlanksWidth work on the form's
    // font; the box gets a copy at the end.
    f.form->setFont(font);
    const int16_t n = LineLengthOf(win);
    // Growing first and shrinking afterwards ends at a size where the line length fits the width,
    // as the growing loop may overshoot by one step.
    int steps = 0;
    while (steps++ < kMaxFontSteps && BlanksWidth(f.form, n) < w && FrmFontStepUp(f.form)) continue;
    steps = 0;
    while (steps++ < kMaxFontSteps && BlanksWidth(f.form, n) > w && FrmFontStepDown(f.form)) continue;
    if (f.textBox) f.textBox->setFont(f.form->font());
}

void DescrLayout(int16_t win) {
    if (!ViewOn(win)) return;
    const DescrFormRec f = FormOf(win);
    if (!f.form) return;
    const int innerW = f.form->width(), innerH = f.form->height();
    const int e = int(std::lround(BlanksWidth(f.form, LineLengthOf(win))));
    int g = TextHeightOf(f.form);
    if (f.textBox) {
        // The width first: it decides how many lines the text wraps into.
        f.textBox->resize(e, f.textBox->height());
        g = std::max<int>(DescrLineCount(win), 1) * TextHeightOf(f.form);
        // The box is centred and stands on the form's bottom edge: with a height of 400 and g = 45
        // its top is at 355 and the separator is at 354.
        f.textBox->setGeometry(int(std::floor((innerW - e) / 2.0)), innerH - g, e, g);
    }
    if (f.line) f.line->setGeometry(0, innerH - (g + 1), innerW, 1);
}

void DescrShow(int16_t win) {
    const DescrFormRec f = FormOf(win);
    // Only a hidden box in a visible form is handled, so a box already on screen is not fitted
    // again.
    if (!f.form || !f.textBox || !f.form->isVisible() || !f.textBox->isHidden()) return;
    if (gDescrWin.isModified && gDescrWin.setModified && !gDescrWin.isModified(win)) gDescrWin.setModified(true, win);
    // The font sets the line height that the window height needs, and the layout places the box
    // from the bottom edge of the resized form.
    DescrSetFont(win, 0);
    DescrFitHeight(win);
    DescrLayout(win);
    DescrSetColors(win);
    f.textBox->show();
    if (f.line) f.line->show();
    f.textBox->setFocus();
}

void DescrHide(int16_t win) {
    const DescrFormRec f = FormOf(win);
    if (!f.textBox || f.textBox->isHidden()) return;
    // With the view off DescrHeight gives 0, so this takes the description's room away from a
    // normal window.
    DescrFitHeight(win);
    if (f.line) f.line->hide();
    f.textBox->hide();
}

void DescrSetColors(int16_t win) {
    const DescrFormRec f = FormOf(win);
    if (!f.form) return;
    if (gDescrWin.applyBackColor) gDescrWin.applyBackColor(win);
    uint32_t back = 0, text = 0;
    DescrGetColors(win, back, text);
    if (f.line) {
        // A plain frame is drawn in the WindowText colour, so the separator follows the text
        // colour.
        f.line->setFrameShadow(QFrame::Plain);
        QPalette p = f.line->palette();
        p.setColor(QPalette::WindowText, ColorOf(text));
        f.line->setPalette(p);
    }
    if (f.textBox) {
        QPalette p = f.textBox->palette();
        p.setColor(QPalette::Base, ColorOf(back));
        p.setColor(QPalette::Text, ColorOf(text));
        f.textBox->setPalette(p);
    }
    f.form->update();
}

// Without the services both colours are 0, which is black.
void DescrGetColors(int16_t win, uint32_t& back, uint32_t& text) {
    back = gDescrWin.backColor ? gDescrWin.backColor(win) : 0;
    text = gDescrWin.textColor ? gDescrWin.textColor(win) : 0;
}

void DescrUpdate(int16_t win) {
    // A nested call is dropped, not queued; the outer call finishes with the view flag it read.
    if (gInUpdate) return;
    gInUpdate = true;
    FormOf(win);  // selects the window's form
    if (ViewOn(win))
        DescrShow(win);
    else
        DescrHide(win);
    gInUpdate = false;
}
