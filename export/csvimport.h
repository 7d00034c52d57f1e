// Opening a CSV or TXT file, or an instrument file, through the import: an
// instrument file (cable model, limit line, transducer, channel table,
// standard) opens its table editor; any other file is read as the sweep text
// of the export and becomes a new trace window of one to four sweeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opens the editor of the file's kind on an instrument file; the instrument
// file control sets it when the program starts (instrfiles/edopen).
extern void (*gCsvEditorOpenHook)(const std::string& path, int16_t kind);

// True when an editor was opened or a trace window was built and shown.
bool CsvImport(const std::string& path, bool traceAllowed, bool editorAllowed);
// A TXT file: sweeps only, never an editor.
bool CsvImportTxt(const std::string& path);

// The separator: the byte after the current language's "Trace Name" label
// (0 when the file is shorter); false when the file cannot be read.
bool CsvImportSep(const std::string& path, char& sep);
// A new, empty trace window of the import; 0 when none can be had.
int16_t CsvImportNewWindow();
// The file's sweeps into the window; false when the text is not a sweep text
// (its messages shown, the window left to the caller).
bool CsvImportTraces(const std::string& path, char sep, int16_t win);
// The window's first sweep and count - 1 more, each with one cleared record.
bool CsvImportAllocSweeps(int16_t win, int16_t count, std::vector<int16_t>& sweeps);
// What an imported sweep derives from its header: curve header, limits,
// display line, thresholds, texts and trace colour t (1 to 4).
void CsvImportFinishSweep(int16_t win, int16_t wv, int16_t t);

// Largest file the import reads: far more than 91 header lines, 301 rows and
// four column groups can fill.
constexpr int64_t kCsvMaxFileBytes = 1 << 20;
