/*
 * Backs the window tests with a reset program state and ready-filled trace windows. SetUp clears
 * the registry and the sweep pools before it shows the main window; TearDown closes the windows
 * before it frees the transfer blocks they came from. A test gets its data either from Settings
 * and Curve or, through SimSweep, from a simulated instrument whose answer is cached per state.
 * Both ways end in OpenTrace, which takes a window, lets Fill write the settings, curve and sweep
 * records under one shared index, and then draws it. The save replacement here works on two
 * globals that tests set and read and that SetUp resets.
 */
#include "win_fixture.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "decode/stgdecode.h"
#include "decode/stgrec.h"
#include "decode/stgrequest.h"
#include "export/filecmds.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "orvwav.h"
#include "platform/eventloop.h"
#include "windows/forms/mfwv.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

bool gSaveAsSaves = false;
std::vector<int16_t> gSavedWins;

// The file export replaced for the window tests; the file command tests,
// which share these harnesses, keep the real one.
#ifndef ORV_REAL_SAVE_AS
bool FileSaveWinAs(int16_t win) {
    // Refusing returns before the list is touched, so gSavedWins holds just the windows whose save
    // went through.
    if (!gSaveAsSaves) return false;
    gSavedWins.push_back(win);
    WinSetModified(false, win);
    return true;
}
#endif

namespace {

// The first trace of the state, parsed by the trace library; the x axis of
// the curve as the ingest derives it from the settings.
void CurveFromTrace(GenElems block, uint8_t version, const WvSettingsRec& stg, CurveFill& cv) {
    // The trace library is used here only for the grid divisions and the date; X0 and XStep are
    // worked out below from the settings.
    WvCurveImg lib{};
    lib.Points = 301;
    lib.XStep = 1;
    lib.NoValue = 1e33;
    WvSettingsImg img;
    StgRecToImg(stg, img);
    WvExtractRegData(&lib, &img, &block, 1, 1, 0, version);
    // Curve also brings 301 points and the resolution exponent; its default X0 and XStep are
    // overwritten below.
    cv = WinTest::Curve(lib.XDivs, lib.YDivs);
    cv.Date = lib.Date;
    const double span = std::abs(stg.StopFreq - stg.StartFreq);
    // 301 points have 300 intervals. A span of 1e9 gives steps of about 3.33e6. With start equal
    // to stop the x axis is time: it begins at 0 and a sweep time of 0.1 gives steps of about
    // 0.00033.
    cv.X0 = span == 0 ? 0 : stg.StartFreq + stg.FreqOffset;
    cv.XStep = (span == 0 ? stg.SweepTime : span) / 300;
    // The sample and position buffers are not carried over into the CurveFill, so they are
    // released here before the local image goes away.
    for (auto& kind : lib.Slots)
        for (WvCurveSlotRec& s : kind) {
            GenElemsFree(&s.SmpBuf);
            GenElemsFree(&s.PosBuf);
        }
}

}  // namespace

void SimLinkUp(const SimProcess& sim, int32_t rate) {
    setenv("ORVISTA_COM1", sim.link.c_str(), 1);
    ComSetPortName("COM1");
    gComShortTimeout = gComMediumTimeout = 400;
    gComLongTimeout = 800;
    // Abort and error state are global and may be left over from an earlier link, so they are
    // cleared before connecting.
    gComAbort = false;
    gComError = 0;
    ComEndCmd();
    // A fatal assertion leaves only this function. Callers that go on to use the link have to
    // check gInstrConnected themselves, as SimSweep does.
    ASSERT_EQ(InstrConnect(1, rate), 0);
}

