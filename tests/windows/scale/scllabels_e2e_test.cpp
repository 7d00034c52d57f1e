// The Smith chart's labels as the operator reads them: Ctrl+W on the main
// window brings the simulator's reflection sweep as a Smith chart, and every
// character of the rim labels 1.0 and -1.0 stands apart on the screen, so
// that they do not read "10" and "-10".
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTest>

#include "app/menus.h"
#include "app/mfmain.h"
#include "frame/bracket.h"
#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/texttap.h"
#include "windows/trace/wvpools.h"

namespace {

class SmithLabelsLive : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        MnInit();
        StatSetReady(-1);
        gStarted = 1;
        gMfMain->resize(1366, 768);
        gMfMain->show();
        DoEvents();
    }
};

// The runs of columns of a text box that hold pixels of the colour
// (0xBBGGRR), as the main window shows them: one per character that stands
// apart from its neighbours.
int InkRuns(const PictureBox* graph, uint32_t colour, QRect box) {
    const QImage mdi = gMfMain->MdiClient->grab().toImage();
    box.translate(graph->mapTo(gMfMain->MdiClient, QPoint(0, 0)));
    int runs = 0;
    bool inRun = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        bool ink = false;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb p = mdi.pixel(x, y);
            ink = ink || (uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16)) == colour;
        }
        runs += ink && !inRun;
        inRun = ink;
    }
    return runs;
}

}  // namespace

TEST_F(SmithLabelsLive, TheRimLabelsOfOneShowTheirDecimalPoint) {
    const int16_t win = SweepByKey("tracking", "v12.00");
    ASSERT_GT(win, 0);
    PictureBox* g = WvWinForm(win)->PbGraph;
    std::vector<sclt::TextOutCall> calls;
    {
        sclt::TextTap tap(g);
        ASSERT_TRUE(WvDraw(win, true));
        calls = tap.calls;
    }
    DoEvents();
    const WvWindowRec& w = *WvWinRecOf(win);
    // The second 1.0 is the rim's (the first the resistance circle's, which
    // the curve crosses); -1.0 stands at the rim only.
    int ones = 0;
    std::vector<sclt::TextOutCall> rim;
    for (const sclt::TextOutCall& c : calls)
        if ((c.text == "1.0" && ones++ == 1) || c.text == "-1.0") rim.push_back(c);
    ASSERT_EQ(rim.size(), 2u) << "both rim labels drawn";
    PbSetFontRec(g, w.Fonts[3]);
    for (const sclt::TextOutCall& c : rim) {
        SCOPED_TRACE(c.text);
        const QRect box(c.x, c.y, int(g->TextWidth(c.text)), int(g->TextHeight(c.text)));
        EXPECT_EQ(InkRuns(g, w.ColText, box), int(c.text.size())) << "every character apart";
    }
}
