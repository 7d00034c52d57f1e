/*
 * Gives CsvExportTab a weak default returning false, which a strong definition overrides.
 */
#include "export/csvtab.h"

__attribute__((weak)) bool CsvExportTab(const std::string&, int16_t, int16_t) { return false; }
