/*
 * Gives 0 for every text, without looking at it.
 */
#include "instrfiles/edval.h"

double EdVal(const std::string&) { return 0; }
