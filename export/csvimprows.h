// The CSV/TXT sweep text taken apart for the import: lines, the column
// groups of one to four traces, and the rows below the header that become
// a sweep's samples or its constellation block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WvCurveRec;
struct WvResultRec;
struct WvSettingsRec;

// The label, value and third text of one trace on every line ("" on an empty
// line and where the line has no third field for it).
struct CsvTraceCols {
    std::vector<std::string> label;
    std::vector<std::string> value;
    std::vector<std::string> third;
};

// Samples per column and constellation rows of the text.
constexpr int32_t kCsvPoints = 301;
constexpr int32_t kCsvConstRows = 256;

// The text split at every CR LF; the piece after the last one (empty after a
// final CR LF) is the last line.
std::vector<std::string> CsvReadLines(const std::string& text);
// The fields of a line split at the separator; none for an empty line.
std::vector<std::string> CsvFields(const std::string& line, char sep);
// Traces of a text whose line 1 has n fields (halves rounded to even); 0
// outside 1 to 4.
int32_t CsvTraceCount(size_t n);
// The trace count from the fields of line 1 (halves rounded to even) and the
// columns of every trace; false for a count outside 1 to 4 or a line that
// lacks a trace's label and value.
bool CsvSplitTraces(const std::vector<std::string>& lines, char sep, std::vector<CsvTraceCols>& traces);

// The end of the rows: a last line that is not empty is a row too.
size_t CsvRowsEnd(const CsvTraceCols& cols);
// The first line whose label is a number, else the rows' end.
size_t CsvDataStart(const CsvTraceCols& cols);

// Rows into the curve's first one or two value columns (301 samples each);
// false after message 14150 for more than 301 rows.
bool CsvReadSamples(const CsvTraceCols& cols, WvSettingsRec& stg, WvCurveRec& curve, WvResultRec& res);
// The 256 rows into a new constellation block of the results; false after
// message 14160 when rows are missing or one is malformed.
bool CsvReadConstellation(const CsvTraceCols& cols, WvResultRec& res);
// The constellation rows alone: 8192 bytes, false for a malformed text.
bool CsvConstBytes(const CsvTraceCols& cols, std::vector<uint8_t>& bytes);
