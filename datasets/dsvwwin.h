// The dataset viewer as the rest of the program asks for it: its own trace
// window, loading a dataset file into a window, and showing a file in it.
#pragma once

#include <cstdint>
#include <string>

struct WvWindowRec;

bool DsVwIsViewerWin(const WvWindowRec& win);
// Loads the dataset file into the trace window win; false when it failed
// (the loader has shown its message).
bool DsVwLoad(const std::string& path, int16_t win, intptr_t owner);
// Shows the file modally in the viewer owned by owner; false when nothing
// was shown.
bool DsVwShowFile(const std::string& path, intptr_t owner);
// The PC list index of the dataset shown, for stepping through the list.
extern int32_t gDsVwItem;
