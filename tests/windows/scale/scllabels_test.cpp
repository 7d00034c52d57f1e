// The y scale columns of trace windows as they are drawn: label values and
// places by division count, the filters of VSWR and rho, the Smith chart's
// values, the y titles and the column layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frame/format.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/scale/scl.h"
#include "windows/scale/texttap.h"
#include "windows/scale/win_fixture.h"
#include "windows/trace/wvcmds.h"

using namespace sclt;

namespace {

class SclLabels : public ScaleWindows {
protected:
    void SetUp() override {
        NeedWidgets();
        ScaleWindows::SetUp();
        box = std::make_unique<PictureBox>();
        box->SetInnerSize(792, 560);
    }
    int16_t Win1(int8_t mode = 1) {
        const int16_t win = Window(mode);
        for (int f = 1; f <= 3; ++f) Win(win).Fonts[f] = {"Arial", 8.25f};
        return win;
    }
    // The labels of the sweep drawn for its centre, top line first.
    std::vector<TextOutCall> Labels(int16_t win, int16_t wv) {
        SclLayoutYLabels(box.get(), Win(win));
        TextTap tap(box.get());
        double ref = Sw(wv).YRef;
        SclDrawYScale(box.get(), Win(win), Sw(wv), ref);
        return tap.calls;
    }
    static std::vector<std::string> Texts(const std::vector<TextOutCall>& calls) {
        std::vector<std::string> t;
        for (const TextOutCall& c : calls) t.push_back(c.text);
        return t;
    }
    // The grid line that a label is centred on.
    int32_t LineOf(const TextOutCall& c, int16_t win, int16_t divs) {
        const GnlRect& g = Win(win).RcGrid;
        const double h = box->TextHeight("");
        return int32_t(std::lround((c.y + h / 2 - g.top) * divs / double(g.bottom - g.top)));
    }
    std::unique_ptr<PictureBox> box;
};

TEST_F(SclLabels, EvenAndOddDivisionCounts) {
    const int16_t win = Win1();
    const int16_t a = Sweep(win);
    Sw(a).YRef = -50;
    const std::vector<TextOutCall> ten = Labels(win, a);
    EXPECT_EQ(Texts(ten), (std::vector<std::string>{"0", "-10", "-20", "-30", "-40", "-50", "-60", "-70", "-80",
                                                     "-90", "-100"}));
    for (size_t k = 0; k < ten.size(); ++k) {
        EXPECT_EQ(LineOf(ten[k], win, 10), int32_t(k));
        // Right-aligned on the column's right edge.
        EXPECT_EQ(ten[k].x + std::lround(box->TextWidth(ten[k].text)), Sw(a).RcYLabel.right);
    }
    // Nine divisions: the centre lies between two lines and has no label.
    const int16_t win9 = Win1();
    const int16_t b = Sweep(win9, {1e9, 2e9, -20, 0, [](WvSettingsRec&, WvCurveRec& c) { c.YDivs = 9; }});
    Sw(b).YRef = -50;
    const std::vector<TextOutCall> nine = Labels(win9, b);
    EXPECT_EQ(Texts(nine), (std::vector<std::string>{"-5", "-15", "-25", "-35", "-45", "-55", "-65", "-75", "-85",
                                                      "-95"}));
    EXPECT_EQ(LineOf(nine[4], win9, 9), 4);
    EXPECT_EQ(LineOf(nine[5], win9, 9), 5);
}

TEST_F(SclLabels, LabelsOutsideTheirUnitsRangeAreSkipped) {
    const int16_t win = Win1(2);
    const int16_t vswr = Sweep(win, {1e9, 2e9, 0, 5});  // VSWR, 0.5 a division
    ASSERT_EQ(Sw(vswr).YUnit, 26);
    Sw(vswr).YRef = 2;
    EXPECT_EQ(Texts(Labels(win, vswr)),
              (std::vector<std::string>{"4.5", "4.0", "3.5", "3.0", "2.5", "2.0", "1.5", "1.0"}));
    const int16_t rhoWin = Win1(2);
    const int16_t rho = Sweep(rhoWin, {1e9, 2e9, 0, 18});  // millirho
    ASSERT_EQ(Sw(rho).YUnit, 35);
    Sw(rho).YDiv = 0.2;
    Sw(rho).YRef = 0.5;
    EXPECT_EQ(Texts(Labels(rhoWin, rho)), (std::vector<std::string>{"900.0", "700.0", "500.0", "300.0", "100.0"}));
    // Watts show no labels at all.
    const int16_t wWin = Win1();
    const int16_t watts = Sweep(wWin);
    Sw(watts).YUnit = 4;
    EXPECT_TRUE(Labels(wWin, watts).empty());
}

TEST_F(SclLabels, SmithChartValues) {
    const int16_t win = Win1(2);
    const int16_t a = Sweep(win, {1e9, 2e9, 0, 10, [](WvSettingsRec& s, WvCurveRec&) { s.TgDisplay = 3; }});
    WvWindowRec& w = Win(win);
    w.RcGrid = {90, 30, 510, 450};
    w.RcSquare = {100, 40, 500, 440};  // centre (300, 240), half size 200
    const std::vector<TextOutCall> calls = Labels(win, a);
    // The n-th label of a text: the resistance circles come first, then
    // each reactance arc above and below the real axis.
    auto find = [&](const std::string& t, int n = 0) {
        for (const TextOutCall& c : calls)
            if (c.text == t && n-- == 0) return c;
        return TextOutCall{-1, -1, ""};
    };
    auto width = [&](const std::string& t) { return int32_t(std::lround(box->TextWidth(t))); };
    const int32_t th = int32_t(std::lround(box->TextHeight("0")));
    // The chart places its points rounding half up by truncation.
    auto px = [](double re) { return 300 + int32_t(std::trunc(200 * re + 0.5)); };
    auto py = [](double im) { return 240 - int32_t(std::trunc(200 * im + 0.5)); };
    // Resistance 0 starts at the chart's left end; the circles of the
    // others cross the real axis running straight down, so their labels
    // stand just left of the crossing, never across it.
    EXPECT_EQ(find("0.0").x, px(-1));
    EXPECT_EQ(find("0.0").y, 240);
    for (double r : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        const std::string t = StrFormatNum(r, "0.0");
        SCOPED_TRACE(t);
        EXPECT_EQ(find(t).x + width(t), px((r - 1) / (r + 1)) - 2);
        EXPECT_EQ(find(t).y, 240);
    }
    // Reactance: 0.2 right of its point on the rim, 5 left of it; 1 left of
    // its arc, which leaves the rim straight down, and off the rim, which
    // falls away from the top over the label's width; the negative arcs
    // mirrored below the real axis.
    const double re02 = 1 - 2 / 1.04, im02 = 0.4 / 1.04;
    EXPECT_EQ(find("0.2", 1).x, px(re02));
    EXPECT_EQ(find("0.2", 1).y, py(im02));
    EXPECT_EQ(find("5.0", 1).x, px(-re02) - width("5.0"));
    EXPECT_EQ(find("-0.2").x, px(re02));
    EXPECT_EQ(find("-0.2").y, py(-im02) - th);
    auto drop = [](int32_t w) { return int32_t(std::ceil(200 * (1 - std::sqrt(1 - std::pow(w / 200.0, 2))))); };
    EXPECT_EQ(find("1.0", 1).x + width("1.0"), 298);
    EXPECT_EQ(find("1.0", 1).y, 40 + drop(2 + width("1.0")));
    EXPECT_EQ(find("-1.0").x + width("-1.0"), 298);
    EXPECT_EQ(find("-1.0").y, py(-1) - th - drop(2 + width("-1.0")));
    EXPECT_GE(drop(2 + width("-1.0")), 1);
    // The arc of 0 is the real axis: it has no label.
    EXPECT_EQ(calls.size(), 16u);
    EXPECT_EQ(find("-0.0").x, -1);
}

TEST_F(SclLabels, ColumnsTitlesAndAllYScales) {
    const int16_t win = Win1();
    const int16_t a = Sweep(win);
    const int16_t b = Sweep(win, {1e9, 2e9, 90, 1, [](WvSettingsRec& s, WvCurveRec& c) {
                                      s.RefUnit = c.Hdr.RefUnit = 24;
                                  }});
    Sw(b).YText = "Level (%s)";
    WvWindowRec& w = Win(win);
    SclLayoutYLabels(box.get(), w);
    EXPECT_GT(Sw(a).RcYLabel.right, Sw(a).RcYLabel.left);
    EXPECT_EQ(w.RcYScales.right, Sw(a).RcYLabel.right + WvScaleX(w, 5) + 1);
    // Only the active sweep's column, until all y scales are shown.
    SclSetAllYscales(win, true);
    SclLayoutYLabels(box.get(), w);
    EXPECT_EQ(Sw(b).RcYLabel.left, Sw(a).RcYLabel.right + WvScaleX(w, 5) + 1);
    EXPECT_EQ(SclGetYTitle(b), "Level (dBuV)");
    EXPECT_EQ(SclGetYTitle(a), "dBm");
    EXPECT_GT(SclYTitleHeightMax(box.get(), w), 0);
    TextTap tap(box.get());
    SclDrawYLabels(box.get(), w);
    const std::vector<std::string> t = tap.Texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "Level (dBuV)"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "dBm"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "-70"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "65"), t.end());
}

}  // namespace
