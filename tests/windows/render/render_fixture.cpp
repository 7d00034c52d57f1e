/*
 * Captures sweeps from a simulated instrument, keeps them per model and state, and replays them
 * into the global sweep, settings, curve and result records. SetUp builds a fresh main window and
 * resets the registry; NewWindow and AddSweep then allocate a sweep, pass it to Fill and draw. A
 * first capture runs another fixture's SetUp and TearDown inside the current test, which removes
 * the dialog responder, so both methods install it again.
 */
#include "render_fixture.h"

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <map>

#include "app/mfmain.h"
#include "decode/metdecode.h"
#include "decode/metrequest.h"
#include "decode/stgdecode.h"
#include "decode/stgrequest.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "orvgen.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvini.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace rt {

namespace {

// Runs the link harness outside a test of its own.
struct Fetcher : LinkSimTest {
    // The base test class leaves TestBody pure virtual; this empty body lets Fetcher be created as
    // a plain object.
    void TestBody() override {}
    // Calls the harness's SetUp and TearDown by hand around one session. Failed expectations count
    // against the test that is running, but do not stop the fetch.
    SimSweep Fetch(const std::string& model, const std::string& state) {
        SimSweep out;
        out.model = model;
        SetUp();
        StartSim({"--firmware", "v13.00", "--model", model});
        EXPECT_EQ(sim.Ctl("settings " + state), "ok");
        EXPECT_EQ(ConnectAt(19200), 0);
        out.firmware = gInstrFirmware;
        EXPECT_EQ(StgRequestSettings(out.settings), 0);
        GenElems h = 0;
        InstrTraceHdrRec hdr;
        EXPECT_NE(InstrTraceGet(false, h, hdr), 0);
        out.kind = uint8_t(hdr.Kind);
        // The bytes are copied into out.trace before the handle is unlocked and freed, so the
        // sweep owns its data. Without a handle the trace stays empty.
        if (h) {
            const int32_t n = GenElemsSize(&h);
            const auto* p = static_cast<const uint8_t*>(GenElemsLock(&h));
            if (p) out.trace.assign(p, p + n);
            GenElemsUnlock(&h);
            GenElemsFree(&h);
        }
        EXPECT_EQ(MetRequestSweep(out.results), 0);
        TearDown();
        return out;
    }
};

// Map nodes do not move on insertion, so references handed out by Sim stay valid while further
// states are added.
std::map<std::string, SimSweep>& Cache() {
    static std::map<std::string, SimSweep> cache;
    return cache;
}

// The sweep's records from what the simulator sent, its axis state from the
// curve (as the ingest sets it) and the window's mode.
void Fill(int16_t wv, const SimSweep& src) {
    WvSweepRec& sw = gWvSweepRecs[wv];
    const int16_t idx = WvRegRecsInit(wv);
    ASSERT_GE(idx, 0);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    ASSERT_EQ(StgDecode(src.settings, s, src.firmware, src.model), 0);
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    GenElems h = 0;
    ASSERT_EQ(GenElemsAlloc(&h, int32_t(src.trace.size()), 1, 0), 0);
    GenVbStrToGlobal(h, 0, src.trace.data(), int32_t(src.trace.size()));
    ASSERT_EQ(WvRegCvFromBlocks(c, s, 0, &h, 1, src.kind), 0);
    GenElemsFree(&h);
    // The decoder gets local copies of the date and settings, so c.Date and s keep their values
    // whatever it writes to its arguments.
    double date = c.Date;
    WvSettingsRec copy = s;
    MetDecodeResults(gWvResultRecs[idx], copy, src.results, date);
    WvRegCvPrepare(c, s);
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    sw.TraceMath = s.TraceMath ? s.TraceMath : 1;
    sw.DispLevel = c.YRef;
    sw.VswrCheck = 1;
    // Both thresholds start at the top edge of the grid: with YBottom -100 and 10 divisions of 10,
    // that is 0.
    sw.LowThrY = sw.UppThrY = c.YDivs * c.YDiv + c.YBottom;
    // The axis state of the curve; the chain shares x start and step.
    sw.Label = c.Label;
    const int16_t first = WvWinGetFirstWv(sw.WinNo);
    // A later sweep widens the x axis of the whole chain: starts 100 and 150 with divisions 10 and
    // 20 give start 100 and division 20. Both results are taken before the loop, because f refers
    // to the first record, which the loop overwrites.
    if (first > 0 && first != wv) {
        const WvSweepRec& f = gWvSweepRecs[first];
        const double x0 = std::min(c.XStart, f.XStart), xd = std::max(c.XDiv, f.XDiv);
        for (int16_t n = first; n > 0; n = gWvSweepRecs[n].NextWv) {
            gWvSweepRecs[n].XStart = x0;
            gWvSweepRecs[n].XDiv = xd;
        }
    } else {
        sw.XStart = c.XStart;
        sw.XDiv = c.XDiv;
    }
    sw.YRef = c.YRef;
    sw.YDiv = c.YDiv;
    sw.XUnit = c.XUnit;
    sw.YUnit = c.YUnit;
    sw.YFmtUnit = s.RefUnit;
}

}  // namespace

const SimSweep& Sim(const std::string& model, const std::string& state) {
    const std::string key = model + "/" + state;
    auto it = Cache().find(key);
    // The simulator runs only when the key is missing; later calls return the stored sweep.
    if (it == Cache().end()) it = Cache().emplace(key, Fetcher().Fetch(model, state)).first;
    return it->second;
}

