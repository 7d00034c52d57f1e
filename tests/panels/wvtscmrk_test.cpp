// The marker table of a 3GPP window: one line per scrambling code found,
// the codes and CPICH power of every sweep in its own columns.
#include <algorithm>

#include "app/qtapp_fixture.h"
#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtsc.h"
#include "tsc_fixture.h"
#include "windows/registry.h"
#include "windows/render/render_fixture.h"

namespace {

// Adds a Qt application to the shared fixture, which drawing into a PictureBox needs, and a helper
// that fills one code entry of a sweep.
class CodeTable : public TscTest {
protected:
    // Overriding hides the base version, so it is called here by name; without that call the
    // shared fixture would not be set up.
    void SetUp() override {
        TscTest::SetUp();
        NeedQtApp();
    }
    // k counts from 1 while G3Channels starts at 0, so k = 1 writes element 0 and k must be at
    // least 1.
    static void Entry(int16_t wv, int k, int16_t a, int16_t b, double power) {
        G3ChannelRec& e = Res(wv).G3Channels[k - 1];
        e.Used = 1;
        e.Number1 = a;
        e.Number2 = b;
        e.Power = power;
    }
};

TEST_F(CodeTable, EveryLineShowsItsCodesAndPowerUnderItsSweep) {
    Window(12, 0, 2);
    Views(false, false, true);
    Entry(1, 1, 12, 3, -10.26);
    Entry(1, 2, 40, 0, -20.0);
    Entry(1, 3, 7, 1, 10.24);
    // Gives the second sweep codes 101 to 105 with powers -31 to -35, five entries against three
    // in the first sweep.
    for (int k = 1; k <= 5; ++k) Entry(2, k, int16_t(100 + k), 2, -30.0 - k);
    WvTscColumnsBuild(Win());
    Win().Fonts[2] = {"Arial", 9};
    PictureBox box;
    box.SetInnerSize(1024, 768);
    PbSetFontRec(&box, Win().Fonts[2]);
    GnlRect running;
    // Cleared so that the width used below to place the table can only come from the layout.
    Win().TblWidth = 0;
    WvTscMarkerLayout(&box, Win(), running);
    ASSERT_GT(Win().RcMrkTable.bottom, 0);
    // The right edge is fixed inside the 1024 wide box and the left one follows from the measured
    // width: a width of 300 would put it at 700.
    Win().RcMrkTable.right = 1000;
    Win().RcMrkTable.left = 1000 - Win().TblWidth;
    rt::TextLog log(&box);
    WvTscMarkerDraw(&box, Win(), true);
    const auto texts = log.Texts();
    const auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
    EXPECT_EQ(count(LangStr(17230)), 1) << "the title";
    // The lines follow the longer sweep: 3 and 5 entries share five lines.
    EXPECT_EQ(count(LangStr(17231)), 5) << "the label on every line of the first band";
    // Units go by entry, not by line: 3 + 5 = 8.
    EXPECT_EQ(count(LangStr(16724)), 8) << "a unit for every entry in use";
    const std::string d = IniDecimalSep();
    // -10.26 is shown as -10.3; the separator comes from the settings, so the text fits either
    // decimal sign.
    EXPECT_EQ(count("12/3 : -10" + d + "3"), 1);
    EXPECT_EQ(count("7/1 : 10" + d + "2"), 1);
    EXPECT_EQ(count("105/2 : -35" + d + "0"), 1);
    // Two sweeps alone stand side by side: the second's entries right of
    // the first's.
    const rt::TextLog::Text* a = log.Find("12/3 : ");
    const rt::TextLog::Text* b = log.Find("101/2 : ");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->y, b->y);
    EXPECT_GT(b->x, a->x);
}

}  // namespace

namespace {

TEST_F(CodeTable, AWindowWithoutSweepsShowsItsLabelsAndSeparators) {
    Window(1, 0, 0);
    WvTscColumnsBuild(Win());
    // Mode 1 has six trace rows, and they exist without a sweep to fill them.
    ASSERT_EQ(Win().ResLines, 6);
    Win().Fonts[2] = {"Arial", 9};
    PictureBox box;
    box.SetInnerSize(400, 300);
    Win().RcTable = {200, 20, 390, 120};
    rt::TextLog log(&box);
    WvTscTraceDraw(&box, Win(), true);
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ": "), 6);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Averaging"), 1);
    const rt::TextLog::Text* label = log.Find("File Name");
    const rt::TextLog::Text* sep = log.Find(": ");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(sep, nullptr);
    EXPECT_EQ(label->y, sep->y);
    // The separators keep a column of their own, more than 40 units right of where the label
    // starts.
    EXPECT_GT(sep->x, label->x + 40);
}

}  // namespace
