/* liborvgen: serial port driver, sample encoding and unit conversions,
 * limit lines, interpolation, element arrays and strings, big-endian field
 * readers, dates and small services, display rows and marker readings. */
#ifndef ORVGEN_H
#define ORVGEN_H

#include "orvabi.h"

/* ---- records ---------------------------------------------------------- */

/* ---- serial port driver ------------------------------------------------ */
#define ORVGEN_COM_FUNCTIONS(FN)

/* ---- detector data and unit conversions -------------------------------- */
#define ORVGEN_CONVERT_FUNCTIONS(FN)

/* ---- limit-line and VSWR-limit evaluation ------------------------------ */
#define ORVGEN_LIMIT_FUNCTIONS(FN)

/* ---- Stineman interpolation -------------------------------------------- */
#define ORVGEN_STINEMAN_FUNCTIONS(FN)

/* ---- element arrays and string marshalling ----------------------------- */
#define ORVGEN_ELEMS_FUNCTIONS(FN)

/* ---- big-endian field readers and byte streams ------------------------- */
#define ORVGEN_FIELD_FUNCTIONS(FN)

/* ---- dates, save dialog and small services ----------------------------- */
#define ORVGEN_SERVICE_FUNCTIONS(FN)

/* ---- display rows, marker readings and reflection conversions ---------- */
#define ORVGEN_DISPLAY_FUNCTIONS(FN)

#define ORVGEN_FUNCTIONS(FN) \
    ORVGEN_COM_FUNCTIONS(FN) \
    ORVGEN_CONVERT_FUNCTIONS(FN) \
    ORVGEN_LIMIT_FUNCTIONS(FN) \
    ORVGEN_STINEMAN_FUNCTIONS(FN) \
    ORVGEN_ELEMS_FUNCTIONS(FN) \
    ORVGEN_FIELD_FUNCTIONS(FN) \
    ORVGEN_SERVICE_FUNCTIONS(FN) \
    ORVGEN_DISPLAY_FUNCTIONS(FN)

ORVGEN_FUNCTIONS(ORV_DECLARE_FN)

#endif
