// Pages of window pictures: which windows share a page, where each picture
// goes by the stored layout or without one, the split of its height, the
// stacking order, and the Default arrangement of the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "export/prtjob.h"
#include "export/prtpicts.h"
#include "export/prvarrange.h"
#include "export/prvdraw.h"
#include "frame/gnl.h"
#include "print_fixture.h"
#include "windows/registry.h"
#include "windows/winkind.h"

namespace {

using PrtPicts = PrintTest;

// Works on its own copy of the list, because PrtTakePage removes the windows it puts on a page.
// The loop ends only when the list is empty, so it relies on each call taking at least one window,
// even one the layout has no entry for.
std::vector<size_t> PageSizes(std::vector<int16_t> list) {
    std::vector<size_t> sizes;
    std::vector<int16_t> page;
    while (!list.empty()) {
        PrtTakePage(list, page);
        sizes.push_back(page.size());
    }
    return sizes;
}

float Area() {
    float a = 0;
    for (int16_t i = 0; i < gPrtPictCount; ++i) a += gPrtPicts[i].Page.Width * gPrtPicts[i].Page.Height;
    return a;
}

}  // namespace

TEST_F(PrtPicts, WindowsShareAPageAsTheLayoutHasEntriesOfTheirKind) {
    std::vector<int16_t> traces;
    for (int k = 0; k < 5; ++k) traces.push_back(Trace());
    const int16_t screen = Screen();
    ASSERT_NE(screen, 0);

    Layout({1, 1, 2});
    EXPECT_EQ(PageSizes(traces), (std::vector<size_t>{2, 2, 1}));

    Layout({1, 1});
    // The screen stands first but has no entry of its kind, so it is passed over while windows
    // that fit remain: traces 0 and 1, then trace 2, and at last the screen on a page of its own.
    std::vector<int16_t> list = {screen, traces[0], traces[1], traces[2]}, page;
    PrtTakePage(list, page);
    EXPECT_EQ(page, (std::vector<int16_t>{traces[0], traces[1]}));
    PrtTakePage(list, page);
    EXPECT_EQ(page, (std::vector<int16_t>{traces[2]}));
    PrtTakePage(list, page);
    EXPECT_EQ(page, (std::vector<int16_t>{screen}));
    EXPECT_TRUE(list.empty());

    Layout({0, 0});
    EXPECT_EQ(PageSizes({traces[0], screen, traces[1]}), (std::vector<size_t>{1, 1, 1}));
}

