// The small fixed value forms of the sweep text (on/off, average/peak, lock,
// normal/inverted, optional value, value with unit, ratio with counts,
// qualified value) in both directions: the export writes with one side and
// the import reads with the other, so a value written is read back the same.
#pragma once

#include <cstdint>
#include <string>

// The general number text of a value in the user's locale.
std::string CsvNumText(double value);

std::string CsvOnOffText(uint8_t code);
std::string CsvAvgPepText(uint8_t code);
std::string CsvLockText(uint8_t code);
std::string CsvNormInvText(uint8_t code, uint8_t valid);
std::string CsvOptValText(double value, uint8_t valid);
std::string CsvUnitValText(double value, uint8_t valid, uint8_t unit);
std::string CsvRatioText(double value, uint8_t valid, int32_t a, int32_t b);
std::string CsvQualValText(double value, uint8_t kind, uint8_t suffix);
std::string CsvQualNumText(double value, uint8_t kind);

int16_t CsvOnOffFromText(const std::string& text);
int16_t CsvAvgPepFromText(const std::string& text);
int16_t CsvLockFromText(const std::string& text);
int16_t CsvNormInvFromText(const std::string& text, uint8_t& valid);
double CsvOptValFromText(const std::string& text, uint8_t& valid);
// state: 0 "-", 1 a number, 2 the carrier-missing text; left alone otherwise.
double CsvCarrierValFromText(const std::string& text, uint8_t& state);
// An unknown unit word sets result to 4 and leaves valid and unit alone.
double CsvUnitValFromText(const std::string& text, uint8_t& valid, uint8_t& unit, uint8_t& result);
bool CsvRatioFromText(const std::string& text, double& value, uint8_t& valid, int32_t& a, int32_t& b);
double CsvQualValFromText(const std::string& text, uint8_t& kind, uint8_t& suffix);
double CsvQualNumFromText(const std::string& text, uint8_t& kind);

// The little-endian 32-bit sample at that byte offset of a sample copy.
int32_t CsvBufLong(const uint8_t* buffer, int32_t offset);
