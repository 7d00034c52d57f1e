// Reading numbers written in the conventions of the user's locale
// ("1.234,5 kHz", "-1:30:00"), and the small text routines the program
// shares: cuts at the decimal or time separator (for aligning columns of
// numbers), replacing, trailing backslashes, a blank- and case-tolerant
// comparison, instrument time stamps and the widest text of a list.
// Texts are Windows-1252; positions in comments are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PictureBox;

// True when the whole text is a value: [sign] digits [decimal part] [prefix]
// [unit]. An empty unit word is accepted for any expected unit; with the
// expected unit "s" and timeFlag non-zero durations such as "1:30:00",
// "90 m" and "2 h" are read too. A value beyond the double range, also once
// its prefix or time unit is applied, is refused. value is undefined when
// false.
bool StrParseValue(const std::string& text, double& value, const std::string& unit, int16_t timeFlag);
// The leading number of the text in the locale's separators; false (value
// 0) when the conversion overflows, true with 0 when it underflows, however
// long the exponent.
bool StrToDouble(const std::string& text, double& value);
// Exponent of the engineering prefix letter the text starts with, 0 none.
int16_t StrPrefixExp(const std::string& text);
// [sign] hours : minutes : seconds[.fraction] with the locale separators;
// hours beyond the double range are refused.
bool StrTextToSecs(const std::string& text, double& seconds);
// "YYYYMMDDhhmmss" as a day serial.
double StrStampToDate(const std::string& text);

// Cuts at the separator ("" = the locale decimal separator); a text without
// it is cut at its second time separator.
std::string StrLeftOfSep(const std::string& text, const std::string& sep);
std::string StrRightFromSep(const std::string& text, const std::string& sep);
std::string StrRightAfterSep(const std::string& text, const std::string& sep);

std::string StrReplace(const std::string& text, const std::string& search, const std::string& replacement);
std::string StrAddBackslash(const std::string& path);
std::string StrCutBackslash(const std::string& path);
// Whether a and b are the same text but for blanks before and after and the
// case of their letters.
bool StrEqualNoCase(std::string_view a, std::string_view b);
// The text without the blanks before and after it.
std::string StrTrimBlanks(const std::string& s);

// Widest text of the elements 1..n of a 1-based list (element 0 unused),
// in the box's pixels; empty elements are skipped.
int16_t StrMaxWidth(PictureBox* box, const std::vector<std::string>& list, int16_t n);
int16_t StrMaxWidthLeft(PictureBox* box, const std::vector<std::string>& list, int16_t n,
                        const std::string& sep);
int16_t StrMaxWidthRight(PictureBox* box, const std::vector<std::string>& list, int16_t n,
                         const std::string& sep);
// Widest of the n elements from index first on; 0 when they do not all exist.
int16_t StrMaxWidthRange(PictureBox* box, const std::vector<std::string>& list, int16_t n, int16_t first);