void SimSweep(const std::string& state, WvSettingsRec& stg, CurveFill& cv) {
    // Lives for the whole test process. The entry is stored in the last line of the function, so a
    // fetch that fails on the way leaves nothing behind and the next call tries again.
    static std::map<std::string, std::pair<WvSettingsRec, CurveFill>> cache;
    if (auto it = cache.find(state); it != cache.end()) {
        stg = it->second.first;
        cv = it->second.second;
        return;
    }
    const bool tv = state == "dtv" || state == "cso";
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--firmware", "v12.00", "--model", tv ? "63" : "13"}));
    ASSERT_EQ(sim.Ctl("settings " + state), "ok");
    SimLinkUp(sim);
    if (!gInstrConnected) return;
    ByteBuf nodes;
    ASSERT_EQ(StgRequestSettings(nodes), 0);
    stg = WvSettingsRec{};
    ASSERT_EQ(StgDecode(nodes, stg, gInstrFirmware, gInstrModelCode), 0);
    GenElems block = 0;
    InstrTraceHdrRec hdr;
    // Success is non-zero here, while the two settings calls above report it with 0.
    ASSERT_NE(InstrTraceGet(false, block, hdr), 0);
    CurveFromTrace(block, hdr.Kind, stg, cv);
    GenElemsFree(&block);
    SimLinkDown(sim);
    cache[state] = {stg, cv};
}

void SimLinkDown(SimProcess& sim) {
    // The instrument is disconnected while the simulator can still answer; the port is then closed
    // if the disconnect left it open, and the simulator stops last.
    InstrDisconnect(false);
    if (gComPort.IsOpen == -1) GenComClose(&gComPort);
    gInstrConnected = false;
    sim.Stop();
    unsetenv("ORVISTA_COM1");
}

void WinTest::SetUp() {
    FrameTest::SetUp();
    WinInitReg();
    WvInitGlobals();
    for (auto& w : gWvWinRecs) w = WvWindowRec{};
    for (auto& s : gWvSweepRecs) s = WvSweepRec{};
    for (int16_t n = 1; n <= kWvSweepMax; ++n) WvRegRecsInit(n);
    // Global state that a previous test may have changed; a remembered to-all answer in particular
    // would swallow the questions a test counts.
    gInstrFamily = 1;
    gMsgAskOnceAnswer = 0;
    gSaveAsSaves = false;
    gSavedWins.clear();
    // A fixed size and a shown window give the layout code real dimensions to work with, and
    // DoEvents lets them take effect before the test starts.
    gMfMain->resize(1400, 1000);
    gMfMain->show();
    DoEvents();
}

void WinTest::TearDown() {
    // The modified marks are cleared before closing, because a modified window would ask to be
    // saved.
    WinSetModified(false, 0);
    // Closed as the user would, so each window gives back its records.
    CloseAllWins();
    // The transfer blocks live until the program ends, as the program's
    // own shutdown frees them.
    InstrTraceBlksFree();
    FrameTest::TearDown();
    WinInitReg();
    gInstrFamily = -1;
}

WvSettingsRec WinTest::Settings(int8_t mode, double start, double stop, uint8_t tg) {
    WvSettingsRec s{};
    s.MeasMode = mode;
    s.StartFreq = start;
    s.StopFreq = stop;
    s.TgDisplay = tg;
    s.SweepTime = 0.1;
    s.RefUnit = 22;
    return s;
}

// The defaults match those of Settings: 300 steps of 1e9 / 300 from 1e9 end at 2e9.
CurveFill WinTest::Curve(int16_t xDivs, int16_t yDivs, double x0, double step) {
    CurveFill c;
    c.XDivs = xDivs;
    c.YDivs = yDivs;
    c.Points = 301;
    c.X0 = x0;
    c.XStep = step;
    c.XResExp = -3;
    c.Date = 45000.5;
    return c;
}

