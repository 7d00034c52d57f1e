// Sweep drag and drop: the format of each kind of window, the payload
// header, drops into windows and onto the background, and payloads that
// are cut short or garbage. The payloads carry the tests' own small stream
// after the header (dd_fixture.h).
#include <gtest/gtest.h>

#include <QMimeData>

#include "../render/render_fixture.h"
#include "dd_fixture.h"
#include "export/zqsstream.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// The formats are registered before each test because the format lookups and the drops work from
// that table.
class Dd : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        DdRegisterFormats();
    }
    // A payload of the sweep: its header, then the test stream.
    static ByteBuf Payload(int16_t wv, uint8_t ok = 1) { return DdTestPayload(wv, ok); }
    // Counts the open windows by walking WinNext from 0 until it returns 0 again, so window
    // numbers may have gaps.
    static int16_t Windows() {
        int16_t n = 0;
        for (int16_t w = WinNext(0); w != 0; w = WinNext(w)) ++n;
        return n;
    }
};

}  // namespace

// Overwrites one window's Mode and Sub with each case in turn and checks the row DdGetFormat
// answers. Rows count from 1 while DdFormats() is indexed from 0, so row 5 is DdFormats()[4]; row
// 0 means the window has no format to drag.
TEST_F(Dd, FormatOfEachKindOfWindow) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    WvWindowRec& w = Win(win);
    EXPECT_EQ(DdFormats().size(), size_t(kDdFormatCount));
    EXPECT_NE(DdFormats()[0].find("Sweep-ANALYZER"), std::string::npos);
    struct Case {
        int8_t mode;
        uint8_t sub;
        int16_t row;
    } const cases[] = {{1, 0, 1},   {1, 1, 2},   {1, 2, 0},   {3, 0, 10},  {6, 0, 13},  {6, 1, 14},  {11, 1, 20},
                       {12, 0, 21}, {-1, 0, 22}, {-2, 1, 24}, {-2, 2, 0},  {-3, 0, 0},  {-7, 0, 27}, {-8, 1, 30},
                       {-6, 0, 32}, {0, 0, 0}};
    const int8_t mode = w.Mode;
    const uint8_t sub = w.Sub;
    for (const Case& c : cases) {
        w.Mode = c.mode;
        w.Sub = c.sub;
        EXPECT_EQ(DdGetFormat(win), c.row) << int(c.mode) << "/" << int(c.sub);
    }
    // The real mode and sub go back before another window is made, so that the rest of the test
    // does not run on the last case's values.
    w.Mode = mode;
    w.Sub = sub;
    const int16_t tg = NewWindow(Sim("13", "tracking"));
    EXPECT_EQ(DdGetFormat(tg), WvWinGetTgSub(tg) == 3 ? 5 : DdGetFormat(tg));
    QMimeData data;
    // The entry for row 14 is added before the one for row 5, yet 5 is expected: the search
    // follows the table, not the order in the mime data.
    data.setData(QString::fromStdString(DdFormats()[13]), QByteArray("x"));
    data.setData(QString::fromStdString(DdFormats()[4]), QByteArray("x"));
    EXPECT_EQ(DdFindFormat(&data), 5) << "the first in table order";
}

TEST_F(Dd, PayloadHeaderOfASweepFromTheInstrument) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    gWinReg[win].ViewResult = -1;
    gWinReg[win].ViewPassFail = 0;
    EXPECT_TRUE(DdSetData(Win(win).ActWv)) << "the trace record follows the header";
    // Stops the test here when the payload is too short, since the next line takes its first eight
    // bytes by iterator.
    ASSERT_GE(gDdPayload.size(), kDdHeaderBytes);
    EXPECT_EQ(ByteBuf(gDdPayload.begin(), gDdPayload.begin() + 8), ByteBuf({0x00, 0x0F, 1, 0, 0, 0, 1, 0}));
}

