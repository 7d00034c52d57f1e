// The measurement, dataset and file commands of the simulated instrument:
// screens in both picture forms, traces, the dataset store and the store of
// the five file kinds, with the control commands that choose and inspect
// them.
#pragma once

#include <string>
#include <vector>

#include "sim.h"

// Registers "QS" with its closing CR, "QP", "QW", the dataset and the file
// commands (after CommandsInit, whose plain forms they build on).
void SimCmdsInit();
// A control command of these parts; false when cmd is not one of theirs.
bool SimCmdsControl(const std::string& cmd, const std::string& rest, std::string& answer);

// ---- text fields -------------------------------------------------------------------
// The comma-separated fields of a command or file text (quotes kept; an
// empty text is one empty field).
std::vector<std::string> SimSplitFields(const std::string& text);
// A field without its single quotes; a field not quoted on both ends as it is.
std::string SimUnquote(const std::string& field);

// ---- fixtures ----------------------------------------------------------------------
extern std::string gSimScreen;  // "" plain packet series, "png", "rle"
Bytes SimScreenPng();
Bytes SimScreenRle();
extern int gSimTraceVersion;    // -1: the fixture's own record version
// The data of the trace block of the current settings state (version byte
// first when the firmware sends one).
// recordVersion: the record version to write (-1: the firmware's own);
// settings: the settings object the trace was taken with (nullptr: the live
// settings of the firmware), which decides the verdict it carries.
Bytes SimTraceData(bool reference, int recordVersion = -1, const Bytes* settings = nullptr);
// The instrument's verdict of a trace (verdict.cpp): 0 nothing checked or the
// sweep not finished, 1 failed, 2 passed. values: perPoint values a point in
// counts of the reference level refDbm, points of them.
uint8_t SimTraceVerdict(const Bytes& settings, double refDbm, const std::vector<int32_t>& values, int perPoint,
                        int points, int sweepPos);
// True when the firmware's trace records begin with a version byte.
bool SimFirmwareSendsTraceVersion();
// The datasets the store holds at start (fixtures_datasets.cpp).
struct SimDatasetFixture {
    const char* name;
    int version;
    int year, month, day, hour, minute, second;
    char flag;
    int type, subtype;
    const char* model;
    const char* serial;
    const char* firmware;
    const char* settings;
    int node84;
    const char* blocks;
};
extern const std::vector<SimDatasetFixture> kSimDatasetFixtures;
// Dataset blocks (fixtures_dsblocks.cpp): the marker buffer ("k") and a
// result block of 16,000 bytes ("l").
Bytes SimMarkerBuffer();
Bytes SimLargeBlock(int seed);
// The files the store holds at start (fixtures_files.cpp).
struct SimFileFixture {
    int kind;  // 0 cable, 1 limit line, 2 transducer, 3 channel table, 4 standard
    const char* text;
};
extern const std::vector<SimFileFixture> kSimFileFixtures;
// The files a stored dataset embeds in its settings (dsembedded.cpp), from
// the nodes that name them: the cable model of node 30 (false when it names
// none the instrument holds), the transducers of node 33, the limit lines of
// node 32.
bool SimEmbeddedCable(const Bytes& node30, Bytes& node48);
Bytes SimEmbeddedTransducers(const Bytes& node33);
Bytes SimEmbeddedLimitLines(const Bytes& node32);
// The stores, filled with their fixtures.
void SimDatasetsReset();
void SimFilesReset();
void SimDatasetsInit();
void SimFilesInit();
bool SimDatasetsControl(const std::string& cmd, const std::string& rest, std::string& answer);
bool SimFilesControl(const std::string& cmd, const std::string& rest, std::string& answer);
