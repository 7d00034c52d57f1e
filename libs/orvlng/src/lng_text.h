// Loading a text by id, with the continuation rule and the length limits.
#ifndef ORVLNG_LNG_TEXT_H
#define ORVLNG_LNG_TEXT_H

#include <cstdint>
#include <string>

// A loaded or joined text holds at most this many bytes (a 2048-byte buffer
// with its terminator in the design); longer texts are cut.
constexpr size_t kLngTextMax = 2047;

// The text of id, cut at kLngTextMax; false (and text empty) when id has none.
bool LngLoadText(int32_t id, std::string& text);

// Joins continuations onto the text loaded for id: while the text ends in
// "_", the "_" is dropped and the next id's text appended when it is longer
// than one character. A next id without text ends the join, "_" kept.
void LngJoinContinuations(int32_t id, std::string& text);

// LngLoadText followed by LngJoinContinuations.
bool LngFetchText(int32_t id, std::string& text);

#endif
