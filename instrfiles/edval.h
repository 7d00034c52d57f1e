// The program's one reader of numbers in text.
#pragma once

#include <string>

// Every "," counts as "."; blanks, tabs and line feeds are skipped; the
// leading number (sign, digits, one point, exponent with E or D; &H and &O
// integers) is read whatever the locale; 0 when the text starts with none.
double EdVal(const std::string& text);
