// The instrument's complete settings, fetched with "QS".
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"

// Announces the transfer time of "QS" to the instrument ("GR"; a refusal
// there does not stop the request) and reads the settings object into nodes:
// the node list without its "#0". 0 or the command error (7 checksum,
// 8 not connected, 9 time-out, 14 bad data, or the instrument's digit);
// after an error the list is empty.
int16_t StgRequestSettings(ByteBuf& nodes);
