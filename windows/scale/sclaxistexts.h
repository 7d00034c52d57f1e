// The texts of a sweep's axes and of its values: the y unit and title, the x
// step per division ("100 MHz/Div"), the y readout of a marker level, and
// the widest texts of the 3GPP and result columns.
#pragma once

#include <cstdint>
#include <string>

struct WvWindowRec;

std::string SclGetYUnitText(int16_t wv);
// The sweep's y text with "%s" standing for the unit text.
std::string SclGetYTitle(int16_t wv);
// The number of an x value; unit receives its unit (with "/Div" for perDiv).
std::string SclXDivText(double value, int16_t wv, bool perDiv, std::string& unit);
std::string SclXDivLabel(double value, int16_t wv, bool perDiv);
std::string SclXDivAxisText(int16_t wv);
// Every sweep of the window has a time axis of at least a minute or in
// whole seconds.
bool SclWinIsTimeAxis(int16_t win);
std::string SclMrkrYText(int32_t level, int16_t wv, std::string& unit);
std::string Scl3gValText(const WvWindowRec& win, const std::string& unit, std::string& outUnit);
std::string SclResultValText(const WvWindowRec& win, uint8_t unitCode, int16_t subFmt, std::string& unit);
