// The simulator harness and the trace windows of the window tests, shared
// here.
#include "link/sim_fixture.cpp"
#include "windows/render/render_fixture.cpp"
