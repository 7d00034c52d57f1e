// The end-to-end editor tests talk to the simulated instrument through the
// same harness as the link tests.
#include "link/sim_fixture.cpp"
