// The frame and simulator harnesses of the app and link tests, shared here.
#include "app/frame_fixture.cpp"
#include "app/qtapp_fixture.cpp"
#include "link/sim_fixture.cpp"
