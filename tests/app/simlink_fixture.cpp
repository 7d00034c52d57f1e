// The simulated instrument of the link tests, for the start-up tests that
// connect to it.
#include "link/sim_fixture.cpp"
