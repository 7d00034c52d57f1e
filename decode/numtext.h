// Number texts of the settings codes: plain decimal texts in the locale's
// separators, and the two number readers the code parsers need.
#pragma once

#include <string>

// Shortest decimal text of x with up to 15 significant digits and the
// locale's decimal separator, no grouping (1000000 gives "1000000").
std::string StgNumText(double x);
// Leading number of a text with every "," read as "." (0 when none).
double StgLeadingNumber(const std::string& text);
// Reads an optional sign, a number in the locale's separators, an optional
// decimal prefix directly before the unit, and an optional unit that must
// equal unit when both are given; only blanks may surround it.
bool StgParseValue(const std::string& text, double& value, const std::string& unit);
