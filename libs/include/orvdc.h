/* The drawing interface ("device context") through which liborvwav and the
 * program draw. The program implements it over QImage, tests as a recorder. */
#ifndef ORVDC_H
#define ORVDC_H

#include "orvabi.h"

#endif