TEST_F(PrtPicts, SortingGroupsByOriginAndRanksTheKeys) {
    struct Case {
        const char* name;
        std::vector<int16_t> keys;
        std::vector<int16_t> winsAfter;  // window numbers stand for the entries
        std::vector<int16_t> keysAfter;
    };
    // A key from the layout is Order + 256 * (entry + 1): 5 + 256 is Order 5 in entry 0, 3 + 512
    // is Order 3 in entry 1. 5120 stands for no entry and sorts behind these. The array goes by
    // entry, while the new keys rank by Order: in the last case the array stays 1, 2 but the keys
    // become 1, 0, as Order 3 lies below Order 9.
    const Case cases[] = {
        {"on the page, layout entry 0 with Order 5, no layout", {0, 5 + 256, 5120}, {1, 2, 3}, {0, 1, 2}},
        {"two without layout keep array order", {5120, 5120}, {1, 2}, {0, 1}},
        {"layout entries in entry order before the rest", {5120, 2 + 512, 1 + 256}, {3, 2, 1}, {0, 1, 2}},
        {"ranks by Order within the layout", {9 + 256, 3 + 512}, {1, 2}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPrtPictCount = int16_t(c.keys.size());
        for (size_t k = 0; k < c.keys.size(); ++k) {
            gPrtPicts[k] = PrtPictRec{};
            gPrtPicts[k].Win = int16_t(k + 1);
            gPrtPicts[k].OrderKey = c.keys[k];
        }
        gPrvCurrent = 0;
        PrtSortPicts();
        for (size_t k = 0; k < c.keys.size(); ++k) {
            EXPECT_EQ(gPrtPicts[k].Win, c.winsAfter[k]) << k;
            EXPECT_EQ(gPrtPicts[k].OrderKey, c.keysAfter[k]) << k;
        }
        EXPECT_EQ(gPrtPicts[gPrvCurrent].Win, 1) << "the current picture follows its entry";
    }
}

TEST_F(PrtPicts, WithoutLayoutPicturesGoBelowTheCurrentOne) {
    const int16_t a = Trace(), b = Trace(), c = Trace();
    AddPict(a);
    // The default margin without a printer is 1 inch; 4:3 across the page.
    const PrtRectF first = gPrtPicts[0].Page;
    EXPECT_FLOAT_EQ(first.Left, 1);
    EXPECT_FLOAT_EQ(first.Top, 1);
    EXPECT_FLOAT_EQ(first.Width, 6.25f);
    EXPECT_NEAR(first.Height, 4.6875f, 1e-4);
    EXPECT_EQ(gPrtPicts[0].Border, 1);
    EXPECT_EQ(gPrtPicts[0].OrderKey, kPrtKeyNoLayout);

    AddPict(b);
    EXPECT_FLOAT_EQ(gPrtPicts[1].Page.Left, 1);
    EXPECT_NEAR(gPrtPicts[1].Page.Top, 1 + 4.6875f + 0.1f, 1e-4) << "0.1 inch below, same size";
    EXPECT_FLOAT_EQ(gPrtPicts[1].Page.Width, first.Width);

    // Below the second would pass the bottom margin: 0.2 inch right of and
    // below it, then pushed back inside the printable area.
    AddPict(c);
    // Worked out: 1 + 0.2 + 6.25 is 7.45, past the right edge at 7.25, so Left goes back to 1. The
    // top, 5.7875 + 0.2, leaves room for the height and keeps its step.
    EXPECT_FLOAT_EQ(gPrtPicts[2].Page.Left, 1);
    EXPECT_NEAR(gPrtPicts[2].Page.Top, gPrtPicts[1].Page.Top + 0.2f, 1e-4);
    EXPECT_EQ(gPrtPictCount, 3);
    EXPECT_EQ(gPrvCurrent, 2);
}

TEST_F(PrtPicts, LayoutEntriesPlaceTheirKindAndTheRestFollowTheFrontPicture) {
    const int16_t t1 = Trace(), t2 = Trace(), t3 = Trace(), s = Screen("Ref\t-10 dBm\r\n");
    Layout({1, 1, 2});
    const PrtRectF rects[] = {{1, 1, 3, 2}, {4.5f, 1, 2.5f, 2}, {1, 6, 3, 3}};
    // Each entry gets its own index as Order, and only entry 1 has no border, so the checks below
    // can tell which entry a picture took its values from.
    for (int16_t k = 0; k < 3; ++k) {
        LayoutRect(k, rects[k], k);
        gPrtLayouts[k].Title = 0;
        gPrtLayouts[k].Border = int16_t(k != 1);
    }
    for (int16_t w : {t1, t2, t3, s}) AddPict(w);
    EXPECT_FLOAT_EQ(gPrtPicts[0].Page.Left, 1);
    EXPECT_FLOAT_EQ(gPrtPicts[1].Page.Left, 4.5f);
    EXPECT_EQ(gPrtPicts[1].Border, 0) << "the entry's flags";
    EXPECT_EQ(gPrtPicts[1].OrderKey, 1 + 512);
    // The third trace: the size of the front trace picture, below the
    // current one.
    EXPECT_FLOAT_EQ(gPrtPicts[2].Page.Width, 2.5f);
    EXPECT_FLOAT_EQ(gPrtPicts[2].Page.Left, 4.5f);
    EXPECT_NEAR(gPrtPicts[2].Page.Top, 3.1f, 1e-5);
    EXPECT_EQ(gPrtPicts[2].OrderKey, kPrtKeyNoLayout);
    // The screen keeps its aspect: its height follows from the width.
    const PrtRectF& sr = gPrtPicts[3].Page;
    EXPECT_FLOAT_EQ(sr.Left, 1);
    EXPECT_FLOAT_EQ(sr.Width, 3);
    EXPECT_NEAR(sr.Width / sr.Height, PrtPictAspect(3), 1e-4);
    EXPECT_EQ(gPrtPicts[3].OrderKey, 2 + 768);
}

TEST_F(PrtPicts, AScreenRectangleOfTheWrongAspectIsRecomputedAndScaledToFit) {
    const int16_t s = Screen();
    Layout({2});
    // Left lies outside the 1 inch margin, 8 inches is wider than the 6.25 available, and 8:1 is
    // not the aspect of the screen. Correcting the aspect alone would leave the picture too large,
    // so it must also be shrunk and moved.
    gPrtLayouts[0].Left = 0.5f;
    gPrtLayouts[0].Top = 1;
    gPrtLayouts[0].Width = 8;
    gPrtLayouts[0].Height = 1;
    AddPict(s);
    const PrtRectF& r = gPrtPicts[0].Page;
    const PrtRectF a = PrtPrintableRect();
    EXPECT_NEAR(r.Width / r.Height, PrtPictAspect(0), 1e-4);
    EXPECT_LE(r.Width, a.Width + 1e-5);
    EXPECT_LE(r.Height, a.Height + 1e-5);
    EXPECT_GE(r.Left, a.Left);
    EXPECT_LE(r.Top + r.Height, a.Top + a.Height + 1e-5);
}

TEST_F(PrtPicts, AScreenTitleIsHalfATraceTitle) {
    const int16_t t = Trace(), s = Screen();
    gPrtTitle = 1;
    AddPict(t);
    AddPict(s);
    ASSERT_EQ(gPrtPicts[0].Title, 1);
    ASSERT_EQ(gPrtPicts[1].Title, 1);
    // Both fractions are shares of the same picture height, so their quotient times the graph's
    // pixel height gives the title height in window pixels: 0.1 / 0.9 * 300 is 33.3. Comparing the
    // fractions directly would mix in the different heights of the two pictures.
    auto titlePx = [](int16_t i) {
        return gPrtPicts[i].TitleFrac / gPrtPicts[i].GraphFrac * float(WinGetGraphHeight(gPrtPicts[i].Win));
    };
    EXPECT_GT(titlePx(0), 0);
    EXPECT_NEAR(titlePx(1) * 2, titlePx(0), 1e-3);
    for (int16_t i : {0, 1}) {
        const PrtPictRec& p = gPrtPicts[i];
        EXPECT_NEAR(p.TitleFrac + p.GraphFrac + p.DescrFrac + p.StatusFrac, 1, 1e-5);
    }
}

TEST_F(PrtPicts, AWindowWithoutGraphHeightGetsASquarePicture) {
    // A height of 0 would make width / height infinite, so the aspect falls back to 1. The record
    // is filled by hand first, to test the measuring apart from the placing that AddPict does.
    const int16_t t = Trace(400, 0);
    gPrtPicts[0] = PrtPictRec{};
    gPrtPicts[0].Win = t;
    PrtPictFractions(0);
    EXPECT_FLOAT_EQ(PrtPictAspect(0), 1);
    AddPict(t);
    for (float v : {gPrtPicts[0].Page.Left, gPrtPicts[0].Page.Top, gPrtPicts[0].Page.Width, gPrtPicts[0].Page.Height})
        EXPECT_TRUE(std::isfinite(v));
    // A window number without a window measures nothing at all.
    gPrtPicts[1] = PrtPictRec{};
    gPrtPicts[1].Win = 0;
    PrtPictFractions(1);
    EXPECT_FLOAT_EQ(PrtPictAspect(1), 1);
}

TEST_F(PrtPicts, DefaultTakesTheGridThatCoversTheMostPaper) {
    for (int k = 0; k < 4; ++k) AddPict(Trace(400, 300));
    // Areas for 1 to 4 pictures per column. One column of four wins: each is 3.077 x 2.308 inches,
    // and 4 * 3.077 * 2.308 is 28.41. A grid of 2 x 2 is held back by the page width and reaches
    // 26.28.
    const float want[] = {6.57f, 26.28f, 27.14f, 28.41f};
    for (int16_t k = 1; k <= 4; ++k) {
        PrvArrangeGrid(k);
        EXPECT_NEAR(Area(), want[k - 1], 0.01) << k << " per column";
    }
    PrvDefaultArrange();
    for (int16_t i = 0; i < 4; ++i) {
        const PrtRectF& r = gPrtPicts[i].Page;
        EXPECT_NEAR(r.Width, 3.077f, 1e-3);
        EXPECT_NEAR(r.Height, 2.308f, 1e-3);
        EXPECT_NEAR(r.Left, 1, 1e-5) << "one column";
        if (i > 0) {
            EXPECT_NEAR(r.Top - (gPrtPicts[i - 1].Page.Top + gPrtPicts[i - 1].Page.Height), 0.156f, 1e-3);
        }
    }
    // One picture fills the width between the default margins.
    gPrtPictCount = 1;
    PrvDefaultArrange();
    EXPECT_FLOAT_EQ(gPrtPicts[0].Page.Width, 6.25f);
}

TEST_F(PrtPicts, GridOrderFollowsWhereTheUserPutThePictures) {
    PreviewBox();
    const int16_t a = Trace(), b = Trace();
    AddPict(a);
    AddPict(b);
    // b stands left of a although it is second in the table.
    gPrtPicts[0].PvLeft = 150;
    gPrtPicts[1].PvLeft = 20;
    gPrtPicts[0].PvTop = gPrtPicts[1].PvTop = 30;
    gPrvCurrent = 0;
    PrvSortByPosition(1);
    EXPECT_EQ(gPrtPicts[0].Win, b);
    EXPECT_EQ(gPrtPicts[1].Win, a);
    EXPECT_EQ(gPrvCurrent, 1) << "the current picture follows its entry";
    EXPECT_EQ(gPrtPicts[1].OrderKey, 1) << "and is in front";
    EXPECT_EQ(gPrtPicts[0].OrderKey, 0);
}

TEST_F(PrtPicts, OpeningThePageTakesTheActiveWindowAndTheOldestOthers) {
    const int16_t t1 = Trace(), t2 = Trace(), t3 = Trace(), s1 = Screen(), s2 = Screen(), active = Trace();
    (void)t2;
    (void)t3;
    (void)s2;
    // The active window is the newest trace, so taking windows by age alone would miss it. It uses
    // one of the two trace entries; t1, the oldest, gets the other and s1 the screen entry, which
    // leaves t2, t3 and s2 out.
    WinSetActive(active);
    Layout({1, 1, 2});
    PrvInitPage();
    std::set<int16_t> wins;
    for (int16_t i = 0; i < gPrtPictCount; ++i) wins.insert(gPrtPicts[i].Win);
    EXPECT_EQ(wins, (std::set<int16_t>{active, s1, t1}));
    EXPECT_EQ(gPrvCurrent, PrtTopPict());

    Layout({2, 2, 0});
    PrvInitPage();
    ASSERT_EQ(gPrtPictCount, 1) << "no entry of the active window's kind";
    EXPECT_EQ(gPrtPicts[0].Win, active);
}

TEST_F(PrtPicts, PicturesLandOnThePrinterFromItsPrintableCorner) {
    // 8.5 x 11 in at 600 ppi, a quarter inch unprintable on each side.
    const PrtCapsRec letter{true, 600, 600, 5100, 6600, (8.5 - 0.5) * 25.4, (11 - 0.5) * 25.4};
    gPrtCapsOverride = &letter;
    gPrtPicts[0] = PrtPictRec{};
    gPrtPicts[0].Page = {1, 2, 5, 3};
    PrtPictGeometry(0);
    // Printer pixels count from the printable corner, a quarter inch in: (1 - 0.25) * 600 is 450
    // and (2 - 0.25) * 600 is 1050. The width is 5 * 600 - 10.
    EXPECT_EQ(gPrtPictRect.Left, 450);
    EXPECT_EQ(gPrtPictRect.Top, 1050);
    EXPECT_EQ(gPrtPictRect.Width, 2990) << "10 printer pixels less than the page rectangle";
    EXPECT_EQ(gPrtPictRect.Height, 1790);
    EXPECT_EQ(PrtPictHeight(0), int32_t(700 / (2990.0f / 1790.0f)));
}

TEST_F(PrtPicts, ThePrintPictureLeavesItsBandsToThePrinter) {
    const int16_t t = Trace(400, 300);
    gPrtPicts[0] = PrtPictRec{};
    gPrtPicts[0].Win = t;
    gPrtPicts[0].Title = 1;
    gPrtPicts[0].TitleFrac = 0.1f;
    gPrtPicts[0].GraphFrac = 0.9f;
    PictureBox box;
    GnlRect r;
    PrtPictLayout(&box, 700, 500, 0, r);
    EXPECT_EQ(box.ScaleWidth(), 700);
    EXPECT_EQ(box.ScaleHeight(), 500);
    // The rectangle names its last pixels, 699 and 499, not the size. Its top is the title share
    // of the height, 0.1 * 500.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 50) << "the title bar stays blank for the printer";
    EXPECT_EQ(r.right, 699);
    EXPECT_EQ(r.bottom, 499);
    // A graph with no room left still gets two pixel rows.
    gPrtPicts[0].TitleFrac = 1;
    PrtPictLayout(&box, 700, 500, 0, r);
    EXPECT_EQ(r.top, 500);
    EXPECT_EQ(r.bottom, 502);
}
