// The value ranges of the standards editor, on the texts of its number
// boxes: each clamp reads the number in the box it limits and writes the
// limited number back as text. A box that is empty, or holds no number, is
// left alone. t is the measurement type in effect, refCode the code of the
// selected reference mode, unit the code of the selected power unit.
#pragma once

#include <cstdint>
#include <string>

void StdClampChBw(uint8_t t, uint8_t refCode, std::string& bw, std::string& span, bool first);
void StdClampSpan(uint8_t t, uint8_t refCode, const std::string& bw, std::string& span, bool first);
void StdClampSweepTimeAndMeasTime(uint8_t t, std::string& swt, std::string& measTime);
void StdClampSweepTime(uint8_t t, std::string& swt);
void StdClampMeasTime(uint8_t t, std::string& measTime, const std::string& swt);
void StdClampRatioChBw(std::string& ratio, const std::string& bw);
void StdClampFreqOffset(std::string& offset);
void StdClampManualRef(std::string& ref, uint8_t unit);
