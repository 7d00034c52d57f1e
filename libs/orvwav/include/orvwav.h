/* liborvwav: trace block extraction, conversions, curve drawing, Smith chart,
 * curve arithmetic and marker searches. Records are in wvrec.h. */
#ifndef ORVWAV_H
#define ORVWAV_H

#include "orvabi.h"
#include "orvdc.h"
#include "wvrec.h"

#define ORVWAV_EXTRACT_FUNCTIONS(FN)
#define ORVWAV_CONVERT_FUNCTIONS(FN)
#define ORVWAV_DRAW_FUNCTIONS(FN)
#define ORVWAV_SMITH_FUNCTIONS(FN)
#define ORVWAV_ARITH_FUNCTIONS(FN)
#define ORVWAV_MARKER_FUNCTIONS(FN)

#define ORVWAV_FUNCTIONS(FN) \
    ORVWAV_EXTRACT_FUNCTIONS(FN) \
    ORVWAV_CONVERT_FUNCTIONS(FN) \
    ORVWAV_DRAW_FUNCTIONS(FN) \
    ORVWAV_SMITH_FUNCTIONS(FN) \
    ORVWAV_ARITH_FUNCTIONS(FN) \
    ORVWAV_MARKER_FUNCTIONS(FN)

ORVWAV_FUNCTIONS(ORV_DECLARE_FN)

#endif
