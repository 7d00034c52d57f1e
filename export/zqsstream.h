// The trace records of window save files, as the sweep drag and drop uses
// them on the memory stream (file number 0 or below: gDdPayload from
// gDdPayloadPos). zqsstandins.cpp holds weak definitions that fail until the
// window save files arrive, so a drag offers no sweep data and a drop ends
// cleanly.
#pragma once

#include <cstdint>

bool ZqsPutTrace(int16_t file, int16_t wv);
bool ZqsGetTrace(int16_t file, int16_t win, int16_t wv, bool& active, int16_t version);
bool ZqsGetSamples(int16_t file, int16_t idx, int16_t version);
