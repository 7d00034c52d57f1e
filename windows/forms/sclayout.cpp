// Screen windows keep the aspect ratio of their picture when the user or an
// arrangement resizes them: the picture's height follows the width (or the
// width the height) with room for the description and the status panel.
#include <QPlainTextEdit>
#include <cmath>

#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "platform/picturebox.h"
#include "windows/forms/instrstat.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"

namespace {

struct Panes {
    int16_t descr = 0;
    int32_t status = 0;
};

// Fonts of description and status for width (0: the current width), and
// the heights they then take.
Panes FontsFor(int16_t win, int32_t width) {
    DescrSetFont(win, int16_t(width));
    InstrStatFonts(win, width);
    return {DescrHeight(win), InstrStatHeight(win)};
}

int32_t Natural(int32_t width, float aspect, const Panes& p) {
    return int32_t(std::lround(width / aspect + p.descr + p.status));
}

// The new client width for client height a (and b): the picture's width
// for that height when no pane is shown; else the width scaled by a /
// natural, with the panes' fonts and heights for it.
int32_t ScPaneHeights(int16_t win, MfSc* form, float aspect, Panes& p, int32_t a, int32_t b, int32_t natural) {
    if (!WinGetViewStatus(win) && !WinGetViewDescr(win)) return int32_t(std::lround(b * aspect));
    const int32_t width = int32_t(std::lround(double(a) * form->width() / std::max(natural, 1)));
    p = FontsFor(win, width);
    return width;
}

}  // namespace

void ScLayout(int16_t win) {
    MfSc* form = ScFormOf(win);
    if (!form) return;
    const int32_t W = std::max(1, form->width()), H = std::max(1, form->height());
    const float aspect = ScGetAspect(win);
    bool sized = false;
    auto heightDecides = [&](Panes& p) {
        const int32_t width = ScPaneHeights(win, form, aspect, p, H, H, Natural(W, aspect, p));
        FrmSetClientSize(form, width, H);
        sized = true;
    };
    if (WinIsMaximized(win)) {
        if (form->TbDescription->isVisible()) {
            form->TbDescription->setEnabled(false);
            form->TbDescription->setEnabled(true);
        }
    } else if (gWinArrangeCode == 0) {
        // A cascade leaves the sizes alone.
    } else if (gWinArrangeCode == 2) {
        Panes p = FontsFor(win, 0);
        const int32_t needed = Natural(W, aspect, p);
        if (needed > H) {
            heightDecides(p);
        } else {
            FrmSetClientSize(form, W, needed);
            sized = true;
        }
    } else if (gWinArrangeCode == 1) {
        Panes p = FontsFor(win, 0);
        heightDecides(p);
    } else {
        Panes p = FontsFor(win, W);
        const int32_t graphW = form->PbGraph->width(), graphH = form->PbGraph->height();
        const bool widthSame = graphW == W;
        const bool heightSame = p.descr + graphH + p.status == H;
        bool byWidth;
        if (!widthSame && heightSame)
            byWidth = true;
        else if (widthSame && !heightSame)
            byWidth = false;
        else
            // The description height is added here, as the window has
            // always done it.
            byWidth = std::abs(H - graphH + p.descr - p.status) < std::abs(W - graphW);
        if (byWidth) {
            FrmSetClientSize(form, W, Natural(W, aspect, p));
            sized = true;
        } else {
            heightDecides(p);
        }
    }
    if (sized) FontsFor(win, 0);
    DescrLayout(win);
    InstrStatLayout(win);
    FrmLayoutGraph(form, win);
    WinRedraw(win, true);
}
