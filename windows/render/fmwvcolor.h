// The colour dialog of trace windows.
#pragma once

#include <cstdint>

// Shows FmWvColor for the window modally; its dialog result.
int16_t FmWvColorShow(int16_t win);
