// Value and unit formatting: every number the program shows next to a unit,
// durations, engineering prefixes, and the numeric pattern formatter beneath
// them. Values come in their base unit (Hz, s, V, W, dBm ...); unit texts are
// compared by their spelling in the loaded language library, so a translated
// library changes what is recognised. Texts are Windows-1252.
//
// Number texts carry the locale decimal separator (IniDecimalSep), no
// thousands separators and a leading "-" for negative values; they are
// rounded half away from zero.
#pragma once

#include <cstdint>
#include <string>

// The double that stands for a missing value everywhere in the program.
constexpr double kNoValue = 1e33;

// Numeric pattern formatting in the manner of the designed platform's format
// function, for the patterns the program uses: an optional run of "#" and a
// run of "0" before the point ("0", "00", "####0"), an optional "." with a run
// of "0" (always written) followed by a run of "#" (written when not zero),
// and an optional exponent part "E+000", "E-0", "e+00" (the sign after the E
// says whether a "+" is written; the zeros give the least number of exponent
// digits). The point becomes the locale decimal separator. A point that ends
// the text because no decimal was written stays, as the platform does: the
// callers below remove it where their rules say so.
std::string StrFormatNum(double value, const std::string& pattern);

// The general text of a double: at most 15 significant digits, no trailing
// zeros, the locale decimal separator, and an exponent form below 1E-4 and
// from 1E+15 on, written with at least three exponent digits ("1.5E+020").
std::string StrGeneralNum(double value);

// Fixed resolution 10^t shown in units of 10^o (o a multiple of 3).
std::string StrValText(double value, int16_t t, int16_t o, const std::string& unit, std::string& outUnit);
// As StrValText, trailing zero decimals (and a bare separator) dropped.
std::string StrValTextTrim(double value, int16_t t, int16_t o, const std::string& unit,
                           std::string& outUnit);
// N significant digits with an automatic prefix (chosen from the unrounded
// value: 0.99996 V with 4 digits gives 1000 mV).
std::string StrValTextAuto(double value, int16_t digits, const std::string& unit, std::string& outUnit);
// By the per-unit rules of the editors and settings texts; unit is replaced
// by the unit to show.
std::string StrValTextByUnit(double value, std::string& unit);
// Level text; no value gives "--.-" and an empty unit, an unsupported unit
// "--.--" and an empty unit.
std::string StrLvlText(double value, std::string& unit);
// Measurement readout. densityMode 1 or 2 with densityFlag non-zero appends
// the density unit ("/Hz", "c/Hz"; for volts a root sign written as the
// character 251 followed by "|"). scaleCode selects the "rho" resolution
// (41 when the caller has none).
std::string StrMeasText(double value, std::string& unit, int32_t densityMode, uint8_t densityFlag,
                        uint8_t scaleCode);
// Duration: unitMode non-zero gives one number with the largest whole time
// unit in outUnit; else hours:minutes:seconds with the locale time separator.
// t is the resolution exponent of the seconds. Above 99999 hours "??".
std::string StrSecsToText(double seconds, int16_t unitMode, int16_t t, std::string& outUnit);
// Engineering prefix of a multiple of 3 from -24 to 18 ("u" for micro, ""
// for 0); "?" for any other exponent.
std::string StrPrefixText(int16_t exponent);
// Decimal exponent of a non-zero digit of a number text: mode 0 the most
// significant, 1 the first negative one (else the least significant), 2 the
// least significant. Texts such as "12.34", "12345E-3", "1E0"; the decimal
// point is ".". An exponent beyond the 16-bit range gives the nearest end of
// it (32767 for "1E40000", -32768 for "1E-40000").
int16_t StrDigitExp(const std::string& text, int16_t mode);
