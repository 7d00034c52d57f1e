// The plain number reader of the code parsers.
#pragma once

#include <string>

// Leading number of a text with every "," read as "." (0 when none).
double StgLeadingNumber(const std::string& text);