void WinTest::Fill(int16_t wv, const WvSettingsRec& stg, const CurveFill& cv) {
    // One index serves both the settings and the curve record, and the sweep refers to it as its
    // first, current and only record.
    const int16_t i = WvRegRecsInit(wv);
    gWvSettingsRecs[i] = stg;
    WvCurveRec& c = gWvCurveRecs[i];
    c.Idx = i;
    c.WvNo = wv;
    c.XDivs = cv.XDivs;
    c.YDivs = cv.YDivs;
    c.Points = cv.Points;
    c.X0 = cv.X0;
    c.XStep = cv.XStep;
    c.XResExp = cv.XResExp;
    c.Date = cv.Date;
    c.Tag = cv.Tag;
    WvSweepRec& s = gWvSweepRecs[wv];
    s.RecCount = 1;
    s.RecFirst = s.RecCur = i;
    s.XStart = cv.X0;
    // Width of one grid division: 300 steps of 1e9 / 300 over 10 divisions give 1e8. The lower
    // limit of 1 keeps a curve with no divisions from dividing by zero.
    s.XDiv = cv.XStep * (cv.Points - 1) / std::max<int16_t>(cv.XDivs, 1);
    s.YDiv = 10;
}

int16_t WinTest::OpenTrace(const WvSettingsRec& stg, const CurveFill& cv, int16_t origin) {
    WinPlaceRec place;
    WinDefPlace(place, kWinTrace);
    bool reuse = false;
    const int16_t win = WvWinGet(origin, stg.MeasMode, WvGetMeasSub(stg), place, reuse, 0, 1);
    if (win == 0) return 0;
    // The origin travels in the curve's Tag, so a copy is changed and the caller's curve stays as
    // it was.
    CurveFill c = cv;
    c.Tag = origin;
    Fill(WvWinGetFirstWv(win), stg, c);
    WinDrawNew(win);
    return win;
}

int16_t WinTest::AddSweep(int16_t win, const WvSettingsRec& stg, const CurveFill& cv) {
    const int16_t wv = WvAlloc(win);
    if (wv == 0) return 0;
    WvInit(gWvSweepRecs[wv], win, wv, false);
    CurveFill c = cv;
    // The added sweep takes the origin of its window, whatever Tag the caller's curve carries.
    c.Tag = gWinReg[win].Origin;
    Fill(wv, stg, c);
    return wv;
}

int16_t WinTest::OpenFromSim(const std::string& state) {
    WvSettingsRec stg;
    CurveFill cv;
    SimSweep(state, stg, cv);
    // Set again so that the window opens under the same family whether the sweep came from the
    // cache or over a fresh connection.
    gInstrFamily = 1;
    return OpenTrace(stg, cv);
}

void WinTest::StartProgram() {
    // Both answers are queued before ProjStart is called, in the order in which its dialogs come
    // up.
    Answer(DefaultAnswer);                    // splash
    Answer([](QDialog* d) { d->close(); });  // connection dialog
    ASSERT_TRUE(ProjStart());
}

void SimWinTest::TearDown() {
    // The windows go while the link is still up. The base class closes windows again, but by then
    // there are none left.
    CloseAllWins();
    SimLinkDown(sim);
    WinTest::TearDown();
}

void SimWinTest::StartSim(const std::vector<std::string>& args, const std::string& state) {
    ASSERT_TRUE(sim.Start(args));
    ASSERT_EQ(sim.Ctl("settings " + state), "ok");
}

void SimWinTest::Ready() {
    MnRefresh();
    gMfMain->activateWindow();
    DoEvents();
    seen.clear();
}

bool SimWinTest::ClickDisplaySweep() {
    QPushButton* button = gMfMain->Cm[19];
    EXPECT_TRUE(button && button->isEnabled());
    // The expectation above only records the failure; this return keeps a missing button from
    // being clicked.
    if (!button || !button->isEnabled()) return false;
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The click below returns only when the command is over, so the timer can fire only from
    // events processed during the transfer.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        sim.Stop();
    });
    watchdog.start(60000);  // ms; a transfer still going then has hung
    QTest::mouseClick(button, Qt::LeftButton);
    watchdog.stop();
    DoEvents();
    return !hung;
}

std::vector<std::string> WinTest::Texts() {
    std::vector<std::string> t;
    for (const SeenDialog& d : seen) t.push_back(d.text);
    // Reading empties the list, so a test that also wants the styles or the count has to look at
    // seen first.
    seen.clear();
    return t;
}
