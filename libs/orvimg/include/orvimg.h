/* liborvimg: conversions of the instrument's screen pictures and picture
 * files. */
#ifndef ORVIMG_H
#define ORVIMG_H

#include "orvabi.h"

#define ORVIMG_FUNCTIONS(FN)

ORVIMG_FUNCTIONS(ORV_DECLARE_FN)

#endif
