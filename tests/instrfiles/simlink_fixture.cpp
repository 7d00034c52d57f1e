// The file control tests talk to the simulated instrument through the same
// harness as the link tests.
#include "link/sim_fixture.cpp"