uint32_t Pixel(const PictureBox* box, int x, int y) {
    const QRgb p = box->Image().pixel(x, y);
    // QRgb has red in the high colour byte, so the channels are swapped and alpha is dropped: red
    // 0x11, green 0x22, blue 0x33 become 0x332211.
    return uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16);
}

int CountIn(const PictureBox* box, uint32_t colour, int left, int top, int right, int bottom) {
    int n = 0;
    // The rectangle is clipped to the picture, so edges outside it are allowed and a rectangle
    // wholly outside counts 0.
    for (int y = std::max(top, 0); y <= bottom && y < box->ScaleHeight(); ++y)
        for (int x = std::max(left, 0); x <= right && x < box->ScaleWidth(); ++x) n += Pixel(box, x, y) == colour;
    return n;
}

namespace {
TextLog* gTextLog = nullptr;
}  // namespace

TextLog::TextLog(PictureBox* b) : box(b), original(b->Dc()->TextOut) {
    gTextLog = this;
    // The lambda must convert to a plain function pointer, so it captures nothing and reaches the
    // log through gTextLog. Colour and height are read at the call, since they are the box's
    // current state and may differ for the next text.
    box->Dc()->TextOut = [](OrvDc* dc, int32_t x, int32_t y, const char* text, int32_t length) {
        const std::string t(text, size_t(length));
        gTextLog->texts.push_back({x, y, t, gTextLog->box->ForeColor(), gTextLog->box->TextHeight(t)});
        gTextLog->original(dc, x, y, text, length);
    };
}

TextLog::~TextLog() {
    box->Dc()->TextOut = original;
    gTextLog = nullptr;
}

std::vector<std::string> TextLog::Texts() const {
    std::vector<std::string> out;
    for (const Text& t : texts) out.push_back(t.text);
    return out;
}

// The pointer refers into texts, so it is good only until another text is logged.
const TextLog::Text* TextLog::Find(const std::string& part) const {
    for (const Text& t : texts)
        if (t.text.find(part) != std::string::npos) return &t;
    return nullptr;
}

void RenderTest::SetUp() {
    // QApplication keeps references to argc and argv, hence the statics. It is created once per
    // process and shared by the tests that follow.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_windows";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // The simulator states are fetched before this test's own responder.
    dir = (std::filesystem::temp_directory_path() /
           ("render_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // Clears what an earlier run with the same process id and test name may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FsOverrideFolders(dir, dir, dir);
    DlgResetDepth();
    gDlgModeless = false;
    StatBusyEnd();
    MfMainDestroy();
    MfMainCreate();
    gMfMain->resize(1100, 800);
    gMfMain->show();
    WinInitReg();
    WvInitGlobals();
    InstallResponder();
}

void RenderTest::InstallResponder() {
    SeamSetResponder([this](QDialog* d) {
        seen.push_back(d->objectName().toStdString());
        if (!answers.empty()) {
            // The answer is copied and removed before it runs, so one that opens a further dialog
            // leaves the next queued answer for that dialog.
            auto answer = answers.front();
            answers.pop_front();
            answer(d);
        }
    });
}

void RenderTest::TearDown() {
    // Closed without save questions, whatever a test changed.
    for (int16_t w = WinNext(0); w > 0; w = WinNext(w)) WinSetModified(false, w);
    // The count bounds the loop: a window that stays open cannot make the teardown run forever.
    for (int n = 0; n < kWinMax && WinNext(0) > 0; ++n) WinClose(WinNext(0));
    // The responder captures this, so it is dropped before the fixture goes away.
    SeamSetResponder({});
    if (gMfMain) {
        gMfMain->unloading = true;
        gMfMain->hide();
    }
    MfMainDestroy();
    DlgResetDepth();
    WvInitGlobals();
    FsOverrideFolders("", "", "");
    std::filesystem::remove_all(dir);
}

int16_t RenderTest::NewWindow(const SimSweep& src) {
    InstallResponder();  // a first fetch from the simulator took it away
    WvSettingsRec s{};
    // This first decoding only supplies the measurement mode needed to get a window; Fill decodes
    // again into the sweep's own record.
    if (StgDecode(src.settings, s, src.firmware, src.model) != 0) return 0;
    WinPlaceRec place;
    bool reuse = false;
    const int16_t win = WvWinGet(0, int8_t(s.MeasMode), WvGetMeasSub(s), place, reuse, 0, 1);
    if (win <= 0) return 0;
    Fill(WvWinGetFirstWv(win), src);
    // WvDraw paints nothing until the window is marked as having content, so this comes before the
    // draw below.
    WinSetDrawn(true, win);
    WvWinShow(win);
    DoEvents();
    WvDraw(win, true);
    return win;
}

int16_t RenderTest::AddSweep(int16_t win, const SimSweep& src) {
    InstallResponder();
    const int16_t wv = WvAlloc(win);
    if (wv <= 0) return 0;
    WvInit(gWvSweepRecs[wv], win, wv, false);
    Fill(wv, src);
    // Fill may have changed the x axis of the sweeps already there, so the whole window is
    // redrawn.
    WinRedraw(win, true);
    return wv;
}

// The record pointer is dereferenced unchecked: win must be an existing trace window, so tests
// assert that NewWindow returned more than 0 first.
WvWindowRec& RenderTest::Win(int16_t win) { return *WvWinRecOf(win); }

PictureBox* RenderTest::Graph(int16_t win) { return WvWinForm(win)->PbGraph; }

}  // namespace rt
