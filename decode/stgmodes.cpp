/*
 * Derives a sweep's sub-kind and its yes/no traits from MeasMode with one switch per question.
 * WvIsTraceStg feeds the results of WvGetMeasSub and WvGetTgSub into WvIsTraceMode, which needs no
 * record. A mode absent from a switch falls to its default, so a new mode has to be added to each
 * switch that should know it.
 */
#include "decode/stgmodes.h"

#include "decode/wvregstg.h"

// The answer is a stored byte, a zero-span flag or 0. With MeasMode -7 and CsoMeasOn 0, a
// CsoRefSpan of 0 gives 1.
uint8_t WvGetMeasSub(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1:
    case 2:
    case 11: return WvRegSpan(stg) == 0 ? 1 : 0;
    case 6: return stg.DtfDispKind;
    case 10: return stg.CnKind;
    case -1: return stg.DtvDisplay;
    case -2: return stg.TvDisplay;
    case -7: return (stg.CsoMeasOn == 0 ? stg.CsoRefSpan : stg.CsoMeasSpan) == 0 ? 1 : 0;
    case -8: return (stg.CtbMeasOn == 0 ? stg.CtbRefSpan : stg.CtbMeasSpan) == 0 ? 1 : 0;
    default: return 0;
    }
}

// Modes whose sub-kind follows from a span have no byte to store, so the value is dropped there.
void WvSetMeasSub(WvSettingsRec& stg, uint8_t value) {
    switch (stg.MeasMode) {
    case 6: stg.DtfDispKind = value; break;
    case 10: stg.CnKind = value; break;
    case -1: stg.DtvDisplay = value; break;
    case -2: stg.TvDisplay = value; break;
    default: break;
    }
}

bool WvIsTraceMode(int8_t mode, uint8_t sub, uint8_t tgSub) {
    switch (mode) {
    case 1: case 4: case 5: case 6: case 7: case 9: case 10: case 11:
    case -5: case -6: case -7: case -8: case -9:
        return true;
    // sub is ignored here; tgSub counts only in this mode.
    case 2: return tgSub != kWvTgVvm;
    case -2: return sub == 1;
    default: return false;
    }
}

bool WvIsTraceStg(const WvSettingsRec& stg) {
    return WvIsTraceMode(stg.MeasMode, WvGetMeasSub(stg), WvGetTgSub(stg));
}

bool WvHasResBlock(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 3: case 4: case 5: case 7: case 8: case 10: case 11: case 12:
    case -1: case -2: case -4: case -5: case -6: case -7: case -8: case -9:
        return true;
    case 2: {
        const uint8_t tg = WvGetTgSub(stg);
        return tg == 0 || tg == 1 || tg == 2 || tg == kWvTgVvm;
    }
    default: return false;
    }
}

bool WvHasMarkers(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 2: case 4: case 6: case 9: case 10: case 11:
    case -2: case -5: case -6: case -7: case -8: case -9:
        return true;
    default: return false;
    }
}

bool WvIsDigitalTv(const WvSettingsRec& stg) { return stg.MeasMode == -1; }

uint8_t WvGetTgSub(const WvSettingsRec& stg) { return stg.MeasMode == 2 ? stg.TgDisplay : kWvTgNone; }
