// The label parsers of the CSV/TXT import's header scan: each knows a group
// of header labels and turns the value of a line back into the settings,
// results, curve and sweep fields the export wrote it from.
#pragma once

#include <cstdint>
#include <string>

#include "export/csvimprows.h"

struct WvCurveRec;
struct WvResultRec;
struct WvSettingsRec;
struct WvSweepRec;

// What a parser answers for one line.
enum CsvParseResult : int16_t {
    kCsvNotMine = 0,
    kCsvHandled = 1,
    kCsvHeaderEnd = 2,   // the empty label
    kCsvHandledTwo = 3,  // the next line was read as well
    kCsvInvalid = 4,     // the label is known, its value is not
};

// One line of one trace and the records of its sweep.
struct CsvLine {
    const CsvTraceCols& cols;
    size_t k;
    WvSettingsRec& S;
    WvCurveRec& C;
    WvResultRec& R;
    WvSweepRec& W;
    int16_t win;

    const std::string& Label() const { return cols.label[k]; }
    const std::string& Value() const { return cols.value[k]; }
    bool Is(int32_t id) const;
};

using CsvParser = CsvParseResult (*)(const CsvLine& line);

CsvParseResult CsvParseGeneral(const CsvLine& line);
CsvParseResult CsvParseFrequency(const CsvLine& line);
CsvParseResult CsvParseTraceTrigger(const CsvLine& line);
CsvParseResult CsvParseAnalogTv(const CsvLine& line);
CsvParseResult CsvParseTvAudio(const CsvLine& line);
CsvParseResult CsvParseDigitalTv(const CsvLine& line);
CsvParseResult CsvParseCable(const CsvLine& line);
CsvParseResult CsvParsePowerSensor(const CsvLine& line);
CsvParseResult CsvParseMeasure(const CsvLine& line);
CsvParseResult CsvParseDtf(const CsvLine& line);
CsvParseResult CsvParseVisionMod(const CsvLine& line);
CsvParseResult CsvParse3gpp(const CsvLine& line);

// The header of one trace, the parsers asked in their fixed order; false
// after message 14120 for an invalid value, or when no empty label ends it.
bool CsvImportHeader(const CsvTraceCols& cols, WvSettingsRec& S, WvCurveRec& C, WvResultRec& R, WvSweepRec& W,
                     int16_t win);

// ---- value rules the parsers share -------------------------------------------

// Unit value into a valid flag and a value (the unit goes to unitOut when
// given); answers kCsvInvalid for an unknown unit.
CsvParseResult CsvUnitVal(const std::string& text, uint8_t& valid, double& value, uint8_t* unitOut = nullptr);
// Number and unit: the first word's number, the second word's unit code
// (false when the unit is unknown).
bool CsvNumUnit(const std::string& text, double& value, uint8_t& unit);
