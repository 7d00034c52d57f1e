// What the viewer draws: the dataset's marker symbols on the curve and the
// marker table of its window, on the 792 x 560 picture.
#include <gtest/gtest.h>

#include <memory>

#include "datasets/dsviewer.h"
#include "datasets/dsvwsym.h"
#include "datasets/fmdsviewer.h"
#include "datasets/wvvwmrkr.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvrlib.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

constexpr uint32_t kMarker = 0x0000FF, kDelta = 0x00FF00;

class DsVwDrawTest : public DsVwTest {
protected:
    void SetUp() override {
        DsVwTest::SetUp();
        box = std::make_unique<PictureBox>();
        box->SetInnerSize(792, 560);
    }
    void TearDown() override {
        box.reset();
        DsVwTest::TearDown();
    }
    // The dataset in the viewer's window, shown, with markers in colours no
    // other drawing uses.
    WvWindowRec& Load(const ByteBuf& bytes) {
        EXPECT_TRUE(DsVwLoad(PutFile("d.zqd", bytes), -1, 0));
        gDsVwActive = -1;
        WvWindowRec& w = *WvWinRecOf(gDsVwWinNo);
        w.ColC1 = kMarker;
        w.ColC2 = kDelta;
        return w;
    }
    DsMarkerRec Marker(int32_t type, double x) {
        DsMarkerRec r;
        r.MkType = type;
        r.MkOn = -1;
        r.MkX = r.MkXRef = x;
        r.MkXUnit = 10;
        r.MkCode = 128;
        r.MkCodeOn = 1;
        return r;
    }
    void Only(std::initializer_list<std::pair<int16_t, DsMarkerRec>> marks) {
        for (DsMarkerRec& m : gDsVwMarkers) m = DsMarkerRec{};
        gDsVwMarkerCount = 0;
        for (const auto& [n, r] : marks) {
            gDsVwMarkers[n] = r;
            ++gDsVwMarkerCount;
        }
    }
    int32_t XPix(const WvWindowRec& w, double x) {
        return WvXvalXcoor(x, gWvSweepRecs[w.FirstWv], w.RcGrid, 10);
    }
    // Pixels of that colour in column x between the rectangle's rows.
    int Count(int x, int top, int bottom, uint32_t colour) {
        int n = 0;
        for (int y = top; y <= bottom; ++y) n += Px(box.get(), x, y) == colour ? 1 : 0;
        return n;
    }
    // Pixels of that colour over the plot and the pointer row above it.
    int CountAll(const WvWindowRec& w, uint32_t colour) {
        int n = 0;
        for (int y = w.RcCurves.top - 20; y <= w.RcCurves.bottom; ++y)
            for (int x = w.RcCurves.left - 10; x <= w.RcCurves.right + 10; ++x)
                n += Px(box.get(), x, y) == colour ? 1 : 0;
        return n;
    }
    std::unique_ptr<PictureBox> box;
};

}  // namespace

TEST_F(DsVwDrawTest, MarkerLinesByType) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    DsVwDraw(box.get(), w);
    const double x = 1e9 + 150 * (1e7 / 300);  // a trace point in the middle
    struct Case {
        int32_t type;
        uint32_t colour;
        bool dashed;
    } cases[] = {{0, kMarker, false}, {4, kDelta, true}, {6, kDelta, true}, {3, kMarker, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Only({{1, Marker(c.type, x)}});
        box->SetBackColor(w.ColBg);
        DsVwMarkersDraw(box.get(), w);
        const int xp = XPix(w, x);
        const GnlRect& r = w.RcCurves;
        const int on = Count(xp, r.top + 2, r.bottom, c.colour);
        const int height = r.bottom - r.top - 1;
        if (c.dashed) {
            EXPECT_GT(on, height / 2);
            EXPECT_LT(on, height - height / 8);
        } else {
            EXPECT_GE(on, height - 1);
        }
        // Nothing of the marker beside its line but the pointer, glyphs and tick.
        EXPECT_EQ(Count(xp + 20, r.top + 2, r.bottom, c.colour), 0);
    }
}

TEST_F(DsVwDrawTest, LevelTickAtTheMarkersPoint) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    // The curve lies below the grid: the tick goes one row below the plot,
    // outside the clip area, and is not drawn; with the grid moved down it is.
    const double x = 1e9 + 150 * (1e7 / 300);
    Only({{1, Marker(0, x)}});
    WvSweepRec& s = gWvSweepRecs[w.FirstWv];
    DsVwDraw(box.get(), w);
    const int xp = XPix(w, x);
    int rowsNoTick = 0;
    for (int y = w.RcCurves.top + 2; y <= w.RcCurves.bottom; ++y)
        rowsNoTick += Px(box.get(), xp - 5, y) == kMarker ? 1 : 0;
    EXPECT_EQ(rowsNoTick, 0);
    s.YRef = -140;
    DsVwDraw(box.get(), w);
    int rows = 0;
    for (int y = w.RcCurves.top + 2; y <= w.RcCurves.bottom; ++y)
        rows += Px(box.get(), xp - 5, y) == kMarker && Px(box.get(), xp + 5, y) == kMarker ? 1 : 0;
    EXPECT_EQ(rows, 1);
}

