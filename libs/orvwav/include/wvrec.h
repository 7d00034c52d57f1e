/* Records shared by liborvwav and the program. Declared here once. */
#ifndef WVREC_H
#define WVREC_H

#include "orvabi.h"

#endif
