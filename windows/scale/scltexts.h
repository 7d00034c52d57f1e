// The texts a trace window builds for its axes and values: numbers without
// trailing zeros, measurement values with their unit, the widest text a
// value of a kind can take (for the column widths of the text tables), and
// the test for a time axis of whole seconds.
#pragma once

#include <cstdint>
#include <string>

struct WvCurveRec;

// Trailing zeros after the decimal separator dropped, and the separator
// when nothing follows it.
void SclTrimZeros(std::string& text);
// The value as a measurement text; unit receives the unit text of the code.
std::string SclValText(double value, uint8_t unitCode, std::string& unit, uint8_t scaleCode);
std::string SclValUnitText(double value, const std::string& unit, std::string& outUnit);
std::string SclFixedValText(uint8_t unitCode);
// "s" over at least a minute, or in whole seconds.
bool SclCvIsLongTime(const WvCurveRec& curve);
