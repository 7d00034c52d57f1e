// The right-hand tables of a trace window drawn from two analyzer sweeps of
// the simulated instrument: where they stand, their titles and the colours
// of their rows.
#include <QImage>
#include <cstdlib>

#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/render_fixture.h"
#include "windows/render/wvdraw.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

class TablesDrawn : public RenderTest {
protected:
    std::vector<TextLog::Text> Draw(int16_t win) {
        TextLog log(Graph(win));
        EXPECT_TRUE(WvDraw(win, true));
        return log.texts;
    }
    static const TextLog::Text* Find(const std::vector<TextLog::Text>& texts, const std::string& text,
                                     int nth = 0) {
        for (const TextLog::Text& t : texts)
            if (t.text == text && nth-- == 0) return &t;
        return nullptr;
    }
};

TEST_F(TablesDrawn, TwoAnalyzerSweepsStandAtTheRightEdgeInTheirColours) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    AddSweep(win, Sim("13", "analyzer"));
    gWinReg[win].ViewTrace = kWvTrue;
    gWinReg[win].ViewStatus = kWvTrue;
    WvWindowRec& w = Win(win);
    ASSERT_EQ(WvCount(win), 2);
    const auto texts = Draw(win);
    PictureBox* box = Graph(win);
    if (const char* out = std::getenv("ORV_TSC_PICTURE")) box->Image().save(out);
    ASSERT_GT(w.TblWidth, 0);
    for (const GnlRect* r : {&w.RcTable, &w.RcStatTable}) {
        EXPECT_EQ(r->right, w.RcPict.right - WvScaleX(w, 3));
        EXPECT_EQ(r->left, r->right - w.TblWidth);
        // The frame: the text colour down the right edge.
        EXPECT_GT(CountIn(box, w.ColText, r->right, r->top + 2, r->right, r->bottom - 2), (r->bottom - r->top) / 2);
    }
    EXPECT_LT(w.RcTable.bottom, w.RcStatTable.top);
    EXPECT_GT(w.RcCurves.right, 0);
    EXPECT_LT(w.RcCurves.right, w.RcTable.left);

    // Titles centred on the top edges, in the active sweep's colour.
    const uint32_t active = gWvSweepRecs[w.ActWv].Color;
    for (auto [id, rect] : {std::pair{17002, &w.RcTable}, {17041, &w.RcStatTable}}) {
        const TextLog::Text* t = Find(texts, LangStr(id));
        ASSERT_NE(t, nullptr) << id;
        PbSetFontRec(box, w.Fonts[2]);
        const double width = box->TextWidth(t->text);
        EXPECT_NEAR(t->x + width / 2, (rect->left + rect->right) / 2.0, 1.0) << id;
        EXPECT_LT(t->y, rect->top);
        EXPECT_GT(t->y + t->height, rect->top);
        EXPECT_EQ(t->colour, active) << id;
    }

    // Row 1 (the file name) of each sweep in its colour, the label and the
    // other rows in the text colour.
    const int16_t first = w.FirstWv, second = gWvSweepRecs[first].NextWv;
    const WvTscColumns& c1 = gWvTscSlots[first].TraceText;
    const WvTscColumns& c2 = gWvTscSlots[second].TraceText;
    int n1 = 0, n2 = 0;
    PbSetFontRec(box, w.Fonts[2]);
    const int32_t row1 = w.RcTable.top + WvTscLineY(box, w, 1);
    for (const TextLog::Text& t : texts) {
        if (t.y != row1) continue;
        if (t.text == c1.Lead[1] && t.x == w.RcTable.left + gWvSweepRecs[first].Rc3g[1]) {
            EXPECT_EQ(t.colour, gWvSweepRecs[first].Color);
            ++n1;
        }
        if (t.text == c2.Lead[1] && t.x == w.RcTable.left + gWvSweepRecs[second].Rc3g[1]) {
            EXPECT_EQ(t.colour, gWvSweepRecs[second].Color);
            ++n2;
        }
    }
    EXPECT_EQ(n1, 1);
    EXPECT_EQ(n2, 1);
    const TextLog::Text* label = Find(texts, "File Name");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, w.ColText);
    const TextLog::Text* name = Find(texts, c2.Lead[2]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->colour, w.ColText);
    // The second sweep's columns start right of the first's, in both tables.
    EXPECT_GT(gWvSweepRecs[second].Rc3g[0], gWvSweepRecs[first].Rc3g[3]);
    // The sweep colour shows in the table (not only in the curves).
    EXPECT_GT(CountIn(box, gWvSweepRecs[second].Color, w.RcTable.left, w.RcTable.top, w.RcTable.right,
                      w.RcTable.bottom),
              0);
}

}  // namespace

