// The sweep text export: header grid, column titles and sample rows, or the
// constellation rows of a digital TV sweep, for each of the three targets.
// One export at a time; the header lines are built in module state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/csvtab.h"

struct WvCurveRec;
struct WvCurveSlotRec;
struct WvSettingsRec;

constexpr int16_t kCsvTargetClip = 0;
constexpr int16_t kCsvTargetFile = 1;
constexpr int16_t kCsvTargetDrag = 2;
constexpr int16_t kCsvHeadMax = 91;

bool CsvExport(const std::string& path, int16_t win, const std::string& sep, int16_t target);
bool CsvWriteHeader(int16_t fileNo, int16_t win, const std::string& sep, int16_t target);
bool CsvWriteRows(int16_t fileNo, int16_t win, const std::string& sep, int16_t target);
bool CsvWriteConst(int16_t fileNo, int16_t win, const std::string& sep, int16_t target);
// Appends the line and CR LF to the target.
bool CsvWriteLine(int16_t fileNo, const std::string& line, int16_t target);
bool CsvIsSepOnly(const std::string& text, const std::string& sep);

// A file of the export is written whole into a temporary file beside the
// target and replaces it only when CsvFileClose is told the export succeeded;
// after a failure the old file stays as it was.
bool CsvFileOpen(const std::string& path, int16_t& fileNo);
bool CsvFileClose(int16_t fileNo, bool keep);

// The slot's samples when it holds exactly 301, copied out of its element
// array; false otherwise.
bool CsvCopySamples(WvCurveSlotRec& slot, std::vector<uint8_t>& out);
// The trace curves (kind 0) that hold samples.
int16_t CsvCurvesWithData(const WvCurveRec& c);

// Column titles.
std::string CsvTitleX(const WvSettingsRec& stg);
std::string CsvTitleMag(uint8_t unit);
std::string CsvTitleMag1(uint8_t unit);
std::string CsvTitleMin(uint8_t unit);
std::string CsvTitleMax(uint8_t unit);
std::string CsvTitlePhase();
std::string CsvTitleGrpDelay();

// ---- header lines (csvblocks.cpp) -----------------------------------------
extern std::string gCsvHeadLines[kCsvHeadMax];
extern int16_t gCsvHeadIdx;
extern std::string gCsvHeadPrefix;
extern std::string gCsvSep;

void CsvHeadClear();
void CsvHeadAdd(const std::string& label, const std::string& value);
// The six common lines and the block of the sweep's measurement mode; false
// (nothing added) for a mode without a block.
bool CsvHeadSweep(int16_t wv, int16_t idx);
// The primary and secondary scrambling codes of "prm / sec".
void CsvScrCodeFromText(const std::string& text, WvSettingsRec& stg);
