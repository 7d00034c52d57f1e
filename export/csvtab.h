// The TAB-separated text of a trace window's sweeps, as the CSV and TXT
// export writes it. An empty path leaves the text in gDdText, for a sweep
// dragged into another program. zqsstandins.cpp holds a weak definition that
// fails until the export arrives, so such a drag offers no text.
#pragma once

#include <cstdint>
#include <string>

bool CsvExportTab(const std::string& path, int16_t win, int16_t mode);
