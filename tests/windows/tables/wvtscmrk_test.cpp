// The marker table of a Smith chart window from the simulated instrument:
// whatever the marker format, no reading is drawn over a ": " of its line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <cmath>
#include <map>

#include "../render/render_fixture.h"
#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

class SmithMarkerTable : public RenderTest {};

// Texts of the marker table that reach into a ": " drawn on their line.
std::vector<std::string> OverSeparators(PictureBox* box, const WvWindowRec& w, const TextLog& log) {
    PbSetFontRec(box, w.Fonts[2]);
    const std::string sep = LangStr(17003);
    const int32_t sepW = PbTextWidth(box, sep);
    const GnlRect& r = w.RcMrkTable;
    std::vector<std::string> bad;
    for (const TextLog::Text& s : log.texts) {
        if (s.text != sep || s.y < r.top || s.y > r.bottom) continue;
        for (const TextLog::Text& t : log.texts) {
            if (&t == &s || t.y != s.y || t.text.find_first_not_of(' ') == std::string::npos) continue;
            const int32_t right = t.x + PbTextWidth(box, t.text);
            if (t.x < s.x + sepW && right > s.x) bad.push_back(t.text + " over the \": \" at " + std::to_string(s.x));
        }
    }
    return bad;
}

}  // namespace

TEST_F(SmithMarkerTable, NoReadingCoversASeparatorInAnyFormat) {
    const int16_t win = NewWindow(Sim("13", "tracking"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    ASSERT_EQ(WvWinGetTgSub(win), kWvTgSmith);
    {
        // The sweep's y format as the ingest sets it.
        const int16_t idx = WvGetCvIdx(w.ActWv);
        WvSetYUnit(gWvSweepRecs[w.ActWv], gWvCurveRecs[idx], gWvSettingsRecs[idx]);
    }
    w.Markers[1].Type = 1;
    w.Markers[2].Type = 1;
    w.Markers[3].Type = 2;
    gWinReg[win].ViewCursors = -1;
    PictureBox* g = Graph(win);
    for (uint8_t format = 0; format <= 6; ++format) {
        SCOPED_TRACE(int(format));
        w.MrkFormat = format;
        {
            TextLog log(g);
            ASSERT_TRUE(WvDraw(win, true));
            EXPECT_EQ(OverSeparators(g, w, log), std::vector<std::string>{});
        }
        // Marker 1 moved along the trace with the arrow keys: its readout
        // is written again at every step.
        TextLog log(g);
        for (int k = 0; k < 40; ++k) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(g, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(g, &release);
        }
        EXPECT_EQ(OverSeparators(g, w, log), std::vector<std::string>{});
    }
}
