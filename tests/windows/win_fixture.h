// Measurement windows on a fresh, shown main window: registry, pools and
// templates reset, dialogs answered through the frame fixture, and helpers
// that open trace windows filled with given settings and curves, or with
// those of the simulated instrument's states.
#pragma once

#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "link/sim_fixture.h"
#include "windows/scale/wvcurves.h"
#include "wvsettings.h"

// What a test gives a sweep's curve record: its grid, points and date.
struct CurveFill {
    int16_t XDivs = 10;
    int16_t YDivs = 10;
    int32_t Points = 301;
    double X0 = 0;
    double XStep = 0;
    int16_t XResExp = 0;
    double Date = 0;
    int16_t Tag = 0;
};

class WinTest : public FrameTest {
public:

    // Settings of a sweep of that mode from start to stop (Hz); tg is the
    // tracking-generator display.
    static WvSettingsRec Settings(int8_t mode, double start = 1e9, double stop = 2e9, uint8_t tg = 0);
    // 301 points from x0 in steps of step, with these grid divisions.
    static CurveFill Curve(int16_t xDivs = 10, int16_t yDivs = 10, double x0 = 1e9, double step = 1e9 / 300);
    // A new trace window of that origin holding one sweep; 0 when none was
    // given.
    int16_t OpenTrace(const WvSettingsRec& stg, const CurveFill& cv, int16_t origin = 0);
    // One more sweep in the window; its number (0 when the window is full).
    int16_t AddSweep(int16_t win, const WvSettingsRec& stg, const CurveFill& cv);
    // Gives sweep wv its settings and curve, as a transfer does.
    static void Fill(int16_t wv, const WvSettingsRec& stg, const CurveFill& cv);
    // A trace window filled from the simulated instrument in that settings
    // state (its "QS" and "QW" answers, fetched once per state).
    int16_t OpenFromSim(const std::string& state);
    // Texts of the dialogs seen since the last call.
    std::vector<std::string> Texts();

protected:
    void SetUp() override;
    void TearDown() override;
    // The program started as the user starts it, the splash answered and
    // the connection dialog closed unanswered.
    void StartProgram();
};

// COM1 pointed at the running simulator with short time-outs, connected at
// that rate.
void SimLinkUp(const SimProcess& sim, int32_t rate = 19200);
// The link closed, the instrument taken as gone and the simulator stopped.
void SimLinkDown(SimProcess& sim);

// The program started on a simulated instrument: at the end its windows
// are closed, then the link and the simulator.
class SimWinTest : public WinTest {
protected:
    void TearDown() override;
    // Starts the simulator (extra arguments as for pvxsim) in that settings
    // state.
    void StartSim(const std::vector<std::string>& args, const std::string& state);
    // The menus refreshed, the main window active and the dialogs seen so
    // far forgotten, as before a click of the operator.
    void Ready();
    // Clicks the toolbar's Display Sweep button and returns once the
    // command is over; false when the button was not there to click or a
    // watchdog had to end a transfer that hung (by stopping the simulator,
    // which ends any read) instead of the test waiting minutes.
    bool ClickDisplaySweep();

    SimProcess sim;
};

// Seam of the window tests: what a window's
// Save As does (false: the user cancels it, as in the program today).
extern bool gSaveAsSaves;
extern std::vector<int16_t> gSavedWins;

// The simulator's settings and curve of a state.
void SimSweep(const std::string& state, WvSettingsRec& stg, CurveFill& cv);
