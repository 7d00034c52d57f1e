// Dataset files opened as measurement windows.
#pragma once

#include <cstdint>
#include <string>

// A new trace window for a dataset (registry origin 200); 0 when none.
int16_t DsNewWinSlot();
// Opens the dataset file in a new window; false (and no window left) when it
// could not be loaded or drawn.
bool DsOpenAsWindow(const std::string& path);
