// Windows made the way the program makes them, from the simulated
// instrument: every window closed as the user would close it, the trace
// windows found, a sweep's samples and the screen's pixels read, and
// LiveWinTest, a link test with a fresh main window and window registry
// whose Display Sweep runs against the simulator.
#pragma once

#include <QDialog>
#include <QRect>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/sim_fixture.h"
#include "orvgen.h"

class PictureBox;

// Closes every window unmodified, so no save question keeps one (with its
// sample buffers) open.
void CloseAllWins();
// The first trace window; 0 when there is none.
int16_t FirstTraceWin();
// How many trace windows there are.
int TraceWinCount();
// Sample i of a curve slot; 0 when the slot has no samples.
int32_t SlotSample(const WvCurveSlotRec& slot, int i);
// Pixels of that colour (0xBBGGRR) in the rectangle of the graph (all of it
// when none is given), as the main window shows them.
int ShownPixels(const PictureBox* graph, uint32_t colour, QRect r = {});

class LiveWinTest : public LinkSimTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Connects to the simulator (extra arguments as for pvxsim) in that
    // settings state and runs Display Sweep; the trace window it opened.
    int16_t SweepFrom(const std::string& state, const std::vector<std::string>& args = {"--firmware", "v12.00"});
    // The same from its key: connects in that state with that firmware,
    // applies the simulator controls and presses Ctrl+W on the active main
    // window (menus set up as the start sets them up).
    int16_t SweepByKey(const std::string& state, const std::string& firmware,
                       const std::vector<std::string>& controls = {});
    // The dialogs the program opens get the answers queued here, in turn.
    void AnswerInTurn();

    std::deque<std::function<void(QDialog*)>> answers;
};
