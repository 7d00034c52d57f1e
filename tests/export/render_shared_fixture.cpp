// The trace windows of the render tests, shared here (the simulator harness
// comes with the window harness).
#include "windows/render/render_fixture.cpp"
