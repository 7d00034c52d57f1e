// The dialogs of the program with the commands that open them as the
// operator does: the walks over every dialog share these lists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class WinTest;

struct WalkOpener {
    const char* name;
    std::function<void()> open;
};

// A trace window of two sweeps, the active one.
int16_t WalkTwoSweepTrace(WinTest& test);
// The dialogs of the frame and of an active trace window.
std::vector<WalkOpener> WalkFrameAndTraceOpeners();
// The dialogs of the connected instrument, a screen window active.
std::vector<WalkOpener> WalkInstrumentOpeners();
// The dialogs of an active trace window whose controls follow its
// measurement mode.
std::vector<WalkOpener> WalkSweepOpeners();
