// The groups of header lines that the blocks of the measurement modes share,
// and the value forms they write with. Every function appends its lines to
// the current sweep's header (CsvHeadAdd).
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "decode/stgrec.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvrecs.h"
#include "wvsettings.h"

// The records of the sweep being written: settings, results, curve, sweep.
struct CsvSrc {
    WvSettingsRec& S;
    const WvResultRec& R;
    const WvCurveRec& C;
    const WvSweepRec& W;
};

using CsvBlockFn = void (*)(CsvSrc&);
// The block of a TV or cable mode (-1, -2, -4 .. -9); nullptr for any other.
CsvBlockFn CsvTvBlock(int8_t mode);

// A line with the language text id as its label.
void CsvAdd(int32_t id, const std::string& value);
std::string CsvNum(double x);
std::string CsvInt(int64_t x);
// The number, a space and the unit's text.
std::string CsvNu(double x, uint8_t unit);
template <size_t N>
std::string CsvTrimmed(const char (&field)[N]) {
    return StgFixTrimBoth(field, N);
}
template <size_t N>
std::string CsvStored(const char (&field)[N]) {
    return StgFixGet(field, N);
}

void CsvLineMeasurement(CsvSrc& s);
void CsvLineRefRange(CsvSrc& s);
void CsvLineTraceMode(CsvSrc& s);
void CsvLineDetector(CsvSrc& s);
void CsvLineAtten(CsvSrc& s);
void CsvLineWritePointer(CsvSrc& s);
void CsvLinePositions(CsvSrc& s);
void CsvGrpChan(CsvSrc& s, int16_t channel);
void CsvGrpCenterSpan(CsvSrc& s);
void CsvGrpFreq(CsvSrc& s);
void CsvGrpRef(CsvSrc& s);
void CsvGrpBw(CsvSrc& s);
void CsvGrpLevel(CsvSrc& s);
void CsvGrpAvg(CsvSrc& s);
void CsvGrpTrig(CsvSrc& s);
void CsvGrpInput(CsvSrc& s);
void CsvGrpTrans(CsvSrc& s);
void CsvGrpMeasValue(CsvSrc& s);