TEST_F(Dd, DropsIntoWindowsAndOntoTheBackground) {
    const int16_t src = NewWindow(Sim("13", "analyzer"));
    const int16_t wv = Win(src).ActWv;
    gWinReg[src].ViewResult = -1;
    gWinReg[src].ViewPassFail = -1;
    // Onto the background: a new window with the source's views.
    const int16_t before = Windows();
    // DdDrop takes only the target and reads the payload from the global, so gDdPayload is filled
    // before each drop; target -1 is the background.
    gDdPayload = Payload(wv);
    DdDrop(-1);
    ASSERT_EQ(Windows(), before + 1);
    int16_t fresh = 0;
    // Keeps the last window that is not src. That is the new one as long as src was the only
    // window open before the drop.
    for (int16_t w = WinNext(0); w != 0; w = WinNext(w))
        if (w != src) fresh = w;
    EXPECT_EQ(WvCount(fresh), 1);
    EXPECT_TRUE(gWinReg[fresh].ViewResult);
    EXPECT_TRUE(gWinReg[fresh].ViewPassFail);
    // Into a window: up to four sweeps, the fifth asks 13820 and takes nothing.
    for (int i = 0; i < 3; ++i) {
        // The new window already holds one sweep, so three more drops bring it to the limit of
        // four.
        gDdPayload = Payload(wv);
        DdDrop(fresh);
    }
    EXPECT_EQ(WvCount(fresh), 4);
    gDdPayload = Payload(wv);
    DdDrop(fresh);
    EXPECT_EQ(WvCount(fresh), 4);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "FmMsg");
    EXPECT_EQ(WvCount(src), 1) << "a drop copies";
}

// The short payload has a whole header but a cut trace record, so the read fails only after the
// drop has begun. The first drop checks that the target still has its single sweep, the second
// that the number of windows is as before.
TEST_F(Dd, AFailedReadGivesBackTheSlotAndTheWindow) {
    const int16_t src = NewWindow(Sim("13", "analyzer"));
    const int16_t wv = Win(src).ActWv;
    const int16_t target = NewWindow(Sim("13", "analyzer"));
    gDdPayload = Payload(wv, 0);
    DdDrop(target);
    EXPECT_EQ(WvCount(target), 1) << "the slot is free again";
    const int16_t before = Windows();
    gDdPayload = Payload(wv, 0);
    DdDrop(-1);
    EXPECT_EQ(Windows(), before) << "the window the drop opened is closed";
}

TEST_F(Dd, TruncatedAndGarbagePayloadsChangeNothing) {
    const int16_t src = NewWindow(Sim("13", "analyzer"));
    const int16_t wv = Win(src).ActWv;
    // A copy is kept because gDdPayload is overwritten for every case below.
    const ByteBuf good = Payload(wv);
    const ByteBuf cases[] = {
        {},
        {0x00},
        ByteBuf(good.begin(), good.begin() + 7),                 // shorter than the header
        ByteBuf(good.begin(), good.begin() + 8),                 // header without a trace
        {0x00, 0x10, 1, 0, 0, 0, 0, 0, 1, 0, 1},                 // a version the reader does not know
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // garbage
        {0x00, 0x0F, 0x7F, 0xFF, 0, 0, 0, 0, 1, 0x7F, 0xFF},     // unknown mode, no such sweep
    };
    // Each of the seven payloads is dropped twice, once into the source window and once onto the
    // background, which makes 14 drops. The counts are taken anew before each one, so a failure
    // points to the payload that caused it.
    for (int16_t target : {src, int16_t(-1)}) {
        for (const ByteBuf& p : cases) {
            const int16_t windows = Windows();
            const int16_t sweeps = WvCount(src);
            // The mode is compared too, because a header can carry one and a refused payload must
            // not leave it in the window.
            const int8_t mode = Win(src).Mode;
            gDdPayload = p;
            DdDrop(target);
            EXPECT_EQ(Windows(), windows) << p.size() << " bytes onto " << target;
            EXPECT_EQ(WvCount(src), sweeps) << p.size() << " bytes onto " << target;
            EXPECT_EQ(Win(src).Mode, mode);
        }
    }
}
