// The program's one reader of numbers in text.
#pragma once

#include <string>
#include <string_view>

// Every "," counts as "."; blanks, tabs and line feeds are skipped; the
// leading number (sign, digits, one point, exponent with E or D; &H and &O
// integers) is read whatever the locale; 0 when the text starts with none.
double EdVal(std::string_view text);

// The test in front of EdVal for numbers the operator types: blanks around,
// a sign, digits with at most one decimal mark ("," or "." in every locale),
// an exponent. A text grouped by the locale's thousands separator ("1,000"
// where "," groups) is refused, since EdVal would read its separator as a
// decimal mark. True with value := EdVal(text); false leaves value alone.
bool EdParseNum(const std::string& text, double& value);
