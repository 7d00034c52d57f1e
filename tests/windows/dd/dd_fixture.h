// Drag payloads for the window tests. The window-file reader is not built
// yet: the tests' payloads carry their own small stream after the header
// (one byte 1 to succeed or 0 to fail, then the big-endian number of the
// sweep to copy), which this fixture's trace reader reads on the memory
// stream.
#pragma once

#include <cstdint>

#include "app/bytebuf.h"

// The header DdSetData writes for the sweep, then the test stream.
ByteBuf DdTestPayload(int16_t wv, uint8_t ok = 1);
