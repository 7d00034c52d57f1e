// The scale tests fetch settings and traces from the simulated instrument
// through the same harness as the link tests.
#include "link/sim_fixture.cpp"
