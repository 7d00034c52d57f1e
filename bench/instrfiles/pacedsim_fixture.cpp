// The paced simulator of the link benchmarks, shared.
#include "bench/link/pacedsim_fixture.cpp"
