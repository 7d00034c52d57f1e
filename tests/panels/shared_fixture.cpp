// The frame, simulator and trace-window harnesses of the window tests,
// shared here.
#include "app/frame_fixture.cpp"
#include "app/qtapp_fixture.cpp"
#include "link/sim_fixture.cpp"
#include "windows/render/render_fixture.cpp"