TEST_F(DsVwDrawTest, NothingOutsideAZoomedRangeAndNothingOff) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    const double x = 1e9 + 250 * (1e7 / 300);
    WvSweepRec& s = gWvSweepRecs[w.FirstWv];
    s.XDiv = 2e5;  // 1 GHz to 1.002 GHz shown
    Only({{1, Marker(0, x)}, {2, Marker(4, x)}});
    DsVwDraw(box.get(), w);
    EXPECT_EQ(CountAll(w, kMarker), 0);
    EXPECT_EQ(CountAll(w, kDelta), 0);
    s.XDiv = 1e6;
    gDsVwMarkers[1].MkOn = 0;
    gDsVwMarkers[2].MkOn = 0;
    DsVwDraw(box.get(), w);
    EXPECT_EQ(CountAll(w, kMarker), 0);
    gDsVwMarkers[1].MkOn = -1;
    DsVwDraw(box.get(), w);
    EXPECT_GT(CountAll(w, kMarker), 0);
}

TEST_F(DsVwDrawTest, PenAsBeforeAfterASymbol) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    DsVwDraw(box.get(), w);
    Only({{1, Marker(4, 1e9 + 5e6)}});
    box->SetDrawMode(7);
    box->SetDrawStyle(2);
    box->SetForeColor(0x123456);
    box->SetDrawWidth(3);
    DsVwMarkerSymbol(box.get(), w, 1e9 + 5e6, XPix(w, 1e9 + 5e6), 0, kDsVwStyleDelta, 1);
    EXPECT_EQ(box->DrawMode(), 7);
    EXPECT_EQ(box->DrawStyle(), 2);
    EXPECT_EQ(box->ForeColor(), 0x123456u);
    EXPECT_EQ(box->DrawWidth(), 3);
}

TEST_F(DsVwDrawTest, ModeTwelveAfterMarkersDrawsNoMarker) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    DsVwDraw(box.get(), w);
    EXPECT_GT(CountAll(w, kMarker), 0);
    ASSERT_TRUE(DsVwLoad(PutFile("g3.zqd", G3Dataset(3)), gDsVwWinNo, 0));
    w.ColC1 = kMarker;
    DsVwDraw(box.get(), w);
    EXPECT_EQ(CountAll(w, kMarker), 0);
    EXPECT_EQ(WvVwMrkrLines(w), 3);
    EXPECT_EQ(w.RcMrkTable.bottom - w.RcMrkTable.top, WvTableLineY(box.get(), w, 3));
}

TEST_F(DsVwDrawTest, MarkerTableLinesAndOrder) {
    WvWindowRec& w = Load(Fixture("v6-analyzer"));
    const double x = 1e9 + 5e6;
    // Markers 1 and 3 on: two lines, whatever the window's own markers.
    Only({{1, Marker(0, x)}, {3, Marker(6, x)}});
    w.Markers[3].Type = 0;
    DsVwDraw(box.get(), w);
    EXPECT_EQ(WvVwMrkrLines(w), 2);
    EXPECT_EQ(w.RcMrkTable.bottom - w.RcMrkTable.top, WvTableLineY(box.get(), w, 2));
    // The reference marker's label (delta colour) is on the first line, the
    // marker's (marker colour) on the second.
    auto lineHas = [&](int16_t line, uint32_t colour) {
        const int y0 = WvVwLineY(box.get(), w, line), h = int(box->TextHeight(""));
        for (int y = y0; y < y0 + h; ++y)
            for (int xx = w.RcMrkTable.left; xx < w.RcMrkTable.left + w.Tbl3gX2; ++xx)
                if (Px(box.get(), xx, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(lineHas(0, kDelta));
    EXPECT_FALSE(lineHas(0, kMarker));
    EXPECT_TRUE(lineHas(1, kMarker));
    // No marker on: an empty table.
    Only({});
    DsVwDraw(box.get(), w);
    EXPECT_EQ(w.RcMrkTable.top, w.RcMrkTable.bottom);
}

TEST_F(DsVwDrawTest, OtherWindowsUntouched) {
    Load(Fixture("v6-analyzer"));
    Only({{1, Marker(0, 1e9 + 5e6)}});
    const int16_t other = OpenTrace(Settings(1), Curve());
    WvWindowRec& o = *WvWinRecOf(other);
    o.RcMrkTable = GnlRect{1, 2, 3, 4};
    GnlRect running{0, 0, 100, 50};
    WvVwMrkrLayout(box.get(), o, running);
    EXPECT_EQ(o.RcMrkTable.top, 2);
    EXPECT_EQ(o.RcMrkTable.bottom, 4);
    EXPECT_EQ(running.bottom, 50);
    box->SetBackColor(0xFFFFFF);
    const QImage before = box->Image().copy();
    WvDraw3gCodes(box.get(), o, true);
    WvDraw3gCodes(box.get(), o, false);
    WvVwMrkrValuesDraw(box.get(), o);
    EXPECT_TRUE(box->Image() == before);
    // The viewer's window itself once the viewer is closed.
    gDsVwActive = 0;
    WvWindowRec& v = *WvWinRecOf(gDsVwWinNo);
    v.RcMrkTable = GnlRect{1, 2, 3, 4};
    WvVwMrkrLayout(box.get(), v, running);
    EXPECT_EQ(v.RcMrkTable.bottom, 4);
}
