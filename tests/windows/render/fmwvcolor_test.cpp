// The colour dialog of trace windows through the dialog seam: its entries
// close up for fewer sweeps, Esc restores the defaults and leaves it open,
// Cancel repaints once and only after a change, and a chosen colour is the
// next window's default and lands in the settings file at exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "frame/settings.h"
#include "platform/ini.h"
#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/registry.h"
#include "windows/render/fmwvcolor.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

class ColorDialog : public RenderTest {
protected:
    // Shows the dialog on the window; body runs while it is open.
    int16_t Show(int16_t win, std::function<void(FmWvColor&)> body) {
        Answer([body](QDialog* d) {
            auto* f = dynamic_cast<FmWvColor*>(d);
            ASSERT_NE(f, nullptr);
            body(*f);
            if (f->isVisible()) f->BtClose->click();
        });
        return FmWvColorShow(win);
    }
    // The common colour dialog answers with this colour (asked for while the
    // colour dialog is open).
    void Pick(int r, int g, int b) {
        Answer([r, g, b](QDialog* d) {
            auto* c = qobject_cast<QColorDialog*>(d);
            ASSERT_NE(c, nullptr);
            c->setCurrentColor(QColor(r, g, b));
            c->accept();
        });
    }
};

std::vector<int> VisibleTops(const FmWvColor& f) {
    std::vector<int> tops;
    for (QPushButton* b : f.BtColor)
        if (!b->isHidden()) tops.push_back(b->y());
    std::sort(tops.begin(), tops.end());
    return tops;
}

}  // namespace

TEST_F(ColorDialog, EntriesCloseUpForFewerSweeps) {
    const int16_t four = NewWindow(Sim("13", "analyzer"));
    for (int i = 0; i < 3; ++i) AddSweep(four, Sim("13", "analyzer"));
    const int16_t one = NewWindow(Sim("13", "analyzer"));
    std::vector<int> allTops, oneTops;
    int allHeight = 0, oneHeight = 0;
    Show(four, [&](FmWvColor& f) {
        allTops = VisibleTops(f);
        allHeight = f.height();
    });
    Show(one, [&](FmWvColor& f) {
        oneTops = VisibleTops(f);
        oneHeight = f.height();
        EXPECT_TRUE(f.BtColor[2]->isHidden() && f.BtColor[3]->isHidden() && f.BtColor[4]->isHidden());
        EXPECT_FALSE(f.BtColor[5]->isHidden());
        EXPECT_EQ(f.BtColor[5]->y(), allTops[2]) << "Grid follows Trace 1";
        EXPECT_EQ(f.windowTitle().toStdString(), "Options Trace Colors");
    });
    ASSERT_EQ(allTops.size(), 12u);
    ASSERT_EQ(oneTops.size(), 9u);
    const int pitch = allTops[1] - allTops[0];
    for (size_t i = 0; i < oneTops.size(); ++i) EXPECT_EQ(oneTops[i], allTops[i]) << "no gap at " << i;
    EXPECT_EQ(allHeight - oneHeight, 3 * pitch);
}

TEST_F(ColorDialog, EscRestoresTheDefaultsAndStaysOpen) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    WinSetColor(0x010203, win, 0, false);
    WinSetColor(0x040506, win, 1, false);
    WinSetColor(0x070809, win, 11, false);
    Show(win, [&](FmWvColor& f) {
        const int32_t draws = gWvDrawCount;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &esc);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(WinGetColor(win, 0), 0xA00000u);
        EXPECT_EQ(WinGetColor(win, 1), 0x80FFFFu);
        EXPECT_EQ(WinGetColor(win, 11), 0x0000FFu);
        EXPECT_EQ(gWvDrawCount, draws + 1) << "one repaint";
    });
}

TEST_F(ColorDialog, CancelRepaintsOnceAndOnlyAfterAChange) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    int32_t draws = 0;
    // Without a change: no repaint.
    EXPECT_EQ(Show(win, [&](FmWvColor& f) {
                  draws = gWvDrawCount;
                  f.BtCancel->click();
              }),
              1);
    EXPECT_EQ(gWvDrawCount, draws);
    // A chosen grid colour repaints at once; Cancel puts it back with one repaint.
    EXPECT_EQ(Show(win, [&](FmWvColor& f) {
                  Pick(1, 2, 3);
                  f.BtColor[5]->click();
                  EXPECT_EQ(WinGetColor(win, 5), 0x030201u);
                  draws = gWvDrawCount;
                  f.BtCancel->click();
              }),
              1);
    EXPECT_EQ(gWvDrawCount, draws + 1);
    EXPECT_EQ(WinGetColor(win, 5), 0xC08080u);
    EXPECT_EQ(gWvWinTmpl.ColGrid, 0xC08080u) << "the template has the opening colour again";
}

TEST_F(ColorDialog, AChosenColourIsTheNextWindowsDefaultAndSavedAtExit) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    EXPECT_EQ(Show(win,
                   [&](FmWvColor& f) {
                       Pick(0x11, 0x22, 0x33);
                       f.BtColor[0]->click();
                       Pick(0x44, 0x55, 0x66);
                       f.BtColor[1]->click();
                   }),
              0);
    EXPECT_EQ(WinGetColor(win, 0), 0x332211u);
    const int16_t next = NewWindow(Sim("13", "analyzer"));
    EXPECT_EQ(WinGetColor(next, 0), 0x332211u);
    EXPECT_EQ(WinGetColor(next, 1), 0x665544u) << "trace 1 of the next window";
    std::string err;
    ASSERT_TRUE(IniSaveAll(nullptr, false, &err)) << err;
    PrfDiscard(IniFileName());
    std::string colBg, colWv1;
    PrfGetString(IniFileName(), "Waveform", "ColBg", "", colBg);
    PrfGetString(IniFileName(), "Waveform", "ColWv1", "", colWv1);
    EXPECT_EQ(colBg, std::to_string(0x332211));
    EXPECT_EQ(colWv1, std::to_string(0x665544));
}

TEST_F(ColorDialog, AColourBoxHandsTheFocusToAButton) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));  // one sweep: entries 2 to 4 hidden
    Show(win, [&](FmWvColor& f) {
        f.activateWindow();
        QApplication::processEvents();
        auto focusOn = [&](QWidget* w) {
            w->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            return f.focusWidget();
        };
        EXPECT_EQ(focusOn(f.PbColor[7]), f.BtColor[7]) << "its own button";
        EXPECT_EQ(f.FocusBt, 7);
        // Out of button 5 backwards into its own box: the visible button before it.
        EXPECT_EQ(focusOn(f.BtColor[5]), f.BtColor[5]);
        EXPECT_EQ(focusOn(f.PbColor[5]), f.BtColor[1]);
        EXPECT_EQ(focusOn(f.BtColor[0]), f.BtColor[0]);
        EXPECT_EQ(focusOn(f.PbColor[0]), f.BtColor[9]) << "wrapping from entry 0 to entry 9";
        focusOn(f.BtCancel);
        EXPECT_EQ(f.FocusBt, -1);
        EXPECT_EQ(focusOn(f.PbColor[0]), f.BtColor[0]);
    });
}
