// Instrument > Display Sweep: the instrument's sweep with its settings,
// traces, limit lines and results into a trace window, singly or as a
// timed series; the order of the requests, the target window of each
// transfer, the retry and reconnect rules and the progress estimate.
#pragma once

#include <cstdint>
#include <string>

#include "link/transfer.h"

struct WinPlaceRec;
struct WvSettingsRec;

void WvDispWvs(bool multiple);
// The window of the completed transfer, -1 when it ended without a sweep.
int16_t WvXferSweeps(bool reuse, int16_t& win, int16_t& wvNoState, WvSettingsRec& settings);
int16_t WvXferWinGet(int16_t win, bool& reuse, WinPlaceRec& place, const WvSettingsRec& settings);
int16_t WvXferRef(InstrTraceBlk* blks, InstrTraceHdrRec& hdr, int32_t secs);
int16_t WvXferRequest(InstrTraceBlk* blks, InstrTraceHdrRec& hdr, int32_t secs);
int16_t WvXferReply(bool ref, InstrTraceBlk& slot, InstrTraceHdrRec& hdr);
bool WvXferDone(const WvSettingsRec& settings, uint8_t traceMode, int16_t avgCur, int16_t avgTotal);
int32_t WvXferUnits(const std::string& cmd);
void WvXferProgressStart(const WvSettingsRec& settings, int16_t recNo);
void WvXferProgress(int16_t win, const WvSettingsRec& settings, const InstrTraceHdrRec& hdr, double& prev,
                    double& factor, int16_t recNo);
// A sweep of a mode without curves: its results ("QM") into a trace window.
int16_t MetTransferSweep(bool reuse, int16_t win, WvSettingsRec& settings);
