// Per-language position and size corrections of controls.
#ifndef ORVLNG_LNG_CTRLSIZE_H
#define ORVLNG_LNG_CTRLSIZE_H

#include <cstdint>

// Reads up to four comma-separated signed decimal numbers (left, top, width,
// height) from text into out[0..3], each stored as soon as it is read; stops
// at the first missing number or separator. Returns how many were stored.
int16_t LngParseCorrections(const char* text, int32_t* const out[4]);

#endif
