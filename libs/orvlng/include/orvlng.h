/* liborvlng: the UI text table and its lookup. */
#ifndef ORVLNG_H
#define ORVLNG_H

#include "orvabi.h"

#define ORVLNG_FUNCTIONS(FN)

ORVLNG_FUNCTIONS(ORV_DECLARE_FN)

#endif
