// The kept picture of a plain repaint: after every kind of change the
// window shows exactly what a full repaint with nothing kept draws, and an
// unchanged window is really answered from the kept picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <functional>

#include "orvgen.h"
#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/forms/mfwv.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/markers/wvmrkrtexts.h"
#include "windows/render/wvcvcache.h"
#include "windows/render/wvdrawcache.h"
#include "windows/render/wvpanels.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/sclset.h"
#include "windows/scale/sclzoom.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

using namespace rt;

namespace {

void Mouse(QWidget* w, QEvent::Type t, int x, int y) {
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent ev(t, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                   held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

class KeptPicture : public RenderTest {
protected:
    void TearDown() override {
        WvDrawCacheClear();
        RenderTest::TearDown();
    }
    // The window with three markers (the second a delta to the first) and
    // both tables, drawn until a plain repaint is answered from the kept
    // picture.
    int16_t Window() {
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        EXPECT_GT(win, 0);
        if (win <= 0) return 0;
        WvWindowRec& w = Win(win);
        gWinReg[win].ViewTrace = gWinReg[win].ViewStatus = 1;
        gWinReg[win].ViewCursors = -1;
        w.Markers[1].Type = 1;
        w.Markers[2].Type = 2;
        w.Markers[3].Type = 1;
        const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
        w.Markers[1].Xval = c.X0 + 100 * c.XStep;
        w.Markers[2].Xval = c.X0 + 180 * c.XStep;
        w.Markers[3].Xval = c.X0 + 240 * c.XStep;
        EXPECT_TRUE(WvDraw(win, true));
        Settle(win);
        return win;
    }
    void Settle(int16_t win) {
        WvDraw(win, false);
        const int32_t hits = gWvDrawCacheHits;
        WvDraw(win, false);
        EXPECT_EQ(gWvDrawCacheHits, hits + 1) << "an unchanged window repaints from its kept picture";
    }
    // The window's picture and its clipboard picture (with the description).
    std::pair<QImage, QImage> Pictures(int16_t win) {
        PictureBox copy;
        WvPaintToPb(win, &copy);
        return {Graph(win)->Image().copy(), copy.Image().copy()};
    }
};

TEST_F(KeptPicture, EveryChangeShowsWhatAFullRepaintDraws) {
    struct Case {
        const char* what;
        std::function<void(int16_t)> change;
    };
    const Case cases[] = {
        {"marker moved by key", [](int16_t win) { WinKeyMoveMarker(win, 39, 0); }},
        {"marker dragged",
         [this](int16_t win) {
             const WvWindowRec& w = Win(win);
             PictureBox* g = Graph(win);
             const int32_t x = w.Markers[1].Xpix, y = (w.RcCurves.top + w.RcCurves.bottom) / 2;
             Mouse(g, QEvent::MouseButtonPress, x, y);
             Mouse(g, QEvent::MouseMove, x + 60, y);
             Mouse(g, QEvent::MouseButtonRelease, x + 60, y);
         }},
        {"sweep colour", [this](int16_t win) { gWvSweepRecs[Win(win).ActWv].Color = 0x00C000; }},
        {"marker colour", [this](int16_t win) { Win(win).ColC1 ^= 0x808080; }},
        {"text colour", [this](int16_t win) { Win(win).ColText ^= 0x0000FF; }},
        {"resized",
         [this](int16_t win) {
             PictureBox* g = Graph(win);
             g->SetInnerSize(g->ScaleWidth() - 48, g->ScaleHeight() - 36);
         }},
        {"sweep added", [this](int16_t win) { AddSweep(win, Sim("13", "analyzer")); }},
        {"sweep label", [this](int16_t win) { WvSetLabel("Antenna 2", Win(win).ActWv, false); }},
        {"description shown",
         [](int16_t win) {
             WvWinForm(win)->TbDescription->setPlainText("Roof, east side");
             gWinReg[win].ViewDescr = -1;
         }},
        {"scrolled",
         [this](int16_t win) {
             // Zoomed in first, so that there is room to scroll.
             SclZoomIn(win, true);
             Settle(win);
             const int16_t wv = Win(win).ActWv;
             double x = gWvSweepRecs[wv].XStart + gWvSweepRecs[wv].XDiv;
             bool redraw = false;
             SclSetXStart(x, wv, redraw);
         }},
        {"zoomed", [](int16_t win) { SclZoomIn(win, true); }},
        {"samples changed in place",
         [this](int16_t win) {
             WvCurveSlotRec& slot = gWvCurveRecs[WvGetCvIdx(Win(win).ActWv)].Slots[0][0];
             auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
             for (int i = 40; i < 60; ++i) s[i] += 20 * 58055;
             GenElemsUnlock(&slot.SmpBuf);
         }},
        // A header text of the same width at the same place.
        {"sweep time", [this](int16_t win) { gWvSettingsRecs[WvGetCvIdx(Win(win).ActWv)].SweepTime *= 1.6; }},
        {"marker switched off", [this](int16_t win) { Win(win).Markers[2].Type = 0; }},
        {"marker made a delta", [this](int16_t win) { Win(win).Markers[2].Type = 1; }},
        {"readout unit", [this](int16_t win) { gWvSweepRecs[Win(win).ActWv].YFmtUnit = 25; }},
        {"reference level",
         [this](int16_t win) {
             const int16_t wv = Win(win).ActWv;
             SclSetRef(gWvSweepRecs[wv].YRef - gWvSweepRecs[wv].YDiv, wv, false, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t win = Window();
        ASSERT_GT(win, 0);
        const auto before = Pictures(win);
        c.change(win);
        ASSERT_TRUE(WvDraw(win, false));
        const auto shown = Pictures(win);
        WvDrawCacheClear();
        ASSERT_TRUE(WvDraw(win, false));
        const auto fresh = Pictures(win);
        EXPECT_TRUE(shown.first == fresh.first) << "the window shows a stale picture";
        EXPECT_TRUE(shown.second == fresh.second) << "the clipboard picture is stale";
        EXPECT_FALSE(shown.second == before.second) << "the change shows";
        WinClose(win);
    }
}

// After a change that leaves the curves and the other markers' readouts
// alone, the repaint takes them from the window's layers, and the tables
// too when nothing they show changed; the picture is still the one a
// repaint with nothing kept draws.
TEST_F(KeptPicture, AMarkerMoveOrAColourChangeRedrawsFromTheLayers) {
    struct Case {
        const char* what;
        std::function<void(int16_t)> change;
        bool readoutsKept;
        // The panels at least put back: of the trace and status tables, the
        // header, the footer and the markers' readout cells.
        int panelsKept;
    };
    const Case cases[] = {
        // Both tables, the header and the footer.
        {"marker moved by key", [](int16_t win) { WinKeyMoveMarker(win, 39, 0); }, true, 4},
        // Marker 1's cells (with its delta's) and the delta's own do not
        // change when marker 3 moves.
        {"third marker moved by key", [](int16_t win) { WinKeyMoveMarker(win, 39, 2); }, true, 6},
        // With two sweeps the tables' titles, the active sweep's columns and
        // the readouts on the marker table's first line show the active
        // one's colour; the header starts from the pen the Y labels left in
        // it. The other sweep's columns of both tables, the footer and the
        // cells of markers 2 and 3 are put back.
        {"sweep colour", [this](int16_t win) { gWvSweepRecs[Win(win).ActWv].Color ^= 0x008000; }, true, 5},
        // Nothing but the grid and curves shows the grid colour.
        {"grid colour", [this](int16_t win) { Win(win).ColGrid ^= 0x404040; }, true, 7},
        {"colour of the other sweep",
         [this](int16_t win) {
             const WvWindowRec& w = Win(win);
             const int16_t other = w.FirstWv == w.ActWv ? gWvSweepRecs[w.FirstWv].NextWv : w.FirstWv;
             gWvSweepRecs[other].Color ^= 0x800080;
         },
         true, 2},
        // A text of one table changed (with a marker move, which the
        // window's picture key sees): that table is drawn again, the other
        // one, the header and the footer are put back.
        {"status text of the other sweep",
         [this](int16_t win) {
             WinKeyMoveMarker(win, 39, 0);
             const WvWindowRec& w = Win(win);
             const int16_t other = gWvSweepRecs[w.FirstWv].NextWv == 0 ? w.FirstWv : gWvSweepRecs[w.FirstWv].NextWv;
             std::vector<std::string>& values = gWvTscSlots[other].StatusText.Value;
             ASSERT_GT(values.size(), 1u);
             values[1] = "123.4";
         },
         true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t win = Window();
        ASSERT_GT(win, 0);
        // A second sweep, whose curve no case touches.
        AddSweep(win, Sim("13", "analyzer"));
        ASSERT_TRUE(WvDraw(win, false));
        Settle(win);
        c.change(win);
        const int32_t curves = gWvCvCacheHits, texts = gWvMrkrTextsHits, panels = gWvPanelHits;
        // Drawn as a plain repaint: WvDraw's own redraw lays out anew.
        ASSERT_TRUE(WvDraw(win, false));
        EXPECT_GT(gWvCvCacheHits, curves) << "curves come from the layer";
        if (c.readoutsKept) {
            EXPECT_GT(gWvMrkrTextsHits, texts) << "readouts come from the layer";
        }
        EXPECT_GE(gWvPanelHits, panels + c.panelsKept) << "the unchanged panels come from the layer";
        const QImage shown = Graph(win)->Image().copy();
        WvDrawCacheClear();
        const int32_t freshCurves = gWvCvCacheHits, freshPanels = gWvPanelHits;
        ASSERT_TRUE(WvDraw(win, false));
        EXPECT_EQ(gWvCvCacheHits, freshCurves) << "nothing kept after the caches were dropped";
        EXPECT_EQ(gWvPanelHits, freshPanels) << "no panel kept after the caches were dropped";
        EXPECT_TRUE(shown == Graph(win)->Image()) << "the layers left a stale part";
        WinClose(win);
    }
}

// A window whose layers hold nothing (as one just made) has nothing to put
// back at its first drawing, so that drawing captures nothing either (a
// sweep shown once pays nothing for the layer); the next drawing captures
// and the one after puts the curves back, with the same picture throughout.
TEST_F(KeptPicture, AFirstDrawingCapturesNoCurvesTheNextDoes) {
    const int16_t win = Window();
    ASSERT_GT(win, 0);
    WvDrawCacheClear();
    const int32_t start = gWvCvCacheHits;
    ASSERT_TRUE(WvDraw(win, true));
    const QImage first = Graph(win)->Image().copy();
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_EQ(gWvCvCacheHits, start) << "the first drawing kept no curves";
    EXPECT_TRUE(Graph(win)->Image() == first);
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_GT(gWvCvCacheHits, start) << "the second drawing kept them";
    EXPECT_TRUE(Graph(win)->Image() == first);
    WinClose(win);
}

TEST_F(KeptPicture, ARepaintOfTheSameStateAfterAChangeIsKeptAgain) {
    const int16_t win = Window();
    ASSERT_GT(win, 0);
    Win(win).ColGrid ^= 0x404040;
    WvDraw(win, false);
    Settle(win);
}

TEST_F(KeptPicture, PrintingDrawsFreshAndLeavesTheKeptPictureRight) {
    const int16_t win = Window();
    ASSERT_GT(win, 0);
    const QImage screen = Graph(win)->Image().copy();
    PictureBox page;
    page.SetInnerSize(900, 700);
    const int32_t hits = gWvDrawCacheHits;
    WvGraphToPbError(win, &page, GnlRect{50, 40, 849, 639}, true);
    EXPECT_EQ(gWvDrawCacheHits, hits);
    ASSERT_TRUE(WvDraw(win, false));
    EXPECT_TRUE(Graph(win)->Image() == screen);
}

}  // namespace