namespace {

TEST_F(TablesDrawn, ANarrowPictureEndsEveryFontLoopAtTheSmallestFont) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    AddSweep(win, Sim("13", "analyzer"));
    gWinReg[win].ViewTrace = kWvTrue;
    gWinReg[win].ViewStatus = kWvTrue;
    gWinReg[win].ViewCursors = kWvTrue;
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    PictureBox box;
    box.SetInnerSize(60, 400);
    w.RcPict = {0, 0, 59, 399};
    WvDrawWin(&box, w, true);
    // Every loop has run to a font that cannot shrink any more.
    PbFontRec table = w.Fonts[2];
    EXPECT_FALSE(PbSetFontShrink(&box, table));
    EXPECT_GT(w.TblWidth, 0);
    EXPECT_EQ(w.RcTable.right, w.RcPict.right - WvScaleX(w, 3));
}

}  // namespace

namespace {

TEST_F(TablesDrawn, ThreeSweepsAloneTakeTwoBandsAndBesideOthersOne) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    AddSweep(win, Sim("13", "analyzer"));
    AddSweep(win, Sim("13", "analyzer"));
    gWinReg[win].ViewTrace = kWvTrue;
    gWinReg[win].ViewStatus = 0;
    gWinReg[win].ViewCursors = 0;
    WvWindowRec& w = Win(win);
    ASSERT_EQ(WvCount(win), 3);
    auto texts = Draw(win);
    PictureBox* box = Graph(win);
    PbSetFontRec(box, w.Fonts[2]);
    const int32_t band = WvTableLineY(box, w, w.ResLines);
    EXPECT_EQ(w.RcTable.bottom - w.RcTable.top, 2 * band - WvScaleY(w, 2));
    const int16_t first = w.FirstWv, third = gWvSweepRecs[gWvSweepRecs[first].NextWv].NextWv;
    EXPECT_EQ(gWvSweepRecs[third].Rc3g[0], gWvSweepRecs[first].Rc3g[0]) << "sweep 3 under sweep 1";
    // The labels twice, the line between the bands in the text colour.
    int labels = 0;
    for (const TextLog::Text& t : texts) labels += t.text == "File Name" ? 1 : 0;
    EXPECT_EQ(labels, 2);
    const int32_t y = w.RcTable.top + band;
    const int32_t x0 = w.RcTable.left + gWvSweepRecs[first].Rc3g[0];
    EXPECT_GE(CountIn(box, w.ColText, x0, y, w.RcTable.right - gWvSweepRecs[first].Rc3g[0] - 1, y),
              w.RcTable.right - w.RcTable.left - 2 * gWvSweepRecs[first].Rc3g[0] - 1);

    // With the status table: one band, labels only before sweep 1.
    gWinReg[win].ViewStatus = kWvTrue;
    texts = Draw(win);
    labels = 0;
    for (const TextLog::Text& t : texts) labels += t.text == "File Name" ? 1 : 0;
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(w.RcTable.bottom - w.RcTable.top, WvTableLineY(box, w, w.ResLines));
    EXPECT_GT(gWvSweepRecs[third].Rc3g[0], gWvSweepRecs[gWvSweepRecs[first].NextWv].Rc3g[3]);
    // Every sweep's columns start at the same place in both tables: the
    // status texts of sweep 3 stand where its trace texts stand.
    const TextLog::Text* traceLead = nullptr;
    const TextLog::Text* statusLead = nullptr;
    for (const TextLog::Text& t : texts) {
        if (t.x != w.RcTable.left + gWvSweepRecs[third].Rc3g[1]) continue;
        if (t.y < w.RcTable.bottom && !traceLead) traceLead = &t;
        if (t.y > w.RcStatTable.top && !statusLead) statusLead = &t;
    }
    EXPECT_NE(traceLead, nullptr);
    EXPECT_NE(statusLead, nullptr);
}

}  // namespace
