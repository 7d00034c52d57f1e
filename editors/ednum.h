// Numbers the editors write into their boxes: the locale's decimal mark, up
// to 15 significant digits, an exponent for very large and small values.
#pragma once

#include <string>

std::string EdNumText(double value);
