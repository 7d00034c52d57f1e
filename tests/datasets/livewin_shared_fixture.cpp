// The live-window helpers of the window tests, shared here.
#include "windows/livewin_fixture.cpp"
