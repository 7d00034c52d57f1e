#include "export/zqsstream.h"

__attribute__((weak)) bool ZqsPutTrace(int16_t, int16_t) { return false; }
__attribute__((weak)) bool ZqsGetTrace(int16_t, int16_t, int16_t, bool&, int16_t) { return false; }
__attribute__((weak)) bool ZqsGetSamples(int16_t, int16_t, int16_t) { return false; }

#include "export/csvtab.h"

__attribute__((weak)) bool CsvExportTab(const std::string&, int16_t, int16_t) { return false; }
