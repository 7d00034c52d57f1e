// A bare trace window (no form) with four analyzer sweeps of two 301-point
// columns, for the export benchmarks.
#pragma once

#include <cstdint>
#include <vector>

struct BenchWindow {
    int16_t win = 0;
    std::vector<int16_t> sweeps;
};

BenchWindow BenchFourSweeps();
