// What the program knows of the connected instrument: its identity text
// ("ID": maker, model code, serial number, firmware letter and version,
// options), the status word ("IS"), and model codes as names and support
// levels (also for the model codes stored in dataset files and sweeps).
#pragma once

#include <cstdint>
#include <string>

#include "link/comport.h"

// At most this many characters of the identity text are kept.
constexpr size_t kInstrIdMax = 200;
constexpr int32_t kInstrStatusReadyBit = 8192;  // bit 13 of the status word

extern int16_t gInstrFamily;        // 1 PVX, -1 not identified
extern std::string gInstrModelCode; // "13"
extern std::string gInstrSerial;
extern double gInstrFirmware;
extern int16_t gInstrOptions;       // 2 distance to fault, 1 tracking generator, 0 none
extern bool gInstrHasLimitLines;
extern bool gInstrHasTransducers;
extern bool gInstrHasChannelTables;
extern bool gInstrHasStandards;
extern bool gInstrHasTraceKind;

// ---- commands ---------------------------------------------------------------------
// "ID": the first 200 characters of the answer; 200 blanks after a failure or
// an empty answer.
std::string InstrIdentity();
CmdErrorCode InstrStatus(int32_t& status);
CmdErrorCode InstrStatusReady(bool& ready);
// The status word of an "IS" answer: its leading decimal number (0 without
// one), held within the 32-bit range.
int32_t InstrStatusOf(const std::string& answer);

// ---- identity text ------------------------------------------------------------------
int16_t InstrIdMaker(const std::string& id);
std::string InstrIdModelCode(const std::string& id);
std::string InstrIdSerial(const std::string& id);
double InstrIdFirmware(const std::string& id);
// Sets gInstrOptions, gInstrFirmware and the capability flags.
void InstrIdOptions(const std::string& id);
// Options value of an identity text: 2 "DTF", 1 "TrackingGenerator", else 0.
int16_t InstrIdOptionsOf(const std::string& id);

// ---- model codes ----------------------------------------------------------------------
int16_t InstrModelSupport(const std::string& code);
std::string InstrFamilyName(int16_t family);
std::string InstrModelName(int16_t family, const std::string& code);
std::string InstrModelShortName(int16_t family, const std::string& code);
bool InstrModelLess(const std::string& code1, const std::string& code2);
std::string InstrSerialShort(const std::string& serial);
