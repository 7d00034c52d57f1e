// The window and simulator harnesses of the window tests, shared here, with
// the real Save As of the file commands.
#define ORV_TEST_REAL_SAVE_AS
#include "link/sim_fixture.cpp"
#include "windows/screen_fixture.cpp"
#include "windows/win_fixture.cpp"
