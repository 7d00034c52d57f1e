// The result block of the instrument's current sweep, fetched with "QM".
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"

// Puts the instrument into remote operation ("GR" with the transfer-time
// estimate of "QM") and reads the "QM" answer into block: the records
// without their "#0" and checksum, the "," between them kept. 0 or the
// command error (7 checksum, 8 not connected, 9 time-out, 14 bad data);
// after an error the block is empty.
int16_t MetRequestSweep(ByteBuf& block);
