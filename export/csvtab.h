// The sweep text of a trace window for the CSV and TXT files, Edit > Copy
// Data and a dragged sweep: target 0 the clipboard, 1 a file, 2 the drag text
// gDdText (the window's active sweep alone, no message).
#pragma once

#include <cstdint>
#include <string>

// TAB-separated; the path counts only for target 1. Reports nothing itself,
// except that a failed file save names the file (message 14110).
bool CsvExportTab(const std::string& path, int16_t win, int16_t target);
// A .CSV file with the locale's list separator; clears the window's modified
// flag on success, shows 14110 on failure.
bool CsvSave(const std::string& path, int16_t win);
