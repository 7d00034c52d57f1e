// Filling the "%s" slots of a text with text arguments.
//
// The texts are data that a translator may replace, so they are never used as
// a printf format: only "%s" takes an argument (in order, at most as many as
// given), "%%" gives one "%", and every other "%" stays as it is.
#ifndef ORVLNG_LNG_FORMAT_H
#define ORVLNG_LNG_FORMAT_H

#include <string>

// A formatted text holds at most this many bytes (the design's 1024-byte
// formatter limit with its terminator); longer results are cut.
constexpr size_t kLngFormatMax = 1023;

// The text with its slots filled from args[0..count-1]; a null argument fills
// its slot with nothing, a slot beyond the arguments keeps its "%s".
std::string LngFormat(const std::string& text, const char* const* args, int count);

#endif
