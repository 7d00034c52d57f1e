// Drag payloads for the window tests: the header and trace record that
// DdSetData writes for a sweep.
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"

// The payload of the sweep; with ok 0 it ends inside the trace record, so
// that its reading fails.
ByteBuf DdTestPayload(int16_t wv, uint8_t ok = 1);
