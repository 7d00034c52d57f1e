// The one place that decides per measurement mode what a sweep shows: its
// sub-kind, whether it draws curves, carries a result block or reads markers,
// whether a window may take it, the tracking-generator sub-mode, the
// constellation view, the limit verdict, and the 3GPP result list.
//
// Modes are the signed MeasMode codes. The TG sub-mode is the settings' TG
// display byte (0 magnitude, 1 cable loss, 2 phase, 3 Smith chart, 4 group
// delay, 5 vector voltmeter) in mode 2 and 6 in every other mode.
#pragma once

#include <cstdint>

#include "decode/stgmodes.h"
#include "wvsettings.h"

struct WvWindowRec;

// A sweep with these settings may join the window; emptyOk: a window
// without a mode takes any.
bool WvWinAccepts(const WvSettingsRec& stg, const WvWindowRec& win, bool emptyOk);
// A sweep of window 1 may be copied into window 2.
bool WvWinsCompatible(int16_t win1, int16_t win2, bool emptyOk);
uint8_t WvStgIdxGetTgSub(int16_t idx);
uint8_t WvWvGetTgSub(int16_t wv);
uint8_t WvWinIdxGetTgSub(int16_t poolIndex);
uint8_t WvWinGetTgSub(int16_t win);
bool WvIsConstStg(int16_t idx);
bool WvIsConstWin(int16_t wv);
// The active sweep carries a limit verdict (Smith chart: the VSWR check).
bool WvHasVerdict(int16_t win);
// 1 for a fault-location window in its distance view (mode 6, sub-kind 0).
int16_t WvIsMode6Plain(const WvWindowRec& win);

// The 3GPP result list of the sweep's current record, entries 1..8.
int16_t Wv3gEntryCount(int16_t wv);
bool Wv3gEntryUsed(int16_t wv, int16_t k);
// The entry's two codes and CPICH power; zeros for an entry not used.
void Wv3gEntryGet(int16_t wv, int16_t k, int16_t& a, int16_t& b, double& value);
