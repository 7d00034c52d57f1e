// The program started on the simulated instrument and connected as the
// operator connects it, through the connection dialog its start offers.
#pragma once

#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "link/sim_fixture.h"

class ComStartTest : public FrameTest {
protected:
    void TearDown() override;
    // Starts the simulator (extra arguments as for pvxsim) with COM1
    // pointed at it.
    void StartSim(const std::vector<std::string>& args = {});
    // The program started, the splash answered and the Connect button of
    // the connection dialog clicked; the instrument is connected.
    void Start();

    SimProcess sim;
};
