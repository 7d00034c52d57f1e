// Window save files (".ZQS"): a trace window with every sweep, its
// placement, view switches, colours, markers and description. The writer
// produces version 15; the reader takes versions 1 to 15. The field stream
// and the trace record are in zqsstream.h.
#pragma once

#include <cstdint>
#include <string>

struct WinPlaceRec;

struct ZqsHeaderRec {
    std::string Tag;
    double Version = 0;
};

constexpr int16_t kZqsVersion = 15;

// ---- writer ------------------------------------------------------------------
// The whole file, through the safe writer: on any failure message 14040, the
// old file unchanged and no temporary file left; false.
bool ZqsSave(const std::string& path, int16_t win);
void ZqsHeaderInit(ZqsHeaderRec& header);
bool ZqsPutHeader(int16_t file, const ZqsHeaderRec& header);
bool ZqsPutPlace(int16_t file, int16_t win);
bool ZqsPutWindow(int16_t file, int16_t win);
bool ZqsPutTraces(int16_t file, int16_t win);
bool ZqsPutSamples(int16_t file, int16_t idx);
bool ZqsPutResultBlock(int16_t file, int16_t idx);

// ---- reader ------------------------------------------------------------------
// Opens the file into a new trace window; on failure message 14030 and no
// window is left.
bool ZqsLoad(const std::string& path);
bool ZqsGetHeader(int16_t file, ZqsHeaderRec& header);
// The version of a header, 0 unless a whole number 1..15.
int16_t ZqsHeaderVersion(const ZqsHeaderRec& header);
bool ZqsGetPlace(int16_t file, WinPlaceRec& place);
int16_t ZqsNewWindow(WinPlaceRec& place);
bool ZqsGetWindow(int16_t file, int16_t win, int16_t version);
bool ZqsGetTraces(int16_t file, int16_t win, int16_t version);
bool ZqsGetResultBlock(int16_t file, int16_t idx);
