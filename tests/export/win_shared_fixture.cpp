// The simulator harness and the window harnesses of the window tests, shared
// here, with the real Save As of the file commands.
#define ORV_REAL_SAVE_AS
#include "link/sim_fixture.cpp"
#include "windows/livewin_fixture.cpp"
#include "windows/render/render_fixture.cpp"
#include "windows/screen_fixture.cpp"
#include "windows/win_fixture.cpp"
