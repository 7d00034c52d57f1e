// One-port Touchstone files (.S1P) of a calibrated Smith chart reflection
// sweep: S11 of 301 points as magnitude in dB and angle in degrees.
#pragma once

#include <cstdint>
#include <string>

// True when the file was written whole; a window that does not qualify is
// refused with the message naming why, a file that cannot be written shows
// the system's reason. The old file stays unless the save succeeded.
bool TsSave(const std::string& path, int16_t win);
bool TsCheck(int16_t win);
// "0.00000E+000" with a decimal point whatever the locale.
std::string TsNumText(double value);
// "####0.0#####" with a decimal point.
std::string TsImpedanceText(double ohm);

bool TsFileOpen(const std::string& path, int16_t& fileNo);
// Replaces the target only when keep is true and everything was written.
bool TsFileClose(int16_t fileNo, bool keep);
bool TsWriteHead(int16_t fileNo);
bool TsWriteData(int16_t fileNo, int16_t win, const std::string& sep);
bool TsWriteLine(int16_t fileNo, const std::string& text);
int32_t TsSampleAt(const uint8_t* samples, int32_t offset);
