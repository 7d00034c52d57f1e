// The window and simulator harnesses of the window tests, shared here.
#include "link/sim_fixture.cpp"
#include "windows/screen_fixture.cpp"
#include "windows/win_fixture.cpp"
